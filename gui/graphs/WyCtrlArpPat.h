#pragma once
// An arpeggio pattern as a grid of 48 steps by 12 tones under a column of tone names. Preset
// patterns look disabled. Fed through SetText with an ArpPatternView; never reports.
// GUI thread only.
#include <cstdint>
#include <memory>

#include "gui/framework/PvlControl.h"
#include "gui/graphs/GraphRecords.h"

class CWyCtrlArpPat : public CPvlControl {
 public:
  CWyCtrlArpPat();
  ~CWyCtrlArpPat() override;
  bool Create(const ArpPatParams* params, int32_t id, int32_t subId);
  void SetText(const void* view, bool redraw) override;
  bool GetPatternNumber(int32_t* out) const;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;

 private:
  ArpPatParams m_params;
  std::unique_ptr<ArpPatternView> m_view;
};
