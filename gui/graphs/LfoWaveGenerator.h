#pragma once
// The LFO preview's samples: one of 21 wave functions tabulated as signed 8-bit samples (the random
// waves one sample longer) and a shape table that bends them, plus the polylines the LFO graph
// draws from them. Portable.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pvlgraph {

class LfoWaveGenerator {
 public:
  static constexpr int32_t kFlat = 20;
  LfoWaveGenerator(int32_t waveform, int32_t amplitude, int32_t length, int32_t shape);

  // Value of wave function w at sample i of n (amplitude a), before saturation. A waveform outside
  // 0..19, negatives included, is flat.
  static int32_t WaveValue(int32_t w, int32_t i, int32_t a, int32_t n);
  // Linear interpolation between count + 1 breakpoints (x in sixtieths of c, y in thirtieths of a).
  static int32_t Breakpoints(int32_t i, int32_t a, int32_t c, int32_t count, const uint8_t* xs, const int8_t* ys);

  // The sample at position modulo the length (negative positions wrap upwards).
  int32_t GetSample(int32_t position) const;
  // The shape-table entry for a sample, its index clamped to the table.
  int32_t ApplyShape(int32_t sample) const;
  // Mode 0 (or mode 1 with shape 0) is the identity ramp; mode 1 bends by shape, limited to -99..99.
  void BuildShapeTable(int32_t mode, int32_t shape);

  int32_t Length() const { return static_cast<int32_t>(samples_.size()); }
  int32_t TableSize() const { return static_cast<int32_t>(table_.size()); }
  int32_t TableEntry(int32_t i) const { return table_[static_cast<size_t>(i)]; }

 private:
  std::vector<int8_t> samples_;
  std::vector<int8_t> table_;
};

// Round half away from zero.
int32_t RoundHalfAway(double v);

// The start phase's offset in pixels of the 140-px period (5 degrees a step).
inline int32_t LfoPhaseOffset(int32_t startPhase) { return startPhase * 700 / 360; }

struct LfoPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const LfoPoint&) const = default;
};

// The LFO graph's curves for a control rectangle (left, top, bottom): the plain wave, the shaped
// and phase-shifted wave, and for start phase 37 on a periodic wave two traces 10 px either side.
struct LfoCurves {
  static constexpr int32_t kPoints = 140;
  std::vector<int8_t> plain;
  std::vector<int8_t> shaped;
  std::vector<LfoPoint> plainLine;
  std::vector<LfoPoint> modifiedLine;
  std::vector<LfoPoint> traceRight;  // rotated 10 px to the right
  std::vector<LfoPoint> traceLeft;   // rotated 10 px to the left
  bool twoTraces = false;
};
LfoCurves BuildLfoCurves(const LfoWaveGenerator& gen, int32_t waveform, int32_t startPhase, int32_t left, int32_t top,
                         int32_t bottom);

}  // namespace pvlgraph
