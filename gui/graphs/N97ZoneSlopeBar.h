#pragma once
// The key (or velocity) zone bar: a strip from the bottom to the top key, faded in up to the
// bottom-slope key and out from the top-slope key, with optional key marks. Any of the four keys
// can be dragged; each change is reported as a ZoneSlopeHandle and the owner answers through
// SetText with the same record (codes 4-6 mark, unmark and clear). GUI thread only.
#include <cstdint>

#include "gui/framework/PvlControl.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/ZoneSlopeBarLogic.h"

class N97ZoneSlopeBar : public CPvlControl {
 public:
  N97ZoneSlopeBar();
  ~N97ZoneSlopeBar() override;

  // False without a record, without its back or zone picture, or with a bar width of 0 (the
  // pointer arithmetic divides by it). Zero sizes are taken from the pictures.
  bool Create(const ZoneSlopeBarParams* params, int32_t id, int32_t subId);
  // The control's range also bounds what a press or a drag reports (within the bar's own range).
  void SetMin(int32_t value) override;
  void SetMax(int32_t value) override;
  void SetBottomKey(int32_t key, bool redraw);
  void SetTopKey(int32_t key, bool redraw);
  void SetBottomSlopeKey(int32_t key, bool redraw);
  void SetTopSlopeKey(int32_t key, bool redraw);
  void MarkKeyUp(int32_t key, bool redraw);
  void MarkKeyDown(int32_t key, bool redraw);
  void ClearKeyMarks(bool redraw);
  void SetText(const void* handle, bool redraw) override;
  const pvlgraph::ZoneSlopeBarLogic& Logic() const { return m_logic; }
  const ZoneSlopeBarParams& Params() const { return m_params; }
  int32_t GetCursor() const { return m_cursor; }

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Idle(uint32_t elapsedMs) override;

 private:
  void DrawSpan(CPvlDrawContext* c, int32_t lo, int32_t hi, bool withSlope, float alpha);
  ZoneSlopeBarParams m_params;
  pvlgraph::ZoneSlopeBarLogic m_logic;
};
