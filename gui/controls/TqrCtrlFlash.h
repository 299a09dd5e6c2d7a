#pragma once
// The MIDI activity lamp: lit by a level from its page, it fades by itself on the idle tick.
// The filmstrip holds the n lamp levels (0 dark) and, below them, the disabled picture.
// GUI thread only.
#include <cstdint>

#include "gui/controls/FlashLamp.h"
#include "gui/framework/PvlControl.h"

struct FlashParams {
  int32_t x, y;
  int32_t width;   // 0: the strip's width
  int32_t height;  // 0: the strip's height / (levels + 1)
  CPvlBmp* strip;
  int32_t backgroundX, backgroundY;
  CPvlBmp* background;
  int32_t levels;    // n, at least 1
  int32_t periodMs;  // t, at least 1
};

class CTqrCtrlFlash : public CPvlControl {
 public:
  bool Create(const FlashParams* params, int32_t bindingId, int32_t bindingSubId);
  // Lights the lamp at the level (0..n); the level does not become the control's value.
  void SetValue(int32_t level, bool redraw) override;
  void Idle(uint32_t elapsedMs) override;
  void Draw(CPvlDrawContext* context) override;
  void OnEnable() override { m_lamp.OnEnable(); }
  void OnDisable() override { m_lamp.OnDisable(); }
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void Destroy() override;

  int32_t GetShownPicture() const { return m_lamp.shown; }
  int32_t GetCountdown() const { return m_lamp.countdown; }

 private:
  FlashParams m_params{};
  zuctl::FlashLamp m_lamp;
};
