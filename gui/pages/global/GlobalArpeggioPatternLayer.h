#pragma once
// GlobalArpeggioPatternLayer: the user arpeggio pattern editor. It binds the pattern's common
// settings, tone mode and fixed notes, and shows its 48 steps as a grid of 48 x 12 tone switches
// whose symbols tell whether a step lies inside the pattern length, whether its gate is legato and
// whether the pattern plays fixed notes. One step is selected at a time: its editors sit under the
// grid and the model keeps it for the step commands. Preset patterns cannot select steps.
// GUI thread only.
#include "gui/pages/global/GlobalPageIds.h"
#include "gui/pages/global/GlobalPageLayerBase.h"
#include "teska_tables/RowIds.h"

class CPvlCtrlSwitch;

namespace N58237 {

class GlobalArpeggioPatternLayer : public GlobalPageLayerBase {
 public:
  static constexpr int kPatternSelectorId = page_ids::ArpPatternPage::kPatternSelector;
  static constexpr int kArpSelectLabelId = page_ids::ArpPatternPage::kSelectLabel;
  static constexpr int kStepSliderId = page_ids::ArpPatternPage::kStepSlider;
  static constexpr int kStepFieldId = page_ids::ArpPatternPage::kStepField;
  static constexpr int kArpSelectRow = ids::ArpPattern::kSelector;
  static constexpr int kLengthRow = ids::ArpPattern::kLength;
  static constexpr int kToneModeRow = ids::ArpPattern::kArpeggioToneMode;
  static constexpr int kGateRow = ids::ArpPattern::kStepGate;
  static constexpr int kFirstToneRow = 10;
  static constexpr int kLastToneRow = 21;
  static constexpr int kFixedNoteRow = ids::ArpPattern::kFixedNote1;

  explicit GlobalArpeggioPatternLayer(IRemoteSynth* synth);
  ~GlobalArpeggioPatternLayer() override = default;

  bool OnCreate() override;
  void PaintOverlay(CPvlDrawContext* context) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  void HandleSectionChanged(ISection* section) override;
  void HandleParamChanged(ISection* section, int paramId) override;

  void SelectStep(int step);
  void DrawStepSymbols(int step);
  void RefreshSteps();
  void UpdateStepEditEnable();
  void UpdateArpSelectVisibility();
  // The control id of a step editor (rows 6-9) and of the length bar (row 2).
  int EditorId(int row) { return GetSectionKind() * 0x10000 + row; }
  // The picture a grid switch shows now; null when none.
  CPvlBmp* ToneSwitchSkin(int step, int row) const;
  int SelectedStep() const { return m_selectedStep; }

 private:
  // The page's panel of the layout tables; then the controls the page steers found by their ids.
  void BuildBoxes();
  // Grid switches ("arpstep" rows) are the page's own: their picture follows their step.
  CPvlControl* MakePanelControl(ZuControlCreater& creater, const LayoutRecord& row) override;

  CPvlControl* m_arpSelect = nullptr;
  CPvlControl* m_arpSelectLabel = nullptr;
  int m_arpSelectX = 0, m_arpSelectY = 0;
  int m_lengthBarX = 0, m_lengthBarY = 0;
  int m_selectedStep = 0;
  CPvlCtrlSwitch* m_grid[globalpages::kPatternSteps][globalpages::kPatternTones] = {};
};

}  // namespace N58237
