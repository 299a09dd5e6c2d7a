#pragma once
// A rectangle of a window with its own back buffer and an ordered set of child controls.
// Controls draw into the buffer; the window composes the visible layers, bottom first, into the
// root layer's buffer. The layer routes mouse and drag input to its children in child order and
// takes it itself when no child does, and asks the window to recompose areas of itself.
// Layer coordinates start at the layer's top-left corner. GUI thread only.
#include <cstdint>
#include <vector>

#include "gui/framework/PvlDragListener.h"
#include "gui/framework/PvlKeyFocusListener.h"
#include "gui/framework/PvlKeyListener.h"
#include "gui/framework/PvlMouseListener.h"
#include "gui/framework/PvlRect.h"
#include "platform/ThreadCheck.h"

class CPvlControl;
class CPvlOffscreenContext;
class CEditorContext;
class CPvlWindow;

class CPvlWindowLayer : public CPvlMouseListener,
                        public CPvlKeyListener,
                        public CPvlDragListener,
                        public CPvlKeyFocusListener {
 public:
  CPvlWindowLayer();
  CPvlWindowLayer(const CPvlWindowLayer&) = delete;
  CPvlWindowLayer& operator=(const CPvlWindowLayer&) = delete;
  // Destroys the layer when it is still created.
  ~CPvlWindowLayer() override;

  // Screen forms: converted to layer coordinates, then routed.
  bool OnScreenLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenRButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenRButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenRButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenMButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenMButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenMButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenMouseWheel(CPvlMouse* mouse, int32_t x, int32_t y, int32_t zero, int32_t delta, int32_t mods) override;

  // Drags: converted to layer coordinates and routed to the visible children (each keeps a
  // drag-entered mark), then to the layer's own local drag operations.
  bool OnScreenDragEnter(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods, uint32_t* effect) override;
  bool OnScreenDragOver(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods, uint32_t* effect) override;
  bool OnScreenDragLeave(void* token) override;
  bool OnScreenDrop(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods, uint32_t* effect) override;

  // Takes the size (false when it is empty), attaches the layer on top of window (hidden) and
  // answers OnCreate. The back buffer is made when something first draws into the layer: an
  // editor makes every page and sub-page at once and shows few of them.
  virtual bool Create(int x, int y, int width, int height, CPvlWindow* window);
  // Gives up key focus (withdrawn: an open field closes without sending) and capture (its own or a
  // child's), asks OnDestroy, hides, drops the children and the buffer. The owner removes the layer
  // from its window first.
  virtual bool Destroy();
  // The buffer, when made, is re-created (its pixels are gone); with redraw the union of the old
  // and new areas is recomposed at once.
  virtual bool Resize(int width, int height, bool redraw);
  virtual bool MoveTo(int x, int y, bool redraw);
  virtual bool Show(bool redraw);
  // Releases the capture and withdraws the key focus held by the layer or one of its children: a
  // hidden page follows no press and takes no keys, and a field open on it closes without sending.
  virtual bool Hide(bool redraw);
  // Sets the control's parent layer, appends it and marks it dirty; with redraw updates it now.
  virtual bool AddControl(CPvlControl* control, bool redraw);
  // False when control is not a child; nothing is redrawn. A child leaving releases the capture
  // it holds.
  virtual bool RemoveControl(CPvlControl* control, bool flag);
  virtual void RemoveAllControls();
  // Shows the current picture of the layer's area again (nothing is recomposed).
  virtual void Invalidate();
  virtual void InvalidateLayerRect(const PvlRect& rect);
  virtual bool OnCreate() { return true; }
  virtual bool OnDestroy() { return true; }
  // When the layer or one of its children holds the capture, it is released (the holder is told).
  // A layer hidden, destroyed or taken out of its window does so, whatever order its owner tears
  // it down in.
  void DropCaptureWithin();
  // When the layer or one of its children holds the window's key focus (with or without the Win32
  // focus), the focus is withdrawn (CPvlWindow::WithdrawKeyFocus): an open field closes without
  // sending and the holder hears OnKillFocus.
  void DropKeyFocusWithin();
  // A press is about to be routed to another control than `holder`, one of this layer's controls
  // whose text field is open and holds the window's keys, or to a background (CPvlWindow::
  // EndEntryBeforePress). The layer ends the entry by its own rule before the press reaches any
  // control or handler. The base leaves it to the press: a control that takes the keys, or a
  // background that drops them, ends the entry through the holder's loss of focus.
  virtual void EndEntryForPress(CPvlControl* /*holder*/) {}
  // Whether the layer takes a left press at the point (layer coordinates) itself, before any child
  // is offered it: a page whose blocks open their edit pages (the play pages' diagrams). Such a
  // layer's RouteLButtonDown asks this; no layer does by default.
  virtual bool TakesPressItself(int32_t /*x*/, int32_t /*y*/) const { return false; }
  // Where a press at the point (layer coordinates) lands: the first child the routing offers it
  // to (Offers); null when none, so the layer's own handler takes it.
  CPvlControl* ChildAt(int32_t x, int32_t y) const;
  // Whether the routing offers a mouse event at the point (layer coordinates) to child: visible,
  // enabled, taking the mouse (CPvlControl::TakesMouse) and with the point inside its bounds.
  static bool Offers(const CPvlControl* child, int32_t x, int32_t y);
  // Called by CPvlWindow::RemoveLayer: kills the window's key focus and forgets the window.
  virtual void OnDetachFromWindow(CPvlWindow* window);
  virtual void OnResizing(int* /*width*/, int* /*height*/) {}
  virtual void OnResized(int /*width*/, int /*height*/) {}
  virtual void OnMoving(int* /*x*/, int* /*y*/) {}
  virtual void OnMoved(int /*x*/, int /*y*/) {}

  // Routing (layer coordinates): the children it offers the event to (Offers) in child order,
  // then the layer's own local operation. A layer holding the capture skips its children.
  virtual bool RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  virtual bool RouteLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  virtual bool RouteLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  virtual bool RouteRButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  virtual bool RouteRButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  virtual bool RouteRButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  virtual bool RouteMButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  virtual bool RouteMButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  virtual bool RouteMButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  virtual bool RouteMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  virtual bool RouteMouseWheel(CPvlMouse* mouse, int32_t x, int32_t y, int32_t zero, int32_t delta, int32_t mods);

  int GetWidth() const;
  int GetHeight() const;
  int GetControlCount() const { return int(m_children.size()); }
  CPvlControl* GetControl(int index) const;
  // Recompose (redrawNow) or collect as dirty a rectangle in layer coordinates.
  void InvalidateRect(const PvlRect& rect, bool redrawNow);
  void InvalidateArea(int x, int y, int width, int height, bool redrawNow);
  void InvalidateAll(bool redrawNow);
  bool ScreenToLayer(PvlPoint* point) const;
  bool LayerToScreen(PvlPoint* point) const;
  bool SetKeyFocus(CPvlKeyFocusListener* listener);
  void KillKeyFocus(CPvlKeyFocusListener* listener);
  bool HasKeyFocus(const CPvlKeyFocusListener* listener) const;
  // Whether listener is the window's key focus holder, whether or not the key window has the Win32
  // focus at the moment (another window of the host may have it).
  bool HoldsKeyFocus(const CPvlKeyFocusListener* listener) const;

  bool IsCreated() const { return m_created; }
  bool IsVisible() const { return m_visible; }
  const PvlRect& GetRect() const { return m_rect; }
  CPvlWindow* GetWindow() const { return m_window; }
  void SetWindow(CPvlWindow* window) { m_window = window; }
  // The editor context of the layer's window; null without a window or outside an editor.
  CEditorContext* GetEditorContext() const;
  // The checker the layer's thread rule is checked against: its window's, or the layer's own
  // (bound to the thread that made it) while it has no window.
  const CThreadCheck& GuiThread() const;
  // The back buffer of a created layer, made at the first call; null when not created or when it
  // cannot be made (reported once).
  CPvlOffscreenContext* GetBuffer() const;
  // Whether the back buffer exists yet.
  bool HasBuffer() const { return m_buffer != nullptr; }
  // A hidden layer without a buffer takes no drawing: its controls stay dirty and draw when the
  // buffer is made (OnBufferMade). So does a shown one without a buffer that will paint itself
  // whole before its picture is next composed (WillPaintWhole).
  bool DefersDrawing() const { return m_buffer == nullptr && (!m_visible || WillPaintWhole()); }
  int GetRevealMode() const { return m_revealMode; }
  // 0 draws in one step; 1, 2 and 3 reveal the layer in 16 steps.
  void SetRevealMode(int mode) { m_revealMode = mode; }

 protected:
  enum class Event { LDown, LDbl, LUp, RDown, RDbl, RUp, MDown, MDbl, MUp, Move };
  bool Route(Event event, CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  bool OwnEvent(Event event, CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  bool ScreenRoute(Event event, CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  static bool ChildEvent(CPvlControl* child, Event event, CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  // Whether this layer holds the capture of the mouse given.
  bool HoldsCaptureOf(const CPvlMouse* mouse) const;
  // Called once the back buffer has been made, blank: every child that was left dirty (or to be
  // erased) while the layer deferred drawing is drawn (or erased) now, as it would have been on a
  // buffer made at Create.
  virtual void OnBufferMade();
  // Whether the layer is about to paint its whole area and then every control (a repaint pending
  // for its next tick); false here.
  virtual bool WillPaintWhole() const { return false; }
  // Deletes the back buffer, leaving its bitmap to the editor context for a later layer.
  void DropBuffer();
  // Screen point -> layer coordinates (without the created check).
  PvlPoint ToLayer(int32_t x, int32_t y) const;

  bool m_created = false;
  PvlRect m_rect{0, 0, 0, 0};
  CPvlWindow* m_window = nullptr;
  CThreadCheck m_ownThread;
  int m_revealMode = 0;
  // Made on demand by GetBuffer, so even a const query may make it.
  mutable CPvlOffscreenContext* m_buffer = nullptr;
  mutable bool m_bufferFailed = false;
  bool m_visible = false;
  std::vector<CPvlControl*> m_children;
};
