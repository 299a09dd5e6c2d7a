#include "gui/pages/ProgPlayLayer.h"

#include <string>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/ControlContainer.h"
#include "gui/framework/PvlBmp.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFilterGraph.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/ToneAdjustTabPage.h"

namespace N58237 {

namespace {

constexpr int kModeSwitchId = 0x500000;
constexpr int kPitchEgId = 0x500001;
constexpr int kFilterGraphId = 80204;  // + 15 o (A), + 1 (B)
constexpr int kFilterEgId = 80206;     // + 15 o
constexpr int kAmpEgId = 80207;        // + 15 o
constexpr uint32_t kTitleColour = 0xFF000000;

}  // namespace

ZuControlContainer* ProgPlayLayer::AddBox(const char* picture, int x, int y, int tag, int width, int height) {
  ZuControlContainer* box = AddPictureBox(picture, x, y, width, height);
  m_boxes.push_back({box->x, box->y, box->width, box->height, tag});
  return box;
}

void ProgPlayLayer::AddToBox(ZuControlContainer* box, CPvlControl* control, bool listen, int kind, int paramId) {
  if (control == nullptr) return;
  AddControl(control, false);
  box->AddChild(control);
  if (listen) control->SetOwner(this);
  control->Show(false);
  if (paramId == -1) return;
  Bind(control, kind, paramId);
  RefreshControl(control, true);
}

bool ProgPlayLayer::OnCreate() {
  BuildOverview();
  BuildFxBox();
  CreateSubTabs();
  UpdateOverviewGraphs();
  RefreshToneAdjust();
  return CTabPageLayer::OnCreate();
}

void ProgPlayLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_Prog_Play", 130, 76) || m_subTabs == nullptr) return;
  const int kind = GetSectionKind();
  // 0 "OSC 1/2 & Drum Track", 1 "Arpeggiator", 2 "Tone Adjust" (remembered for relabelling).
  // The first holds the drum track's bus, whose "DKit" follows the drum track program.
  AddLayoutSubPage(this, new CProgBasicDrumTrackTabPageLayer(GetSynth(), std::string()), 1025, kind,
                   "Background_SubTab");
  AddLayoutSubPage(this, new CTabPageLayer(GetSynth(), std::string()), 1026, kind, "Background_SubTab");
  auto* tone = new CProgToneAdjustTabPageLayer(GetSynth(), std::string());
  if (AddLayoutSubPage(this, tone, 1027, kind, "Background_SubTab") != nullptr) SetToneAdjustPage(tone);
}

