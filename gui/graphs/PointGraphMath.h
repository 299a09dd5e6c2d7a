#pragma once
// The arithmetic of the two draggable graphs, the envelope and the filter handle: where each point
// sits, which point a press hits, how a drag turns pointer travel into values (two float
// accumulators, one per axis) and what the arrow keys do. Integer layout divisions are unsigned,
// as the graphs' values are never negative; setters clamp values so that stays true. Portable.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pvlgraph {

constexpr int32_t kNoPoint = -2;

struct GraphPos {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const GraphPos&) const = default;
};

// Clamps v to minimum..maximum.
int32_t ClampValue(int32_t v, int32_t minimum, int32_t maximum);

// Envelope: the points laid out left to right by their times and upwards by their levels, relative
// to the graph origin. levels/times hold count values; an empty result for fewer than two points.
struct EnvelopeGeometry {
  int32_t width = 0;
  int32_t height = 0;
  int32_t pointSize = 0;
  int32_t maximum = 0;
  int32_t Half() const { return pointSize / 2; }
  int32_t Segment(int32_t count) const;  // (width - s) / (n - 1)
  int32_t Span() const { return height - pointSize; }
};
std::vector<GraphPos> LayoutEnvelope(const EnvelopeGeometry& g, const std::vector<int32_t>& levels,
                                     const std::vector<int32_t>& times);
// The draggable point under (px, py), the later index winning; kNoPoint for none.
int32_t HitEnvelopePoint(const std::vector<GraphPos>& pos, const uint8_t* draggable, int32_t pointSize, int32_t px,
                         int32_t py);

// Filter handle layout: x = h + position * (width - s) / max, y = (height - s) + h - level * (height - s) / max.
GraphPos LayoutFilterPoint(int32_t width, int32_t height, int32_t pointSize, int32_t maximum, int32_t level,
                           int32_t position);
// The handle hit among pos; searched upwards unless the last point set is 0 (then downwards); the
// last hit of that order wins.
int32_t HitFilterPoint(const std::vector<GraphPos>& pos, int32_t pointSize, int32_t lastSet, int32_t px, int32_t py);

// The step factor of a drag event: 1 when the previous event is at most 100 ms old, else
// 50 / min(elapsed, 1600).
float StepFactor(uint32_t elapsedMs);

// A drag of one point: the horizontal value (time or position) and the level accumulate in
// drag-scale units; the level is accumulated inverted (K - level, K = maximum + half a point).
struct PointDrag {
  float accH = 0.0f;
  float accL = 0.0f;
  int32_t lastH = 0;
  int32_t lastLevel = 0;
  float scale = 10.0f;
  int32_t k = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;

  void Start(int32_t horizontal, int32_t level, float dragScale, int32_t kValue, int32_t min, int32_t max);
  // Envelope step: Shift moves half a sub-step per pixel; otherwise a segment width spans the
  // range, halved when the step factor is not 1. Returns true when the pair changed (to report).
  bool MoveEnvelope(int32_t dx, int32_t dy, bool shift, float factor, int32_t segment, int32_t span);
  // Filter step over the handle's travel (graph width and height less the point size): Shift moves
  // half a value step per pixel; the horizontal axis is never slowed.
  bool MoveFilter(int32_t dx, int32_t dy, bool shift, float factor, int32_t travelX, int32_t travelY);
  // An arrow key on the focused point after a drag: moves the last reported pair as ApplyArrowKey
  // does. Returns true when the pair changed (to report).
  bool StepByKey(int32_t key, int32_t keyStep, int32_t min, int32_t max);

 private:
  bool Settle();
};

// Arrow keys on a point (28 left, 29 right, 30 up, 31 down): up and down change the level by 1,
// left adds 2 - keyStep and right subtracts it from the horizontal value, both clamped. Returns
// false for other keys. changed tells whether the pair moved.
bool ApplyArrowKey(int32_t key, int32_t keyStep, int32_t minimum, int32_t maximum, int32_t* level, int32_t* horizontal,
                   bool* changed);

}  // namespace pvlgraph
