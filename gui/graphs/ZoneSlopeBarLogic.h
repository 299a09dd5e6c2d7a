#pragma once
// The key zone bar's state and arithmetic: four keys (bottom, top and the two slope keys), one mark
// per key, the handle a press picks, the drag accumulator and the geometry of zone, plateau and
// marks. Portable; the Windows control draws what this computes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/graphs/GraphRecords.h"

namespace pvlgraph {

class ZoneSlopeBarLogic {
 public:
  enum Handle : int32_t { kNone = 0, kBottom = 1, kTop = 2, kBottomSlope = 3, kTopSlope = 4 };

  // False for a bar width below 1 or an empty range (the pixel arithmetic divides by both).
  bool Configure(int32_t barX, int32_t barY, int32_t barWidth, int32_t barHeight, int32_t minimum, int32_t maximum,
                 float dragScale);

  int32_t Range() const { return maximum_ - minimum_ + 1; }
  float PixelsPerKey() const { return static_cast<float>(barWidth_) / static_cast<float>(Range()); }
  int32_t Px(int32_t key) const { return static_cast<int32_t>(PixelsPerKey() * static_cast<float>(key)); }
  int32_t KeyAt(int32_t x) const;
  bool OnBar(int32_t x, int32_t y) const;

  void SetBottomKey(int32_t k);
  void SetTopKey(int32_t k);
  void SetBottomSlopeKey(int32_t k);
  void SetTopSlopeKey(int32_t k);
  int32_t BottomKey() const { return bottom_; }
  int32_t TopKey() const { return top_; }
  int32_t BottomSlopeKey() const { return bottomSlope_; }
  int32_t TopSlopeKey() const { return topSlope_; }
  void MarkKey(int32_t key, int32_t mark);
  void ClearMarks();
  int32_t Mark(int32_t key) const;
  // SetText codes 0-6; false for another code.
  bool Apply(const ZoneSlopeHandle& h);

  // The keys a press or a drag may report, inside the bar's range (the whole range after
  // Configure): a velocity bar drawn from 0 can still refuse velocity 0.
  void SetLimits(int32_t lowest, int32_t highest);
  // A press at x (local): picks the handle and returns the report {code, key under the pointer}.
  ZoneSlopeHandle Press(int32_t x);
  // A move to x: true with the report when the key changed. Shift moves a tenth of a key per pixel
  // at drag scale 10; otherwise the step factor scales the travel. The key stays within the limits:
  // a drag past an end holds the end, and turning back moves the key at once.
  bool Move(int32_t x, bool shift, float factor, ZoneSlopeHandle* report);
  void Release() { active_ = kNone; }
  int32_t Active() const { return active_; }

  // The zone picture's span from key lo to hi (relative to the bar): v is also the source x.
  struct Span {
    bool shown = false;
    int32_t v = 0;
    int32_t width = 0;
  };
  Span ZoneSpan(int32_t lo, int32_t hi) const;

 private:
  int32_t Clamp(int32_t k) const;
  int32_t barX_ = 0, barY_ = 0, barWidth_ = 0, barHeight_ = 0;
  int32_t minimum_ = 0, maximum_ = 0;
  int32_t lowest_ = 0, highest_ = 0;
  float scale_ = 10.0f;
  int32_t bottom_ = 0, top_ = 0, bottomSlope_ = 0, topSlope_ = 0;
  std::vector<int8_t> marks_;
  int32_t active_ = kNone;
  int32_t lastX_ = 0, lastKey_ = 0;
  float acc_ = 0.0f;
};

}  // namespace pvlgraph
