#pragma once
// CombiMultiEQLayer: the EQ page of Combination and Multi mode, written once: one row of 16
// columns from the mode's layout panel, each with its MIDI lamp, "Prog EQ" and "Bypass" check
// boxes, the input trim, high, mid and low gain knobs and the mid frequency field. Edits and
// refreshes are the frame's own; in Multi mode the current track's column is framed. GUI thread
// only.
#include <vector>

#include "gui/pages/CombiMultiLayerBase.h"
#include "gui/pages/CombiMultiRules.h"

namespace N58237 {

class CombiMultiEQLayer : public CombiMultiLayerBase {
 public:
  explicit CombiMultiEQLayer(IRemoteSynth* synth, CMMode mode);
  ~CombiMultiEQLayer() override = default;

  // The parameter of a column control (types 0-6) of timbre t.
  virtual int GetParamIdForControl(int type, int t) { return EqParamId(m_mode, type, t); }

  bool OnCreate() override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override {
    AppendMenuItems(MenuPageOf(CMFamily::kEQ, m_mode), items);
  }

 protected:
  // The columns from the mode's panel (CombiEQ, MultiEQ): frames the Multi columns and registers
  // their groups and lamps.
  void BuildEqPanel();

 private:
  CMMode m_mode;
};

}  // namespace N58237
