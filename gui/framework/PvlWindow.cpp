/*
 * Wraps one native window whose picture is composed from layers. StaticWindowProc ties the handle
 * to its object and WindowProc splits messages among the handlers. Mouse events go in screen
 * coordinates to the capture holder or this window, which converts them back and offers them to
 * its layers from the top down. For drawing, dirty rectangles collect until FlushDirtyRects,
 * UpdateRect composes the layers bottom up into the root layer's buffer and invalidates the area,
 * and WM_PAINT copies that buffer to the screen. Mouse, keys and thread check come from an editor
 * context found through the parents.
 */
#include "gui/framework/PvlWindow.h"

#include "gui/framework/EditorContext.h"

#include <algorithm>
#include <cstring>

#include "gui/framework/PvlControl.h"
#include "gui/framework/PvlDragWin32DropTarget.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlKey.h"
#include "gui/framework/PvlKeyCodes.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlMouse.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlOle.h"
#include "gui/framework/PvlWindowLayer.h"
#include "platform/AsyncProgressUI.h"
#include "platform/Boundary.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ModuleHandle.h"
#include "platform/win32/PopupMenu.h"

// Each window installs the same function, which captures nothing, so the order of construction
// does not matter. The pointer given to the model must have been converted to void* from a
// CPvlWindow*, because it is cast straight back to that type.
CPvlWindow::CPvlWindow() : m_keyFocus(new CPvlKeyFocus()) {
  // The model's progress dialog is owned by the window whose object the model was given.
  AsyncProgressSetWindowResolver([](void* window) -> void* { return HandleOf(static_cast<CPvlWindow*>(window)); });
}

CPvlWindow::~CPvlWindow() { delete m_keyFocus; }

// ---- mouse ----

bool CPvlWindow::RouteToLayers(MouseEvent event, CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  const bool press = event == MouseEvent::LDown || event == MouseEvent::LDbl || event == MouseEvent::RDown ||
                     event == MouseEvent::RDbl || event == MouseEvent::MDown || event == MouseEvent::MDbl;
  // Done before any layer sees the press, so the loop below works with the layers as this call
  // leaves them.
  if (press) EndEntryBeforePress(x, y);
  for (int i = int(m_layers.size()) - 1; i >= 0; --i) {
    // With four layers, a handler of index 3 that removes two and does not take the event leaves a
    // size of 2: index 2 is skipped here and the search goes on at 1.
    if (i >= int(m_layers.size())) continue;  // a handler removed layers
    CPvlWindowLayer* layer = m_layers[size_t(i)];
    if (!layer->IsVisible()) continue;
    const PvlRect& r = layer->GetRect();
    // Right and bottom are exclusive: a layer from 10 to 20 takes x from 10 to 19.
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
    int32_t lx = x - r.left, ly = y - r.top;
    bool taken = false;
    switch (event) {
      case MouseEvent::LDown:
        taken = layer->RouteLButtonDown(mouse, lx, ly, mods);
        break;
      case MouseEvent::LDbl:
        taken = layer->RouteLButtonDblClk(mouse, lx, ly, mods);
        break;
      case MouseEvent::LUp:
        taken = layer->RouteLButtonUp(mouse, lx, ly, mods);
        break;
      case MouseEvent::RDown:
        taken = layer->RouteRButtonDown(mouse, lx, ly, mods);
        break;
      case MouseEvent::RDbl:
        taken = layer->RouteRButtonDblClk(mouse, lx, ly, mods);
        break;
      case MouseEvent::RUp:
        taken = layer->RouteRButtonUp(mouse, lx, ly, mods);
        break;
      case MouseEvent::MDown:
        taken = layer->RouteMButtonDown(mouse, lx, ly, mods);
        break;
      case MouseEvent::MDbl:
        taken = layer->RouteMButtonDblClk(mouse, lx, ly, mods);
        break;
      case MouseEvent::MUp:
        taken = layer->RouteMButtonUp(mouse, lx, ly, mods);
        break;
      case MouseEvent::Move:
        taken = layer->RouteMouseMove(mouse, lx, ly, mods);
        break;
    }
    // The first layer that takes the event ends the search; one that declines lets it fall through
    // to the layers beneath.
    if (taken) return true;
  }
  return false;
}

// In this group x and y are client coordinates and k carries the bits made by MouseModifiers,
// passed on unchanged.
bool CPvlWindow::OnLButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return RouteToLayers(MouseEvent::LDown, m, x, y, k);
}
bool CPvlWindow::OnLButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return RouteToLayers(MouseEvent::LDbl, m, x, y, k);
}
bool CPvlWindow::OnLButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return RouteToLayers(MouseEvent::LUp, m, x, y, k);
}
bool CPvlWindow::OnRButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return RouteToLayers(MouseEvent::RDown, m, x, y, k);
}
bool CPvlWindow::OnRButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return RouteToLayers(MouseEvent::RDbl, m, x, y, k);
}
bool CPvlWindow::OnRButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return RouteToLayers(MouseEvent::RUp, m, x, y, k);
}
bool CPvlWindow::OnMButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return RouteToLayers(MouseEvent::MDown, m, x, y, k);
}
bool CPvlWindow::OnMButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return RouteToLayers(MouseEvent::MDbl, m, x, y, k);
}
bool CPvlWindow::OnMButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return RouteToLayers(MouseEvent::MUp, m, x, y, k);
}
bool CPvlWindow::OnMouseMove(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return RouteToLayers(MouseEvent::Move, m, x, y, k);
}

