#include "gui/pages/global/GlobalSystemLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include <string>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/Selectors.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

namespace g = ids::Global;

// The parameter picker of a selector on this page.
constexpr int kParamPicker = 11;

struct CheckRow {
  int x, y;
  int paramId;
  const char* label;
  int labelWidth;
};

}  // namespace

GlobalSystemLayer::GlobalSystemLayer(IRemoteSynth* synth) : GlobalPageLayerBase(synth, true) {
  for (uint8_t& flag : m_clockItemFlags) flag = 1;
}

bool GlobalSystemLayer::OnCreate() {
  BuildBasicSetup();
  CreateGlobalDumpSwitch();
  CTabPageLayer::OnCreate();
  UpdateMasterTuneLabel();
  return true;
}

void GlobalSystemLayer::OnControlUpdated(CPvlControl*, ISection*, int) { UpdateMasterTuneLabel(); }

void GlobalSystemLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kGlobalSystem, items);
}

void GlobalSystemLayer::UpdateMasterTuneLabel() {
  CPvlControl* label = FindControl(kMasterTuneLabelId, 0);
  if (label == nullptr) return;
  const std::string text = globalpages::MasterTuneLabel(GetValue(GetSectionKind(), g::kMasterTune));
  if (const char* shown = label->GetText(); shown != nullptr && text == shown) return;
  label->SetText(text.c_str(), true);
}

