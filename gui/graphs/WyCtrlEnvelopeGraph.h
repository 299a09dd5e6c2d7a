#pragma once
// The envelope picture of the Program pages: six points laid out by their times and levels over a
// skin picture, the filled curve, and draggable points whose every step is reported to the owner
// as an EnvelopePoint (bracketed by begin and end edit). The graph never moves a point itself: the
// owner answers with SetPoint or SetText. GUI thread only.
#include <cstdint>
#include <vector>

#include "gui/framework/PvlControl.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/PointGraphMath.h"

class CWyCtrlEnvelopeGraph : public CPvlControl {
 public:
  CWyCtrlEnvelopeGraph();
  ~CWyCtrlEnvelopeGraph() override;

  // False for a null record, count below 2, a maximum not above the minimum, or a width or height
  // not above the point size (the layout divides by what is left).
  bool Create(const EnvelopeGraphParams* params, int32_t id, int32_t subId);
  // Level and time are clamped to minimum..maximum; the record's own index is ignored here.
  void SetPoint(int32_t index, const EnvelopePoint* point, bool redraw);
  void SetText(const void* point, bool redraw) override;
  bool GetPoint(EnvelopePoint* out, int32_t index) const;
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  bool IsReadOnly() const { return m_readOnly; }
  int32_t GrabbedIndex() const { return m_grabbed; }
  int32_t FocusedIndex() const { return m_focused; }
  const std::vector<pvlgraph::GraphPos>& Positions() const { return m_pos; }
  const EnvelopeGraphParams& Params() const { return m_params; }

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void DrawFocusFrame(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;
  bool HandleKeyDown(int32_t code, int32_t zero, int32_t mods) override;
  bool HandleKeyRepeat(int32_t code, int32_t zero, int32_t mods) override;

 private:
  bool Press(int32_t x, int32_t y, int32_t mods, bool doubleClick);
  void Layout();
  void Report(int32_t index, int32_t level, int32_t time);
  void FreeArrays();
  int32_t Count() const { return static_cast<int32_t>(m_levels.size()); }

  EnvelopeGraphParams m_params;
  std::vector<uint8_t> m_draggable;
  std::vector<int32_t> m_levels;
  std::vector<int32_t> m_times;
  std::vector<pvlgraph::GraphPos> m_pos;
  int32_t m_grabbed = pvlgraph::kNoPoint;
  int32_t m_focused = pvlgraph::kNoPoint;
  int32_t m_lastX = 0;
  int32_t m_lastY = 0;
  pvlgraph::PointDrag m_drag;
  bool m_readOnly = false;
};
