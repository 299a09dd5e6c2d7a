#pragma once
// The rotary knob: one frame of a vertical filmstrip chosen from the value; dragging up and down
// or around the centre reports new values to the owner, which sets them back. GUI thread only.
#include <cstdint>

#include "gui/framework/PvlControl.h"

struct KnobParams {
  int32_t x, y;
  int32_t width;   // 0: the strip width
  int32_t height;  // 0: the strip height / frames
  CPvlBmp* strip;
  CPvlBmp* background;
  int32_t backgroundX, backgroundY;
  int32_t frames;
  int32_t reserved;
  int32_t minimum, maximum;
  int32_t step;  // value change per pixel of vertical drag
};

class CPvlCtrlKnob : public CPvlControl {
 public:
  enum DragMode : int32_t { kCircular = 0, kCircularRelative = 1, kLinear = 2 };

  CPvlCtrlKnob() = default;
  ~CPvlCtrlKnob() override = default;

  bool Create(const KnobParams* params, int32_t bindingId, int32_t bindingSubId);
  void SetSteppedFrames(bool stepped) { m_stepped = stepped; }
  int32_t GetFrame() const;

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  // With the key focus (taken on a press when the owner asks for it): left and down lower the
  // value by the record's step, right and up raise it (by 1 with Shift), each key reported inside
  // its own begin and end edit.
  bool HandleKeyDown(int32_t code, int32_t zero, int32_t mods) override;
  bool HandleKeyRepeat(int32_t code, int32_t zero, int32_t mods) override { return HandleKeyDown(code, zero, mods); }
  void Draw(CPvlDrawContext* context) override;
  void SetBackground(CPvlBmp* bmp, bool redraw) override;
  // Clamps to the range and marks the knob dirty whenever the value changes, redraw or not.
  void SetValue(int32_t value, bool redraw) override;
  virtual void Reserved() {}

 private:
  void Report(int32_t value);

  KnobParams m_params{};
  int32_t m_startX = 0, m_startY = 0;
  int32_t m_running = 0;
  float m_runningF = 0.0f;
  int32_t m_lastReported = 0;
  bool m_stepped = false;
  int32_t m_mode = kLinear;
  float m_centreOffset = 0.0f;
  float m_lastPosition = 0.0f;
};
