#include "gui/controls/PvlCtrlSupport.h"

#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlControl.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlKey.h"
#include "gui/framework/PvlMouse.h"
#include "gui/framework/PvlWindowLayer.h"

namespace pvlctrl {

void Capture(CPvlControl* control) {
  CPvlMouse* mouse = ContextMouse(control->GetEditorContext());
  if (mouse == nullptr) return;
  CPvlWindowLayer* layer = control->GetParentLayer();
  mouse->SetCapture(control, layer != nullptr ? layer->GetWindow() : nullptr);
  control->ApplyCursor();
}

bool HoldsCapture(const CPvlControl* control) {
  CPvlMouse* mouse = control != nullptr ? ContextMouse(control->GetEditorContext()) : nullptr;
  return mouse != nullptr && mouse->GetCaptureHolder() == static_cast<const CPvlMouseListener*>(control);
}

bool ReleaseCapture(const CPvlControl* control) {
  if (!HoldsCapture(control)) return false;
  ContextMouse(control->GetEditorContext())->ReleaseCapture();
  return true;
}

void DropEditorKeyFocus(const CPvlControl* control) {
  if (CPvlKey* key = ContextKey(control->GetEditorContext())) key->ReleaseFocus();
}

void PaintBackground(CPvlDrawContext* context, int x, int y, int w, int h, CPvlBmp* background, int bx, int by) {
  context->ClearRect(x, y, w, h);
  if (background != nullptr) context->DrawBmp(x, y, w, h, background, bx, by);
}

void FocusOnPress(CPvlControl* control) {
  if (control->TakesFocusOnPress()) {
    control->SetFocusIndex(0);
  } else {
    control->ClearKeyFocus(nullptr);
  }
}

void CornerMarks(CPvlDrawContext* context, int x, int y, int w, int h, uint32_t colour) {
  context->SetPenColor(colour);
  context->SetPenWidth(1.0f);
  const int r = x + w - 1, b = y + h - 1;
  context->MoveTo(x, y + 3);
  context->LineTo(x, y);
  context->LineTo(x + 3, y);
  context->MoveTo(r - 3, y);
  context->LineTo(r, y);
  context->LineTo(r, y + 3);
  context->MoveTo(x, b - 3);
  context->LineTo(x, b);
  context->LineTo(x + 3, b);
  context->MoveTo(r - 3, b);
  context->LineTo(r, b);
  context->LineTo(r, b - 3);
}

}  // namespace pvlctrl
