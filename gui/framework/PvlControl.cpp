/*
 * Carries the behaviour that widgets share: placement, visibility, focus, capture and redrawing.
 * Screen mouse events are turned into local coordinates through the parent layer and passed to the
 * local handlers, while keys go to the owner first and then to the Handle methods. State changes
 * mostly just set m_dirty or m_needsErase; a later Update does the painting into the layer's
 * buffer and invalidates the area. Create has to come first, since showing, enabling, moving and
 * focusing do nothing before it. Most of the rest also needs a parent layer, which leads to the
 * window, the editor context and the focus holder.
 */
#include "gui/framework/PvlControl.h"

#include <algorithm>

#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlKey.h"
#include "gui/framework/PvlMouse.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlWindowLayer.h"
#include "platform/Clock.h"

CPvlControl::CPvlControl(int32_t bindingSubId) : m_bindingSubId(bindingSubId) {}

// A virtual call in a destructor reaches this class's Destroy, not a derived override, so a
// derived control that has its own cleanup must run it earlier.
CPvlControl::~CPvlControl() {
  if (m_created) Destroy();
}

// m_enabled is left alone and is false in a new control, so the button handlers stay silent until
// Enable is called, which itself refuses before Create.
bool CPvlControl::Create(int x, int y, int width, int height, int32_t bindingId) {
  m_bounds = PvlRect{x, y, x + width, y + height};
  m_frameBounds = m_bounds;
  m_bindingId = bindingId;
  m_visible = false;
  m_dirty = true;
  m_created = true;
  return true;
}

// The layer turns the screen point into layer coordinates, then the bounds' origin is subtracted:
// layer point (110, 45) in a control at (100, 40) gives (10, 5). On false, local is not written.
bool CPvlControl::ScreenToLocal(int32_t x, int32_t y, PvlPoint* local) const {
  if (m_parentLayer == nullptr) return false;
  PvlPoint p{x, y};
  if (!m_parentLayer->ScreenToLayer(&p)) return false;
  local->x = p.x - m_bounds.left;
  local->y = p.y - m_bounds.top;
  return true;
}

bool CPvlControl::OnScreenLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  PvlPoint p;
  // The order of the tests matters: p is read only after ScreenToLocal has filled it.
  return m_enabled && ScreenToLocal(x, y, &p) && OnLButtonDown(mouse, p.x, p.y, mods);
}

bool CPvlControl::OnScreenLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  PvlPoint p;
  return m_enabled && ScreenToLocal(x, y, &p) && OnLButtonDblClk(mouse, p.x, p.y, mods);
}

bool CPvlControl::OnScreenLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  PvlPoint p;
  return m_enabled && ScreenToLocal(x, y, &p) && OnLButtonUp(mouse, p.x, p.y, mods);
}

bool CPvlControl::OnScreenMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  PvlPoint p;
  return ScreenToLocal(x, y, &p) && OnMouseMove(mouse, p.x, p.y, mods);
}

void CPvlControl::OnSetFocus(CPvlKeyFocus*) {
  m_dirty = true;
  if (m_owner != nullptr) m_owner->OnControlFocusGained(this);
  OnFocusGained();
}

void CPvlControl::OnKillFocus(CPvlKeyFocus*) {
  m_focusIndex = -1;
  m_dirty = true;
  if (m_owner != nullptr) m_owner->OnControlFocusLost(this);
  OnFocusLost();
}

bool CPvlControl::OnKeyDown(CPvlKeyFocus*, int32_t code, int32_t zero, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlKeyDown(this, code, zero, mods)) return true;
  return HandleKeyDown(code, zero, mods);
}

bool CPvlControl::OnKeyRepeat(CPvlKeyFocus*, int32_t code, int32_t zero, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlKeyRepeat(this, code, zero, mods)) return true;
  return HandleKeyRepeat(code, zero, mods);
}

bool CPvlControl::OnKeyUp(CPvlKeyFocus*, int32_t code, int32_t zero, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlKeyUp(this, code, zero, mods)) return true;
  return HandleKeyUp(code, zero, mods);
}

bool CPvlControl::OnChar(CPvlKeyFocus*, int32_t character) {
  if (m_owner != nullptr && m_owner->OnControlChar(this, character)) return true;
  return HandleChar(character);
}

bool CPvlControl::HitTest(CPvlKeyFocus*, int32_t screenX, int32_t screenY) {
  PvlPoint p;
  if (!ScreenToLocal(screenX, screenY, &p)) return false;
  // Right and bottom edges are exclusive: a width of 20 accepts x from 0 to 19, and an empty
  // control is never hit.
  return p.x >= 0 && p.x < m_bounds.Width() && p.y >= 0 && p.y < m_bounds.Height();
}

