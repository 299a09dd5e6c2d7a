#pragma once
// The base of every widget: lives in one window layer, draws itself into the layer's back
// buffer, receives mouse events from the layer in its own coordinates and keys through the
// window's key focus holder, and reports what the user does to its owner. A control never
// writes a parameter: it reports a value and the owner sets it back.
// GUI thread only; Idle and Tick come from the editor tick.
#include <cstdint>

#include "gui/framework/PvlDragListener.h"
#include "gui/framework/PvlKeyFocusListener.h"
#include "gui/framework/PvlKeyListener.h"
#include "gui/framework/PvlMouseListener.h"
#include "gui/framework/PvlRect.h"
#include "platform/ThreadCheck.h"

class CEditorContext;
class CPvlBmp;
class CPvlControlListener;
class CPvlDrawContext;
class CPvlWindowLayer;

class CPvlControl : public CPvlMouseListener,
                    public CPvlKeyListener,
                    public CPvlKeyFocusListener,
                    public CPvlDragListener {
 public:
  // Modifier bits of the mouse and key handlers' `mods`.
  static constexpr int32_t kModShift = 1, kModCtrl = 2, kModAlt = 4;

  static constexpr uint32_t kDefaultFocusColour = 0xFFBDFF00;

  explicit CPvlControl(int32_t bindingSubId = 0);
  CPvlControl(const CPvlControl&) = delete;
  CPvlControl& operator=(const CPvlControl&) = delete;
  // Destroys the control when it is still created.
  ~CPvlControl() override;

  // Screen forms of the left button act only when enabled; the move also when disabled (a
  // control holding the capture keeps following the pointer). Right and middle answer false.
  bool OnScreenLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnScreenMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;

  // The key focus part: focus reports go to the owner, keys to the owner first.
  void OnSetFocus(CPvlKeyFocus* holder) override;
  void OnKillFocus(CPvlKeyFocus* holder) override;
  bool OnKeyDown(CPvlKeyFocus* holder, int32_t code, int32_t zero, int32_t mods) override;
  bool OnKeyRepeat(CPvlKeyFocus* holder, int32_t code, int32_t zero, int32_t mods) override;
  bool OnKeyUp(CPvlKeyFocus* holder, int32_t code, int32_t zero, int32_t mods) override;
  bool OnChar(CPvlKeyFocus* holder, int32_t character) override;
  // The screen point lies inside the control.
  bool HitTest(CPvlKeyFocus* holder, int32_t screenX, int32_t screenY) override;

  virtual void OnDestroyed() {}
  // Gives up the key focus and the capture, leaves the layer, empties the bounds.
  virtual void Destroy();
  virtual bool MoveTo(int x, int y, bool redraw);
  virtual bool Resize(int width, int height, bool redraw);
  // Base: clears the bounds (transparent in a back buffer). Derived controls draw themselves.
  virtual void Draw(CPvlDrawContext* context);
  // Width 0: corner marks; n > 0: n rings, the innermost faintest.
  virtual void DrawFocusFrame(CPvlDrawContext* context);
  virtual void Erase(CPvlDrawContext* /*context*/) {}
  // Redraws a dirty visible control (or erases a hidden one once) into the layer's buffer, then
  // has the layer recompose the area now (redrawNow) or at the next flush.
  virtual void Update(bool force, bool redrawNow);
  virtual void Tick(uint32_t elapsedMs) { Idle(elapsedMs); }
  virtual void Idle(uint32_t /*elapsedMs*/) { Update(false, false); }
  virtual void SetBackground(CPvlBmp* /*bmp*/, bool /*redraw*/) {}
  virtual void Show(bool redraw);
  virtual void Hide(bool redraw);
  // The base stores what it receives: no clamping, no dirty mark; the forms are independent.
  virtual float GetValueF() { return m_valueF; }
  virtual void SetValueF(float value, bool /*redraw*/) { m_valueF = value; }
  virtual float GetMinF() { return m_minF; }
  virtual void SetMinF(float value) { m_minF = value; }
  virtual float GetMaxF() { return m_maxF; }
  virtual void SetMaxF(float value) { m_maxF = value; }
  virtual int32_t GetValue() { return m_value; }
  virtual void SetValue(int32_t value, bool /*redraw*/) { m_value = value; }
  virtual int32_t GetMin() { return m_min; }
  virtual void SetMin(int32_t value) { m_min = value; }
  virtual int32_t GetMax() { return m_max; }
  virtual void SetMax(int32_t value) { m_max = value; }
  virtual const char* GetText() { return nullptr; }
  virtual void SetText(const void* /*text*/, bool /*redraw*/) {}
  virtual int32_t QueryControl(int32_t, int32_t) { return 0; }
  virtual void HookControl(int32_t, int32_t, int32_t, int32_t) {}
  virtual void OnRemovedFromLayer(CPvlWindowLayer* /*layer*/) { m_parentLayer = nullptr; }
  virtual void OnShown() {}
  virtual void OnHidden() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnHookA() {}
  virtual void OnHookB() {}
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  // Closes a text field open for typing without sending what was typed, as Escape does, but
  // leaves the key focus alone: the window calls it before it takes the key focus from a page the
  // user can no longer reach, and a page calls it while the field is losing the keys. Nothing for
  // controls without one.
  virtual void CancelEntry() {}
  // Closes a text field open for typing as Return would: the typed text goes to the owner, then
  // the field closes. A dialog's OK runs it so that its command takes what the fields show.
  // Nothing for controls without one, or when no entry is open.
  virtual void CommitEntry() {}
  // Whether a text field of the control is open for typing.
  virtual bool HasOpenEntry() const { return false; }
  // Whether the control handles the mouse at all. A picture that only shows itself (a page's box
  // picture, which lies under the controls of its box) answers false: the layer's routing passes
  // over it, and a press over it lands on what lies beneath (CPvlWindowLayer::ChildAt).
  virtual bool TakesMouse() const { return true; }
  virtual bool HandleKeyDown(int32_t /*code*/, int32_t /*zero*/, int32_t /*mods*/) { return false; }
  virtual bool HandleKeyRepeat(int32_t /*code*/, int32_t /*zero*/, int32_t /*mods*/) { return false; }
  virtual bool HandleKeyUp(int32_t /*code*/, int32_t /*zero*/, int32_t /*mods*/) { return false; }
  virtual bool HandleChar(int32_t /*character*/) { return false; }

  // Bounds = frame bounds = {x, y, x + width, y + height}; hidden, dirty, created.
  bool Create(int x, int y, int width, int height, int32_t bindingId);
  void Enable(bool redraw);
  void Disable(bool redraw);
  // -1 takes the key focus away, any other index gives it to the control.
  void SetFocusIndex(int32_t index);
  // Kills the key focus when this control holds it (with or without the Win32 focus).
  void KillFocus();
  // Kills the key focus when listener holds it, or whoever holds it for null; focus index -1.
  void ClearKeyFocus(CPvlKeyFocusListener* listener);
  bool HasFocus() const;
  // A negative width counts as 0.
  void SetFocusFrameWidth(int32_t width);
  bool LocalToScreen(PvlPoint* point) const;
  void ApplyCursor();
  // The mouse of the control's editor: captured for the control in its layer's window (and the
  // control's cursor set); whether the control holds it; released when it does (which runs its
  // capture-released slot), true then. Destroy and Hide release it too, in or out of a layer.
  void TakeCapture();
  bool HoldsCapture() const;
  bool DropCapture() const;
  // The owner of the editor's keyboard, if any, loses it.
  void DropEditorKeyFocus() const;
  // A press: the control takes the key focus when it takes focus on a press, otherwise any key
  // focus in its layer is dropped.
  void FocusOnPress();
  // 1.0 for calls within 100 ms of the previous one, else 50 / min(gap, 1600) (the clock of
  // platform/Clock.h): a small move after a pause moves a value less than a fast drag.
  float GetStepFactor();

  void MarkDirty() { m_dirty = true; }
  bool IsDirty() const { return m_dirty; }
  bool IsCreated() const { return m_created; }
  bool IsVisible() const { return m_visible; }
  bool IsEnabled() const { return m_enabled; }
  bool NeedsErase() const { return m_needsErase; }
  const PvlRect& GetBounds() const { return m_bounds; }
  const PvlRect& GetFrameBounds() const { return m_frameBounds; }
  // The area the control paints: its bounds, or its focus frame's. A control that paints beyond
  // them (a text whose line is taller than the control) answers the whole area, so that all it
  // covered is recomposed when it is drawn again.
  virtual PvlRect GetDrawnArea() const { return m_focusFrameWidth != 0 ? m_frameBounds : m_bounds; }
  int32_t GetBindingId() const { return m_bindingId; }
  int32_t GetBindingSubId() const { return m_bindingSubId; }
  // Hidden helper controls (the graph binders' proxies) take their sub-id after creation.
  void SetBindingSubId(int32_t subId) { m_bindingSubId = subId; }
  CPvlControlListener* GetOwner() const { return m_owner; }
  void SetOwner(CPvlControlListener* owner) { m_owner = owner; }
  CPvlWindowLayer* GetParentLayer() const { return m_parentLayer; }
  // The editor context of the control's window; null outside a layer of an editor's window.
  CEditorContext* GetEditorContext() const;
  // The checker the control's thread rule is checked against: its layer's, or the control's own
  // (bound to the thread that made it) while it is in no layer.
  const CThreadCheck& GuiThread() const;
  void SetParentLayer(CPvlWindowLayer* layer) { m_parentLayer = layer; }
  bool IsDragEntered() const { return m_dragEntered; }
  void SetDragEntered(bool entered) { m_dragEntered = entered; }
  uint32_t GetFocusColour() const { return m_focusColour; }
  void SetFocusColour(uint32_t argb) { m_focusColour = argb; }
  int32_t GetFocusIndex() const { return m_focusIndex; }
  int32_t GetFocusFrameWidth() const { return m_focusFrameWidth; }
  void SetCursor(int32_t index) { m_cursor = index; }
  void SetTakesFocusOnPress(bool takes) { m_takesFocusOnPress = takes; }
  bool TakesFocusOnPress() const { return m_takesFocusOnPress; }
  // A press on a control that keeps entries open leaves an entry open in another control as it is
  // (CPvlWindow::EndEntryBeforePress): the on-screen keyboard, whose notes an open key field
  // learns, and the top bar's fields, which take the keys themselves when they take them at all.
  void SetKeepsEntriesOpen(bool keeps) { m_keepsEntriesOpen = keeps; }
  bool KeepsEntriesOpen() const { return m_keepsEntriesOpen; }
  float GetDisabledAlpha() const { return m_disabledAlpha; }
  void SetDisabledAlpha(float alpha) { m_disabledAlpha = alpha; }

 protected:
  // Screen point -> local coordinates through the layer.
  bool ScreenToLocal(int32_t x, int32_t y, PvlPoint* local) const;

  PvlRect m_bounds{0, 0, 0, 0};
  PvlRect m_frameBounds{0, 0, 0, 0};
  int32_t m_bindingId = 0;
  int32_t m_bindingSubId;
  CPvlControlListener* m_owner = nullptr;
  CPvlWindowLayer* m_parentLayer = nullptr;
  CThreadCheck m_ownThread;
  float m_valueF = 0.0f;
  float m_minF = 0.0f;
  float m_maxF = 1.0f;
  int32_t m_value = 0;
  int32_t m_min = 0;
  int32_t m_max = 1;
  bool m_created = false;
  bool m_visible = false;
  bool m_enabled = false;
  bool m_takesFocusOnPress = false;
  bool m_keepsEntriesOpen = false;
  bool m_dirty = true;
  bool m_needsErase = false;
  int32_t m_workValue = 0;
  int32_t m_cursor = -1;
  bool m_dragEntered = false;
  uint32_t m_focusColour = kDefaultFocusColour;
  int32_t m_focusIndex = -1;
  float m_disabledAlpha = 0.5f;
  uint32_t m_stepFactorTime = 0;
  int32_t m_focusFrameWidth = 0;
};
