#pragma once
// The picture of the selected oscillator waveform ("OscImage%03d"), veiled while inactive. Fed
// through SetText with an OscImageView; swallows left presses; never reports. GUI thread only.
#include <cstdint>

#include "gui/framework/PvlControl.h"
#include "gui/graphs/GraphRecords.h"

class CWyCtrlOscImage : public CPvlControl {
 public:
  static constexpr uint32_t kVeilColour = 0x80FFFFFF;
  CWyCtrlOscImage();
  ~CWyCtrlOscImage() override;
  bool Create(const OscImageParams* params, int32_t id, int32_t subId);
  void SetText(const void* view, bool redraw) override;
  bool GetImage(OscImageView* out) const;
  // Enabled and shown as active (the second oscillator's picture only while its mode allows).
  bool ShownActive() const;
  bool OnLButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) override { return true; }
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;

 private:
  OscImageParams m_params;
  OscImageView m_view;
  bool m_hasView = false;
};
