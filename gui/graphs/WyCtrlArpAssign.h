#pragma once
// Which arpeggiator each of the 16 timbres uses: two rows of 16 lamps under the timbre-number
// strip. Fed through SetCell or SetText; never reports. GUI thread only.
#include <cstdint>

#include "gui/framework/PvlControl.h"
#include "gui/graphs/ArpPatternGrid.h"
#include "gui/graphs/GraphRecords.h"

class CWyCtrlArpAssign : public CPvlControl {
 public:
  CWyCtrlArpAssign();
  ~CWyCtrlArpAssign() override;
  bool Create(const ArpAssignParams* params, int32_t id, int32_t subId);
  // Columns outside 0..15 are ignored (and answer false in GetCell).
  void SetCell(int32_t column, const ArpAssignCell* cell, bool redraw);
  void SetText(const void* cell, bool redraw) override;
  bool GetCell(ArpAssignCell* out, int32_t column) const;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;

 private:
  ArpAssignParams m_params;
  pvlgraph::ArpAssignCells m_cells;
  bool m_hasCells = false;
};
