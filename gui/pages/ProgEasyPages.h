#pragma once
// The Program Easy-Edit pages. ProgEasyPlayLayer: four flavour boxes, one per high-level knob,
// each with its picture selector, a value slider and four element selectors (the layout panel
// "ProgEasyPlay"), and the write button that asks the frame for the Write Program dialog once per
// press; moving a slider shows "     Flavor k = v" in the frame's name field. ProgEasyLayer: the
// preset selector and the first knob's value (the layout panel "ProgEasyEdit") over the
// assignment pages. GUI thread only.
#include "gui/pages/ProgEditLayer.h"

class CPvlCtrlSwitch;

namespace N58237 {

class ProgEasyLayer : public ProgEditLayer {
 public:
  explicit ProgEasyLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}
  bool OnCreate() override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
};

class ProgEasyPlayLayer : public ProgEditLayer {
 public:
  static constexpr int kWriteButtonId = 80228;
  explicit ProgEasyPlayLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}
  bool OnCreate() override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  bool OnControlLButtonUp(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  CPvlCtrlSwitch* GetWriteButton() const { return m_writeButton; }

 private:
  void BuildWriteButton();

  CPvlCtrlSwitch* m_writeButton = nullptr;
};

}  // namespace N58237
