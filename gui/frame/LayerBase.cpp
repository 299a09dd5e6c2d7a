/*
 * Keeps a lookup map from binding tags to controls beside the base class's list of children, and
 * drives the layer's painting. AddControl and RemoveControl update the map before the base class
 * changes the list. Tick runs the idle work and then serves a pending repaint through Paint, with
 * m_tickPainting telling OnBufferMade that the children are about to be drawn anyway.
 */
#include "gui/frame/LayerBase.h"

#include <algorithm>

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControl.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlWindow.h"

namespace N58237 {

bool ZuLayerBase::AddControl(CPvlControl* control, bool redraw) {
  if (control == nullptr) return false;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (std::find(m_children.begin(), m_children.end(), control) != m_children.end()) return false;
    // A second control with the same tags takes over the map entry; the first stays a child but is
    // no longer found.
    if (control->GetBindingId() != -1)
      m_controls[ControlKey{control->GetBindingId(), control->GetBindingSubId()}] = control;
  }
  return CTabPageBase::AddControl(control, redraw);
}

bool ZuLayerBase::RemoveControl(CPvlControl* control, bool redraw) {
  if (control == nullptr) return false;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_controls.find(ControlKey{control->GetBindingId(), control->GetBindingSubId()});
    // The pointer check keeps a control whose entry was taken over from removing its successor.
    // The tags are read again here, so they must not change while the control is a child.
    if (it != m_controls.end() && it->second == control) m_controls.erase(it);
  }
  return CTabPageBase::RemoveControl(control, redraw);
}

CPvlControl* ZuLayerBase::FindControl(int id, int subId) const {
  if (id == -1) return nullptr;
  auto it = m_controls.find(ControlKey{id, subId});
  return it != m_controls.end() ? it->second : nullptr;
}

bool ZuLayerBase::OnLButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) {
  if (GetWindow() != nullptr) GetWindow()->KillKeyFocus(nullptr);
  return true;
}

bool ZuLayerBase::OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  return ZuLayerBase::OnLButtonDown(mouse, x, y, mods);
}

void ZuLayerBase::Tick(uint32_t elapsedMs) {
  OnIdle(elapsedMs);
  if (RepaintPending()) {
    // Cleared before painting, so that a request made during Paint survives for the next tick.
    ClearRepaint();
    struct Painting {
      bool& flag;
      explicit Painting(bool& f) : flag(f) { flag = true; }
      ~Painting() { flag = false; }
    } painting(m_tickPainting);
    Paint();
  }
}

void ZuLayerBase::OnBufferMade() {
  if (!m_tickPainting) {
    CPvlWindowLayer::OnBufferMade();
    return;
  }
  // Walks a copy, so a change to the children during Update does not break the loop.
  for (CPvlControl* child : std::vector<CPvlControl*>(m_children))
    if (!child->IsVisible()) child->Update(true, false);
}

void ZuLayerBase::DrawBackgroundInPlace(CPvlDrawContext* context) {
  if (context == nullptr) return;
  context->ClearRect(0, 0, GetWidth(), GetHeight());
  if (m_background != nullptr) {
    context->DrawBmp(0, 0, GetWidth(), GetHeight(), m_background, 0, 0);
  } else {
    context->SetFillColor(kBackgroundFill);
    context->FillRect(0, 0, GetWidth(), GetHeight());
  }
}

void ZuLayerBase::PaintBackground(CPvlDrawContext* context) { DrawBackgroundInPlace(context); }

void ZuLayerBase::FinishPaint() {
  for (CPvlControl* child : m_children) child->Update(true, false);
  InvalidateAll(false);
}

void ZuLayerBase::Paint() {
  if (!IsVisible()) return;
  PaintBackground(GetBuffer());
  PaintOverlay(GetBuffer());
  FinishPaint();
}

void ZuLayerBase::GetControls(std::vector<CPvlControl*>& out) const { out = m_children; }

void ZuLayerBase::DeleteAllControls(bool destroy) {
  while (!m_children.empty()) {
    CPvlControl* control = m_children.front();
    // Removal comes before deletion, so the map and the list do not keep a dangling pointer; it
    // also shortens the list, which ends the loop.
    RemoveControl(control, false);
    if (destroy) {
      control->Destroy();
      delete control;
    }
  }
}

}  // namespace N58237