// The same search from the top layer down as in RouteToLayers, but a wheel turn is no press and
// leaves an open entry alone.
bool CPvlWindow::OnMouseWheel(CPvlMouse* mouse, int32_t x, int32_t y, int32_t zero, int32_t delta, int32_t mods) {
  for (int i = int(m_layers.size()) - 1; i >= 0; --i) {
    if (i >= int(m_layers.size())) continue;
    CPvlWindowLayer* layer = m_layers[size_t(i)];
    if (!layer->IsVisible()) continue;
    const PvlRect& r = layer->GetRect();
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
    if (layer->RouteMouseWheel(mouse, x - r.left, y - r.top, zero, delta, mods)) return true;
  }
  return false;
}

bool CPvlWindow::OnScreenMouseWheel(CPvlMouse* mouse, int32_t x, int32_t y, int32_t zero, int32_t delta, int32_t mods) {
  PvlPoint p{x, y};
  ScreenToClient(&p);
  return OnMouseWheel(mouse, p.x, p.y, zero, delta, mods);
}

bool CPvlWindow::ScreenEvent(MouseEvent event, CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  // Recorded before the dispatch, so the mouse already knows this event when a handler runs.
  RecordMouseEvent(mouse, x, y, mods);
  PvlPoint p{x, y};
  ScreenToClient(&p);
  switch (event) {
    case MouseEvent::LDown:
      return OnLButtonDown(mouse, p.x, p.y, mods);
    case MouseEvent::LDbl:
      return OnLButtonDblClk(mouse, p.x, p.y, mods);
    case MouseEvent::LUp:
      return OnLButtonUp(mouse, p.x, p.y, mods);
    case MouseEvent::RDown:
      return OnRButtonDown(mouse, p.x, p.y, mods);
    case MouseEvent::RDbl:
      return OnRButtonDblClk(mouse, p.x, p.y, mods);
    case MouseEvent::RUp:
      return OnRButtonUp(mouse, p.x, p.y, mods);
    case MouseEvent::MDown:
      return OnMButtonDown(mouse, p.x, p.y, mods);
    case MouseEvent::MDbl:
      return OnMButtonDblClk(mouse, p.x, p.y, mods);
    case MouseEvent::MUp:
      return OnMButtonUp(mouse, p.x, p.y, mods);
    case MouseEvent::Move:
      return OnMouseMove(mouse, p.x, p.y, mods);
  }
  return false;
}

// The screen entry points, through which DispatchScreen reaches a listener. For a window each ends
// in ScreenEvent, which records the event and converts the position.
bool CPvlWindow::OnScreenLButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenEvent(MouseEvent::LDown, m, x, y, k);
}
bool CPvlWindow::OnScreenLButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenEvent(MouseEvent::LDbl, m, x, y, k);
}
bool CPvlWindow::OnScreenLButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenEvent(MouseEvent::LUp, m, x, y, k);
}
bool CPvlWindow::OnScreenRButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenEvent(MouseEvent::RDown, m, x, y, k);
}
bool CPvlWindow::OnScreenRButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenEvent(MouseEvent::RDbl, m, x, y, k);
}
bool CPvlWindow::OnScreenRButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenEvent(MouseEvent::RUp, m, x, y, k);
}
bool CPvlWindow::OnScreenMButtonDown(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenEvent(MouseEvent::MDown, m, x, y, k);
}
bool CPvlWindow::OnScreenMButtonDblClk(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenEvent(MouseEvent::MDbl, m, x, y, k);
}
bool CPvlWindow::OnScreenMButtonUp(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenEvent(MouseEvent::MUp, m, x, y, k);
}
bool CPvlWindow::OnScreenMouseMove(CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  return ScreenEvent(MouseEvent::Move, m, x, y, k);
}

// Takes the listener as an argument because the target is often a capture holder and not this
// window. The position stays in screen coordinates, which mean the same to each listener, whatever
// window it belongs to.
bool CPvlWindow::DispatchScreen(CPvlMouseListener* l, MouseEvent event, CPvlMouse* m, int32_t x, int32_t y, int32_t k) {
  switch (event) {
    case MouseEvent::LDown:
      return l->OnScreenLButtonDown(m, x, y, k);
    case MouseEvent::LDbl:
      return l->OnScreenLButtonDblClk(m, x, y, k);
    case MouseEvent::LUp:
      return l->OnScreenLButtonUp(m, x, y, k);
    case MouseEvent::RDown:
      return l->OnScreenRButtonDown(m, x, y, k);
    case MouseEvent::RDbl:
      return l->OnScreenRButtonDblClk(m, x, y, k);
    case MouseEvent::RUp:
      return l->OnScreenRButtonUp(m, x, y, k);
    case MouseEvent::MDown:
      return l->OnScreenMButtonDown(m, x, y, k);
    case MouseEvent::MDbl:
      return l->OnScreenMButtonDblClk(m, x, y, k);
    case MouseEvent::MUp:
      return l->OnScreenMButtonUp(m, x, y, k);
    case MouseEvent::Move:
      return l->OnScreenMouseMove(m, x, y, k);
  }
  return false;
}

// On false *event is left unset, so a caller must return before it reads it.
bool CPvlWindow::MouseMessage(UINT message, MouseEvent* event) {
  switch (message) {
    case WM_MOUSEMOVE:
      *event = MouseEvent::Move;
      return true;
    case WM_LBUTTONDOWN:
      *event = MouseEvent::LDown;
      return true;
    case WM_LBUTTONUP:
      *event = MouseEvent::LUp;
      return true;
    case WM_LBUTTONDBLCLK:
      *event = MouseEvent::LDbl;
      return true;
    case WM_RBUTTONDOWN:
      *event = MouseEvent::RDown;
      return true;
    case WM_RBUTTONUP:
      *event = MouseEvent::RUp;
      return true;
    case WM_RBUTTONDBLCLK:
      *event = MouseEvent::RDbl;
      return true;
    case WM_MBUTTONDOWN:
      *event = MouseEvent::MDown;
      return true;
    case WM_MBUTTONUP:
      *event = MouseEvent::MUp;
      return true;
    case WM_MBUTTONDBLCLK:
      *event = MouseEvent::MDbl;
      return true;
    default:
      return false;
  }
}

