#pragma once
// ZuLayerBase: the window layer every page, browser, dialog and the main window is made of. It
// finds its child controls by their two binding tags (control id, sub-id), keeps a repaint flag
// that its tick serves with a full repaint, and paints in a fixed order: background (picture or a
// light fill), overlay, then every child control. The layer listens to the controls it creates.
// GUI thread only (the map lock guards additions against a reader on the same thread's tick).
#include <map>
#include <mutex>
#include <vector>

#include "gui/controls/TabPageBase.h"
#include "gui/frame/BindingTable.h"
#include "gui/framework/PvlControlListener.h"

class CPvlBmp;
class CPvlControl;
class CPvlDrawContext;

namespace N58237 {

class ZuLayerBase : public CTabPageBase, public CPvlControlListener {
 public:
  static constexpr uint32_t kBackgroundFill = 0x80FFFFFF;

  explicit ZuLayerBase(std::string name = std::string()) : CTabPageBase(std::move(name)) {}
  ~ZuLayerBase() override = default;

  // A control with id -1 is a child but never found. False (and nothing changes) when the
  // control is already a child.
  bool AddControl(CPvlControl* control, bool redraw) override;
  bool RemoveControl(CPvlControl* control, bool redraw) override;
  CPvlControl* FindControl(int id, int subId) const;

  // A press on the layer itself takes the key focus from every control.
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;

  // The editor tick: OnIdle, then a full repaint when one was asked for.
  virtual void Tick(uint32_t elapsedMs);
  virtual void OnIdle(uint32_t /*elapsedMs*/) {}
  // Only when visible: background, overlay, every child's Update, then the whole layer shown.
  virtual void Paint();
  virtual void PaintBackground(CPvlDrawContext* context);
  virtual void PaintOverlay(CPvlDrawContext* /*context*/) {}
  // Whether a repaint is pending (served and cleared by Tick).
  virtual bool RepaintPending() const { return NeedsRepaint(); }
  virtual void ClearRepaint() { SetRepaint(false); }

  void GetControls(std::vector<CPvlControl*>& out) const;
  // Removes every child; with destroy set each is also destroyed and deleted.
  void DeleteAllControls(bool destroy);

  CPvlBmp* GetBackground() const { return m_background; }
  void SetBackground(CPvlBmp* background) { m_background = background; }

 protected:
  // Clears the layer and draws the picture or the light fill.
  void DrawBackgroundInPlace(CPvlDrawContext* context);
  // Children's Update and the invalidation that end every Paint.
  void FinishPaint();
  // A shown layer with a repaint pending paints its whole area and then every control at its
  // tick: until then its controls do not draw on a buffer that it does not have yet.
  bool WillPaintWhole() const override { return IsVisible() && RepaintPending(); }
  // A buffer made by the tick's repaint: the repaint draws every shown control over its
  // background, so only the hidden ones are erased on the blank buffer, as they would be.
  void OnBufferMade() override;

 private:
  bool m_tickPainting = false;  // Tick's repaint is running
  CPvlBmp* m_background = nullptr;
  std::map<ControlKey, CPvlControl*> m_controls;
  std::mutex m_lock;
};

}  // namespace N58237
