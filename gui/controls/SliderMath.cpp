/*
 * Converts between values, pointer positions and picture frames for horizontal controls. No
 * function keeps state: the caller passes sizes and limits each time. Ranges are computed in 64
 * bits, so limits far apart don't overflow.
 */
#include "gui/controls/SliderMath.h"

#include <algorithm>
#include <cmath>

namespace zuctl {

int32_t SliderFrame(int32_t value, int32_t mn, int32_t mx, int32_t frames, bool minOffset, int32_t pictures) {
  double f = 0.0;
  if (minOffset) {
    // The + 1 puts the minimum on frame 1: value 5 of 0..9 with 10 frames gives 6.
    f = double(int64_t(value) - mn) * frames / double(int64_t(mx) - mn + 1) + 1.0;
  } else if (mx != 0 && frames > 1) {
    f = double(value) / double(mx) * frames - 1.0 / double(frames - 1);
  }
  const double t = std::trunc(f);
  const int32_t last = std::max(0, pictures - 1);
  // Written this way, NaN also gives 0. Comparing as doubles first keeps an out-of-range result
  // away from the int32_t cast.
  if (!(t > 0.0)) return 0;
  return t > double(last) ? last : int32_t(t);
}

bool SliderValueAt(int32_t x, int32_t width, int32_t leftMargin, int32_t rightMargin, int32_t mn, int32_t mx,
                   int32_t* value) {
  const int32_t l = leftMargin, r = width - rightMargin;
  // Both edges count, so x at r reaches the maximum. An empty track is refused before it can
  // divide by zero, and *value stays untouched.
  if (x < l || x > r || r <= l) return false;
  const double v = std::trunc(double(x - l) / double(r - l) * double(int64_t(mx) - mn) + mn);
  *value = v < mn ? mn : v > mx ? mx : int32_t(v);
  return true;
}

int32_t SlideSwitchPositionAt(int32_t x, int32_t width, int32_t frames) {
  const int32_t maximum = std::max(0, frames - 1);
  // With width 60 and 3 frames a step is 20, so x 45 gives 2 - 2 = 0.
  const int32_t step = std::max(1, frames > 0 ? width / frames : 1);
  return std::clamp(maximum - x / step, 0, maximum);
}

int32_t PositionSliderValueAt(int32_t x, int32_t width, int32_t mn, int32_t mx) {
  if (width < 1) return mn;
  return int32_t(int64_t(x) * (int64_t(mx) - mn + 1) / width);
}

int32_t PositionSliderArrowX(int32_t value, int32_t width, int32_t mn, int32_t mx) {
  const int64_t range = int64_t(mx) - mn + 1;
  return range > 0 ? int32_t(int64_t(width) * value / range) : 0;
}

int32_t ArpLengthValueAt(int32_t x, int32_t width, int32_t mn, int32_t mx) {
  if (width <= 2) return mn;
  const int64_t v = int64_t(x) * (int64_t(mx) - mn + 1) / (width - 2);
  return int32_t(std::clamp<int64_t>(v, mn, mx));
}

int32_t ArpLengthFillWidth(int32_t value, int32_t width, int32_t mn, int32_t mx) {
  const int64_t range = int64_t(mx) - mn + 1;
  if (range <= 0 || width <= 2) return 0;
  const double w = std::floor(double(width - 2) * value / double(range) + 0.5);
  return int32_t(std::clamp(w, 0.0, double(width - 2)));
}

}  // namespace zuctl