int32_t CPvlWindow::MouseModifiers(WPARAM wParam) {
  int32_t bits = 0;
  if (wParam & MK_SHIFT) bits |= kPvlShift;
  if (wParam & MK_CONTROL) bits |= kPvlCtrl;
  // The wParam of a mouse message has no bit for Alt, so the key itself is asked; 0x8000 is set
  // while it is down. A click with Shift and Alt held gives kPvlShift | kPvlAlt.
  if (::GetAsyncKeyState(VK_MENU) & 0x8000) bits |= kPvlAlt;
  return bits;
}

LRESULT CPvlWindow::OnWmMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  MouseEvent event;
  if (!MouseMessage(message, &event)) return 0;
  CPvlMouse* mouse = ContextMouse(GetEditorContext());
  if (mouse == nullptr) {
    if (event != MouseEvent::MDbl && event != MouseEvent::MUp) {
      PvlMessageBoxNoOwner("Mouse=0", "error", kPvlMBOk, kPvlMBIconNone);
    }
    return 0;
  }
  PvlPoint p{PvlLParamX(lParam), PvlLParamY(lParam)};
  ClientToScreen(&p);
  int32_t mods = MouseModifiers(wParam);
  CPvlMouseListener* holder = mouse->GetCaptureHolder();
  // Windows does not move the keyboard focus on a click by itself. A right or middle press takes
  // it here, before the handlers run, unless a listener holds the capture; a left press takes none
  // here.
  if (holder == nullptr && (event == MouseEvent::RDown || event == MouseEvent::MDown)) ::SetFocus(m_hwnd);
  if (event == MouseEvent::MDbl) ::SetFocus(m_hwnd);
  DispatchScreen(holder != nullptr ? holder : this, event, mouse, p.x, p.y, mods);
  return 0;
}

LRESULT CPvlWindow::OnWmMouseWheel(WPARAM wParam, LPARAM lParam) {
  CPvlMouse* mouse = ContextMouse(GetEditorContext());
  if (mouse == nullptr) return 0;
  // Unlike the button messages, WM_MOUSEWHEEL carries screen coordinates, so no conversion is made
  // here.
  int32_t x = PvlLParamX(lParam), y = PvlLParamY(lParam);
  // The value is signed: one notch away from the user is 120, one notch towards the user -120.
  int32_t delta = GET_WHEEL_DELTA_WPARAM(wParam);
  // The low word holds the same MK_ bits as the wParam of a button message, so MouseModifiers can
  // read it.
  int32_t mods = MouseModifiers(GET_KEYSTATE_WPARAM(wParam));
  CPvlMouseListener* holder = mouse->GetCaptureHolder();
  (holder != nullptr ? holder : static_cast<CPvlMouseListener*>(this))->OnScreenMouseWheel(mouse, x, y, 0, delta, mods);
  return 0;
}

void CPvlWindow::CancelMouseCapture() {
  if (CPvlMouse* mouse = ContextMouse(GetEditorContext())) mouse->CancelCapture();
}

void CPvlWindow::RecordMouseEvent(CPvlMouse* mouse, int32_t screenX, int32_t screenY, int32_t mods) {
  if (mouse == nullptr) return;
  PvlPoint client{screenX, screenY};
  ScreenToClient(&client);
  mouse->RecordEvent(this, screenX, screenY, client.x, client.y, mods);
}

// ---- drags ----

bool CPvlWindow::OnScreenDragEnter(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods,
                                   uint32_t* effect) {
  // Layers are asked from the bottom up here, the reverse of the mouse routing, and get the screen
  // position. The window itself comes last, in client coordinates. The other drag methods keep
  // this order.
  for (size_t i = 0; i < m_layers.size(); ++i) {
    if (m_layers[i]->IsVisible() && m_layers[i]->OnScreenDragEnter(token, data, x, y, mods, effect)) return true;
  }
  PvlPoint p{x, y};
  ScreenToClient(&p);
  return OnDragEnter(token, data, p.x, p.y, mods, effect);
}

bool CPvlWindow::OnScreenDragOver(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods,
                                  uint32_t* effect) {
  for (size_t i = 0; i < m_layers.size(); ++i) {
    if (m_layers[i]->IsVisible() && m_layers[i]->OnScreenDragOver(token, data, x, y, mods, effect)) return true;
  }
  PvlPoint p{x, y};
  ScreenToClient(&p);
  return OnDragOver(token, data, p.x, p.y, mods, effect);
}

// A leave has no position, so the visible layers are asked in turn until one answers that the drag
// was its own.
bool CPvlWindow::OnScreenDragLeave(void* token) {
  for (size_t i = 0; i < m_layers.size(); ++i) {
    if (m_layers[i]->IsVisible() && m_layers[i]->OnScreenDragLeave(token)) return true;
  }
  return OnDragLeave(token);
}

bool CPvlWindow::OnScreenDrop(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods, uint32_t* effect) {
  for (size_t i = 0; i < m_layers.size(); ++i) {
    if (m_layers[i]->IsVisible() && m_layers[i]->OnScreenDrop(token, data, x, y, mods, effect)) return true;
  }
  PvlPoint p{x, y};
  ScreenToClient(&p);
  return OnDrop(token, data, p.x, p.y, mods, effect);
}

// ---- creation and the window procedure ----

void CPvlWindow::RegisterWindowClass() {
  // The class has no background brush, so Windows erases nothing before a paint and the composed
  // picture replaces the old one without flicker.
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &CPvlWindow::StaticWindowProc;
  wc.hInstance = static_cast<HINSTANCE>(PvlGetModuleHandle());
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = GetWindowClassName();
  ::RegisterClassExA(&wc);  // a second registration fails harmlessly
}

