#pragma once
// The skinned scroll bar: two step buttons from a four-frame strip, a track and a proportional
// thumb. It never moves itself: presses and drags ask the owner for a position
// (OnControlValueChanged), and the owner sets the value back. A held button or track repeats on
// the editor's idle tick. GUI thread only.
#include <cstdint>

#include "gui/controls/ScrollBarGeometry.h"
#include "gui/framework/PvlControl.h"

struct ScrollBarParams {
  int32_t x, y, width, height;
  int32_t backgroundX, backgroundY;
  CPvlBmp* background;
  CPvlBmp* buttons;  // decrement normal, pressed, increment normal, pressed; stacked
  uint8_t vertical;
  uint32_t thumbColour;
  int32_t unused;
  uint32_t trackColour;  // drawn only when its alpha is not 0
  int32_t minimum, maximum, page;
  int32_t insetLeft, insetTop, insetRight, insetBottom;
};

class CTqrCtrlScrollBar : public CPvlControl {
 public:
  enum PressState : int32_t { kNone, kThumb, kIncrement, kDecrement, kTrackBefore, kTrackAfter };

  ~CTqrCtrlScrollBar() override = default;

  bool Create(const ScrollBarParams* params, int32_t bindingId, int32_t bindingSubId);
  void SetPageSize(int32_t rows, bool redraw);
  // Asks the owner for a position (clamped); false when it is the current value.
  bool ScrollTo(int32_t position);
  const zuctl::ScrollBarGeometry& Geometry() const { return m_geometry; }
  int32_t GetPressState() const { return m_state; }

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Idle(uint32_t elapsedMs) override;
  void SetValue(int32_t value, bool redraw) override;
  void SetMin(int32_t value) override;
  void SetMax(int32_t value) override;

 private:
  void UpdateGeometry(bool redraw);
  int32_t Along(int32_t x, int32_t y) const { return m_params.vertical != 0 ? y : x; }
  bool Press(int32_t x, int32_t y);

  ScrollBarParams m_params{};
  zuctl::ScrollBarGeometry m_geometry;
  zuctl::ScrollRepeat m_repeat;
  int32_t m_state = kNone;
  int32_t m_lastCoordinate = 0;
  int32_t m_dragThumbOffset = 0;
};
