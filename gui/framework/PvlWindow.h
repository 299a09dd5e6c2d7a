#pragma once
// One Win32 window and the root of everything the framework shows in it: an ordered list of
// window layers (bottom first) whose visible ones are composed into the root layer's buffer, the
// dirty rectangles collected between flushes, one virtual call per Win32 message, mouse routing
// through the capture holder and then the layers from the top down, the window's key focus
// holder and its OLE drop target.
//
// Coordinates: "client" is the window's client area, "screen" Win32 screen coordinates. Modifier
// bits 1 Shift, 2 Ctrl, 4 Alt.
//
// GUI thread only: the window, its layers, their buffers and controls belong to the thread that
// created the window (checked at the drawing entries).
#include <windows.h>

#include <cstdint>
#include <vector>

#include "gui/framework/PvlDirtyRects.h"
#include "gui/framework/PvlDragListener.h"
#include "gui/framework/PvlMouseListener.h"
#include "gui/framework/PvlRect.h"
#include "platform/ThreadCheck.h"

class CEditorContext;
class CPvlDrawContext;
class CPvlDragWin32DropTarget;
class CPvlKeyFocus;
class CPvlKeyFocusListener;
class CPvlMouse;
class CPvlPopupMenu;
class CPvlWindowLayer;

class CPvlWindow : public CPvlMouseListener, public CPvlDragListener {
 public:
  // Style flags of Create.
  enum : uint32_t { kCaption = 1, kMaximizeBox = 2, kCaptionMaximize = 4, kCaptionMinimize = 8, kSizing = 16 };

  CPvlWindow();
  CPvlWindow(const CPvlWindow&) = delete;
  CPvlWindow& operator=(const CPvlWindow&) = delete;
  // Deletes the key focus holder; neither destroys the Win32 window nor deletes layers.
  ~CPvlWindow() override;

  // The editor context the window shares: its own or, for a child window, its parent's; null
  // outside an editor. Borrowed: the editor that made it outlives its windows.
  CEditorContext* GetEditorContext() const;
  void SetEditorContext(CEditorContext* context) { m_editorContext = context; }
  // The checker of the window's GUI thread: the editor context's, or the window's own outside an
  // editor.
  const CThreadCheck& GuiThread() const;

  // Local mouse events (client coordinates): offered to the visible layers under the point from
  // the top down; the first that answers true ends the search.
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  // Screen forms: record the event in the mouse object, convert, then the local form.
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
  bool OnMouseWheel(CPvlMouse* mouse, int32_t x, int32_t y, int32_t zero, int32_t delta, int32_t mods) override;
  bool OnScreenMouseWheel(CPvlMouse* mouse, int32_t x, int32_t y, int32_t zero, int32_t delta, int32_t mods) override;

  // Drags from the drop target: the visible layers from the bottom up, then the window's own
  // local drag operations in client coordinates.
  bool OnScreenDragEnter(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods, uint32_t* effect) override;
  bool OnScreenDragOver(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods, uint32_t* effect) override;
  bool OnScreenDragLeave(void* token) override;
  bool OnScreenDrop(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods, uint32_t* effect) override;