void CPvlControl::TakeCapture() {
  TESKA_THREAD_CHECK(GuiThread());
  CPvlMouse* mouse = ContextMouse(GetEditorContext());
  if (mouse == nullptr) return;
  mouse->SetCapture(this, m_parentLayer != nullptr ? m_parentLayer->GetWindow() : nullptr);
  ApplyCursor();
}

bool CPvlControl::HoldsCapture() const {
  TESKA_THREAD_CHECK(GuiThread());
  return CaptureMouse() != nullptr;
}

bool CPvlControl::DropCapture() const {
  // The mouse the control holds, not its layer's: a control already out of its layer or window
  // still lets go.
  CPvlMouse* mouse = CaptureMouse();
  if (mouse == nullptr) return false;
  mouse->ReleaseCapture();
  return true;
}

void CPvlControl::DropEditorKeyFocus() const {
  if (CPvlKey* key = ContextKey(GetEditorContext())) key->ReleaseFocus();
}

void CPvlControl::FocusOnPress() {
  TESKA_THREAD_CHECK(GuiThread());
  if (TakesFocusOnPress()) {
    SetFocusIndex(0);
  } else {
    ClearKeyFocus(nullptr);
  }
}

void CPvlControl::Destroy() {
  TESKA_THREAD_CHECK(GuiThread());
  // Whatever its created flag says by now (a derived Destroy may have cleared it already), a
  // control that holds the keys gives them up before it goes, so no holder outlives it.
  if (m_parentLayer != nullptr && m_parentLayer->HoldsKeyFocus(this)) {
    m_parentLayer->KillKeyFocus(this);
    m_focusIndex = -1;
    m_dirty = true;
  }
  // The context is reached through m_parentLayer, so the editor's keyboard must be dealt with
  // before the control leaves its layer.
  CEditorContext* context = GetEditorContext();
  CPvlKey* key = ContextKey(context);
  // Cleared only when this control is the owner, so destroying one control leaves another's
  // keyboard ownership alone.
  if (key != nullptr && key->GetFocusOwner() == static_cast<CPvlKeyListener*>(this)) key->ClearFocus();
  DropCapture();
  if (m_parentLayer != nullptr) m_parentLayer->RemoveControl(this, false);
  m_bounds = PvlRect{0, 0, 0, 0};
  m_frameBounds = m_bounds;
  // Keeps the destructor from running Destroy a second time.
  m_created = false;
}

bool CPvlControl::MoveTo(int x, int y, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!m_created) return false;
  int w = m_bounds.Width(), h = m_bounds.Height();
  m_bounds = PvlRect{x, y, x + w, y + h};
  // Same width as before; the call is made to rebuild m_frameBounds around the new position.
  SetFocusFrameWidth(m_focusFrameWidth);
  // False here does not mean the control stayed put: the new bounds are already stored.
  if (m_parentLayer == nullptr) return false;
  if (redraw) m_dirty = true;
  return true;
}

bool CPvlControl::Resize(int width, int height, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!m_created) return false;
  m_bounds.right = m_bounds.left + width;
  m_bounds.bottom = m_bounds.top + height;
  SetFocusFrameWidth(m_focusFrameWidth);
  if (m_parentLayer == nullptr) return false;
  if (redraw) m_dirty = true;
  return true;
}

void CPvlControl::Draw(CPvlDrawContext* context) {
  if (context != nullptr && m_visible) context->ClearRect(&m_bounds);
}

void CPvlControl::DrawFocusFrame(CPvlDrawContext* context) {
  if (context == nullptr || !m_created || !m_visible || m_focusColour == 0) return;
  uint32_t rgb = m_focusColour & 0x00FFFFFFu;
  uint32_t alpha = m_focusColour >> 24;
  uint32_t savedPen = context->GetPenColor();
  int n = m_focusFrameWidth;
  if (n > 0) {
    for (int i = 1; i <= n; ++i) {
      // The innermost ring is the faintest; ring n has the colour's own alpha.
      float f = float(i) * (float(alpha) / 255.0f) * (1.0f / float(n));
      uint32_t a = uint32_t(255.0f * f);
      context->SetPenColor((a << 24) | rgb);
      context->DrawRect(m_bounds.left - i, m_bounds.top - i, m_bounds.Width() + 2 * i, m_bounds.Height() + 2 * i);
    }
  } else {
    context->SetPenColor(m_focusColour);
    // The bounds' right and bottom are exclusive, hence the - 1. Each row below holds a corner and
    // the x and y directions that lead inwards, so both arms run into the control.
    const int l = m_bounds.left, t = m_bounds.top, r = m_bounds.right - 1, b = m_bounds.bottom - 1;
    const int corners[4][4] = {{l, t, 1, 1}, {r, t, -1, 1}, {l, b, 1, -1}, {r, b, -1, -1}};
    for (const auto& c : corners) {
      context->MoveTo(c[0], c[1]);
      context->LineTo(c[0] + 3 * c[2], c[1]);
      context->MoveTo(c[0], c[1]);
      context->LineTo(c[0], c[1] + 3 * c[3]);
    }
  }
  context->SetPenColor(savedPen);
}

