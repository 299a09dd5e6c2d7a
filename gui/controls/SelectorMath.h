#pragma once
// What the selectors and labels show and where: the sound selector's text, the image selector's
// picture name, the key selector's arrow, the octave under a press, and label placement.
// Portable.
#include <cstdint>
#include <string>

namespace zuctl {

// The sound selector's shown text, derived from the stored name without changing it: after the
// first ':' and the character after it (nothing when the name ends there), after the first ')',
// then the value as "%03d: " in front.
std::string SoundSelectorText(const std::string& name, bool afterColon, bool afterParen, bool numberPrefix,
                              int32_t value);

// The sound selector's text starts at the inset and is cut where its room ends: a gap before the
// browse mark its skin carries at its right (markLeft, the mark's first column from the control's
// left; 0 for a skin without one), and never past the inset at the right. Never negative.
constexpr int32_t kSelectorMarkGap = 2;
int32_t SoundSelectorTextRoom(int32_t width, int32_t inset, int32_t markLeft);
// Where the browse mark of the selector skin of that name begins, as the skin set measured it when
// it painted the pictures; 0 for a name without a mark.
int32_t SelectorMarkLeft(const char* skin);

// The image selector's picture: the prefix and value modulo 50 as "%s%03d"; empty for a
// negative value (no picture).
std::string ImageSelectorPicture(const std::string& prefix, int32_t value);

// The key selector's arrow x from the control's left (key 0..127; others are clamped).
int32_t KeyArrowX(int32_t key);
// The octave (0..10) under x from the control's left.
int32_t OctaveAt(int32_t x);
constexpr int32_t kOctaveWidth = 49;

// Label placement: x for alignment 0 left (at the inset), 1 centred, 2 right, never negative,
// with the room the text may take in *room.
int32_t StaticTextX(int32_t align, int32_t width, int32_t inset, int32_t textWidth, int32_t* room);
// y for vertical alignment 0 top, 1 centred, 2 bottom, never negative.
int32_t StaticTextY(int32_t align, int32_t height, int32_t textHeight, int32_t offset);

// The drop-down box's item text: every non-printable character becomes a space.
std::string PrintableText(const std::string& text);
// The drop-down's text x in a box with room (width minus right margin); a negative x becomes the
// inset.
int32_t DropdownTextX(int32_t align, int32_t room, int32_t inset, int32_t textWidth);

}  // namespace zuctl
