/*
 * Assembles the effect pages' content from layout panels, the tables in FxPageRules and
 * EffectEditLayer pages. The mode picks the panel and the ids, while the section kind comes from
 * the page itself and is used for binding and reading values. After a parameter change, a set of
 * marks says which slot pages must rebuild and whether the routing page must repaint. The overlay
 * is worked out anew from current values each time it is painted.
 */
#include "gui/pages/FxPageBuild.h"

#include "gui/controls/TabControl.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/WyCtrlFxRoutingGraph.h"
#include "gui/pages/EffectPagePlan.h"
#include "gui/pages/LayoutBinderMaker.h"
#include "gui/pages/PageGraphBinders.h"
#include "gui/pages/PagePicturePanel.h"

namespace N58237 {

namespace {

// The routing boxes' panels (fx_routing_panels.lay) by mode: Program, Combination, Multi.
const char* const kInsertPanels[3] = {"ProgInsertFxRouting", "CombiInsertFxRouting", "MultiInsertFxRouting"};
// Both panel arrays are indexed by the numeric value of FxMode, so their order must match the
// enum.
const char* const kMasterPanels[3] = {"ProgMasterFxRouting", "CombiMasterFxRouting", "MultiMasterFxRouting"};

// Each control is made on its box's own picture, at the box's corner, and bound in the page's kind.
bool BuildRoutingPanel(ZuSynthLayer* page, const char* name) {
  PagePanelOptions options;
  options.kind = page->GetSectionKind();
  options.onBoxPictures = true;
  return BuildPagePicturePanel(page, name, options);
}

}  // namespace

CWyCtrlFxRoutingGraph* BuildInsertRouting(ZuSynthLayer* page, FxMode mode) {
  // The graph clears the column where the effect rows sit, so it draws first and the rows over it
  // (it takes no clicks: they reach the rows).
  if (!BuildRoutingPanel(page, kInsertPanels[static_cast<int>(mode)])) return nullptr;
  const InsertFxTable& t = InsertFxIds(mode);
  // The graph is one of the controls the panel has just made. If it is missing or of another
  // class, the result is null although the panel's other controls stay on the page.
  auto* graph = dynamic_cast<CWyCtrlFxRoutingGraph*>(page->FindControl(t.graphId, 0));
  if (graph == nullptr) return nullptr;
  const int kind = page->GetSectionKind();
  page->Bind(graph, kind, t.graphId);  // no parameter has this id: the binder feeds the graph
  page->RefreshControl(graph, true);

  const FxRoutingLists lists = InsertRoutingLists(mode);
  const int* ptrs[FxRoutingRules::kLists];
  // The rules receive bare pointers without lengths, so the size or end marker of each list is
  // part of the contract with InsertRoutingLists. The vectors must stay alive while Make reads
  // them.
  for (int n = 0; n < FxRoutingRules::kLists; ++n) ptrs[n] = lists[n].data();
  page->AddFxRoutingBinder(new ZuFxRoutingGraphBinderImpl(page, graph, FxRoutingRules::Make(ptrs, kind)));
  return graph;
}

void BuildMasterRouting(ZuSynthLayer* page, FxMode mode) {
  BuildRoutingPanel(page, kMasterPanels[static_cast<int>(mode)]);
}

// Takes over sub: on failure it is deleted here, so the caller must not touch it after a false
// answer.
bool AddFxLayoutPage(EditTabPageLayerBase* owner, CTabPageLayer* sub, int layoutId) {
  CTabControl* tabs = owner->GetSubTabControl();
  const LayoutRecord* row = FindLayoutLayer(layoutId);
  // Set before the build, so that the page already has its owner's kind when its controls are
  // made.
  sub->SetSectionKind(owner->GetSectionKind());
  if (tabs == nullptr || row == nullptr || !BuildPageFromLayout(sub, row, owner->GetWindow(), "")) {
    delete sub;
    return false;
  }
  tabs->AddPage(owner->GetWindow(), sub);
  return true;
}

EffectEditLayer* AddFxEffectPage(EditTabPageLayerBase* owner, int slot, bool markAfterAdding) {
  CTabControl* tabs = owner->GetSubTabControl();
  if (tabs == nullptr) return nullptr;
  const int kind = owner->GetSectionKind();
  auto* page = new EffectEditLayer(owner->GetSynth(), kind, slot);
  page->AttachToTab(owner->GetEditorContext());
  const int type = owner->GetValue(kind, EffectTypeParamId(kind, slot));
  // Must come after AttachToTab, which clears the flag; marked earlier, the page would not build
  // its controls at the first paint.
  page->MarkForRebuild(type);
  tabs->AddPage(owner->GetWindow(), page);
  // Ensures another rebuild even if the page was painted, and its first mark used up, while it was
  // being added.
  if (markAfterAdding) page->MarkForRebuild(type);
  return page;
}

void ApplyFxMarks(ZuSynthLayer* page, const FxMarks& marks, const FxSlotPages& slots) {
  const int kind = page->GetSectionKind();
  for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
    // Bit n of the mask stands for slot n, so 0x60 marks slots 5 and 6. Slots this page does not
    // have are null and are skipped.
    if ((marks.slots & (1u << slot)) == 0 || slots[slot] == nullptr) continue;
    slots[slot]->MarkForRebuild(page->GetValue(kind, EffectTypeParamId(kind, slot)));
  }
  if (marks.repaint) page->RequestRepaint();
}

void PaintMasterOverlay(ZuSynthLayer* page, FxMode mode, CPvlDrawContext* context) {
  if (context == nullptr) return;
  const int kind = page->GetSectionKind();
  // Indices 0, 9 and 10 are the MFX1 type, the chain switch and the chain direction, the three
  // values the choice of overlay depends on.
  const MasterOverlay overlay = MasterOverlayFor(page->GetValue(kind, MasterRoutingParamId(mode, 0)),
                                                 page->GetValue(kind, MasterRoutingParamId(mode, 9)),
                                                 page->GetValue(kind, MasterRoutingParamId(mode, 10)));
  CPvlBmp* bmp = overlay.picture != nullptr ? ContextBitmap(page->GetEditorContext(), overlay.picture) : nullptr;
  if (bmp != nullptr) context->DrawBmp(overlay.x, overlay.y, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
}

}  // namespace N58237
