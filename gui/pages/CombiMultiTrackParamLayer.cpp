#include "gui/pages/CombiMultiTrackParamLayer.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/PvlBmp.h"
#include "gui/pages/CombiMultiCommonRules.h"
#include "gui/pages/LayoutBinderMaker.h"

namespace N58237 {

bool CombiMultiTrackParamLayer::OnCreate() {
  BuildScaleBox();
  CreateSubTabs();
  return CombiMultiLayerBase::OnCreate();
}

void CombiMultiTrackParamLayer::BuildScaleBox() {
  TESKA_THREAD_CHECK(GuiThread());
  ZuControlContainer* title = AddPictureBox("Container_Horizontal_1", 9, 5);
  const int h = title->height > 0 ? title->height : 20;
  ZuControlCreater titleCreater(GetEditorContext(), GetBackground(), title->x, title->y);
  if (CPvlControl* text = titleCreater.CreateStaticText(5, 5, "Scale", 50, 13, 1, 0, 1, -1, nullptr)) {
    AddControl(text, false);
    title->AddChild(text);
    text->Show(false);
  }

  ZuControlContainer* box = AddPictureBox("Container_Base", 9, h + 5, 0, 34);
  ZuControlCreater creater(GetEditorContext(), GetBackground(), box->x, box->y);
  struct Row {
    const char* label;
    int labelX, labelWidth, listX, listType, type;
  } rows[] = {{"Type", 8, 40, 48, 0, 0}, {"Key", 258, 30, 288, 7, 1}, {"Random", 378, 40, 418, 7, 2}};
  for (const Row& r : rows) {
    if (CPvlControl* text = creater.CreateStaticText(r.labelX, 9, r.label, r.labelWidth, 13, 0, 0, 1, -1, nullptr)) {
      AddControl(text, false);
      box->AddChild(text);
      text->Show(false);
    }
    const int id = GetScaleParamId(r.type);
    CPvlControl* list = creater.CreateDropdownList(r.listX, 9, r.listType, id);
    if (list == nullptr) continue;
    AddControl(list, false);
    box->AddChild(list);
    list->SetOwner(this);
    list->Show(false);
    Bind(list, GetSectionKind(), id);
    RefreshControl(list, true);
  }
}

void CombiMultiTrackParamLayer::CreateSubTabs() {
  TESKA_THREAD_CHECK(GuiThread());
  if (!CreateSubTabControl("Tab_Low_Combi_TimbreParam", 63, 76) || m_subTabs == nullptr) return;
  const int kind = GetSectionKind();
  for (int i = 0; i < kSubPageCount; ++i) {
    CTabPageLayer* page = TrackParamSubPageFollowsSequencer(kind, i)
                              ? new CMultiTrackParamTabPageLayer(GetSynth(), std::string())
                              : new CTabPageLayer(GetSynth(), std::string());
    page->SetSectionKind(kind);
    const LayoutRecord* row = FindLayoutLayer(TrackParamLayoutPage(kind, i));
    if (row == nullptr || !BuildPageFromLayout(page, row, GetWindow(), "Background_SubTab_Middle")) {
      delete page;
      continue;
    }
    m_subTabs->AddPage(GetWindow(), page);
    m_subPages[i] = page;
  }
}

void CMultiTrackParamTabPageLayer::HandleSeqRunningChanged(IRemoteSynth* /*synth*/, bool /*running*/) {
  TESKA_THREAD_CHECK(GuiThread());
  // A running song moves these values; a hidden sub-page re-reads them without showing itself.
  if (IsVisible()) {
    Show(true);
  } else {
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
