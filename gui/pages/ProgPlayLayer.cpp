/*
 * Builds a diagram of the program from two panels and redraws its graphs from the program's
 * current values. The panels' boxes are collected while they are built; a press inside a tagged
 * box is matched against that list and may open another page through the frame. Refreshes, section
 * changes, sound changes and auditions all end in the same pair of calls, UpdateOverviewGraphs and
 * RefreshToneAdjust. Both skip controls or pages that were not created, so a partly built page can
 * still be refreshed.
 */
#include "gui/pages/ProgPlayLayer.h"

#include <string>

#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/ControlContainer.h"
#include "gui/framework/PvlBmp.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFilterGraph.h"
#include "gui/pages/PageIds.h"
#include "gui/pages/PagePicturePanel.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/ProgOscPageRules.h"
#include "gui/pages/ToneAdjustTabPage.h"

namespace N58237 {

namespace {

// The diagram's own controls (program_play_panel.lay), which the update draws.
namespace own = page_ids::ProgPlayPage;
constexpr int kModeSwitchId = own::kModeSwitch;
constexpr int kPitchEgId = own::kPitchEg;
// With o the oscillator and f the filter, a graph's id is base + f + 15 o: OSC2's filter B is base
// + 16.
constexpr int kFilterGraphId = own::kFilterGraphs;  // + 15 o (A), + 1 (B)
constexpr int kFilterEgId = own::kFilterEgs;        // + 15 o
constexpr int kAmpEgId = own::kAmpEgs;              // + 15 o

}  // namespace

// Runs once per panel and appends to m_boxes, so the overview's boxes come before those of the
// effects panel. That order matters because the first box holding a point decides a click. The
// boxes tagged 5 and 6 are also kept as pointers, at index 0 for OSC1 and 1 for OSC2, since the
// filter-type pictures need their corners at every update.
void ProgPlayLayer::BuildPanel(const char* name, int kind) {
  std::vector<PagePanelBox> boxes;
  PagePanelOptions options;
  options.kind = kind;
  // The zone selectors open the drum-kit browser in Drums mode, the multisample browser otherwise.
  options.soundSelectorKind = MultisampleSelectorKind(GetValue(SK_PROGEDIT, ids::ProgOSC::kOscMode));
  options.boxes = &boxes;
  // The diagram shows values and reports nothing.
  options.boundControlsHeard = false;
  BuildPagePicturePanel(this, name, options);
  for (const PagePanelBox& made : boxes) {
    m_boxes.push_back({made.box->x, made.box->y, made.box->width, made.box->height, made.tag});
    // The filter boxes (tags 5 and 6): the filter-type pictures are placed relative to them.
    if (made.tag == 5 || made.tag == 6) m_filterBoxes[made.tag - 5] = made.box;
  }
}

// The panels must be built before UpdateOverviewGraphs, which looks controls up by id, and the
// sub-tabs before RefreshToneAdjust, which needs the tab bar and the tone page.
bool ProgPlayLayer::OnCreate() {
  BuildOverview();
  BuildFxBox();
  CreateSubTabs();
  UpdateOverviewGraphs();
  RefreshToneAdjust();
  return CTabPageLayer::OnCreate();
}

void ProgPlayLayer::CreateSubTabs() {
  // Without a tab bar no sub-page is created, and m_toneAdjust stays null.
  if (!CreateSubTabControl("Tab_Low_Prog_Play", 130, 76) || m_subTabs == nullptr) return;
  const int kind = GetSectionKind();
  // 0 "OSC 1/2 & Drum Track", 1 "Arpeggiator", 2 "Tone Adjust" (remembered for relabelling).
  // The first holds the drum track's bus, whose "DKit" follows the drum track program.
  AddLayoutSubPage(this, new CProgBasicDrumTrackTabPageLayer(GetSynth(), std::string()), 1025, kind,
                   "Background_SubTab");
  AddLayoutSubPage(this, new CTabPageLayer(GetSynth(), std::string()), 1026, kind, "Background_SubTab");
  auto* tone = new CProgToneAdjustTabPageLayer(GetSynth(), std::string());
  // The page is remembered only when it was really added, so a non-null m_toneAdjust means the tab
  // exists.
  if (AddLayoutSubPage(this, tone, 1027, kind, "Background_SubTab") != nullptr) SetToneAdjustPage(tone);
}

void ProgPlayLayer::BuildOverview() {
  BuildPanel("ProgPlayOverview", SK_PROGEDIT);
  for (int o = 0; o < 2; ++o) {
    const int p = OscParamBase(o);
    // The type pictures are found at 0x0800 and 0x0900 for OSC1, and at 0x1800 and 0x1900 for
    // OSC2.
    m_filterTypeA[o] = FindControl(p + 0x800, 0);
    m_filterTypeB[o] = FindControl(p + 0x900, 0);
    for (CPvlControl* picture : {m_filterTypeA[o], m_filterTypeB[o]}) {
      if (picture != nullptr) picture->Hide(false);  // placed and shown by the update
    }
  }
}

void ProgPlayLayer::BuildFxBox() { BuildPanel("ProgPlayEffects", SK_PROGPLAY); }

// Pulls every value afresh from the program being edited, although the page's own section kind is
// program play. Nothing is cached between calls, so it can be run after any change, in any order
// with the other refreshes.
void ProgPlayLayer::UpdateOverviewGraphs() {
  TESKA_THREAD_CHECK(GuiThread());
  auto value = [&](int id) { return GetValue(SK_PROGEDIT, id); };
  const int mode = value(0);
  if (CPvlControl* sw = FindControl(kModeSwitchId, 0)) sw->SetValue(mode, true);
  std::vector<CPvlControl*> controls;
  GetControls(controls);
  for (CPvlControl* control : controls) {
    const int id = control->GetBindingId();
    // Only this id range depends on the oscillator mode here; other controls keep their enabled
    // state.
    if (id < 80208 || id > 80222) continue;
    if (OverviewControlEnabled(id, mode)) {
      control->Enable(true);
    } else {
      control->Disable(true);
    }
  }
  if (auto* pitch = dynamic_cast<CWyCtrlEnvelopeGraph*>(FindControl(kPitchEgId, 0))) {
    // Each point carries its own index, so the graph is filled by pt.index and not by loop
    // position.
    for (const EnvelopePoint& pt : PitchEgOverviewPoints(value)) pitch->SetPoint(pt.index, &pt, true);
  }
  for (int o = 0; o < 2; ++o) {
    if (auto* amp = dynamic_cast<CWyCtrlEnvelopeGraph*>(FindControl(kAmpEgId + 15 * o, 0))) {
      for (const EnvelopePoint& pt : AmpEgOverviewPoints(value, o)) amp->SetPoint(pt.index, &pt, true);
    }
    if (auto* feg = dynamic_cast<CWyCtrlEnvelopeGraph*>(FindControl(kFilterEgId + 15 * o, 0))) {
      for (const EnvelopePoint& pt : FilterEgOverviewPoints(value, o)) feg->SetPoint(pt.index, &pt, true);
    }
    // The routing is parameter 0x0700 for OSC1 and 0x1700 for OSC2; it decides both filter B's
    // graph and the places of the type pictures.
    const int routing = value(OscParamBase(o) + 0x700);
    for (int f = 0; f < 2; ++f) {
      auto* graph = dynamic_cast<CWyCtrlFilterGraph*>(FindControl(kFilterGraphId + f + 15 * o, 0));
      if (graph == nullptr) continue;
      const FilterOverview filter = FilterOverviewOf(value, o, f);
      graph->SetFilterType(filter.type, true);
      graph->SetPoint(0, &filter.point, true);
      // Filter B also depends on the routing, so it gets its own test. It comes after the id loop
      // above, and its result is the one that stands for a graph which that loop also touched.
      if (f == 1) {
        if (FilterBGraphEnabled(o, mode, routing)) {
          graph->Enable(true);
        } else {
          graph->Disable(true);
        }
      }
    }
    // No filter box means no corner to place the pictures from, so they keep the hidden state
    // BuildOverview gave them.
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

// Does nothing unless tab 2, Tone Adjust, is selected. A program has a single set of rows, hence
// timbre 0.
void ProgPlayLayer::RefreshToneAdjust() {
  if (m_toneAdjust == nullptr || m_subTabs == nullptr || m_subTabs->GetSelectedIndex() != 2) return;
  m_toneAdjust->RefreshTimbreRows(0);
  m_toneAdjust->Show(true);
}

// Returns true on every path: a press that opens no page is still used up here.
bool ProgPlayLayer::OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuLayerBase::OnLButtonDown(mouse, x, y, mods);  // drops the key focus
  IRemoteSynth* synth = GetSynth();
  if (synth == nullptr || m_frame == nullptr) return true;
  // The synth mode is read at the click. Outside program play, or on a line with tag -1, there is
  // no target and the page stays.
  if (const auto target = OverviewClick(m_boxes, x, y, synth->GetMode()))
    m_frame->GoToPage(3, target->tab, target->subTab);
  return true;
}

// Presses in a tagged box bypass the base routing, so the controls drawn inside the box do not get
// them. EndAuditionOnPress has to be called here for that path, and it runs before the click can
// change the page.
bool ProgPlayLayer::RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!TakesPressItself(x, y)) return TrackShiftedEditTabPageLayer::RouteLButtonDown(mouse, x, y, mods);
  EndAuditionOnPress();
  return OnLButtonDown(mouse, x, y, mods);
}

// Calls ZuSynthLayer's version by name, so an override in a class between the two would not run.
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

// The bank and number passed in are not used; the drawing is read again from the program itself.
void ProgPlayLayer::HandleCurrentSoundChanged(IRemoteSynth*, const uint8_t*) {
  UpdateOverviewGraphs();
  RefreshToneAdjust();
}

void ProgPlayLayer::HandleAuditionChanged(IRemoteSynth* synth, bool active) {
  ZuSynthLayer::HandleAuditionChanged(synth, active);
  UpdateOverviewGraphs();
  RefreshToneAdjust();
}

// Index -1 stands for a page whose tab bar was not created.
void ProgPlayLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  TESKA_THREAD_CHECK(GuiThread());
  AppendUtilityItems(PlayPageMenu(m_subTabs != nullptr ? m_subTabs->GetSelectedIndex() : -1), items);
}

}  // namespace N58237
