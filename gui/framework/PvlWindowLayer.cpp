/*
 * Keeps a rectangle of a window with a lazily made back buffer, and turns screen input into calls
 * on its child controls or on itself. Create sets the rectangle and m_created, which most other
 * operations check first; the buffer waits for GetBuffer. Mouse events in screen coordinates pass
 * through ToLayer and then Route, which offers them to children in list order and falls back to
 * the layer's own handler. Drags follow a similar path but also keep a mark on each child entered,
 * so that enters and leaves can be paired. Destroy undoes Create in a fixed order, because its
 * later steps clear the window and rectangle that the earlier ones use.
 */
#include "gui/framework/PvlWindowLayer.h"

#include <algorithm>

#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlControl.h"
#include "gui/framework/PvlKey.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlMouse.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlWindow.h"

CPvlWindowLayer::CPvlWindowLayer() = default;

// Virtual calls made from here stop at this class: a derived layer's OnDestroy no longer runs. A
// derived class that relies on its own hook has to be destroyed before its destructor has
// finished.
CPvlWindowLayer::~CPvlWindowLayer() {
  if (m_created) Destroy();
}

// Right and bottom are exclusive, so a layer from 10 to 110 is 100 wide. Both sizes are 0 until
// Create has run and again after Destroy.
int CPvlWindowLayer::GetWidth() const { return m_created ? m_rect.right - m_rect.left : 0; }
int CPvlWindowLayer::GetHeight() const { return m_created ? m_rect.bottom - m_rect.top : 0; }

// Callers must expect null. A failed attempt is remembered in m_bufferFailed, so later draws
// neither retry nor report again until DropBuffer clears the flag.
CPvlOffscreenContext* CPvlWindowLayer::GetBuffer() const {
  if (m_buffer != nullptr || !m_created || m_bufferFailed) return m_buffer;
  // A buffer of this size that a layer of the editor left goes first: it is cleared, not fresh.
  CEditorContext* context = GetEditorContext();
  CPvlBmp* kept = context != nullptr ? context->TakeBuffer(GetWidth(), GetHeight()) : nullptr;
  auto* buffer = new CPvlOffscreenContext(GetWidth(), GetHeight(), kept);
  if (buffer->GetBuffer() == nullptr) {
    // The context has shown the failure; the layer draws nothing from now on.
    delete buffer;
    m_bufferFailed = true;
    return nullptr;
  }
  // Stored before OnBufferMade runs: children draw during that call, and a nested GetBuffer must
  // find this buffer instead of making a second one.
  m_buffer = buffer;
  const_cast<CPvlWindowLayer*>(this)->OnBufferMade();
  return m_buffer;
}

// Takes the bitmap out of the buffer before deleting it, so the context can offer it to a later
// layer of the same size. Clearing the failure flag lets the next GetBuffer try again.
void CPvlWindowLayer::DropBuffer() {
  if (m_buffer != nullptr) {
    if (CEditorContext* context = GetEditorContext()) context->KeepBuffer(m_buffer->TakeBuffer());
    delete m_buffer;
    m_buffer = nullptr;
  }
  m_bufferFailed = false;
}

void CPvlWindowLayer::OnBufferMade() {
  // Walks a copy of the list, because an update that adds or removes controls would invalidate
  // iterators into m_children.
  for (CPvlControl* child : std::vector<CPvlControl*>(m_children)) child->Update(true, false);
}

CPvlControl* CPvlWindowLayer::GetControl(int index) const {
  return index >= 0 && index < int(m_children.size()) ? m_children[size_t(index)] : nullptr;
}

// An empty size is refused before anything changes. The rectangle and m_created are set before
// AddLayer and OnCreate, so both can already ask for the layer's size or buffer. When OnCreate
// answers false the layer still counts as created and needs Destroy.
bool CPvlWindowLayer::Create(int x, int y, int width, int height, CPvlWindow* window) {
  if (width <= 0 || height <= 0) return false;
  DropBuffer();
  m_rect = PvlRect{x, y, x + width, y + height};
  m_window = window;
  m_created = true;
  if (window != nullptr) window->AddLayer(this, false);
  return OnCreate();
}

