/*
 * Converts between pixels and keys for a zone bar and tracks which of four handles is being
 * dragged. Configure must succeed first, since it sets the range the arithmetic divides by and
 * sizes the marks. Press picks a handle and Move follows it, but both just report a code and key;
 * the stored keys change through Apply or the setters.
 */
#include "gui/graphs/ZoneSlopeBarLogic.h"

#include <algorithm>
#include <cstdlib>

namespace pvlgraph {

bool ZoneSlopeBarLogic::Configure(int32_t barX, int32_t barY, int32_t barWidth, int32_t barHeight, int32_t minimum,
                                  int32_t maximum, float dragScale) {
  // A refused call leaves the earlier configuration in force.
  if (barWidth < 1 || maximum < minimum || maximum - minimum > 4096) return false;
  barX_ = barX;
  barY_ = barY;
  barWidth_ = barWidth;
  barHeight_ = barHeight;
  minimum_ = minimum;
  maximum_ = maximum;
  scale_ = dragScale;
  lowest_ = minimum;
  highest_ = maximum;
  bottom_ = bottomSlope_ = minimum;
  top_ = topSlope_ = maximum;
  marks_.assign(static_cast<size_t>(Range()), 0);
  active_ = kNone;
  return true;
}

int32_t ZoneSlopeBarLogic::Clamp(int32_t k) const { return std::clamp(k, minimum_, maximum_); }

void ZoneSlopeBarLogic::SetLimits(int32_t lowest, int32_t highest) {
  lowest_ = Clamp(lowest);
  // Crossed limits collapse onto the lower one, (10, 5) giving 10 and 10, because std::clamp needs
  // its low bound not above its high one.
  highest_ = std::max(lowest_, Clamp(highest));
}

int32_t ZoneSlopeBarLogic::KeyAt(int32_t x) const {
  if (barWidth_ < 1) return minimum_;
  // With 256 pixels for keys 0 to 127, pixel 5 gives 5 * 128 / 256 = key 2; points beside the bar
  // clamp to an end key.
  return Clamp(minimum_ + (x - barX_) * Range() / barWidth_);
}

bool ZoneSlopeBarLogic::OnBar(int32_t x, int32_t y) const {
  // The hit area reaches two rows above the bar and four below it.
  return barX_ <= x && x < barX_ + barWidth_ && barY_ - 2 <= y && y < barY_ + barHeight_ + 4;
}

// Each key is clamped to the range but not ordered against the others, so bottom may exceed top.
void ZoneSlopeBarLogic::SetBottomKey(int32_t k) { bottom_ = Clamp(k); }
void ZoneSlopeBarLogic::SetTopKey(int32_t k) { top_ = Clamp(k); }
void ZoneSlopeBarLogic::SetBottomSlopeKey(int32_t k) { bottomSlope_ = Clamp(k); }
void ZoneSlopeBarLogic::SetTopSlopeKey(int32_t k) { topSlope_ = Clamp(k); }

void ZoneSlopeBarLogic::MarkKey(int32_t key, int32_t mark) {
  // Keys outside the range are ignored here, not clamped, so a stray mark cannot land on an end
  // key.
  if (key < minimum_ || key > maximum_ || marks_.empty()) return;
  marks_[static_cast<size_t>(key - minimum_)] = static_cast<int8_t>(mark);
}

void ZoneSlopeBarLogic::ClearMarks() { std::fill(marks_.begin(), marks_.end(), 0); }

int32_t ZoneSlopeBarLogic::Mark(int32_t key) const {
  if (key < minimum_ || key > maximum_ || marks_.empty()) return 0;
  return marks_[static_cast<size_t>(key - minimum_)];
}

bool ZoneSlopeBarLogic::Apply(const ZoneSlopeHandle& h) {
  switch (h.code) {
    case 0:
      SetBottomKey(h.value);
      return true;
    case 1:
      SetTopKey(h.value);
      return true;
    case 2:
      SetBottomSlopeKey(h.value);
      return true;
    case 3:
      SetTopSlopeKey(h.value);
      return true;
    case 4:
      MarkKey(h.value, 1);
      return true;
    case 5:
      MarkKey(h.value, -1);
      return true;
    case 6:
      ClearMarks();
      return true;
    default:
      return false;
  }
}

ZoneSlopeHandle ZoneSlopeBarLogic::Press(int32_t x) {
  const int32_t d = x - barX_;
  const int32_t key = std::clamp(KeyAt(x), lowest_, highest_);
  // Handles are tried in this order, within 3 pixels, so an outer key wins over a slope key lying
  // on it.
  if (std::abs(d - Px(top_)) < 4) {
    active_ = kTop;
  } else if (std::abs(d - Px(bottom_)) < 4) {
    active_ = kBottom;
  } else if (std::abs(d - Px(topSlope_)) < 4) {
    active_ = kTopSlope;
  } else if (std::abs(d - Px(bottomSlope_)) < 4) {
    active_ = kBottomSlope;
  } else {
    // Away from the handles the midpoint decides: with keys 20 and 100, key 59 takes the bottom
    // and key 60 the top.
    active_ = key < (bottom_ + top_) / 2 ? kBottom : kTop;
  }
  lastX_ = x;
  lastKey_ = key;
  // The accumulator starts mid-key: key 60 at scale 10 gives 605, so a shifted drag needs 5 pixels
  // right to reach 61.
  acc_ = scale_ * static_cast<float>(key) + scale_ / 2.0f;
  // Handle numbers start at 1 and report codes at 0, matching codes 0 to 3 in Apply.
  return {active_ - 1, key};
}

bool ZoneSlopeBarLogic::Move(int32_t x, bool shift, float factor, ZoneSlopeHandle* report) {
  if (active_ == kNone || x == lastX_) return false;
  const int32_t dx = x - lastX_;
  if (shift) {
    acc_ += static_cast<float>(dx);
  } else {
    // At scale 10, factor 1 and 2 pixels per key, a move of 2 pixels adds 10, one whole key.
    acc_ += factor * scale_ * static_cast<float>(dx) * static_cast<float>(Range()) / static_cast<float>(barWidth_);
  }
  // The travel stops at the limits (the middle of the last key), so no key outside them is
  // reported and no excess has to be worked off on the way back.
  acc_ = std::clamp(acc_, scale_ * static_cast<float>(lowest_), scale_ * static_cast<float>(highest_) + scale_ / 2.0f);
  const int32_t key = std::clamp(static_cast<int32_t>(acc_ / scale_), lowest_, highest_);
  const bool changed = key != lastKey_;
  if (changed && report) *report = {active_ - 1, key};
  lastKey_ = key;
  // Advances even when the key stays the same, as this travel is already in acc_ and would
  // otherwise count twice.
  lastX_ = x;
  return changed;
}

ZoneSlopeBarLogic::Span ZoneSlopeBarLogic::ZoneSpan(int32_t lo, int32_t hi) const {
  Span s;
  if (lo > hi) return s;
  const int32_t g = Px(lo), o = Px(hi);
  s.shown = true;
  s.v = g - static_cast<int32_t>(static_cast<float>(minimum_) * PixelsPerKey());
  // One key's width is added so that key hi is covered: at 2 pixels per key, keys 10 to 12 give 2
  // + 24 - 20 + 1 = 7.
  s.width = static_cast<int32_t>(PixelsPerKey()) + o - g + 1;
  return s;
}

}  // namespace pvlgraph
