#include "gui/pages/ProgInsertFXLayer.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/ControlContainer.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControl.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

namespace pp = ids::ProgPlay;
namespace po = ids::ProgOSC;

}  // namespace

ProgInsertFXLayer::ProgInsertFXLayer(IRemoteSynth* synth, bool showSends)
    : TrackShiftedEditTabPageLayer(synth, SK_PROGPLAY), m_showSends(showSends) {}

bool ProgInsertFXLayer::OnCreate() {
  BuildInsertRouting(this, FxMode::kProgram);
  BuildOscMfxSend();
  CreateSubTabs();
  return CTabPageLayer::OnCreate();
}

void ProgInsertFXLayer::BuildOscMfxSend() {
  auto box = [this](const char* picture, int y, int height) { return AddPictureBox(picture, 529, y, 278, height); };
  auto add = [this](ZuControlContainer* c, CPvlControl* control, int kind, int id) {
    if (control == nullptr) return;
    AddControl(control, false);
    c->AddChild(control);
    control->Show(false);
    if (id == -1) return;
    control->SetOwner(this);
    Bind(control, kind, id);
    RefreshControl(control, true);
  };
  ZuControlContainer* title = box("Container_Horizontal_1", 5, 0);
  ZuControlCreater titleCreater(GetEditorContext(), title->background, title->x, title->y);
  add(title, titleCreater.CreateStaticText(5, 5, "OSC MFX Send", 100, 13, 1, 0, 1, -1, nullptr), 0, -1);
  ZuControlContainer* body = box("Container_Base", 25, 101);
  if (!m_showSends) return;
  ZuControlCreater c(GetEditorContext(), body->background != nullptr ? body->background : GetBackground(), body->x,
                     body->y);
  add(body, c.CreateStaticText(40, 7, "Send to MFX1", 80, 0, 0, 0, 0, -1, nullptr), 0, -1);
  add(body, c.CreateStaticText(150, 7, "Send to MFX2", 80, 0, 0, 0, 0, -1, nullptr), 0, -1);
  // The row labels end where the send bars start.
  add(body, c.CreateStaticText(10, 20, "OSC1", 30, 0, 0, 0, 0, -1, nullptr), 0, -1);
  add(body, c.CreateStaticText(10, 38, "OSC2", 30, 0, 0, 0, 0, -1, nullptr), 0, -1);
  // Columns by master effect, rows by oscillator: 0x0F03, 0x1F03 under MFX1, then the MFX2 pair.
  const int bars[4] = {po::kOsc1PanLevel1, po::kOsc2PanLevel1, po::kOsc1PanLevel2, po::kOsc2PanLevel2};
  for (int i = 0; i < 4; ++i) {
    add(body, c.CreateHorizontalValueBar96(40 + 110 * (i / 2), 20 + 18 * (i % 2), 0, 100, 0, bars[i], false),
        SK_PROGEDIT, bars[i]);
  }
  add(body, c.CreateOnOffSwitch(10, 79, pp::kUseDrumKitBus, 0), SK_PROGPLAY, pp::kUseDrumKitBus);
  add(body, c.CreateStaticText(28, 79, "Use DrumKit Setting", 100, 13, 0, 0, 1, -1, nullptr), 0, -1);
}

void ProgInsertFXLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_InsertFX", 130, 76)) return;
  const InsertFxTable& t = InsertFxIds(FxMode::kProgram);
  for (int layout : t.layouts) AddFxLayoutPage(this, new CTabPageLayer(GetSynth(), std::string()), layout);
  for (int slot = 0; slot < 5; ++slot) m_effects[slot] = AddFxEffectPage(this, slot, true);
}

bool ProgInsertFXLayer::Show(bool redraw) {
  const bool shown = CTabPageLayer::Show(redraw);
  UpdateSendControls();
  return shown;
}

void ProgInsertFXLayer::UpdateSendControls() {
  TESKA_THREAD_CHECK(GuiThread());
  if (!m_showSends) return;
  const int mode = GetValue(SK_PROGEDIT, po::kOscMode);
  const auto enables =
      SendBarEnables(GetValue(SK_PROGPLAY, pp::kProgramBus), mode, GetValue(SK_PROGPLAY, pp::kUseDrumKitBus));
  for (size_t i = 0; i < enables.size(); ++i) {
    CPvlControl* bar = FindControl(SendBarIds()[i], 0);
    if (bar == nullptr) continue;
    if (enables[i]) {
      bar->Enable(true);
    } else {
      bar->Disable(true);
    }
  }
}

void ProgInsertFXLayer::OnParamChanged(ISection* section, int id) {
  TESKA_THREAD_CHECK(GuiThread());
  // Any change may be the bus, the drum-kit setting or the oscillator mode (heard through the
  // routing binder's proxy, also when another page changed it).
  UpdateSendControls();
  ApplyFxMarks(this, InsertFxMarksFor(FxMode::kProgram, id), m_effects);
  ZuRemoteSynthEventHandler::OnParamChanged(section, id);
}

void ProgInsertFXLayer::OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) {
  TESKA_THREAD_CHECK(GuiThread());
  ApplyFxMarks(this, InsertFxMarksForNewSound(), m_effects);
  ZuRemoteSynthEventHandler::OnCurrentSoundChanged(synth, sound);
}

void ProgInsertFXLayer::HandleSectionChanged(ISection* section) {
  CTabPageLayer::HandleSectionChanged(section);
  UpdateSendControls();
}

void ProgInsertFXLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(InsertFxIds(FxMode::kProgram).menu, items);
}

}  // namespace N58237
