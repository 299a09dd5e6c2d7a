/*
 * Builds the LFO page from layout data and keeps its five wave graphs in step with the program.
 * Creation makes the panel and its previews first, because the greying that follows acts on them.
 * The change callbacks mostly just record what became stale in m_pending, and the idle tick drains
 * that queue, reads the current values and redraws. The oscillator mode is the exception: it
 * bypasses the queue and greys or enables the OSC2 previews at once.
 */
#include "gui/pages/ProgLFOsLayer.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/graphs/PvlCtrlLFOGraph.h"
#include "gui/pages/LayoutBinderMaker.h"
#include "gui/pages/PagePicturePanel.h"
#include "gui/pages/ProgPageRules.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

constexpr int kSubPages = 5;
constexpr int kWaveSelectorKind = 11;
constexpr int kWaveSelectorType = 8;  // "SoundSelector_LCD_139X13"

}  // namespace

bool ProgLFOsLayer::OnCreate() {
  BuildLFOPanel();
  CreateSubTabs();
  RefreshPage();
  // The previews show the program from the start rather than their default wave until the first
  // change.
  MarkAllPreviews();
  RegisterSink();
  return CTabPageLayer::OnCreate();
}

CPvlCtrlLFOGraph* ProgLFOsLayer::CreatePreview(int x, int y) {
  ZuControlCreater creater(GetEditorContext(), nullptr, 0, 0);
  return creater.CreateLFOGraph(x, y, 0);
}

void ProgLFOsLayer::BuildLFOPanel() {
  // The boxes, titles and the previews' places are the panel's; the page makes each preview, in
  // row order (the LFOs' order), with the selector that binds the page to its waveform.
  int lfo = 0;
  PagePanelOptions options;
  options.kind = GetSectionKind();
  // Each control is made on its box's own picture; the titles are heard.
  options.onBoxPictures = true;
  options.headingsHeard = true;
  // The callback captures lfo and options by reference, so it may run only while
  // BuildPagePicturePanel does. A graph row past the fifth still returns true but gets no preview,
  // which keeps lfo inside m_previews.
  options.placeRow = [&](ZuControlCreater& creater, const LayoutRecord& row) {
    if (GetLayoutControlKind(row) != kLayoutLfoGraph) return false;
    if (lfo < kLfoPreviewCount) PlacePreview(lfo++, creater, row.x, row.y);
    return true;
  };
  BuildPagePicturePanel(this, "ProgLFOs", options);
}

void ProgLFOsLayer::PlacePreview(int lfo, ZuControlCreater& creater, int x, int y) {
  const int waveId = LfoPreviews()[lfo].waveform;
  // Never seen: it binds the page to the waveform and so to the program's changes.
  if (CPvlControl* selector =
          creater.CreateSoundSelector(1000, 1000, kWaveSelectorKind, kWaveSelectorType, waveId, 0)) {
    AddControl(selector, false);
    selector->SetOwner(this);
    selector->Show(false);
    Bind(selector, GetSectionKind(), waveId);
    RefreshControl(selector, true);
  }
  // CreatePreview works from a creater with origin (0, 0), so the box's origin is added here to
  // turn a box position into a page position: origin (100, 40) and row (10, 5) give (110, 45).
  CPvlCtrlLFOGraph* preview = CreatePreview(creater.m_originX + x, creater.m_originY + y);
  if (preview == nullptr) return;
  AddControl(preview, false);
  preview->SetOwner(this);
  // The argument is not the enabled state: RefreshPage passes true to both Enable and Disable.
  preview->Enable(false);
  preview->Show(false);
  m_previews[lfo] = preview;
}

void ProgLFOsLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_Prog_LFOs", 130, 76) || m_subTabs == nullptr) return;
  for (int i = 0; i < kSubPages; ++i) {
    auto* page = new CTabPageLayer(GetSynth(), std::string());
    page->SetSectionKind(GetSectionKind());
    // The sub-pages' layouts have consecutive ids, 1058 to 1062, in LFO order.
    const LayoutRecord* row = FindLayoutLayer(kFirstSubPageLayout + i);
    if (row == nullptr || !BuildPageFromLayout(page, row, GetWindow(), "")) {
      // The tab control has not been given this page yet, so it is deleted here; the loop goes on
      // with the next LFO.
      delete page;
      continue;
    }
    m_subTabs->AddPage(GetWindow(), page);
  }
}

bool ProgLFOsLayer::OnDestroy() {
  // The loop variable is a reference so that the null reaches m_previews, where OnIdle and
  // RefreshPage test for it.
  for (CPvlCtrlLFOGraph*& preview : m_previews) {
    delete preview;  // takes itself off the page
    preview = nullptr;
  }
  return ProgEditLayer::OnDestroy();
}

void ProgLFOsLayer::OnIdle(uint32_t elapsedMs) {
  IRemoteSynth* synth = GetSynth();
  // Without the program-edit section the queue is not taken, so the marks wait for a later tick
  // instead of being lost.
  if (synth != nullptr && synth->GetSoundSection(SK_PROGEDIT) != nullptr) {
    for (const LfoPreviewUpdate& update : m_pending.Take()) {
      CPvlCtrlLFOGraph* preview = m_previews[update.lfo];
      if (preview == nullptr) continue;
      // The queue holds ids, not values. The value is read at the tick, so after several changes
      // of one parameter only the latest is drawn.
      if (update.waveformId != -1) preview->SetWaveform(GetValue(SK_PROGEDIT, update.waveformId));
      if (update.shapeId != -1) preview->SetShape(GetValue(SK_PROGEDIT, update.shapeId));
      if (update.startPhaseId != -1) preview->SetStartPhase(GetValue(SK_PROGEDIT, update.startPhaseId));
      if (update.Recalculates()) preview->Recalculate(true);
    }
  }
  CTabPageLayer::OnIdle(elapsedMs);
}

void ProgLFOsLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) { AppendMenuItems(MenuPage::kProgLFOs, items); }

int ProgLFOsLayer::GetOscGroup() {
  TESKA_THREAD_CHECK(GuiThread());
  return OscGroupOfPage(ProgPageKind::kLFOs, SelectedSubTab());
}

void ProgLFOsLayer::RefreshPage() {
  TESKA_THREAD_CHECK(GuiThread());
  // Entries 2 and 3 are OSC2's two LFOs in the order of LfoPreviews(); the others stay enabled in
  // every mode.
  CPvlCtrlLFOGraph* osc2[] = {m_previews[2], m_previews[3]};
  if (osc2[0] == nullptr || osc2[1] == nullptr) return;
  const bool enabled = Osc2PicturesEnabled(GetValue(SK_PROGEDIT, ids::ProgOSC::kOscMode));
  for (CPvlCtrlLFOGraph* preview : osc2) {
    if (enabled) {
      preview->Enable(true);
    } else {
      preview->Disable(true);
    }
  }
}

void ProgLFOsLayer::HandleParamChanged(ISection* section, int paramId) {
  CTabPageLayer::HandleParamChanged(section, paramId);
  if (paramId == ids::ProgOSC::kOscMode) {
    RefreshPage();
    return;
  }
  // Ids that belong to no LFO are ignored by the queue, so no filter is needed here.
  m_pending.Note(paramId);
}

void ProgLFOsLayer::HandleSectionChanged(ISection* section) {
  CTabPageLayer::HandleSectionChanged(section);
  RefreshPage();
  // A new section can differ in every value without a change per parameter, so all previews are
  // marked.
  MarkAllPreviews();
}

void ProgLFOsLayer::HandleAuditionChanged(IRemoteSynth* synth, bool active) {
  ProgEditLayer::HandleAuditionChanged(synth, active);
  if (!active && IsVisible()) MarkAllPreviews();
}

}  // namespace N58237