void GlobalSystemLayer::BuildBasicSetup() {
  const int kind = GetSectionKind();
  const int w = SkinWidth(kTitleBarSkin);
  const int u = 6 * (w / 19);
  const int v = SkinWidth(kBoxSkin) / 4;

  auto titleBar = [&](int x, int y, int width, const char* title, int titleWidth) {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, x, y, width, 0);
    ZuControlCreater c = BoxCreater(bar);
    AddLabel(c, 5, 5, title, titleWidth, 1, -1, bar);
    return bar;
  };
  auto box = [&](int x, int y, int width, int height, const char* title, int titleWidth) {
    ZuControlContainer* b = AddBox(kBoxSkin, x, y, width, height);
    ZuControlCreater c = BoxCreater(b);
    AddLabel(c, 10, 5, title, titleWidth, 2, -1, b);
    return b;
  };
  auto checks = [&](ZuControlContainer* b, std::initializer_list<CheckRow> rows) {
    ZuControlCreater c = BoxCreater(b);
    for (const CheckRow& r : rows) AddCheckBox(c, r.x, r.y, kind, r.paramId, r.label, r.labelWidth, b);
  };
  auto list = [&](ZuControlContainer* b, int lx, int y, const char* label, int lw, int cx, int type, int paramId) {
    ZuControlCreater c = BoxCreater(b);
    AddLabel(c, lx, y, label, lw, 0, -1, b);
    return AddValueControl(c.CreateDropdownList(cx, y, type, paramId), kind, paramId, b);
  };
  auto bar = [&](ZuControlContainer* b, int y, const char* label, int labelId, int paramId) {
    ZuControlCreater c = BoxCreater(b);
    AddLabel(c, 15, y, label, 110, 0, labelId, b);
    AddValueControl(c.CreateHorizontalValueBar96(125, y, 0, 99, 0, paramId, false), kind, paramId, b);
  };
  auto selector = [&](ZuControlContainer* b, int y, const std::string& label, int type, int paramId, bool own) {
    ZuControlCreater c = BoxCreater(b);
    AddLabel(c, 15, y, label.c_str(), 110, 0, -1, b);
    CPvlControl* s = AddValueControl(c.CreateSoundSelector(125, y, kParamPicker, type, paramId, 0), kind, paramId, b);
    if (own && s != nullptr) b->AddChild(s);
  };

  // The instrument's basics.
  titleBar(9, 5, 2 * u - 3, "Basic Setup", 200);
  ZuControlContainer* basic = box(9, 25, u - 1, 101, "Basic", 110);
  bar(basic, 23, globalpages::MasterTuneLabel(0).c_str(), kMasterTuneLabelId, g::kMasterTune);
  {
    ZuControlCreater c = BoxCreater(basic);
    AddLabel(c, 224, 23, "cents", 25, 0, -1, basic);
  }
  bar(basic, 41, "Key Transpose", -1, g::kKeyTranspose);
  list(basic, 15, 59, "Velocity Curve", 110, 125, 4, g::kVelocityCurve);
  list(basic, 15, 77, "AfterTouch Curve", 110, 125, 4, g::kAfterTouchCurve);

  ZuControlContainer* arp = box(9, 127, u - 1, 117, "ARP / Drum Track", 160);
  checks(arp, {{15, 23, g::kAllArpDrumTrackOff, "All ARP/Drum Track Off", 110}});
  {
    ZuControlCreater c = BoxCreater(arp);
    AddLabel(c, 15, 50, "Load ARP when changing:", 160, 0, -1, arp);
  }
  checks(arp, {{25, 68, g::kLoadArpProgram, "Program", 110}, {25, 86, g::kLoadArpCombination, "Combination", 110}});

  ZuControlContainer* pref = box(u + 9, 25, u - 3, 101, "System Preference", 160);
  list(pref, 15, 23, "Bank Map", 110, 125, 4, g::kBankMap);
  list(pref, 15, 41, "Power On Mode", 110, 125, 4, g::kPowerOnMode);
  checks(pref, {{15, 59, g::kBeepEnable, "Beep Enable", 80},
                {15, 77, g::kAnimation, "Animation", 80},
                {125, 59, g::kValueEditPopup, "Value Edit Pop-up", 80},
                {125, 77, g::kRtcPopup, "RTC Pop-up", 80}});

  // Listed in the instrument's order, which is not the order of their ids.
  ZuControlContainer* protect = box(u + 9, 127, u - 3, 117, "Memory Protect", 160);
  checks(protect, {{15, 23, g::kProtectProgram, "Program", 110},
                   {15, 41, g::kProtectCombination, "Combination", 110},
                   {15, 59, g::kProtectSong, "Song", 110},
                   {15, 77, g::kProtectDrumKit, "Drum Kit", 110},
                   {15, 95, g::kProtectArpPattern, "ARP User Pattern", 110}});

  // Controllers: their controls show and hide with their boxes.
  titleBar(2 * u + 9, 5, w - 2 * u, "Controllers", 150);
  ZuControlContainer* foot = box(2 * u + 9, 25, w - 2 * u, 101, "Foot Switch & Pedal / Damper", 180);
  selector(foot, 23, "Foot SW Assign", 10, g::kFootSwAssign, false);
  selector(foot, 41, "Foot Pedal Assign", 10, g::kFootPedalAssign, false);
  list(foot, 15, 59, "Damper Polarity", 110, 125, 0, g::kDamperPolarity);
  list(foot, 15, 77, "Foot SW Polarity", 110, 125, 0, g::kFootSwPolarity);

  ZuControlContainer* arpCtl = box(2 * u + 9, 127, w - 2 * u, 117, "ARP Controllers", 180);
  selector(arpCtl, 23, "SW", 3, g::kArpOnOffCc, false);
  {
    ZuControlCreater c = BoxCreater(arpCtl);
    AddLabel(c, 45, 23, "- ARP ON/OFF", 65, 0, -1, arpCtl);
  }
  const char* knobNames[] = {"Gate", "Velocity", "Swing", "Step"};
  const int knobRows[] = {g::kArpGateCc, g::kArpVelocityCc, g::kArpSwingCc, g::kArpStepCc};
  for (int k = 0; k < 4; ++k)
    selector(arpCtl, 41 + 18 * k, "Knob" + std::to_string(k + 1) + " - " + knobNames[k], 3, knobRows[k], false);

  // MIDI.
  titleBar(9, 247, 0, "MIDI", 200);
  ZuControlContainer* midi = box(9, 267, v - 1, 127, "Basic", 110);
  list(midi, 15, 23, "MIDI Channel", 103, 118, 6, g::kMidiChannel);
  checks(midi, {{15, 41, g::kLocalControl, "Local Control On", 103}});
  list(midi, 15, 59, "Convert Position", 103, 118, 6, g::kConvertPosition);
  list(midi, 15, 77, "Note Receive", 103, 118, 6, g::kNoteReceive);

  ZuControlContainer* clock = box(v + 9, 267, v - 1, 63, "MIDI Clock", 110);
  m_midiClockList = static_cast<ZuDropdownList*>(list(clock, 15, 23, "MIDI Clock", 103, 89, 4, g::kMidiClock));
  if (m_midiClockList != nullptr) m_midiClockList->SetItemEnableFlags(m_clockItemFlags, 5);
  checks(clock, {{15, 41, g::kReceiveExtRealtime, "Receive Ext. Realtime Commands", 150}});

  ZuControlContainer* drum = box(v + 9, 331, v - 1, 63, "Drum Track", 110);
  list(drum, 15, 23, "Prog MIDI Ch", 103, 118, 6, g::kDrumTrackProgMidiChannel);
  checks(drum, {{15, 41, g::kDrumTrackProgMidiOut, "Prog MIDI Out", 103}});

  ZuControlContainer* seq = box(2 * v + 9, 267, v - 1, 63, "SEQ Mode", 110);
  list(seq, 15, 23, "Track MIDI Out", 103, 98, 1, g::kTrackMidiOut);
  list(seq, 15, 41, "Param MIDI Out", 103, 98, 1, g::kParamMidiOut);

  ZuControlContainer* routing = box(2 * v + 9, 331, 242, 63, "MIDI Out Routing", 110);
  list(routing, 15, 23, "ARP Controllers", 103, 98, 1, g::kMidiOutRouting);

  ZuControlContainer* filter = box(2 * v + 252, 267, w + 9 - (2 * v + 252), 127, "MIDI Filter", 110);
  checks(filter, {{15, 22, g::kFilterProgramChange, "Program Change", 110},
                  {15, 39, g::kFilterBankChange, "Bank Change", 110},
                  {15, 56, g::kFilterCombinationChange, "Combination Change", 110},
                  {15, 73, g::kFilterAfterTouch, "After Touch", 110},
                  {15, 90, g::kFilterControlChange, "Control Change", 110}});
  // Shown only: without a listener a click cannot change it, while the binding still follows it.
  ZuControlCreater c = BoxCreater(filter);
  AddCheckBox(c, 15, 107, kind, g::kFilterExclusive, "Exclusive", 110, filter, false);
}

}  // namespace N58237