// Asks the layer first and then the children, stopping at the first one that reports a mouse, and
// releases that mouse's capture.
void CPvlWindowLayer::DropCaptureWithin() {
  CPvlMouse* mouse = CaptureMouse();
  for (size_t i = 0; mouse == nullptr && i < m_children.size(); ++i) mouse = m_children[i]->CaptureMouse();
  if (mouse != nullptr) mouse->ReleaseCapture();
}

void CPvlWindowLayer::DropKeyFocusWithin() {
  if (m_window == nullptr || m_window->GetKeyFocus() == nullptr) return;
  CPvlKeyFocusListener* holder = m_window->GetKeyFocus()->GetListener();
  if (holder == nullptr) return;
  // The holder may be the layer or a control, so both are compared as the listener base they
  // share. A holder elsewhere in the window keeps its focus.
  bool within = holder == static_cast<CPvlKeyFocusListener*>(this);
  for (size_t i = 0; !within && i < m_children.size(); ++i)
    within = holder == static_cast<CPvlKeyFocusListener*>(m_children[i]);
  if (within) m_window->WithdrawKeyFocus(holder);
}

// Edges are half-open: a child spanning 10 to 30 takes x = 10 and x = 29 but not 30, so two
// children that touch never both claim a point.
bool CPvlWindowLayer::Offers(const CPvlControl* child, int32_t x, int32_t y) {
  if (!child->IsVisible() || !child->IsEnabled() || !child->TakesMouse()) return false;
  const PvlRect& r = child->GetBounds();
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Where children overlap, the one added earlier wins. Route may still go on to a later one if this
// child declines the event.
CPvlControl* CPvlWindowLayer::ChildAt(int32_t x, int32_t y) const {
  for (CPvlControl* child : m_children) {
    if (Offers(child, x, y)) return child;
  }
  return nullptr;
}

bool CPvlWindowLayer::HoldsCaptureOf(const CPvlMouse* mouse) const {
  return mouse != nullptr && mouse->GetCaptureHolder() == static_cast<const CPvlMouseListener*>(this);
}

// Focus and capture go first, while the window and the children are still there to be asked. If
// OnDestroy refuses, the layer stays created and keeps its children and buffer, but the focus and
// capture are already gone.
bool CPvlWindowLayer::Destroy() {
  if (!m_created) return false;
  DropKeyFocusWithin();  // only when this layer or one of its controls holds it
  CPvlKey* key = ContextKey(GetEditorContext());
  // This focus belongs to the context's key object and is separate from the window's key focus
  // withdrawn above; the layer must not stay its owner once destroyed.
  if (key != nullptr && key->GetFocusOwner() == static_cast<CPvlKeyListener*>(this)) key->ClearFocus();
  DropCaptureWithin();
  if (!OnDestroy()) return false;
  // Needs m_created, m_window and m_rect still set, since it reports the vacated area to the
  // window.
  Hide(false);
  RemoveAllControls();
  // Comes before m_window is cleared, because the editor context that keeps the bitmap is reached
  // through the window.
  DropBuffer();
  m_window = nullptr;
  m_rect = PvlRect{0, 0, 0, 0};
  m_created = false;
  return true;
}

bool CPvlWindowLayer::Resize(int width, int height, bool redraw) {
  if (!m_created) return false;
  int oldW = GetWidth(), oldH = GetHeight();
  // The hook may change the size through the pointers, so the check for an empty size comes after
  // it. The old size was read earlier for the redraw below.
  OnResizing(&width, &height);
  if (width <= 0 || height <= 0) return false;
  // Without a buffer there is nothing to resize; GetBuffer later makes one from the updated
  // rectangle. On failure m_rect is left as it was.
  if (m_buffer != nullptr && !m_buffer->Resize(width, height)) {
    // The context has lost its pixels: the next draw makes a new buffer of the old size.
    delete m_buffer;
    m_buffer = nullptr;
    return false;
  }
  m_rect.right = m_rect.left + width;
  m_rect.bottom = m_rect.top + height;
  OnResized(width, height);
  if (redraw && m_window != nullptr) {
    // The top-left corner stays put, so the larger of each dimension covers both areas: going from
    // 100x50 to 80x70 updates 100x70, including the strip the layer no longer fills.
    m_window->UpdateRect(
        PvlRect{m_rect.left, m_rect.top, m_rect.left + std::max(width, oldW), m_rect.top + std::max(height, oldH)},
        true);
  }
  return true;
}

bool CPvlWindowLayer::MoveTo(int x, int y, bool redraw) {
  if (!m_created) return false;
  PvlRect old = m_rect;
  int w = GetWidth(), h = GetHeight();
  // The hook may adjust the target position, so the rectangle is built afterwards; the size was
  // taken before and does not change.
  OnMoving(&x, &y);
  m_rect = PvlRect{x, y, x + w, y + h};
  OnMoved(x, y);
  // A hidden layer contributes nothing to the picture, so moving it needs no update. For a visible
  // one the old area must be included, or its former image would remain there.
  if (m_window != nullptr && m_visible) {
    PvlRect both;
    PvlRect::Union(both, old, m_rect);
    m_window->UpdateRect(both, redraw);
  }
  return true;
}

bool CPvlWindowLayer::Show(bool redraw) {
  if (!m_created) return false;
  // Set before the update, so that an immediate recomposition already includes this layer.
  m_visible = true;
  if (m_window != nullptr) m_window->UpdateRect(m_rect, redraw);
  return true;
}

bool CPvlWindowLayer::Hide(bool redraw) {
  if (!m_created) return false;
  DropCaptureWithin();
  // A field open on a hidden page closes now without sending: a Return pressed later on another
  // page no longer reaches it.
  DropKeyFocusWithin();
  // Cleared before the update, so that the area is composed from the other layers without this
  // one.
  m_visible = false;
  if (m_window != nullptr) m_window->UpdateRect(m_rect, redraw);
  return true;
}

// The list holds plain pointers and nothing in this class deletes a control, so its owner must
// keep it alive until it is removed. The parent is set and the control listed before the update,
// which may need both.
bool CPvlWindowLayer::AddControl(CPvlControl* control, bool redraw) {
  if (control == nullptr) return false;
  control->SetParentLayer(this);
  m_children.push_back(control);
  control->MarkDirty();
  if (redraw) control->Update(true, true);
  return true;
}

bool CPvlWindowLayer::RemoveControl(CPvlControl* control, bool) {
  auto it = std::find(m_children.begin(), m_children.end(), control);
  if (it == m_children.end()) return false;
  control->DropCapture();
  control->KillFocus();
  control->OnRemovedFromLayer(this);
  control->SetParentLayer(nullptr);
  // Searched for again because the calls above may have changed the vector, leaving the first
  // iterator invalid.
  m_children.erase(std::find(m_children.begin(), m_children.end(), control));
  return true;
}

// Works from the back, so controls leave in reverse order of adding and each removal is a cheap
// pop.
void CPvlWindowLayer::RemoveAllControls() {
  while (!m_children.empty()) {
    CPvlControl* child = m_children.back();
    child->DropCapture();
    child->KillFocus();
    child->OnRemovedFromLayer(this);
    child->SetParentLayer(nullptr);
    // The callbacks may already have taken this child off the list; popping without the check
    // would then drop a different control that had not been told.
    if (!m_children.empty() && m_children.back() == child) m_children.pop_back();
  }
}

void CPvlWindowLayer::Invalidate() {
  if (m_created && m_window != nullptr) m_window->InvalidateRect(&m_rect);
}

void CPvlWindowLayer::InvalidateLayerRect(const PvlRect& rect) {
  if (!m_created || m_window == nullptr) return;
  // Shifts layer coordinates to window coordinates: in a layer at (100, 50), the rectangle
  // 0,0,10,10 becomes 100,50,110,60.
  PvlRect r{rect.left + m_rect.left, rect.top + m_rect.top, rect.right + m_rect.left, rect.bottom + m_rect.top};
  m_window->InvalidateRect(&r);
}

void CPvlWindowLayer::InvalidateRect(const PvlRect& rect, bool redrawNow) {
  if (!m_created || m_window == nullptr) return;
  m_window->UpdateRect(
      PvlRect{rect.left + m_rect.left, rect.top + m_rect.top, rect.right + m_rect.left, rect.bottom + m_rect.top},
      redrawNow);
}

void CPvlWindowLayer::InvalidateArea(int x, int y, int width, int height, bool redrawNow) {
  InvalidateRect(PvlRect{x, y, x + width, y + height}, redrawNow);
}

void CPvlWindowLayer::InvalidateAll(bool redrawNow) {
  if (m_created && m_window != nullptr) m_window->UpdateRect(m_rect, redrawNow);
}

void CPvlWindowLayer::OnDetachFromWindow(CPvlWindow* window) {
  if (window != nullptr) window->KillKeyFocus(nullptr);
  m_window = nullptr;
}

// Goes from screen to window client and then to layer: client point (120, 80) in a layer at (100,
// 50) gives (20, 30). Without a window the point is taken as already relative to the window.
PvlPoint CPvlWindowLayer::ToLayer(int32_t x, int32_t y) const {
  PvlPoint p{x, y};
  if (m_window != nullptr) m_window->ScreenToClient(&p);
  p.x -= m_rect.left;
  p.y -= m_rect.top;
  return p;
}

bool CPvlWindowLayer::ScreenToLayer(PvlPoint* point) const {
  if (!m_created || point == nullptr) return false;
  *point = ToLayer(point->x, point->y);
  return true;
}

// Reverses ToLayer, so the steps are swapped: the layer's origin is added before the window
// converts to screen coordinates.
bool CPvlWindowLayer::LayerToScreen(PvlPoint* point) const {
  if (!m_created || point == nullptr) return false;
  point->x += m_rect.left;
  point->y += m_rect.top;
  if (m_window != nullptr) m_window->ClientToScreen(point);
  return true;
}

bool CPvlWindowLayer::SetKeyFocus(CPvlKeyFocusListener* listener) {
  return m_window != nullptr && m_window->SetKeyFocus(listener);
}
void CPvlWindowLayer::KillKeyFocus(CPvlKeyFocusListener* listener) {
  if (m_window != nullptr) m_window->KillKeyFocus(listener);
}
bool CPvlWindowLayer::HasKeyFocus(const CPvlKeyFocusListener* listener) const {
  return m_window != nullptr && m_window->HasKeyFocus(listener);
}
bool CPvlWindowLayer::HoldsKeyFocus(const CPvlKeyFocusListener* listener) const {
  // Null is refused first, since it would otherwise match a key focus that has no listener.
  return listener != nullptr && m_window != nullptr && m_window->GetKeyFocus() != nullptr &&
         m_window->GetKeyFocus()->GetListener() == listener;
}

// ---- mouse routing ----

namespace {

// Calls the handler of one mouse event on a listener: a child control or the layer itself.
template <typename EventKind>
bool Deliver(CPvlMouseListener* l, EventKind event, CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  // The event kind is a template parameter because the layer's Event enum is protected and this
  // free function could not name it.
  switch (event) {
    case EventKind::LDown:
      return l->OnLButtonDown(m, x, y, k);
    case EventKind::LDbl:
      return l->OnLButtonDblClk(m, x, y, k);
    case EventKind::LUp:
      return l->OnLButtonUp(m, x, y, k);
    case EventKind::RDown:
      return l->OnRButtonDown(m, x, y, k);
    case EventKind::RDbl:
      return l->OnRButtonDblClk(m, x, y, k);
    case EventKind::RUp:
      return l->OnRButtonUp(m, x, y, k);
    case EventKind::MDown:
      return l->OnMButtonDown(m, x, y, k);
    case EventKind::MDbl:
      return l->OnMButtonDblClk(m, x, y, k);
    case EventKind::MUp:
      return l->OnMButtonUp(m, x, y, k);
    case EventKind::Move:
      return l->OnMouseMove(m, x, y, k);
  }
  return false;
}

}  // namespace

bool CPvlWindowLayer::ChildEvent(CPvlControl* c, Event event, CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Deliver(c, event, m, x, y, k);
}

bool CPvlWindowLayer::OwnEvent(Event event, CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Deliver(this, event, m, x, y, k);
}

// Stops at the first handler that answers true. A child that answers false lets later children
// under the same point, and finally the layer, have the event.
bool CPvlWindowLayer::Route(Event event, CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  // The mouse routing the event is the one whose capture counts.
  if (!HoldsCaptureOf(mouse)) {
    // The count is read afresh: a child may remove children while it handles the event.
    for (size_t i = 0; i < m_children.size(); ++i) {
      CPvlControl* child = m_children[i];
      if (!Offers(child, x, y)) continue;
      const PvlRect& b = child->GetBounds();
      // Children get coordinates relative to their own corner: layer point (45, 30) over a child
      // at (40, 20) arrives as (5, 10).
      if (ChildEvent(child, event, mouse, x - b.left, y - b.top, mods)) return true;
    }
  }
  return OwnEvent(event, mouse, x, y, mods);
}

bool CPvlWindowLayer::RouteLButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Route(Event::LDown, m, x, y, k);
}
bool CPvlWindowLayer::RouteLButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Route(Event::LDbl, m, x, y, k);
}
bool CPvlWindowLayer::RouteLButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Route(Event::LUp, m, x, y, k);
}
bool CPvlWindowLayer::RouteRButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Route(Event::RDown, m, x, y, k);
}
bool CPvlWindowLayer::RouteRButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Route(Event::RDbl, m, x, y, k);
}
bool CPvlWindowLayer::RouteRButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Route(Event::RUp, m, x, y, k);
}
bool CPvlWindowLayer::RouteMButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Route(Event::MDown, m, x, y, k);
}
bool CPvlWindowLayer::RouteMButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Route(Event::MDbl, m, x, y, k);
}
bool CPvlWindowLayer::RouteMButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Route(Event::MUp, m, x, y, k);
}
bool CPvlWindowLayer::RouteMouseMove(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return Route(Event::Move, m, x, y, k);
}

