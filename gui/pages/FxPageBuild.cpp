#include "gui/pages/FxPageBuild.h"

#include <string>
#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/WyCtrlFxRoutingGraph.h"
#include "gui/pages/EffectPagePlan.h"
#include "gui/pages/LayoutBinderMaker.h"
#include "gui/pages/PageGraphBinders.h"

namespace N58237 {

namespace {

constexpr int kEffectSelectorKind = 2;  // effect types: a click opens the effect picker
constexpr int kSelectorLcd139 = 9;      // "SoundSelector_LCD_139X13"
constexpr int kRowLabelWidth = 30;      // "IFX5", "MFX2", "TFX" fit; the check box sits at 36
constexpr int kKnobLabelHeight = 11;    // above the knob, which starts 13 down

// A box of a hand-built page: not framed, visible, owned by the page. A width or height of 0 takes
// the picture's.
ZuControlContainer* AddBox(ZuSynthLayer* page, const char* picture, int x, int y, int width, int height) {
  return page->AddPictureBox(picture, x, y, width, height);
}

// A creator drawing on the box's picture, with the box's corner as origin.
ZuControlCreater BoxCreater(ZuSynthLayer* page, const ZuControlContainer* box) {
  return ZuControlCreater(page->GetEditorContext(),
                          box->background != nullptr ? box->background : page->GetBackground(), box->x, box->y);
}

// Adds and shows a control; one with a parameter also gets the page as listener, is bound in
// `kind` and refreshed at once.
template <typename T>
T* Add(ZuSynthLayer* page, ZuControlContainer* box, T* control, int kind, int paramId) {
  if (control == nullptr) return nullptr;
  page->AddControl(control, false);
  if (box != nullptr) box->AddChild(control);
  control->Show(false);
  if (paramId == -1) return control;
  control->SetOwner(page);
  page->Bind(control, kind, paramId);
  page->RefreshControl(control, true);
  return control;
}

// A label, an on/off check box and an effect-type selector in a "Container_FxSel" box.
void AddEffectRow(ZuSynthLayer* page, int x, int y, const char* name, int labelStyleV, int labelId, int onOffId,
                  int typeId) {
  const int kind = page->GetSectionKind();
  ZuControlContainer* row = AddBox(page, "Container_FxSel", x, y, 200, 17);
  ZuControlCreater c = BoxCreater(page, row);
  // The label ends where the check box starts, so the two never overlap.
  Add(page, row, c.CreateStaticText(6, 3, name, kRowLabelWidth, 0, 2, 0, labelStyleV, labelId, nullptr), kind, -1);
  Add(page, row, c.CreateSwitch(36, 2, "Switch_CheckBox", 2, onOffId, 0), kind, onOffId);
  Add(page, row, c.CreateSoundSelector(51, 2, kEffectSelectorKind, kSelectorLcd139, typeId, 0), kind, typeId);
}

void AddTitle(ZuSynthLayer* page, int x, int width, const char* text, int textWidth) {
  ZuControlContainer* title = AddBox(page, "Container_Horizontal_1", x, 5, width, 0);
  ZuControlCreater c = BoxCreater(page, title);
  Add(page, title, c.CreateStaticText(5, 5, text, textWidth, 13, 1, 0, 1, -1, nullptr), 0, -1);
}

}  // namespace

CWyCtrlFxRoutingGraph* BuildInsertRouting(ZuSynthLayer* page, FxMode mode) {
  const InsertFxTable& t = InsertFxIds(mode);
  const int kind = page->GetSectionKind();
  // The Program page shares its width with the send box; the wide pages take the picture's.
  const int width = mode == FxMode::kProgram ? 518 : 0;
  AddTitle(page, 9, width, "IFX Routing", 100);
  ZuControlContainer* graphBox = AddBox(page, "Container_Base", 9, 25, width, 101);
  // The graph clears the column where the effect rows sit, so it draws first and the rows over it
  // (it takes no clicks: they reach the rows).
  ZuControlCreater c = BoxCreater(page, graphBox);
  CWyCtrlFxRoutingGraph* graph = c.CreateFxRoutingGraph(t.graphX, 2, t.graphWidth, t.graphKind, t.graphId);
  if (graph != nullptr) {
    page->AddControl(graph, false);
    graphBox->AddChild(graph);
    graph->SetOwner(page);
    graph->Show(false);
    page->Bind(graph, kind, t.graphId);  // no parameter has this id: the binder feeds the graph
    page->RefreshControl(graph, true);
  }
  for (int n = 0; n < 5; ++n) {
    const std::string name = "IFX" + std::to_string(n + 1);
    AddEffectRow(page, t.rowX, 27 + 18 * n, name.c_str(), 1, LabelIdOf(t.onOffId + n), t.onOffId + n, t.typeId + n);
  }
  if (graph == nullptr) return nullptr;

  const FxRoutingLists lists = InsertRoutingLists(mode);
  const int* ptrs[FxRoutingRules::kLists];
  for (int n = 0; n < FxRoutingRules::kLists; ++n) ptrs[n] = lists[n].data();
  page->AddFxRoutingBinder(new ZuFxRoutingGraphBinderImpl(page, graph, FxRoutingRules::Make(ptrs, kind)));
  return graph;
}

void BuildMasterRouting(ZuSynthLayer* page, FxMode mode) {
  const int kind = page->GetSectionKind();
  auto id = [mode](int index) { return MasterRoutingParamId(mode, index); };
  AddTitle(page, 9, 0, "MFX & TFX Routing", 150);
  AddBox(page, "Container_Base", 9, 25, 0, 101);
  struct Place {
    const char* name;
    int x, y;
  };
  const Place rows[] = {{"MFX1", 102, 28}, {"MFX2", 102, 57}, {"TFX", 447, 56}};
  for (int i = 0; i < 3; ++i) {
    AddEffectRow(page, rows[i].x, rows[i].y, rows[i].name, 0, i == 1 ? id(11) : -1, id(3 + i), id(i));
  }
  const Place knobs[] = {{"Return 1", 323, 74}, {"Return 2", 374, 74}, {"Master", 668, 38}};
  for (int i = 0; i < 3; ++i) {
    ZuControlContainer* box = AddBox(page, "Container_FxKnob", knobs[i].x, knobs[i].y, 0, 0);
    ZuControlCreater c = BoxCreater(page, box);
    Add(page, box,
        c.CreateStaticText(0, 2, knobs[i].name, box->width, kKnobLabelHeight, 2, 1, 0, i == 1 ? id(12) : -1, nullptr),
        kind, -1);
    Add(page, box, c.CreateKnob((box->width - 36) / 2, 13, 0, 127, 0, 0, 2, id(6 + i)), kind, id(6 + i));
  }
  AddBox(page, "Container_MasterFX_Routing", 49, 17, 0, 0);
}

bool AddFxLayoutPage(EditTabPageLayerBase* owner, CTabPageLayer* sub, int layoutId) {
  CTabControl* tabs = owner->GetSubTabControl();
  const LayoutRecord* row = FindLayoutLayer(layoutId);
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
  page->MarkForRebuild(type);
  tabs->AddPage(owner->GetWindow(), page);
  if (markAfterAdding) page->MarkForRebuild(type);
  return page;
}

void ApplyFxMarks(ZuSynthLayer* page, const FxMarks& marks, const FxSlotPages& slots) {
  const int kind = page->GetSectionKind();
  for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
    if ((marks.slots & (1u << slot)) == 0 || slots[slot] == nullptr) continue;
    slots[slot]->MarkForRebuild(page->GetValue(kind, EffectTypeParamId(kind, slot)));
  }
  if (marks.repaint) page->RequestRepaint();
}

void PaintMasterOverlay(ZuSynthLayer* page, FxMode mode, CPvlDrawContext* context) {
  if (context == nullptr) return;
  const int kind = page->GetSectionKind();
  const MasterOverlay overlay = MasterOverlayFor(page->GetValue(kind, MasterRoutingParamId(mode, 0)),
                                                 page->GetValue(kind, MasterRoutingParamId(mode, 9)),
                                                 page->GetValue(kind, MasterRoutingParamId(mode, 10)));
  CPvlBmp* bmp = overlay.picture != nullptr ? ContextBitmap(page->GetEditorContext(), overlay.picture) : nullptr;
  if (bmp != nullptr) context->DrawBmp(overlay.x, overlay.y, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
}

}  // namespace N58237