void ProgPlayLayer::BuildOverview() {
  auto title = [&](ZuControlContainer* box, const std::string& text, int width) {
    ZuControlCreater creater(GetEditorContext(), GetBackground(), box->x, box->y);
    AddToBox(box,
             creater.CreateStaticTextByFontName(4, 1, width, 13, text.c_str(), "FontGeneva9", kTitleColour, 0, 1, -1,
                                                nullptr),
             false, 0, -1);
  };
  const int mode = GetValue(SK_PROGEDIT, 0);
  {
    ZuControlContainer* box = AddBox("Container_ProgPlay_Overview_Basic", 10, 6, 0);
    title(box, "OSC Mode", 50);
    ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
    AddToBox(box, c.CreateSwitch(3, 14, "Switch_OscillatorMode_s", 4, kModeSwitchId, 0), true, 0, -1);
  }
  {
    ZuControlContainer* box = AddBox("Container_ProgPlay_Overview_EG", 10, 38, 1);
    title(box, "Pitch EG", 50);
    ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
    AddToBox(box, c.CreateEnvelopeGraph(2, 14, 0, kPitchEgId), true, 0, -1);
  }
  {
    ZuControlContainer* box = AddBox("Container_ProgPlay_Overview_Basic", 10, 96, 2);
    title(box, "Drum Track", 60);
    ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
    AddToBox(box, c.CreateEditTextEx(3, 14, 64, 13, 0, 0x0C00, false, 0, 1), false, SK_PROGPLAY, 0x0C00);
  }
  // The zone selectors open the drum-kit browser in Drums mode, the multisample browser otherwise.
  const int selectorKind = mode == 2 ? 0 : 3;
  for (int o = 0; o < 2; ++o) {
    const int p = OscParamBase(o);
    for (int z = 0; z < 8; ++z) {
      ZuControlContainer* box =
          AddBox("Container_Plane_260X21", 83 + (z / 4) * 123, 6 + o * 61 + (z % 4) * 15, 3 + o, 122, 13);
      ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
      AddToBox(box, c.CreateEditTextEx(0, 0, 23, 13, 3, p + 0x301 + 6 * z, true, 0, 1), false, SK_PROGEDIT,
               p + 0x301 + 6 * z);
      AddToBox(box, c.CreateSoundSelector(25, 0, selectorKind, 17, p + 0x302 + 6 * z, 1), false, SK_PROGEDIT,
               p + 0x302 + 6 * z);
    }
  }
  AddBox("Container_Plane_Horiz", 81, 65, -1, 594, 1);
  AddBox("Container_Plane_Vert", 81, 6, -1, 1, 119);
  AddBox("Container_Plane_Vert", 675, 6, -1, 1, 119);
  for (int o = 0; o < 2; ++o) {
    const int p = OscParamBase(o);
    const std::string n = std::to_string(o + 1);
    ZuControlContainer* box = AddBox("Container_ProgPlay_Overview_FLT", 331, 6 + o * 61, 5 + o);
    m_filterBoxes[o] = box;
    title(box, "Filter" + n, 50);
    ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
    AddToBox(box, c.CreateSwitch(46, 5, "Image_FilterRouting_mini", 4, p + 0x700, 1), false, SK_PROGEDIT, p + 0x700);
    m_filterTypeA[o] = c.CreateSwitch(47, 6, "Image_FilterType", 4, p + 0x800, 0);
    m_filterTypeB[o] = c.CreateSwitch(47, 6, "Image_FilterType", 4, p + 0x900, 0);
    for (CPvlControl* picture : {m_filterTypeA[o], m_filterTypeB[o]}) {
      if (picture == nullptr) continue;
      AddControl(picture, false);
      box->AddChild(picture);
      Bind(picture, SK_PROGEDIT, picture->GetBindingId());
      RefreshControl(picture, true);
      picture->Hide(false);  // placed and shown by the update
    }
    AddToBox(box, c.CreateFilterGraph(3, 28, kFilterGraphId + 15 * o), true, 0, -1);
    AddToBox(box, c.CreateFilterGraph(46, 28, kFilterGraphId + 1 + 15 * o), true, 0, -1);
  }
  for (int o = 0; o < 2; ++o) {
    const std::string n = std::to_string(o + 1);
    ZuControlContainer* box = AddBox("Container_ProgPlay_Overview_FEG", 424, 6 + o * 61, 7 + o);
    title(box, "Filter" + n + " EG", 60);
    ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
    AddToBox(box, c.CreateEnvelopeGraph(1, 16, 1, kFilterEgId + 15 * o), true, 0, -1);
  }
  for (int o = 0; o < 2; ++o) {
    const std::string n = std::to_string(o + 1);
    ZuControlContainer* box = AddBox("Container_ProgPlay_Overview_AEG", 497, 6 + o * 61, 9 + o);
    title(box, "Amp" + n + " EG", 50);
    ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
    AddToBox(box, c.CreateEnvelopeGraph(1, 17, 2, kAmpEgId + 15 * o), true, 0, -1);
  }
  for (int o = 0; o < 2; ++o) {
    const int p = OscParamBase(o);
    ZuControlContainer* box = AddBox("Container_ProgPlay_Overview_LFO2", 570, 6 + o * 61, 11 + o);
    title(box, "LFO (OSC" + std::to_string(o + 1) + ")", 50);
    ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
    for (int j = 0; j < 2; ++j) {
      const int x = 4 + 50 * j;
      AddToBox(box, c.CreateSwitch(x, 17, "Image_LFO", 18, p + 0x400 + 0x100 * j, 1), false, SK_PROGEDIT,
               p + 0x400 + 0x100 * j);
      AddToBox(box, c.CreateStaticTextByFontName(x, 44, 16, 13, "Frq", "FontGeneva9", kTitleColour, 0, 1, -1, nullptr),
               false, 0, -1);
      AddToBox(box, c.CreateHorizontalValueBar(x + 17, 44, 30, 0, 100, 0, p + 0x403 + 0x100 * j, false), false,
               SK_PROGEDIT, p + 0x403 + 0x100 * j);
    }
  }
}

void ProgPlayLayer::BuildFxBox() {
  ZuControlContainer* box = AddBox("Container_CombiPlay_FX", 677, 6, 16);
  ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
  auto row = [&](int y, int switchY, int typeKind, int onKind, int index) {
    const int on = GetOverviewParamId(onKind, index), type = GetOverviewParamId(typeKind, index);
    AddToBox(box, c.CreateSwitch(3, switchY, "Switch_CheckBox_Medium", 2, on, 0), false, SK_PROGPLAY, on);
    AddToBox(box, c.CreateSoundSelector(14, y, 2, 16, type, 0), false, SK_PROGPLAY, type);
  };
  for (int i = 0; i < 5; ++i) row(1 + 14 * i, 2 + 14 * i, 0, 3, i);
  for (int i = 0; i < 2; ++i) row(74 + 14 * i, 75 + 14 * i, 1, 4, i);
  row(106, 107, 2, 5, 0);
}

