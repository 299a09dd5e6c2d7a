/*
 * Builds the timbre or track parameter page, with the scale box first, then the sub-pages, then
 * the base class step. The section kind chooses the panel, the layouts and the class of each
 * sub-page, so one body serves both modes. The two leaf classes add their scale ids and menus.
 */
#include "gui/pages/CombiMultiTrackParamLayer.h"

#include "gui/controls/TabControl.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/pages/CombiMultiCommonRules.h"
#include "gui/pages/LayoutBinderMaker.h"
#include "gui/pages/PagePicturePanel.h"

namespace N58237 {

bool CombiMultiTrackParamLayer::OnCreate() {
  BuildScaleBox();
  CreateSubTabs();
  return CombiMultiLayerBase::OnCreate();
}

void CombiMultiTrackParamLayer::BuildScaleBox() {
  TESKA_THREAD_CHECK(GuiThread());
  const int kind = GetSectionKind();
  BuildPagePicturePanel(this, kind == 4 ? "MultiTimbreParam" : "CombiTimbreParam", kind);
}

void CombiMultiTrackParamLayer::CreateSubTabs() {
  TESKA_THREAD_CHECK(GuiThread());
  if (!CreateSubTabControl("Tab_Low_Combi_TimbreParam", 63, 76) || m_subTabs == nullptr) return;
  const int kind = GetSectionKind();
  for (int i = 0; i < kSubPageCount; ++i) {
    // The sub-page class is fixed here, so a page that must follow the sequencer has to be named
    // by this rule before it is built.
    CTabPageLayer* page = TrackParamSubPageFollowsSequencer(kind, i)
                              ? new CMultiTrackParamTabPageLayer(GetSynth(), std::string())
                              : new CTabPageLayer(GetSynth(), std::string());
    page->SetSectionKind(kind);
    const LayoutRecord* row = FindLayoutLayer(TrackParamLayoutPage(kind, i));
    if (row == nullptr || !BuildPageFromLayout(page, row, GetWindow(), "Background_SubTab_Middle")) {
      // A page that fails to build is freed before the tab control gets it, and its m_subPages
      // entry stays null.
      delete page;
      continue;
    }
    m_subTabs->AddPage(GetWindow(), page);
    // Stored by layout number rather than tab position, so GetSubPage(i) still finds the right
    // grid after an earlier one was skipped.
    m_subPages[i] = page;
  }
}

void CMultiTrackParamTabPageLayer::HandleSeqRunningChanged(IRemoteSynth* /*synth*/, bool /*running*/) {
  TESKA_THREAD_CHECK(GuiThread());
  // A running song moves these values; a hidden sub-page re-reads them without showing itself.
  if (IsVisible()) {
    Show(true);
  } else {
    // Calling Show(true) here would bring up a sub-page whose tab is not selected.
    RefreshBoundControls(true);
  }
}

int CombiTimbreParamLayer::GetScaleParamId(int type) { return ScaleParamId(0, type); }
int MultiTimbreParamLayer::GetScaleParamId(int type) { return ScaleParamId(4, type); }

void CombiTimbreParamLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kCombiTimbreParam, items);
}
void MultiTimbreParamLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kMultiTimbreParam, items);
}

}  // namespace N58237