// Has its own loop because the wheel handler takes two more arguments than Deliver passes; the
// capture rule, child order and fallback match Route.
bool CPvlWindowLayer::RouteMouseWheel(CPvlMouse* mouse, int32_t x, int32_t y, int32_t zero, int32_t delta,
                                      int32_t mods) {
  if (!HoldsCaptureOf(mouse)) {
    for (size_t i = 0; i < m_children.size(); ++i) {
      CPvlControl* child = m_children[i];
      if (!Offers(child, x, y)) continue;
      const PvlRect& b = child->GetBounds();
      if (child->OnMouseWheel(mouse, x - b.left, y - b.top, zero, delta, mods)) return true;
    }
  }
  return OnMouseWheel(mouse, x, y, zero, delta, mods);
}

bool CPvlWindowLayer::ScreenRoute(Event event, CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  if (!m_created) return false;
  PvlPoint p = ToLayer(x, y);
  return Route(event, mouse, p.x, p.y, mods);
}

bool CPvlWindowLayer::OnScreenLButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenRoute(Event::LDown, m, x, y, k);
}
bool CPvlWindowLayer::OnScreenLButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenRoute(Event::LDbl, m, x, y, k);
}
bool CPvlWindowLayer::OnScreenLButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenRoute(Event::LUp, m, x, y, k);
}
bool CPvlWindowLayer::OnScreenRButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenRoute(Event::RDown, m, x, y, k);
}
bool CPvlWindowLayer::OnScreenRButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenRoute(Event::RDbl, m, x, y, k);
}
bool CPvlWindowLayer::OnScreenRButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenRoute(Event::RUp, m, x, y, k);
}
bool CPvlWindowLayer::OnScreenMButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenRoute(Event::MDown, m, x, y, k);
}
bool CPvlWindowLayer::OnScreenMButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenRoute(Event::MDbl, m, x, y, k);
}
bool CPvlWindowLayer::OnScreenMButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenRoute(Event::MUp, m, x, y, k);
}
bool CPvlWindowLayer::OnScreenMouseMove(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenRoute(Event::Move, m, x, y, k);
}
bool CPvlWindowLayer::OnScreenMouseWheel(CPvlMouse* mouse, int32_t x, int32_t y, int32_t zero, int32_t delta,
                                         int32_t mods) {
  if (!m_created) return false;
  PvlPoint p = ToLayer(x, y);
  return RouteMouseWheel(mouse, p.x, p.y, zero, delta, mods);
}

