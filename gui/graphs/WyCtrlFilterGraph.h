#pragma once
// The filter graphs: CWyCtrlFilterGraph holds the handle (cutoff across, resonance up), its
// layout, mouse and key handling and the drawing frame; CWyCtrlRV02FilterGraph draws the response
// of the instrument's two-pole filter over a logarithmic axis. Drags are reported to the owner as
// FilterPoint {index, level, position}, bracketed by begin and end edit; the owner answers with
// SetPoint and SetFilterType. GUI thread only.
#include <cstdint>
#include <vector>

#include "gui/framework/PvlControl.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/PointGraphMath.h"

class CWyCtrlFilterGraph : public CPvlControl {
 public:
  CWyCtrlFilterGraph();
  ~CWyCtrlFilterGraph() override;

  // False for a null record, a maximum not above the minimum, or a width or height not above the
  // point size.
  bool Create(const FilterGraphParams* params, int32_t id, int32_t subId);
  // Level and position are clamped to minimum..maximum.
  void SetPoint(int32_t index, const FilterPoint* point, bool redraw);
  void SetText(const void* point, bool redraw) override;
  void SetFilterType(int32_t type, bool redraw);
  bool GetPoint(FilterPoint* out, int32_t index) const;
  int32_t GetFilterType() const { return m_type; }
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  bool IsReadOnly() const { return m_readOnly; }
  int32_t GrabbedIndex() const { return m_grabbed; }
  int32_t FocusedIndex() const { return m_focused; }
  pvlgraph::GraphPos Position(int32_t index) const { return m_pos[static_cast<size_t>(index & 1)]; }
  const FilterGraphParams& Params() const { return m_params; }

  virtual int32_t HitTestPoint(int32_t x, int32_t y);
  virtual void LayoutPoints();
  virtual void DrawPoints(CPvlDrawContext* context);
  virtual void DrawCurve(CPvlDrawContext* context, int32_t cutoff, int32_t resonance, int32_t type);
  virtual void DrawDragBand(CPvlDrawContext* context);
  virtual void DrawPointCorners(CPvlDrawContext* context, int32_t index);
  virtual int32_t GetCurveX(int32_t value);

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void DrawFocusFrame(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;
  bool HandleKeyDown(int32_t code, int32_t zero, int32_t mods) override;
  bool HandleKeyRepeat(int32_t code, int32_t zero, int32_t mods) override;

 protected:
  uint32_t Dim(uint32_t argb) const;
  void Report(int32_t index, int32_t level, int32_t position);

  FilterGraphParams m_params;
  FilterPoint m_points[2] = {};
  pvlgraph::GraphPos m_pos[2] = {};
  bool m_hasStorage = false;
  int32_t m_count = 1;
  int32_t m_type = 0;
  int32_t m_lastSet = 0;
  int32_t m_grabbed = pvlgraph::kNoPoint;
  int32_t m_focused = pvlgraph::kNoPoint;
  int32_t m_lastX = 0;
  int32_t m_lastY = 0;
  pvlgraph::PointDrag m_drag;
  bool m_readOnly = false;
};

class CWyCtrlRV02FilterGraph : public CWyCtrlFilterGraph {
 public:
  ~CWyCtrlRV02FilterGraph() override;
  void DrawCurve(CPvlDrawContext* context, int32_t cutoff, int32_t resonance, int32_t type) override;
  int32_t GetCurveX(int32_t value) override { return value; }
};
