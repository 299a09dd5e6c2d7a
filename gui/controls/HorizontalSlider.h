#pragma once
// Four small horizontal controls: the fader drawn from a filmstrip of thumb positions, the
// multi-position slide switch, the position marker (an arrow over a background) and the
// arpeggio length bar. All report to their owner and show what the owner sets back.
// GUI thread only.
#include <cstdint>

#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/framework/PvlControl.h"

class CEditorContext;

struct HorizontalSliderParams {
  int32_t x, y;
  int32_t width;   // 0: the thumb strip's width
  int32_t height;  // 0: the thumb strip's height / frames
  CPvlBmp* thumb;  // required
  CPvlBmp* track;
  CPvlBmp* background;
  int32_t backgroundX, backgroundY;
  int32_t frames;
  int32_t spare;
  int32_t minimum, maximum;
  int32_t leftMargin, rightMargin;
};

class CPvlCtrlHorizontalSlider : public CPvlControl {
 public:
  bool Create(const HorizontalSliderParams* params, int32_t bindingId, int32_t bindingSubId);
  virtual void SetMinOffset(int32_t flag) { m_minOffset = flag; }
  // The thumb frame the value shows, clamped to the strip's pictures.
  int32_t GetFrame() const;

  void SetBackground(CPvlBmp* bmp, bool redraw) override;
  void SetValue(int32_t value, bool redraw) override;
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  void Draw(CPvlDrawContext* context) override;

 private:
  HorizontalSliderParams m_params{};
  PvlPoint m_lastPoint{0, 0};
  int32_t m_rawDragValue = 0, m_dragValue = 0;
  int32_t m_minOffset = 0;
};

class CPvlCtrlHorizontalSlideSwitch : public CPvlControl {
 public:
  bool Create(const SlideSwitchParams* params, int32_t bindingId, int32_t bindingSubId);
  void SetDisabledPicture(CPvlBmp* bmp) { m_disabledPicture = bmp; }

  void SetValue(int32_t value, bool redraw) override;
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void Draw(CPvlDrawContext* context) override;

 private:
  SlideSwitchParams m_params{};
  CPvlBmp* m_disabledPicture = nullptr;
  PvlPoint m_lastPoint{0, 0};
};

class ZuSlider : public CPvlControl {
 public:
  // False (nothing created) for a width below 1 px, which has no positions. The arrow is the
  // context's picture; without a context the slider has none.
  bool Create(const CEditorContext* context, int32_t x, int32_t y, int32_t width, int32_t height, CPvlBmp* background,
              int32_t backgroundX, int32_t backgroundY, int32_t bindingId);
  // Stores without clamping.
  void SetValue(int32_t value, bool redraw) override;
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void Draw(CPvlDrawContext* context) override;

 protected:
  virtual void SetFromPoint(int32_t x);
  CPvlBmp* m_arrow = nullptr;
  CPvlBmp* m_background = nullptr;
  int32_t m_backgroundX = 0, m_backgroundY = 0;
};

class ZuArpLengthBar : public ZuSlider {
 public:
  // False (nothing created) without the context's frame picture.
  bool Create(const CEditorContext* context, int32_t x, int32_t y, int32_t bindingId);
  void Draw(CPvlDrawContext* context) override;

 protected:
  void SetFromPoint(int32_t x) override;

 private:
  CPvlBmp* m_frame = nullptr;
};
