#pragma once
// Bitmap controls with discrete positions: the button or n-state switch (a press tells the owner
// the state it was pressed at; the owner picks the next), the switch with a text label, and the
// vertical slide switch that follows the pointer. GUI thread only.
#include <cstdint>

#include "gui/controls/SwitchState.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/PvlControl.h"

struct SwitchParams {
  int32_t x, y;
  int32_t width, height;  // 0: the skin width, the skin height / total frames
  CPvlBmp* skin;
  CPvlBmp* background;
  int32_t backgroundX, backgroundY;
  int32_t states;         // at least 1
  uint8_t singleImage;    // 0: a normal and a pressed frame per state
  uint8_t disabledFrame;  // 1: one more frame at the end, shown while disabled
};

struct TextSwitchParams : SwitchParams {
  const BitmapFont* font;
  const char* text;
  uint32_t textColour;
  int32_t hAlign;  // 0 left, 1 centre, 2 right
  int32_t hMargin;
  int32_t vAlign;  // 0 top, 1 centre, 2 bottom
  int32_t vOffset;
};

struct SlideSwitchParams {
  int32_t x, y, width, height;
  CPvlBmp* strip;
  CPvlBmp* background;
  int32_t backgroundX, backgroundY;
  int32_t frames;
  int32_t unused;
};

class CPvlCtrlSwitch : public CPvlControl {
 public:
  CPvlCtrlSwitch() = default;
  ~CPvlCtrlSwitch() override = default;

  bool Create(const SwitchParams* params, int32_t bindingId, int32_t bindingSubId);
  bool IsPressed() const { return m_state.pressed != 0; }
  int32_t GetFrame() const { return m_state.Frame(); }
  int32_t GetTotalFrames() const { return m_totalFrames; }

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  void OnDestroyed() override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void SetValue(int32_t value, bool redraw) override;
  bool HandleChar(int32_t character) override;

 protected:
  // Background and frame; the text switch clears first and adds its label.
  void DrawFrame(CPvlDrawContext* context, bool clearFirst);

  CPvlBmp* m_skin = nullptr;
  CPvlBmp* m_background = nullptr;
  int32_t m_backgroundX = 0, m_backgroundY = 0;
  int32_t m_states = 0;
  bool m_disabledFrame = false;
  bool m_switchCreated = false;
  int32_t m_totalFrames = 0;
  PvlSwitchState m_state;
};

class CPvlCtrlTextSwitch : public CPvlCtrlSwitch {
 public:
  CPvlCtrlTextSwitch() = default;
  ~CPvlCtrlTextSwitch() override;

  bool Create(const TextSwitchParams* params, int32_t bindingId, int32_t bindingSubId);
  void Draw(CPvlDrawContext* context) override;
  const char* GetText() override { return m_text; }
  void SetText(const void* text, bool redraw) override;
  virtual void DrawLabel(CPvlDrawContext* context);
  // Where the label is drawn (no font or text: needed and room 0).
  virtual PvlTextPlace GetTextPlace() const;
  // The frame and the label's whole cell, whatever the label.
  PvlRect GetDrawnArea() const override;

 protected:
  // The top of the label's line in the layer, and its whole cell with the bounds.
  virtual int32_t LineTop() const;
  PvlRect LineCell() const;

  const BitmapFont* m_font = nullptr;
  char* m_text = nullptr;
  uint32_t m_textColour = 0;
  int32_t m_hAlign = 1, m_vAlign = 1;
  int32_t m_hMargin = 0, m_vOffset = 0;
};

class CPvlCtrlSlideSwitch : public CPvlControl {
 public:
  bool Create(const SlideSwitchParams* params, int32_t bindingId, int32_t bindingSubId);
  int32_t PositionAt(int32_t y) const;

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void SetValue(int32_t value, bool redraw) override;

 private:
  void Follow(int32_t y);

  SlideSwitchParams m_params{};
  int32_t m_dragX = 0, m_dragY = 0;
};