// ---- drag routing ----

namespace {
// Uses the same half-open edges as Offers but tests position alone, so a disabled child, or one
// that takes no mouse, can still receive drags.
bool Inside(const PvlRect& b, const PvlPoint& p) {
  return p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom;
}
}  // namespace

bool CPvlWindowLayer::OnScreenDragEnter(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods,
                                        uint32_t* effect) {
  if (!m_created) return false;
  PvlPoint p = ToLayer(x, y);
  for (size_t i = 0; i < m_children.size(); ++i) {
    CPvlControl* c = m_children[i];
    if (!c->IsVisible() || !Inside(c->GetBounds(), p)) continue;
    // Marked before the child answers, so one that declines is still told when the drag moves off
    // it.
    c->SetDragEntered(true);
    const PvlRect& b = c->GetBounds();
    if (c->OnDragEnter(token, data, p.x - b.left, p.y - b.top, mods, effect)) return true;
  }
  return OnDragEnter(token, data, p.x, p.y, mods, effect);
}

bool CPvlWindowLayer::OnScreenDragOver(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods,
                                       uint32_t* effect) {
  if (!m_created) return false;
  PvlPoint p = ToLayer(x, y);
  bool answered = false;
  // Runs through the whole list even after a child has answered, since a later child may have been
  // left by this move and must hear of it.
  for (size_t i = 0; i < m_children.size(); ++i) {
    CPvlControl* c = m_children[i];
    if (!c->IsVisible()) continue;
    const PvlRect& b = c->GetBounds();
    if (!Inside(b, p)) {
      if (c->IsDragEntered()) {
        c->OnDragLeave(token);
        c->SetDragEntered(false);
      }
      continue;
    }
    if (answered) continue;
    if (c->IsDragEntered()) {
      answered = c->OnDragOver(token, data, p.x - b.left, p.y - b.top, mods, effect);
    } else {
      // The drag reached this child by moving inside the layer, so it gets an enter here in place
      // of its first over.
      c->SetDragEntered(true);
      answered = c->OnDragEnter(token, data, p.x - b.left, p.y - b.top, mods, effect);
    }
  }
  return answered || OnDragOver(token, data, p.x, p.y, mods, effect);
}