bool CPvlWindow::Create(const char* title, int x, int y, int width, int height, uint32_t styleFlags,
                        CPvlPopupMenu* menu, CPvlWindow* parent) {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_hwnd != nullptr) return false;
  // Set before CreateWindowExA, because WM_CREATE arrives inside that call and making the root
  // layer already looks for the editor context through the parent.
  m_parent = parent;
  m_menu = menu;
  RegisterWindowClass();
  DWORD style = 0;
  if (styleFlags & kCaption) style |= WS_CAPTION | WS_SYSMENU;
  if (styleFlags & kMaximizeBox) style |= WS_MAXIMIZEBOX;
  if (styleFlags & kCaptionMaximize) style |= WS_CAPTION | WS_MAXIMIZEBOX;
  if (styleFlags & kCaptionMinimize) style |= WS_CAPTION | WS_MINIMIZEBOX;
  if (styleFlags & kSizing) style |= WS_THICKFRAME;
  style |= GetWindowStyle();
  DWORD exStyle = GetWindowExStyle();
  HMENU hmenu = menu != nullptr ? menu->Handle() : nullptr;
  int wx = CW_USEDEFAULT, wy = CW_USEDEFAULT, ww = CW_USEDEFAULT, wh = CW_USEDEFAULT;
  // Four zeros leave place and size to Windows. Otherwise x and y place the outer corner, while
  // width and height mean the client area: with a frame of 8 at the sides and bottom and 31 on
  // top, 400x300 becomes a window of 416x339.
  if (x != 0 || y != 0 || width != 0 || height != 0) {
    RECT r = {0, 0, width, height};
    ::AdjustWindowRectEx(&r, style, hmenu != nullptr, exStyle);
    wx = x;
    wy = y;
    ww = r.right - r.left;
    wh = r.bottom - r.top;
  }
  HWND created = ::CreateWindowExA(exStyle, GetWindowClassName(), title != nullptr ? title : "", style, wx, wy, ww, wh,
                                   parent != nullptr ? parent->m_hwnd : nullptr, hmenu,
                                   static_cast<HINSTANCE>(PvlGetModuleHandle()), this);
  // This is also where a window ends whose WM_CREATE answered -1. m_hwnd was set at WM_NCCREATE
  // and has to be cleared, or a later Create would refuse to run.
  if (created == nullptr) {
    m_menu = nullptr;
    m_parent = nullptr;
    m_hwnd = nullptr;
    return false;
  }
  RegisterDropTarget();
  // WM_CREATE normally made the root layer; only a window that skipped it makes one here.
  if (m_rootLayer != nullptr) return true;
  return CreateRootLayer();
}

// A window's own context comes first, then the nearest one up the chain of parents. CPvlVstEditor
// sets its own in its constructor, so windows created below it find that one. The answer is null
// when no window up the chain has one, and callers must be ready for it.
CEditorContext* CPvlWindow::GetEditorContext() const {
  if (m_editorContext != nullptr) return m_editorContext;
  return m_parent != nullptr ? m_parent->GetEditorContext() : nullptr;
}

const CThreadCheck& CPvlWindow::GuiThread() const {
  const CEditorContext* context = GetEditorContext();
  // A window outside any editor checks against its own thread checker.
  return context != nullptr ? context->GuiThread() : m_threadCheck;
}

LRESULT CALLBACK CPvlWindow::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE comes before WM_CREATE and brings the object pointer that Create passed to
  // CreateWindowExA. Storing it now lets WM_CREATE reach the object with m_hwnd already set.
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* self = static_cast<CPvlWindow*>(cs->lpCreateParams);
    if (self != nullptr) {
      self->m_hwnd = hwnd;
      ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  }
  auto* self = reinterpret_cast<CPvlWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // Windows can send messages ahead of WM_NCCREATE, such as WM_GETMINMAXINFO, when no object is
  // tied to the handle yet.
  if (self == nullptr) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  // A handler that throws leaves the message to Windows' default handling.
  LRESULT result = 0;
  if (!PvlCallAtBoundary("CPvlWindow::WindowProc", [&] { result = self->WindowProc(message, wParam, lParam); }))
    result = ::DefWindowProcA(hwnd, message, wParam, lParam);
  return result;
}

LRESULT CPvlWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(m_hwnd, message, wParam, lParam);
}

LRESULT CPvlWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A false answer from the filter keeps the message from the handlers below and leaves it to
  // Windows.
  if (!FilterMessage(message, wParam, lParam)) return DefaultProc(message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      // An answer of -1 makes Windows destroy the new window and CreateWindowExA return null, so
      // Create fails when the root layer cannot be made.
      return CreateRootLayer() ? 0 : -1;
    case WM_DESTROY:
      OnDestroyWindow();
      return 0;
    case WM_MOVE:
      OnMove(PvlLParamX(lParam), PvlLParamY(lParam));
      return 0;
    case WM_SIZE:
      // A minimised window reports a client size of 0x0; it is not passed on, so the layers keep
      // their buffers.
      if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED || wParam == SIZE_MAXSHOW) {
        OnSize(LOWORD(lParam), HIWORD(lParam));
      }
      return DefaultProc(message, wParam, lParam);
    case WM_ACTIVATE:
      // The high word tells whether the window is minimised, so the low word alone decides between
      // activation and deactivation.
      if (LOWORD(wParam) != 0) {
        OnActivate();
      } else {
        OnDeactivate();
      }
      return DefaultProc(message, wParam, lParam);
    case WM_PAINT:
      return OnWmPaint(wParam, lParam);
    case WM_CLOSE:
      // The default handling of WM_CLOSE destroys the window; answering 0 without it keeps the
      // window open.
      return OnClose() ? DefaultProc(message, wParam, lParam) : 0;
    case WM_KEYDOWN:
      OnWmKeyDown(wParam, lParam);
      return 0;
    case WM_CHAR:
      OnWmChar(wParam, lParam);
      return DefaultProc(message, wParam, lParam);
    case WM_HSCROLL:
    case WM_VSCROLL:
      return OnWmScroll(message, wParam, lParam);
    case WM_TIMER:
      OnTimer();
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return OnWmMouse(message, wParam, lParam);
    case WM_MOUSEWHEEL:
      return OnWmMouseWheel(wParam, lParam);
    case WM_SIZING:
      OnWmSizing(wParam, lParam);
      return 1;
    case WM_MOVING:
      OnWmMoving(wParam, lParam);
      return 1;
    default:
      return DefaultProc(message, wParam, lParam);
  }
}

