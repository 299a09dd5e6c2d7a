#include "gui/controls/PvlCtrlSupport.h"

#include "gui/framework/PvlControl.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlKey.h"
#include "gui/framework/PvlMouse.h"
#include "gui/framework/PvlWindowLayer.h"

namespace pvlctrl {

void Capture(CPvlControl* control) {
  CPvlMouse* mouse = CPvlMouse::GetInstance();
  if (mouse == nullptr) return;
  CPvlWindowLayer* layer = control->GetParentLayer();
  mouse->SetCapture(control, layer != nullptr ? layer->GetWindow() : nullptr);
  control->ApplyCursor();
}

bool HoldsCapture(const CPvlControl* control) {
  CPvlMouse* mouse = CPvlMouse::GetInstance();
  return mouse != nullptr && mouse->GetCaptureHolder() == static_cast<const CPvlMouseListener*>(control);
}

bool ReleaseCapture(const CPvlControl* control) {
  if (!HoldsCapture(control)) return false;
  CPvlMouse::GetInstance()->ReleaseCapture();
  return true;
}

void DropProcessKeyFocus() {
  if (CPvlKey* key = CPvlKey::GetInstance()) key->ReleaseFocus();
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

}  // namespace pvlctrl
