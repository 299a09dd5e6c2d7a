#pragma once
// The arithmetic of the horizontal slider, the horizontal slide switch, the position slider and
// the arpeggio length bar. Portable.
#include <cstdint>

namespace zuctl {

// The thumb frame of a value: with minOffset (value - minimum) x frames / (range + 1) + 1,
// otherwise value / maximum x frames - 1 / (frames - 1); clamped to the strip's pictures
// 0..pictures - 1, and 0 for a maximum of 0 without minOffset.
int32_t SliderFrame(int32_t value, int32_t minimum, int32_t maximum, int32_t frames, bool minOffset, int32_t pictures);

// The value under x between the margins; false (ignored) when x lies outside them.
bool SliderValueAt(int32_t x, int32_t width, int32_t leftMargin, int32_t rightMargin, int32_t minimum, int32_t maximum,
                   int32_t* value);

// The slide switch position under x: the leftmost position is the maximum.
int32_t SlideSwitchPositionAt(int32_t x, int32_t width, int32_t frames);

// Position slider: the value under x (not clamped) and the arrow's x for a value.
int32_t PositionSliderValueAt(int32_t x, int32_t width, int32_t minimum, int32_t maximum);
int32_t PositionSliderArrowX(int32_t value, int32_t width, int32_t minimum, int32_t maximum);

// Arpeggio length bar: the value under x (clamped) and the bar's width for a value.
int32_t ArpLengthValueAt(int32_t x, int32_t width, int32_t minimum, int32_t maximum);
int32_t ArpLengthFillWidth(int32_t value, int32_t width, int32_t minimum, int32_t maximum);

}  // namespace zuctl