void ProgPlayLayer::UpdateOverviewGraphs() {
  TESKA_THREAD_CHECK(GuiThread());
  auto value = [&](int id) { return GetValue(SK_PROGEDIT, id); };
  const int mode = value(0);
  if (CPvlControl* sw = FindControl(kModeSwitchId, 0)) sw->SetValue(mode, true);
  std::vector<CPvlControl*> controls;
  GetControls(controls);
  for (CPvlControl* control : controls) {
    const int id = control->GetBindingId();
    if (id < 80208 || id > 80222) continue;
    if (OverviewControlEnabled(id, mode)) {
      control->Enable(true);
    } else {
      control->Disable(true);
    }
  }
  if (auto* pitch = dynamic_cast<CWyCtrlEnvelopeGraph*>(FindControl(kPitchEgId, 0))) {
    for (const EnvelopePoint& pt : PitchEgOverviewPoints(value)) pitch->SetPoint(pt.index, &pt, true);
  }
  for (int o = 0; o < 2; ++o) {
    if (auto* amp = dynamic_cast<CWyCtrlEnvelopeGraph*>(FindControl(kAmpEgId + 15 * o, 0))) {
      for (const EnvelopePoint& pt : AmpEgOverviewPoints(value, o)) amp->SetPoint(pt.index, &pt, true);
    }
    if (auto* feg = dynamic_cast<CWyCtrlEnvelopeGraph*>(FindControl(kFilterEgId + 15 * o, 0))) {
      for (const EnvelopePoint& pt : FilterEgOverviewPoints(value, o)) feg->SetPoint(pt.index, &pt, true);
    }
    const int routing = value(OscParamBase(o) + 0x700);
    for (int f = 0; f < 2; ++f) {
      auto* graph = dynamic_cast<CWyCtrlFilterGraph*>(FindControl(kFilterGraphId + f + 15 * o, 0));
      if (graph == nullptr) continue;
      const FilterOverview filter = FilterOverviewOf(value, o, f);
      graph->SetFilterType(filter.type, true);
      graph->SetPoint(0, &filter.point, true);
      if (f == 1) {
        if (FilterBGraphEnabled(o, mode, routing)) {
          graph->Enable(true);
        } else {
          graph->Disable(true);
        }
      }
    }
    if (m_filterBoxes[o] == nullptr) continue;
    const FilterTypePictures at = PlaceFilterTypePictures(m_filterBoxes[o]->x, m_filterBoxes[o]->y, routing);
    if (m_filterTypeA[o] != nullptr) {
      m_filterTypeA[o]->MoveTo(at.ax, at.ay, false);
      m_filterTypeA[o]->Show(true);
    }
    if (m_filterTypeB[o] != nullptr) {
      m_filterTypeB[o]->MoveTo(at.bx, at.by, false);
      if (at.bShown) {
        m_filterTypeB[o]->Show(true);
      } else {
        m_filterTypeB[o]->Hide(true);
      }
    }
  }
}

void ProgPlayLayer::RefreshToneAdjust() {
  if (m_toneAdjust == nullptr || m_subTabs == nullptr || m_subTabs->GetSelectedIndex() != 2) return;
  m_toneAdjust->RefreshTimbreRows(0);
  m_toneAdjust->Show(true);
}

bool ProgPlayLayer::OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuLayerBase::OnLButtonDown(mouse, x, y, mods);  // drops the key focus
  IRemoteSynth* synth = GetSynth();
  if (synth == nullptr || m_frame == nullptr) return true;
  if (const auto target = OverviewClick(m_boxes, x, y, synth->GetMode()))
    m_frame->GoToPage(3, target->tab, target->subTab);
  return true;
}

bool ProgPlayLayer::RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  if (OverviewBoxTagAt(m_boxes, x, y) == -1) return TrackShiftedEditTabPageLayer::RouteLButtonDown(mouse, x, y, mods);
  EndAuditionOnPress();
  return OnLButtonDown(mouse, x, y, mods);
}

void ProgPlayLayer::RefreshAll(bool full) {
  ZuSynthLayer::RefreshAll(full);
  UpdateOverviewGraphs();
  RefreshToneAdjust();
}

void ProgPlayLayer::HandleSectionChanged(ISection* section) {
  CTabPageLayer::HandleSectionChanged(section);
  UpdateOverviewGraphs();
  RefreshToneAdjust();
}

void ProgPlayLayer::HandleCurrentSoundChanged(IRemoteSynth*, const uint8_t*) {
  UpdateOverviewGraphs();
  RefreshToneAdjust();
}

void ProgPlayLayer::HandleAuditionChanged(IRemoteSynth* synth, bool active) {
  ZuSynthLayer::HandleAuditionChanged(synth, active);
  UpdateOverviewGraphs();
  RefreshToneAdjust();
}

void ProgPlayLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  TESKA_THREAD_CHECK(GuiThread());
  AppendUtilityItems(PlayPageMenu(m_subTabs != nullptr ? m_subTabs->GetSelectedIndex() : -1), items);
}

}  // namespace N58237
