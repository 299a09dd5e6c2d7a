#pragma once
// GlobalUserScaleLayer: the instrument's user tunings. The upper box shows one of the sixteen
// octave scales, chosen in a list; the lower box one octave of the all-notes scale, chosen on an
// octave picture (octave 10 holds eight notes). Both are twelve note fields laid out like a
// keyboard octave, rebound when the choice changes. Has the "Global Dump" switch. GUI thread only.
#include "gui/pages/global/GlobalPageIds.h"
#include "gui/pages/global/GlobalPageLayerBase.h"

namespace N58237 {

class GlobalUserScaleLayer : public GlobalPageLayerBase {
 public:
  static constexpr int kScaleListId = page_ids::UserScalePage::kScaleList;
  static constexpr int kOctaveSelectorId = page_ids::UserScalePage::kOctaveSelector;
  static constexpr int kScaleLabelBase = page_ids::UserScalePage::kScaleLabels;
  static constexpr int kOctaveLabelBase = page_ids::UserScalePage::kNoteLabels;
  static constexpr const char* kOctaveSkin = "Container_UserScale_Octave";
  static constexpr const char* kOctave10Skin = "Container_UserScale_Octave10";

  explicit GlobalUserScaleLayer(IRemoteSynth* synth);
  ~GlobalUserScaleLayer() override = default;

  bool OnCreate() override;
  bool RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;

  void ShowOctaveScale(int scale);
  void ShowAllNotesOctave(int octave);

 private:
  // The page's panel, the scale list's items, and the octave selector on the last box.
  void BuildBoxes();

  ZuControlContainer* m_octaveBox = nullptr;
  CPvlBmp* m_octaveSkin = nullptr;
  CPvlBmp* m_octave10Skin = nullptr;
};

}  // namespace N58237
