/*
 * Builds the play page and turns a press on one of its boxes into a jump to the page that edits
 * it. BuildOverview stores one tag per owned container, at the container's own index. A press is
 * later matched against the same container list, the index found gives the tag, and PlayBoxTarget
 * turns the tag into a mode, tab and sub-tab for the page frame. The tags therefore hold only
 * while the container order stays as it was when they were built.
 */
#include "gui/pages/CombiMultiPlayLayer.h"

#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/pages/LayoutBinderMaker.h"
#include "gui/pages/PagePicturePanel.h"

namespace N58237 {

CombiMultiPlayLayer::CombiMultiPlayLayer(IRemoteSynth* synth, const PlayPageSetup& setup)
    : CombiMultiLayerBase(synth, SectionKindOf(setup.mode), setup.mode == CMMode::kMulti), m_setup(setup) {}

int CombiMultiPlayLayer::BoxTagOf(int index) const {
  // An index without a tag gives -1, which PlayBoxTarget answers with an invalid target, so such a
  // box leads nowhere.
  return index >= 0 && index < int(m_tags.size()) ? m_tags[size_t(index)] : -1;
}

int CombiMultiPlayLayer::BoxTagAt(int x, int y) const {
  TESKA_THREAD_CHECK(GuiThread());
  const auto& boxes = OwnedContainers();
  for (size_t i = 0; i < boxes.size(); ++i) {
    const ZuControlContainer* box = boxes[i];
    // Both edges belong to the box: with x 10 and width 20, positions 10 to 30 hit. Where two
    // boxes share an edge, the earlier one wins.
    if (x < box->x || x > box->x + box->width || y < box->y || y > box->y + box->height) continue;
    return BoxTagOf(int(i));
  }
  return -1;
}

bool CombiMultiPlayLayer::OnCreate() {
  BuildOverview();
  CreateSubTabs();
  return CombiMultiLayerBase::OnCreate();
}

void CombiMultiPlayLayer::BuildOverview() {
  const bool multi = m_setup.mode == CMMode::kMulti;
  BuildPagePicturePanel(this, multi ? "MultiPlay" : "CombiPlay", GetSectionKind());
  // The panel's boxes in order: the columns, ARP A, ARP B, the effects.
  const auto& boxes = OwnedContainers();
  const int columns = GetTimbreCount();
  m_tags.clear();
  for (size_t i = 0; i < boxes.size(); ++i) {
    const int index = int(i);
    // With 16 columns, containers 16, 17 and 18 become tags 1, 2 and 3, so the panel must keep its
    // boxes in that order.
    m_tags.push_back(index < columns ? int(kColumnBox) : kArpABox + index - columns);
    if (index >= columns) continue;
    ZuControlContainer* box = boxes[i];
    // In Multi mode the current track's column shows a red frame.
    box->framed = multi;
    // Columns 0-7 go to group 0 and columns 8-15 to group 1.
    if (multi) AddGroupControl(index / 8, box);
    AddIndicatorsOf(box);
  }
}

void CombiMultiPlayLayer::CreateSubTabs() {
  if (!CreateSubTabControl(m_setup.subTabSkin, 130, 76) || m_subTabs == nullptr) return;
  for (int tab = 0; tab < 3; ++tab) {
    CTabPageLayer* page = tab == 2 ? MakeToneAdjustPage() : new CTabPageLayer(GetSynth(), "Background_SubTab");
    if (page == nullptr) continue;
    page->SetSectionKind(GetSectionKind());
    const LayoutRecord* row = FindLayoutLayer(m_setup.layouts[tab]);
    if (row == nullptr || !BuildPageFromLayout(page, row, GetWindow(), "Background_SubTab")) {
      // The page has not been handed to the tab control yet, so it has to be freed here.
      delete page;
      continue;
    }
    m_subTabs->AddPage(GetWindow(), page);
  }
}

bool CombiMultiPlayLayer::OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuLayerBase::OnLButtonDown(mouse, x, y, mods);  // drops the key focus
  IRemoteSynth* synth = GetSynth();
  IProgPageFrame* frame = GetPageFrame();
  // The press counts as handled even when there is nowhere to navigate.
  if (synth == nullptr || frame == nullptr) return true;
  const int synthMode = synth->GetMode();
  const auto& boxes = OwnedContainers();
  for (size_t i = 0; i < boxes.size(); ++i) {
    const ZuControlContainer* box = boxes[i];
    if (x < box->x || x > box->x + box->width || y < box->y || y > box->y + box->height) continue;
    // The height inside the box matters for the effect box, where it picks the effect.
    const PlayClickTarget target = PlayBoxTarget(m_setup.mode, synthMode, BoxTagOf(int(i)), y - box->y);
    if (target.valid) frame->GoToPage(target.mode, target.tab, target.subTab);
    break;  // only the first box under the click counts
  }
  ZuLayerBase::OnLButtonDown(mouse, x, y, mods);
  return true;
}

bool CombiMultiPlayLayer::TakesPressItself(int32_t x, int32_t y) const {
  const int tag = BoxTagAt(x, y);
  return tag == kArpABox || tag == kArpBBox || tag == kFxBox;
}

bool CombiMultiPlayLayer::RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!TakesPressItself(x, y)) return CombiMultiLayerBase::RouteLButtonDown(mouse, x, y, mods);
  // This path bypasses the base routing, so the audition is ended explicitly before the box
  // handles the press.
  EndAuditionOnPress();
  return OnLButtonDown(mouse, x, y, mods);
}

void CombiMultiPlayLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  TESKA_THREAD_CHECK(GuiThread());
  AppendPlayMenuItems(m_setup.mode, SelectedSubTab(), items);
}

}  // namespace N58237