LRESULT CPvlWindow::OnWmKeyDown(WPARAM wParam, LPARAM) {
  // OnWmChar applies the opposite test to its code. A key whose virtual code equals its character,
  // such as Backspace with 8 in both messages, is therefore entered once and not twice.
  if (!PvlIsWindowKeyDownCode(uint32_t(wParam))) return 0;
  CPvlKey* key = ContextKey(GetEditorContext());
  if (key == nullptr) {
    PvlMessageBoxNoOwner("Key=0", "error", kPvlMBOk, kPvlMBIconNone);
    return 0;
  }
  key->KeyInput(int32_t(wParam), 0);
  return 0;
}

LRESULT CPvlWindow::OnWmChar(WPARAM wParam, LPARAM lParam) {
  if (PvlIsWindowKeyDownCode(uint32_t(wParam))) return 0;
  CPvlKey* key = ContextKey(GetEditorContext());
  if (key == nullptr) {
    PvlMessageBoxNoOwner("Key=0", "error", kPvlMBOk, kPvlMBIconNone);
    return 0;
  }
  key->KeyInput(int32_t(wParam), intptr_t(lParam));
  return 0;
}

LRESULT CPvlWindow::OnWmScroll(UINT message, WPARAM wParam, LPARAM lParam) {
  // lParam is the handle of the scroll bar control, or 0 for the window's own bar. Windows tells
  // the parent, and the message is sent back so that the control can deal with its own scrolling.
  if (lParam != 0) ::SendMessageA(reinterpret_cast<HWND>(lParam), message, wParam, lParam);
  return 0;
}

LRESULT CPvlWindow::OnWmSizing(WPARAM wParam, LPARAM lParam) {
  auto* r = reinterpret_cast<RECT*>(lParam);
  if (r == nullptr) return 1;
  // Adjusting an empty rectangle yields the frame alone. With 8 at the sides and bottom and 31 on
  // top it becomes {-8, -31, 8, 8}, so frameW is 16 and frameH is 39.
  RECT inset = {0, 0, 0, 0};
  DWORD style = DWORD(::GetWindowLongPtrA(m_hwnd, GWL_STYLE));
  DWORD exStyle = DWORD(::GetWindowLongPtrA(m_hwnd, GWL_EXSTYLE));
  ::AdjustWindowRectEx(&inset, style, FALSE, exStyle);
  int frameW = inset.right - inset.left, frameH = inset.bottom - inset.top;
  int w = (r->right - r->left) - frameW, h = (r->bottom - r->top) - frameH;
  // OnSizing works on the client size and may change it: an outer size of 416x339 with that frame
  // is offered as 400x300.
  OnSizing(&w, &h);
  // The edge opposite the dragged one stays where it is. If the left side is dragged with r->right
  // at 500 and OnSizing settles on a width of 400, left becomes 500 - 400 - 16 = 84.
  switch (wParam) {
    case WMSZ_LEFT:
    case WMSZ_TOPLEFT:
    case WMSZ_BOTTOMLEFT:
      r->left = r->right - w - frameW;
      break;
    case WMSZ_RIGHT:
    case WMSZ_TOPRIGHT:
    case WMSZ_BOTTOMRIGHT:
      r->right = r->left + w + frameW;
      break;
    default:
      break;
  }
  // Corners occur in both switches because they change both directions. A drag of the left or
  // right edge matches nothing here, so a height changed by OnSizing has no effect then.
  switch (wParam) {
    case WMSZ_TOP:
    case WMSZ_TOPLEFT:
    case WMSZ_TOPRIGHT:
      r->top = r->bottom - h - frameH;
      break;
    case WMSZ_BOTTOM:
    case WMSZ_BOTTOMLEFT:
    case WMSZ_BOTTOMRIGHT:
      r->bottom = r->top + h + frameH;
      break;
    default:
      break;
  }
  return 1;
}

LRESULT CPvlWindow::OnWmMoving(WPARAM, LPARAM lParam) {
  auto* r = reinterpret_cast<RECT*>(lParam);
  if (r == nullptr) return 1;
  // OnMoving gets the top left corner in the parent's client coordinates, or in screen coordinates
  // when there is no parent window.
  POINT p = {r->left, r->top};
  if (m_parent != nullptr && m_parent->m_hwnd != nullptr) ::ScreenToClient(m_parent->m_hwnd, &p);
  int x = p.x, y = p.y;
  OnMoving(&x, &y);
  // Only the difference is applied, so the rectangle keeps its size and needs no conversion back
  // to the screen. If OnMoving turns an x of 12 into 10, dx is -2 and the whole frame shifts 2 to
  // the left.
  int dx = x - p.x, dy = y - p.y;
  ::OffsetRect(r, dx, dy);
  return 1;
}

// ---- window operations ----

