/*
 * Swaps the placeholder controls of a page for working ones, row by row. BuildToneAdjustRows takes
 * the ids from PlanToneAdjustRows, reads the target parameter's value from the page and hands it
 * to RebuildToneAdjustValueControl, which picks the kind of value control. Selectors and switches
 * take the place of the control they replace, while value controls get theirs from the slot
 * number. Each swap ends in ReplaceControl, which deletes the old control, so a pointer to it is
 * dead afterwards.
 */
#include "gui/frame/ToneAdjustPage.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/SynthLayer.h"
#include "gui/frame/ToneAdjustRows.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlControl.h"

namespace N58237 {

namespace {

constexpr const char* kRowPicture = "Container_SubTab_Base";

// The origin is 0, 0, so positions given to this factory need no shift.
ZuControlCreater RowFactory(const ZuSynthLayer* page) {
  return ZuControlCreater(page->GetEditorContext(), ContextBitmap(page->GetEditorContext(), kRowPicture), 0, 0);
}

void ReplaceControl(ZuSynthLayer* page, CPvlControl* old, CPvlControl* replacement, int paramId) {
  page->Unbind(old);
  page->RemoveControl(old, true);
  // With a null replacement the old control is still removed and deleted, which leaves its place
  // empty.
  if (replacement != nullptr) {
    page->AddControl(replacement, false);
    replacement->SetOwner(page);
    replacement->Show(true);
    page->Bind(replacement, page->GetSectionKind(), paramId);
    page->RefreshControl(replacement, true);
  }
  old->Destroy();
  delete old;
}

}  // namespace

void ReplaceWithParamSelector(ZuSynthLayer* page, ZuControlCreater* factory, CPvlControl* old, int paramId) {
  if (page == nullptr || factory == nullptr || old == nullptr) return;
  // The bounds are read before ReplaceControl deletes old. Subtracting the origin makes the place
  // relative to the factory: left 250 with origin 10 gives 240.
  const PvlRect& at = old->GetBounds();
  ZuSoundSelector* selector =
      factory->CreateSoundSelector(at.left - factory->m_originX, at.top - factory->m_originY, 11, 7, paramId, 0);
  ReplaceControl(page, old, selector, paramId);
}

void RebuildToneAdjustValueControl(ZuSynthLayer* page, int /*ignored*/, int controlId, int targetCode, int paramId) {
  if (page == nullptr) return;
  if (paramId == -1) paramId = controlId;
  CPvlControl* old = page->FindControl(controlId, 0);
  if (old == nullptr) return;
  // An id whose low byte belongs to no slot leaves the old control untouched.
  const int slot = ToneAdjustSlotOfId(paramId);
  if (slot < 0) return;
  // Slot 9, for instance, lies at x 591 and y 64 + 18 * 1 = 82.
  const ToneAdjustPlace place = ToneAdjustValuePlace(slot);
  ZuControlCreater factory = RowFactory(page);
  CPvlControl* replacement = nullptr;
  switch (GetToneAdjustControlType(targetCode)) {
    case TACT_EDIT:
      replacement = factory.CreateEditText(place.x, place.y, 154, 13, paramId, false);
      break;
    case TACT_DROPDOWN:
      replacement = factory.CreateDropdownList(place.x, place.y, 0, paramId);
      break;
    case TACT_VALUEBAR:
      // The bar inherits its range from the old control, which must therefore still exist here.
      replacement =
          factory.CreateHorizontalValueBar(place.x, place.y, 146, old->GetMin(), old->GetMax(), 0, paramId, false);
      break;
    case TACT_SELECTOR:
      replacement = factory.CreateSoundSelector(place.x, place.y, 11, 10, paramId, 0);
      break;
  }
  ReplaceControl(page, old, replacement, paramId);
}

void BuildToneAdjustRows(ZuSynthLayer* page, int a, int b, int c, int /*ignored*/) {
  if (page == nullptr) return;
  ToneAdjustRowIds rows[kToneAdjustSlotCount];
  PlanToneAdjustRows(a, b, c, rows);
  ZuControlCreater factory = RowFactory(page);
  for (const ToneAdjustRowIds& row : rows) {
    if (CPvlControl* target = page->FindControl(row.targetControl, 0))
      ReplaceWithParamSelector(page, &factory, target, row.targetParam);
    // Slots 8-15 carry -1 and get no switch.
    if (row.onOffControl != -1) {
      if (CPvlControl* onOff = page->FindControl(row.onOffControl, 0)) {
        const PvlRect& at = onOff->GetBounds();
        CPvlCtrlSwitch* sw = factory.CreateSwitch(at.left, at.top, "Switch_ON_L", 2, row.onOffParam, 0);
        ReplaceControl(page, onOff, sw, row.onOffParam);
      }
    }
    // The kind follows the target parameter's value, so this step runs even when the row's target
    // placeholder was not found.
    RebuildToneAdjustValueControl(page, 0, row.valueControl, page->GetValue(page->GetSectionKind(), row.targetParam),
                                  row.valueParam);
  }
}

}  // namespace N58237
