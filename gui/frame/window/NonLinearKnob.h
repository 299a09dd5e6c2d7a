#pragma once
// The tempo knob: a framework knob whose strip is split at a pivot value, so the lower and the
// upper range each take half of the frames (with stepped frames on). GUI thread only.
#include "gui/controls/PvlCtrlKnob.h"

class CPvlCtrlNonLinearKnob : public CPvlCtrlKnob {
 public:
  CPvlCtrlNonLinearKnob() = default;
  ~CPvlCtrlNonLinearKnob() override = default;

  bool Create(const KnobParams* params, int32_t bindingId, int32_t bindingSubId);
  void SetPivot(int32_t pivot) { m_pivot = pivot; }
  int32_t GetPivot() const { return m_pivot; }
  void SetSteppedFrames(bool stepped) {
    m_steppedFrames = stepped;
    CPvlCtrlKnob::SetSteppedFrames(stepped);
  }
  // The frame the value shows.
  int32_t GetPivotFrame();
  void Draw(CPvlDrawContext* context) override;

 private:
  KnobParams m_strip{};
  int32_t m_pivot = 0;
  bool m_steppedFrames = false;
};