bool CPvlWindow::Destroy() {
  if (m_hwnd == nullptr) return false;
  // DestroyWindow sends WM_DESTROY before it returns, and that message is what takes the layers
  // down through OnDestroyWindow.
  return ::DestroyWindow(m_hwnd) != FALSE;
}
// ::ShowWindow answers whether the window was visible before, not whether the call worked, so the
// comma drops its answer.
bool CPvlWindow::ShowWindow() { return m_hwnd != nullptr && (::ShowWindow(m_hwnd, SW_SHOWNORMAL), true); }
bool CPvlWindow::HideWindow() { return m_hwnd != nullptr && (::ShowWindow(m_hwnd, SW_HIDE), true); }
void CPvlWindow::BringToFront() {
  if (m_hwnd != nullptr) ::SetForegroundWindow(m_hwnd);
}
// The Win32 CloseWindow minimises a window and does not destroy it; OpenIcon is its counterpart.
bool CPvlWindow::Minimize() { return m_hwnd != nullptr && ::CloseWindow(m_hwnd) != FALSE; }
bool CPvlWindow::Restore() { return m_hwnd != nullptr && ::OpenIcon(m_hwnd) != FALSE; }

// Only marks the area; the pixels follow when WM_PAINT arrives. FALSE asks for no erasing, as the
// paint covers the area anyway.
void CPvlWindow::InvalidateRect(const PvlRect* rect) {
  if (m_hwnd == nullptr) return;
  if (rect == nullptr) {
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
    return;
  }
  RECT r = {rect->left, rect->top, rect->right, rect->bottom};
  ::InvalidateRect(m_hwnd, &r, FALSE);
}

void CPvlWindow::GetWindowRect(PvlRect* rect) {
  if (m_hwnd == nullptr || rect == nullptr) return;
  RECT r;
  if (::GetWindowRect(m_hwnd, &r)) PvlRect::Set(*rect, r.left, r.top, r.right, r.bottom);
}

// On failure *rect keeps its values, which is why callers set it to {0, 0, 0, 0} first and then
// work with an empty area.
void CPvlWindow::GetClientRect(PvlRect* rect) {
  if (m_hwnd == nullptr || rect == nullptr) return;
  RECT r;
  if (::GetClientRect(m_hwnd, &r)) PvlRect::Set(*rect, 0, 0, r.right - r.left, r.bottom - r.top);
}

