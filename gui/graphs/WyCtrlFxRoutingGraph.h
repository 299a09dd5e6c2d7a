#pragma once
// The insert-effect routing diagram: up to 16 source columns over a source strip with arrows down
// to the five insert rows they feed, the chaining between the inserts and a bus selector per
// chain. Fed entry by entry through SetEntry or SetText; never reports. GUI thread only.
#include <cstdint>

#include "gui/framework/PvlControl.h"
#include "gui/graphs/FxRoutingModel.h"
#include "gui/graphs/GraphRecords.h"

class CBitmapCache;

class CWyCtrlFxRoutingGraph : public CPvlControl {
 public:
  static constexpr uint32_t kVeilColour = 0x80FFFFFF;
  // The source strip and the line starts sit this far below the graph's top (both pages place the
  // graph at the same row); the bounds include the strip.
  static constexpr int32_t kStripOffset = 88;
  static constexpr int32_t kLineStartOffset = 87;
  // The effect rows lie between W - kRowsLeft and W - kRowsRight of a graph W wide; the bus label
  // of a chain's end sits kBusGap right of the rows, after the chain's arrow head.
  static constexpr int32_t kRowsLeft = 340;
  static constexpr int32_t kRowsRight = 140;
  static constexpr int32_t kBusGap = 10;

  CWyCtrlFxRoutingGraph();
  ~CWyCtrlFxRoutingGraph() override;

  bool Create(const FxRoutingGraphParams* params, int32_t id, int32_t subId);
  void SetEntry(int32_t index, const FxRoutingEntry* entry, bool redraw);
  void SetText(const void* entry, bool redraw) override;
  bool GetEntry(FxRoutingEntry* out, int32_t index) const;
  const pvlgraph::FxRoutingModel& Model() const { return m_model; }

  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;

 private:
  void DrawArrows(CPvlDrawContext* c, int32_t columnX, const std::vector<pvlgraph::FxRoutingModel::RowArrow>& rows,
                  bool second, bool* rowStarted);
  FxRoutingGraphParams m_params;
  pvlgraph::FxRoutingModel m_model;
};
