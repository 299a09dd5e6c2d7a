#pragma once
// The performance controls: the on-screen keyboard (click and drag to play, notes played
// elsewhere light its keys; lighting copies only the slices of the picture that change) and the
// pitch or modulation wheel (a filmstrip dragged vertically, optionally springing back).
// GUI thread only.
#include <cstdint>
#include <memory>

#include "gui/controls/KeyboardMap.h"
#include "gui/framework/PvlControl.h"

struct KeyboardParams {
  int32_t x, y;
  int32_t width, height;  // 0: the strip width, the strip height / 8
  CPvlBmp* strip;         // eight images of the keyboard, stacked
  int32_t unused[4];
  int32_t noteCount;
  int32_t sliceCount;
  const KeyboardSlice* slices;
  const KeyboardNote* notes;
  const uint8_t* hitMap;
  int32_t baseNote;
};

struct WheelParams {
  int32_t x, y;
  int32_t width, height;  // 0: the strip width, the strip height / frames
  CPvlBmp* strip;
  CPvlBmp* background;
  int32_t backgroundX, backgroundY;
  int32_t frames;
  int32_t minimum, maximum;
  int32_t step;  // value change per pixel
  int32_t restValue;
  int32_t springBack;
};

class CPvlCtrlKeyboard : public CPvlControl {
 public:
  static constexpr int32_t kImages = 8;

  CPvlCtrlKeyboard() = default;
  ~CPvlCtrlKeyboard() override = default;

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Update(bool force, bool redrawNow) override;
  // (note | 0x80000000) lights the note, the plain note unlights it; other notes are ignored.
  void SetValue(int32_t value, bool redraw) override;
  bool Create(const KeyboardParams* params, int32_t bindingId, int32_t bindingSubId);

  const CPvlKeyboardLights* GetLights() const { return m_lights.get(); }
  // The horizontal range the last Draw copied (left >= right when nothing).
  int32_t GetChangedLeft() const { return m_changedLeft; }
  int32_t GetChangedRight() const { return m_changedRight; }

 private:
  uint8_t KeyUnder(int32_t x, int32_t y) const;
  void Send(int32_t value);

  KeyboardParams m_params{};
  KeyboardTables m_tables{};
  uint8_t m_keyUnder = CPvlKeyboardLights::kNoKey;
  KeyboardGesture m_gesture;
  std::unique_ptr<CPvlKeyboardLights> m_lights;
  int32_t m_changedLeft = 0, m_changedRight = 0;
};

class CPvlCtrlWheel : public CPvlControl {
 public:
  bool Create(const WheelParams* params, int32_t bindingId, int32_t bindingSubId);
  int32_t GetFrame() const;

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void SetValue(int32_t value, bool redraw) override;

 private:
  WheelParams m_params{};
  int32_t m_dragX = 0, m_dragY = 0;
  int32_t m_running = 0;
  float m_pressValueF = 0.0f;
  int32_t m_lastReported = 0;
};