bool CPvlWindow::SetClientSize(int width, int height, bool) {
  if (m_hwnd == nullptr) return false;
  RECT r = {0, 0, width, height};
  DWORD style = DWORD(::GetWindowLongPtrA(m_hwnd, GWL_STYLE));
  DWORD exStyle = DWORD(::GetWindowLongPtrA(m_hwnd, GWL_EXSTYLE));
  // A menu bar takes room outside the client area and has to be added. GetMenu has no defined
  // answer for a child window, so the parent is tested first.
  bool menu = m_parent == nullptr && ::GetMenu(m_hwnd) != nullptr;
  ::AdjustWindowRectEx(&r, style, menu, exStyle);
  return ::SetWindowPos(m_hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

// A failed conversion leaves the point as it was. ScreenEvent and the drag methods do not look at
// the answer, so without a window their handlers get screen coordinates.
bool CPvlWindow::ScreenToClient(PvlPoint* point) const {
  if (m_hwnd == nullptr || point == nullptr) return false;
  POINT p = {point->x, point->y};
  if (!::ScreenToClient(m_hwnd, &p)) return false;
  point->x = p.x;
  point->y = p.y;
  return true;
}

bool CPvlWindow::ClientToScreen(PvlPoint* point) const {
  if (m_hwnd == nullptr || point == nullptr) return false;
  POINT p = {point->x, point->y};
  if (!::ClientToScreen(m_hwnd, &p)) return false;
  point->x = p.x;
  point->y = p.y;
  return true;
}

bool CPvlWindow::SetKeyFocus(CPvlKeyFocusListener* listener) {
  if (m_hwnd == nullptr) return false;
  return m_keyFocus->SetFocus(listener, m_hwnd);
}

void CPvlWindow::KillKeyFocus(CPvlKeyFocusListener* listener) {
  // Null takes the focus from whoever has it. A named listener loses it only while it is the
  // holder, so a late call by a former holder cannot take it from the next one.
  if (listener == nullptr || m_keyFocus->GetListener() == listener) m_keyFocus->KillFocus();
}

// Differs from KillKeyFocus in that a control holding the focus has its entry cancelled first.
// Null means any holder; a named listener that is not the holder changes nothing.
void CPvlWindow::WithdrawKeyFocus(CPvlKeyFocusListener* listener) {
  CPvlKeyFocusListener* holder = m_keyFocus->GetListener();
  if (holder == nullptr || (listener != nullptr && holder != listener)) return;
  if (auto* control = dynamic_cast<CPvlControl*>(holder)) control->CancelEntry();
  // Cancelling may have given the focus up already; kill it only while the holder still has it.
  KillKeyFocus(holder);
}

void CPvlWindow::EndEntryBeforePress(int32_t x, int32_t y) {
  // The cast gives null both when nobody holds the focus and when the holder is no control, and
  // the test below then returns.
  auto* holder = dynamic_cast<CPvlControl*>(m_keyFocus->GetListener());
  CPvlWindowLayer* home = holder != nullptr ? holder->GetParentLayer() : nullptr;
  if (home == nullptr || !holder->HasOpenEntry()) return;
  // What the press lands on: in the topmost visible layer there, the first child the routing
  // offers it to (a box picture under the fields is passed over by both); null for that layer's
  // background.
  CPvlControl* pressed = nullptr;
  for (int i = int(m_layers.size()) - 1; i >= 0; --i) {
    CPvlWindowLayer* layer = m_layers[size_t(i)];
    const PvlRect& r = layer->GetRect();
    if (!layer->IsVisible() || x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
    pressed = layer->ChildAt(x - r.left, y - r.top);
    break;
  }
  // A press inside the field being edited, or on a control that wants entries kept, leaves the
  // entry open. A press on the background has a null pressed and ends it.
  if (pressed == holder || (pressed != nullptr && pressed->KeepsEntriesOpen())) return;
  // Ended through the layer that holds the field, which may not be the layer that was pressed.
  home->EndEntryForPress(holder);
}

bool CPvlWindow::HasKeyFocus(const CPvlKeyFocusListener* listener) const {
  return m_keyFocus->HasFocus() && m_keyFocus->GetListener() == listener;
}

void CPvlWindow::RegisterDropTarget() {
  // An existing registration is kept, so the call can be repeated. Without a token OLE is not up
  // and the window simply takes no drops.
  if (m_hwnd == nullptr || m_dropTarget != nullptr || PvlOleToken() == nullptr) return;
  m_dropTarget = CPvlDragWin32DropTarget::Register(m_hwnd, this);
}

void CPvlWindow::ReleaseDropTarget() {
  if (m_dropTarget == nullptr) return;
  CPvlDragWin32DropTarget* target = m_dropTarget;
  // Cleared before Unregister, so that a call leading back here finds nothing left to release.
  m_dropTarget = nullptr;
  target->Unregister();
}

namespace {
// Carries the wanted title in and the match out through the single parameter EnumChildWindows
// passes on.
struct TitleSearch {
  const char* title;
  CPvlWindow* found;
};

BOOL CALLBACK MatchTitle(HWND child, LPARAM param) {
  auto* s = reinterpret_cast<TitleSearch*>(param);
  // GetWindowTextA keeps at most 1023 characters and the closing zero, so a wanted title of 1024
  // characters or more never matches.
  char text[1024] = {};
  ::GetWindowTextA(child, text, sizeof text);
  if (std::strncmp(text, s->title, sizeof text) != 0) return TRUE;
  s->found = reinterpret_cast<CPvlWindow*>(::GetWindowLongPtrA(child, GWLP_USERDATA));
  // FALSE stops the enumeration, so the first match counts.
  return FALSE;
}

BOOL CALLBACK OfferChild(HWND child, LPARAM param) {
  auto* self = reinterpret_cast<CPvlWindow*>(param);
  auto* object = reinterpret_cast<CPvlWindow*>(::GetWindowLongPtrA(child, GWLP_USERDATA));
  if (object != nullptr) self->OnEnumChild(object);
  return TRUE;
}
}  // namespace

// EnumChildWindows also visits the children of children, so the match may lie several levels below
// this window.
CPvlWindow* CPvlWindow::FindChildByTitle(const char* title) {
  if (m_hwnd == nullptr || title == nullptr) return nullptr;
  TitleSearch search = {title, nullptr};
  ::EnumChildWindows(m_hwnd, &MatchTitle, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool CPvlWindow::EnumChildren() {
  if (m_hwnd == nullptr) return false;
  ::EnumChildWindows(m_hwnd, &OfferChild, reinterpret_cast<LPARAM>(this));
  return true;
}

// ---- layers and drawing ----

CPvlWindowLayer* CPvlWindow::GetLayer(int index) const {
  // Index 0 is the bottom layer.
  return index >= 0 && index < int(m_layers.size()) ? m_layers[size_t(index)] : nullptr;
}

bool CPvlWindow::AddLayer(CPvlWindowLayer* layer, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  // A layer may be listed once: a second entry would be drawn twice and would outlive RemoveLayer,
  // which erases a single one.
  if (layer == nullptr || std::find(m_layers.begin(), m_layers.end(), layer) != m_layers.end()) return false;
  // The end of the list is the top: Compose draws it last and RouteToLayers asks it first.
  m_layers.push_back(layer);
  layer->SetWindow(this);
  if (redraw) {
    PvlRect client{0, 0, 0, 0};
    GetClientRect(&client);
    UpdateRect(client, true);
  }
  return true;
}

// Takes the layer off the list without deleting it; that stays with the caller.
bool CPvlWindow::RemoveLayer(CPvlWindowLayer* layer, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  auto it = std::find(m_layers.begin(), m_layers.end(), layer);
  if (it == m_layers.end()) return false;
  // The capture is given up while the layer is still attached, so no listener inside it goes on
  // receiving the mouse after it has left.
  layer->DropCaptureWithin();
  layer->OnDetachFromWindow(this);
  // Searched again because the iterator would be invalid if the calls above changed the list.
  m_layers.erase(std::find(m_layers.begin(), m_layers.end(), layer));
  if (redraw) {
    PvlRect client{0, 0, 0, 0};
    GetClientRect(&client);
    UpdateRect(client, true);
  }
  return true;
}

// Redraws at most once, at the end, and not after each layer. The list is read afresh on each
// pass, so it does not matter if removing one layer takes others with it.
void CPvlWindow::RemoveAllLayers(bool redraw) {
  while (!m_layers.empty()) RemoveLayer(m_layers.back(), false);
  if (redraw) {
    PvlRect client{0, 0, 0, 0};
    GetClientRect(&client);
    UpdateRect(client, true);
  }
}

void CPvlWindow::AddDirtyRect(const PvlRect* rect) {
  TESKA_THREAD_CHECK(GuiThread());
  PvlRect r{0, 0, 0, 0};
  if (rect == nullptr) {
    GetClientRect(&r);
  } else {
    r = *rect;
  }
  // Nothing is drawn yet; the area waits for FlushDirtyRects.
  m_dirty.Add(r);
}

void CPvlWindow::FlushDirtyRects() {
  TESKA_THREAD_CHECK(GuiThread());
  // redrawNow has to be true here, as false would put the rectangle back on the list.
  for (const PvlRect& r : m_dirty.Take()) UpdateRect(r, true);
}

void CPvlWindow::Compose(const PvlRect& c) {
  CPvlOffscreenContext* root = m_rootLayer->GetBuffer();
  if (root == nullptr) return;
  const PvlRect& rootRect = m_rootLayer->GetRect();
  int w = c.Width(), h = c.Height();
  int dx = c.left - rootRect.left, dy = c.top - rootRect.top;
  // Goes up from index 0, so later layers cover earlier ones.
  for (size_t i = 0; i < m_layers.size(); ++i) {
    CPvlWindowLayer* layer = m_layers[i];
    if (!layer->IsVisible()) continue;
    CPvlOffscreenContext* buffer = layer->GetBuffer();
    if (buffer == nullptr) continue;
    const PvlRect& lr = layer->GetRect();
    // The corner of c as seen from the layer. With c at (100, 50), the root at (0, 0) and the
    // layer at (80, 40), dx and dy are 100 and 50, sx and sy 20 and 10. They turn negative where
    // the layer starts to the right of c or below it; nothing is cut to the layer here.
    int sx = c.left - lr.left, sy = c.top - lr.top;
    int mode = layer->GetRevealMode();
    if (mode < 1 || mode > 3) {
      buffer->BlitTo(root, dx, dy, w, h, sx, sy);
      continue;
    }
    // Stepwise reveal: the layer grows into place in 16 steps.
    int sw = w / 16, sh = h / 16;
    // For w = 160, sw is 10. Mode 1 draws at full size and moves the target from 150 to the right
    // down to 0. Mode 2 keeps the corner and widens the area from 20 to 170. Mode 3 widens it the
    // same way while the source corner moves from 150 back to 0. Heights follow sh likewise.
    for (int j = 0; j < 16; ++j) {
      if (mode == 1) {
        buffer->BlitTo(root, dx + (15 - j) * sw, dy + (15 - j) * sh, w, h, sx, sy);
      } else if (mode == 2) {
        buffer->BlitTo(root, dx, dy, (j + 2) * sw, (j + 2) * sh, sx, sy);
      } else {
        buffer->BlitTo(root, dx, dy, (j + 2) * sw, (j + 2) * sh, sx + (15 - j) * sw, sy + (15 - j) * sh);
      }
      // Sleeps on the GUI thread: 16 steps of 4 ms hold up its messages for at least about 64 ms
      // for each revealed layer.
      PvlSleepMs(4);
    }
  }
}

void CPvlWindow::UpdateRect(const PvlRect& rect, bool redrawNow) {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_rootLayer == nullptr) return;
  // A delayed update only joins the dirty list and is composed by the next flush.
  if (!redrawNow) {
    AddDirtyRect(&rect);
    return;
  }
  PvlRect clipped = rect;
  // Only negative edges are cut: {-10, -5, 30, 20} is composed as {0, 0, 30, 20}.
  if (clipped.left < 0) clipped.left = 0;
  if (clipped.top < 0) clipped.top = 0;
  if (clipped.Width() > 0 && clipped.Height() > 0) Compose(clipped);
  // Has to follow Compose, because an override may copy the buffer to the screen at once, as
  // CPvlVstEditor does.
  InvalidateRect(&rect);
}

LRESULT CPvlWindow::OnWmPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even when there is nothing to draw: they validate the area, and
  // without that Windows would send WM_PAINT again and again.
  HDC dc = ::BeginPaint(m_hwnd, &ps);
  PvlRect r{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
  if (dc != nullptr && r.Width() > 0 && r.Height() > 0) {
    // Lives only inside this block, so it is gone before EndPaint releases the device context.
    CPvlDrawContext context(dc);
    PaintRect(&context, r);
  }
  ::EndPaint(m_hwnd, &ps);
  return 0;
}

void CPvlWindow::PaintRect(CPvlDrawContext* context, const PvlRect& rect) {
  if (m_rootLayer == nullptr || m_rootLayer->GetBuffer() == nullptr || context == nullptr) return;
  const PvlRect& root = m_rootLayer->GetRect();
  // Width and height are taken from the cut corner, so the far edges stay put. With the root at
  // (0, 0), {-10, 0, 50, 20} is copied from x 0 with a width of 50.
  int left = std::max(rect.left, root.left), top = std::max(rect.top, root.top);
  m_rootLayer->GetBuffer()->BlitTo(context, left, top, rect.right - left, rect.bottom - top, left - root.left,
                                   top - root.top);
}

// Cuts the area as PaintRect does, but hands the buffer's bitmap to the context itself and does
// not go through BlitTo.
void CPvlWindow::PaintRectAlt(CPvlDrawContext* context, const PvlRect& rect) {
  if (m_rootLayer == nullptr || m_rootLayer->GetBuffer() == nullptr || context == nullptr) return;
  const PvlRect& root = m_rootLayer->GetRect();
  int left = std::max(rect.left, root.left), top = std::max(rect.top, root.top);
  context->DrawBmp(left, top, rect.right - left, rect.bottom - top, m_rootLayer->GetBuffer()->GetBuffer(),
                   left - root.left, top - root.top);
}

bool CPvlWindow::CreateRootLayer() {
  if (m_rootLayer != nullptr) return false;
  PvlRect client{0, 0, 0, 0};
  // Works during WM_CREATE because m_hwnd was set at WM_NCCREATE; without a handle the layer would
  // be made with a size of 0x0.
  GetClientRect(&client);
  auto* layer = new CPvlWindowLayer();
  if (!layer->Create(0, 0, client.Width(), client.Height(), this)) {
    // The layer may be on the list already and must come off it before the delete.
    RemoveLayer(layer, false);
    delete layer;
    return false;
  }
  m_rootLayer = layer;
  return true;
}

void CPvlWindow::OnSize(int width, int height) {
  if (m_rootLayer != nullptr) m_rootLayer->Resize(width, height, true);
}

void CPvlWindow::OnDestroyWindow() {
  // Layers are detached while they still exist. Only the root layer is deleted below; the others
  // remain with their owners.
  RemoveAllLayers(false);
  if (m_rootLayer != nullptr) {
    m_rootLayer->Destroy();
    delete m_rootLayer;
    // A null root layer makes UpdateRect and PaintRect return early, and it lets CreateRootLayer
    // make a new one for a window opened again.
    m_rootLayer = nullptr;
  }
  ReleaseDropTarget();
}
