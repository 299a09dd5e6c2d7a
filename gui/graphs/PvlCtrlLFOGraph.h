#pragma once
// The LFO preview: one period of the selected wave over a container picture, and when the shape or
// the start phase is not neutral the shaped, phase-shifted wave over a thin reference copy. Fed by
// SetWaveform, SetShape and SetStartPhase, then Recalculate; it never reports values.
// GUI thread only.
#include <cstdint>
#include <memory>

#include "gui/framework/PvlControl.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/LfoWaveGenerator.h"

class CPvlCtrlLFOGraph : public CPvlControl {
 public:
  CPvlCtrlLFOGraph();
  ~CPvlCtrlLFOGraph() override;

  // Offers a press, a release and a move to the owner; true only when an owner takes it.
  virtual bool OfferLButtonDown(int32_t x, int32_t y, int32_t mods);
  virtual bool OfferLButtonUp(int32_t x, int32_t y, int32_t mods);
  virtual bool OfferMouseMove(int32_t x, int32_t y, int32_t mods);

  // False for a null record or one without its container picture (its size is the drawn area).
  bool Create(const LFOGraphParams* params, int32_t id, int32_t subId);
  void SetWaveform(int32_t waveform);
  void SetShape(int32_t shape);
  void SetStartPhase(int32_t value);
  void Recalculate(bool redraw);
  // A block of 70 words: both sample rows, byte for byte.
  void SetText(const void* block, bool redraw) override;
  const pvlgraph::LfoCurves& Curves() const { return m_curves; }
  bool CurvesValid() const { return m_valid; }
  int32_t PhaseOffset() const { return m_phaseOffset; }

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;

 private:
  void BuildCurves();
  void Polyline(CPvlDrawContext* context, const std::vector<pvlgraph::LfoPoint>& points);

  LFOGraphParams m_params;
  int32_t m_waveform = 0;
  int32_t m_shape = 0;
  int32_t m_startPhase = 0;
  int32_t m_phaseOffset = 0;
  std::unique_ptr<pvlgraph::LfoWaveGenerator> m_generator;
  pvlgraph::LfoCurves m_curves;
  bool m_valid = false;
};
