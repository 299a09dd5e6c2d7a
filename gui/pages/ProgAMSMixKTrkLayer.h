#pragma once
// ProgAMSMixKTrkLayer: the Program AMS Mixer / Keyboard Track page. Its upper part shows the two
// AMS mixers of each oscillator with a type list and a picture of the type; its lower part holds
// the mixer settings of OSC1 and OSC2 (CProgAMSMixerTabPageLayer, which titles each mixer after
// its type) and the two keyboard-track curves. The page keeps the pictures in step with the types
// and the three keys of each keyboard track in order (low <= centre <= high), whoever moved them.
// GUI thread only.
#include <string>

#include "gui/pages/ProgEditLayer.h"

namespace N58237 {

class ProgAMSMixKTrkLayer : public ProgEditLayer {
 public:
  static constexpr int kFirstSubPageLayout = 1063;

  explicit ProgAMSMixKTrkLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}
  ~ProgAMSMixKTrkLayer() override = default;

  bool OnCreate() override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  int GetOscGroup() override;
  void RefreshPage() override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  // The section sink: the type pictures and the key order follow at once, the rest is queued.
  void OnParamChanged(ISection* section, int id) override;

  // Shows a mixer type parameter's current value on its picture; other ids do nothing.
  void ShowMixerTypeImage(int id);
  // Writes back the one keyboard-track key that is out of order after a change of `id`.
  void OrderKeyTrackKeys(int id, int value);

 private:
  // The upper part: the panel "ProgAMSMixKTrk" of the layout tables.
  void BuildMixerPanel();
  void CreateSubTabs();
};

// The mixer settings sub-page of one oscillator: each mixer's title names its type, and the "Gate
// Control" title shows only for the gate type.
class CProgAMSMixerTabPageLayer : public CTabPageLayer {
 public:
  CProgAMSMixerTabPageLayer(IRemoteSynth* synth, std::string name) : CTabPageLayer(synth, std::move(name)) {}

  void HandleSectionChanged(ISection* section) override;
  void HandleParamChanged(ISection* section, int paramId) override;
  // Titles the mixers this page holds after their current types.
  void RelabelMixerControls();
  void SetMixerTypeLabel(int typeId, int type);
};

}  // namespace N58237