  // A window of the class of GetWindowClassName. Width and height are the client size; all four
  // 0 leave position and size to Windows. False when a handle exists or creation fails.
  virtual bool Create(const char* title, int x, int y, int width, int height, uint32_t styleFlags, CPvlPopupMenu* menu,
                      CPvlWindow* parent);
  virtual bool Destroy();
  virtual bool ShowWindow();
  virtual bool HideWindow();
  virtual void BringToFront();
  virtual bool IsPluginEditor() { return false; }
  virtual bool Minimize();
  virtual bool Restore();
  // Win32 InvalidateRect without erasing; null for the client area.
  virtual void InvalidateRect(const PvlRect* rect);
  // Null stands for the client rectangle.
  virtual void AddDirtyRect(const PvlRect* rect);
  // Recomposes (and shows) every collected rectangle, then empties the collection.
  virtual void FlushDirtyRects();
  virtual void GetWindowRect(PvlRect* rect);
  // {0, 0, client width, client height}; nothing without a handle or for null.
  virtual void GetClientRect(PvlRect* rect);
  virtual bool SetClientSize(int width, int height, bool redraw);
  // A root layer at (0, 0) of the client size; false when one exists or it cannot be made.
  virtual bool CreateRootLayer();
  // Removes every layer (last first, no redraw), destroys and deletes the root layer, releases
  // the drop target.
  virtual void OnDestroyWindow();
  virtual void DeleteSelf() { delete this; }
  // Copies that part of the root buffer to the context.
  virtual void PaintRect(CPvlDrawContext* context, const PvlRect& rect);
  virtual void PaintRectAlt(CPvlDrawContext* context, const PvlRect& rect);
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void OnSizing(int* /*width*/, int* /*height*/) {}
  virtual void OnSize(int width, int height);
  virtual void OnMoving(int* /*x*/, int* /*y*/) {}
  virtual void OnMove(int /*x*/, int /*y*/) {}
  virtual bool OnClose() { return true; }
  virtual bool OnTimer() { return true; }
  // The object of the first child window whose text equals title; null when none.
  virtual CPvlWindow* FindChildByTitle(const char* title);
  virtual bool OnEnumChild(CPvlWindow* /*child*/) { return true; }
  virtual bool EnumChildren();
  virtual void RegisterWindowClass();
  virtual const char* GetWindowClassName() { return "CPvlWindow"; }
  virtual DWORD GetWindowStyle() { return 0; }
  virtual DWORD GetWindowExStyle() { return 0; }
  // False sends the message straight to DefaultProc.
  virtual bool FilterMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return true; }
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

  // Message handlers of WindowProc.
  virtual LRESULT OnWmPaint(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnWmKeyDown(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnWmChar(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnWmScroll(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnWmMouse(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnWmMouseWheel(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnWmSizing(WPARAM wParam, LPARAM lParam);
  virtual void CancelMouseCapture();
  virtual LRESULT OnWmMoving(WPARAM wParam, LPARAM lParam);

  CPvlWindowLayer* GetLayer(int index) const;
  int GetLayerCount() const { return int(m_layers.size()); }
  // Appends on top and attaches the layer; false for null or a layer already present.
  bool AddLayer(CPvlWindowLayer* layer, bool redraw);
  // Releases a capture held in the layer, detaches it (OnDetachFromWindow) and closes the gap;
  // false when absent.
  bool RemoveLayer(CPvlWindowLayer* layer, bool redraw);
  void RemoveAllLayers(bool redraw);
  // Recomposes the client rectangle from the visible layers into the root buffer and shows it
  // (redrawNow), or collects it as dirty.
  void UpdateRect(const PvlRect& rect, bool redrawNow);
  // 0 bounding rectangle, 1 list; other values are ignored.
  void SetDirtyRectMode(int mode) { m_dirty.SetMode(mode); }
  const CPvlDirtyRects& GetDirtyRects() const { return m_dirty; }
  bool ScreenToClient(PvlPoint* point) const;
  bool ClientToScreen(PvlPoint* point) const;
  bool SetKeyFocus(CPvlKeyFocusListener* listener);
  // Kills the key focus when listener holds it, or whoever holds it for null.
  void KillKeyFocus(CPvlKeyFocusListener* listener);
  // Kills the key focus as KillKeyFocus does, for a holder whose page goes out of the user's reach
  // (hidden, destroyed, left for another tab, covered by a modal layer): a text field the holder
  // has open for typing first closes without sending what was typed.
  void WithdrawKeyFocus(CPvlKeyFocusListener* listener);
  bool HasKeyFocus(const CPvlKeyFocusListener* listener) const;
  // Before a press at (x, y) (client coordinates) is routed: when a control holds the keys with a
  // text field open and the press lands elsewhere, the holder's layer ends the entry by its own
  // rule (CPvlWindowLayer::EndEntryForPress), so that no page, control or frame handler acts on
  // the press while the entry is still open. A press on the holder itself, or on a control that
  // keeps entries open (CPvlControl::KeepsEntriesOpen), leaves the entry as it is.
  void EndEntryBeforePress(int32_t x, int32_t y);
  void RecordMouseEvent(CPvlMouse* mouse, int32_t screenX, int32_t screenY, int32_t mods);
  // While OLE is up (PvlOleInitialize) registers a drop target for the window.
  void RegisterDropTarget();
  void ReleaseDropTarget();

  HWND GetHandle() const { return m_hwnd; }
  CPvlWindowLayer* GetRootLayer() const { return m_rootLayer; }
  CPvlWindow* GetParentWindow() const { return m_parent; }
  CPvlKeyFocus* GetKeyFocus() const { return m_keyFocus; }
  CPvlDragWin32DropTarget* GetDropTarget() const { return m_dropTarget; }

  // Modifier bits of a mouse message: Shift and Ctrl from wParam, Alt from the keyboard.
  static int32_t MouseModifiers(WPARAM wParam);
  static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The Win32 handle of a window (the mouse object takes the capture through it).
  static HWND HandleOf(CPvlWindow* window) { return window != nullptr ? window->m_hwnd : nullptr; }

 protected:
  enum class MouseEvent { LDown, LDbl, LUp, RDown, RDbl, RUp, MDown, MDbl, MUp, Move };
  bool RouteToLayers(MouseEvent event, CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  bool ScreenEvent(MouseEvent event, CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods);
  // The screen-coordinate operation of listener for the event.
  static bool DispatchScreen(CPvlMouseListener* listener, MouseEvent event, CPvlMouse* mouse, int32_t x, int32_t y,
                             int32_t mods);
  static bool MouseMessage(UINT message, MouseEvent* event);
  void Compose(const PvlRect& clipped);

  CPvlWindow* m_parent = nullptr;
  HWND m_hwnd = nullptr;
  CPvlPopupMenu* m_menu = nullptr;
  CPvlWindowLayer* m_rootLayer = nullptr;
  std::vector<CPvlWindowLayer*> m_layers;
  CPvlDirtyRects m_dirty;
  CPvlKeyFocus* m_keyFocus = nullptr;
  CPvlDragWin32DropTarget* m_dropTarget = nullptr;
  CThreadCheck m_threadCheck;
  CEditorContext* m_editorContext = nullptr;
};

// The signed 16-bit x and y of a mouse message's lParam.
inline int32_t PvlLParamX(LPARAM lParam) { return int16_t(uint16_t(uintptr_t(lParam) & 0xFFFF)); }
inline int32_t PvlLParamY(LPARAM lParam) { return int16_t(uint16_t((uintptr_t(lParam) >> 16) & 0xFFFF)); }
