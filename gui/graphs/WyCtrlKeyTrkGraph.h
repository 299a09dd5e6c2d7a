#pragma once
// The keyboard-tracking picture: a five-segment line over a keyboard strip, crossing level 0 at the
// centre key. Fed through SetPoint or SetText; never reports. GUI thread only.
#include <array>
#include <cstdint>

#include "gui/framework/PvlControl.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/KeyTrkCurve.h"

class CWyCtrlKeyTrkGraph : public CPvlControl {
 public:
  static constexpr int32_t kKeyStripHeight = 11;
  static constexpr uint32_t kVeilColour = 0x80FFFFFF;
  static constexpr uint32_t kGridColour = 0xFFA0A0A0;
  // Graphs bound to these ids show their curve only while point 0's mode is neither 0 nor 2.
  static constexpr int32_t kModeGatedIdA = 75011;
  static constexpr int32_t kModeGatedIdB = 75013;

  CWyCtrlKeyTrkGraph();
  ~CWyCtrlKeyTrkGraph() override;

  // False for a null record or a width or height not positive. The bounds include the key strip.
  bool Create(const KeyTrkGraphParams* params, int32_t id, int32_t subId);
  void SetPoint(int32_t index, const KeyTrkPoint* point, bool redraw);
  void SetText(const void* point, bool redraw) override;
  // The point's key and intensity with point 0's mode.
  bool GetPoint(KeyTrkPoint* out, int32_t index) const;
  const pvlgraph::KeyTrkCurve& Curve() const { return m_curve; }
  bool CurveShown() const;

  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;

 private:
  int32_t Count() const;
  KeyTrkGraphParams m_params;
  std::array<KeyTrkPoint, 4> m_points{};
  pvlgraph::KeyTrkCurve m_curve;
  bool m_hasStorage = false;
};