void CPvlControl::Update(bool force, bool redrawNow) {
  TESKA_THREAD_CHECK(GuiThread());
  const PvlRect area = GetDrawnArea();
  // Leaving before the flags are touched keeps the redraw or erase due for a later Update.
  if (m_parentLayer == nullptr || m_parentLayer->DefersDrawing()) return;
  if (m_visible) {
    if (!m_dirty && !force) return;
    // Cleared before Draw, so a Draw that marks the control dirty again gets another pass.
    m_dirty = false;
    Draw(m_parentLayer->GetBuffer());
  } else {
    if (!m_needsErase) return;
    m_needsErase = false;
    Erase(m_parentLayer->GetBuffer());
  }
  m_parentLayer->InvalidateRect(area, redrawNow);
}

void CPvlControl::Show(bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!m_created) return;
  m_visible = true;
  if (redraw) m_dirty = true;
}

void CPvlControl::Hide(bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!m_created || !m_visible) return;
  DropCapture();  // a hidden control follows no press
  m_visible = false;
  // Set whatever redraw says, because Update looks only at this flag once the control is hidden.
  m_needsErase = true;
  if (redraw) m_dirty = true;
}

void CPvlControl::Enable(bool redraw) {
  if (!m_created || m_enabled) return;
  m_enabled = true;
  // Runs after the flag has changed, and only on a real change, so the hook sees the new state.
  OnEnable();
  if (redraw) m_dirty = true;
}

void CPvlControl::Disable(bool redraw) {
  if (!m_created || !m_enabled) return;
  m_enabled = false;
  OnDisable();
  if (redraw) m_dirty = true;
}

void CPvlControl::SetFocusIndex(int32_t index) {
  if (!m_created || m_parentLayer == nullptr) return;
  if (index != -1) {
    m_parentLayer->SetKeyFocus(this);
  } else {
    m_parentLayer->KillKeyFocus(this);
  }
  // Stored after the layer call, since OnKillFocus would reset the index to -1 if it ran during
  // that call.
  m_focusIndex = index;
  m_dirty = true;
}

void CPvlControl::KillFocus() { ClearKeyFocus(this); }

void CPvlControl::ClearKeyFocus(CPvlKeyFocusListener* listener) {
  if (!m_created || m_parentLayer == nullptr) return;
  // By holder, not by the Win32 focus: a control that holds the key focus while another window
  // has the keyboard still loses it (and hears so), and no destroyed control stays its holder.
  m_parentLayer->KillKeyFocus(listener);
  m_focusIndex = -1;
  m_dirty = true;
}

bool CPvlControl::HasFocus() const { return m_parentLayer != nullptr && m_parentLayer->HasKeyFocus(this); }

void CPvlControl::SetFocusFrameWidth(int32_t width) {
  if (width < 0) width = 0;
  m_focusFrameWidth = width;
  // Bounds {10, 10, 30, 30} with width 2 give {8, 8, 32, 32}.
  m_frameBounds = PvlRect{m_bounds.left - width, m_bounds.top - width, m_bounds.right + width, m_bounds.bottom + width};
}

// Converts the point in place; without a layer only the bounds' origin is added.
bool CPvlControl::LocalToScreen(PvlPoint* point) const {
  point->x += m_bounds.left;
  point->y += m_bounds.top;
  if (m_parentLayer != nullptr) m_parentLayer->LayerToScreen(point);
  return true;
}

void CPvlControl::ApplyCursor() {
  if (m_cursor < 0) return;
  if (CPvlMouse* mouse = ContextMouse(GetEditorContext())) mouse->SetCursor(m_cursor);
}

float CPvlControl::GetStepFactor() {
  uint32_t now = uint32_t(PvlClockMs());
  uint32_t gap = now - m_stepFactorTime;
  float factor = 1.0f;
  // A gap of 100 ms still gives 1.0, 200 ms gives 0.25, and 1600 ms or more gives 0.03125. When
  // the 32-bit clock wraps, now is below the stored time and the factor stays 1.0. The first call
  // measures from 0.
  if (now > m_stepFactorTime && gap > 100) factor = 50.0f / float(std::min<uint32_t>(gap, 1600));
  m_stepFactorTime = now;
  return factor;
}

// Callers pass a null context on to ContextMouse or ContextKey and test what those return.
CEditorContext* CPvlControl::GetEditorContext() const {
  return m_parentLayer != nullptr ? m_parentLayer->GetEditorContext() : nullptr;
}

const CThreadCheck& CPvlControl::GuiThread() const {
  return m_parentLayer != nullptr ? m_parentLayer->GuiThread() : m_ownThread;
}
