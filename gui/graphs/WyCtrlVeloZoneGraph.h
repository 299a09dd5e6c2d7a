#pragma once
// The stack of velocity zones: shaded columns between each zone's upper and lower velocity with the
// crossfade wedge beside them, over a scale picture. Fed through SetZone or SetText; never reports.
// GUI thread only.
#include <cstdint>

#include "gui/framework/PvlControl.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/VeloZoneGeometry.h"

class CWyCtrlVeloZoneGraph : public CPvlControl {
 public:
  // The graph bound with this id shows only its picture, faded, while zone 0's mode is 0 or 2.
  static constexpr int32_t kFadedId = 75265;
  // The graph bound with this id has no stack line beside the zones.
  static constexpr int32_t kNoStackLineId = 75266;

  CWyCtrlVeloZoneGraph();
  ~CWyCtrlVeloZoneGraph() override;

  virtual void MarkHighlights();
  virtual void ClearHighlights();

  bool Create(const VeloZoneGraphParams* params, int32_t id, int32_t subId);
  void SetZone(int32_t index, const VeloZone* zone, bool redraw);
  void SetText(const void* zone, bool redraw) override;
  bool GetZone(VeloZone* out, int32_t index) const;
  bool MarkersShown() const { return m_markers; }
  pvlgraph::VeloZoneGeometry& Geometry() { return m_geometry; }

  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;

 private:
  VeloZoneGraphParams m_params;
  pvlgraph::VeloZoneGeometry m_geometry;
  bool m_markers = true;
};