// Works without the created check, so marks never outlast the drag. A child hidden meanwhile loses
// its mark without a call, and the layer's own handler is told in either case.
bool CPvlWindowLayer::OnScreenDragLeave(void* token) {
  for (size_t i = 0; i < m_children.size(); ++i) {
    CPvlControl* c = m_children[i];
    if (c->IsVisible() && c->IsDragEntered()) c->OnDragLeave(token);
    c->SetDragEntered(false);
  }
  return OnDragLeave(token);
}

bool CPvlWindowLayer::OnScreenDrop(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods,
                                   uint32_t* effect) {
  if (!m_created) return false;
  PvlPoint p = ToLayer(x, y);
  bool taken = false;
  for (size_t i = 0; i < m_children.size() && !taken; ++i) {
    CPvlControl* c = m_children[i];
    if (!c->IsVisible() || !Inside(c->GetBounds(), p)) continue;
    const PvlRect& b = c->GetBounds();
    if (c->OnDrop(token, data, p.x - b.left, p.y - b.top, mods, effect)) {
      taken = true;
      // The taker's mark is cleared here so that the pass below does not also send it a leave.
      c->SetDragEntered(false);
    }
  }
  // Children still marked see the drag end as a leave, before the layer's own OnDrop gets its
  // turn. Hidden children are included, since they may have been entered while visible.
  for (size_t i = 0; i < m_children.size(); ++i) {
    CPvlControl* c = m_children[i];
    if (c->IsDragEntered()) {
      c->OnDragLeave(token);
      c->SetDragEntered(false);
    }
  }
  return taken || OnDrop(token, data, p.x, p.y, mods, effect);
}

CEditorContext* CPvlWindowLayer::GetEditorContext() const {
  return m_window != nullptr ? m_window->GetEditorContext() : nullptr;
}

const CThreadCheck& CPvlWindowLayer::GuiThread() const {
  return m_window != nullptr ? m_window->GuiThread() : m_ownThread;
}
