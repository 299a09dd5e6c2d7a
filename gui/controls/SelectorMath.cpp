/*
 * Works out the strings and pixel positions that selectors and labels draw, from the arguments
 * alone: nothing is stored between calls. The text functions return new strings and leave their
 * input as it was. The placement functions return offsets within the control, so a caller adds its
 * own left or top.
 */
#include "gui/controls/SelectorMath.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zuctl {

namespace {

struct SelectorMark {
  const char* skin;
  int32_t left;
};
constexpr SelectorMark kSelectorMarks[] = {
#include "SelectorMarks.inc"
};

}  // namespace

std::string SoundSelectorText(const std::string& name, bool afterColon, bool afterParen, bool numberPrefix,
                              int32_t value) {
  std::string text = name;
  if (afterColon) {
    const size_t colon = text.find(':');
    // The size check is needed because substr throws when its start lies past the end, as it would
    // for "A:". With the number prefix and value 7, "A1: Grand" becomes "007: Grand".
    if (colon != std::string::npos) text = colon + 2 <= text.size() ? text.substr(colon + 2) : std::string();
  }
  if (afterParen) {
    const size_t paren = text.find(')');
    if (paren != std::string::npos) text = text.substr(paren + 1);
  }
  if (numberPrefix) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d: ", int(value));
    text = number + text;
  }
  return text;
}

int32_t SoundSelectorTextRoom(int32_t width, int32_t inset, int32_t markLeft) {
  // Width 120, inset 4 and a mark at 100 end the text at 98, which leaves a room of 94.
  const int32_t end = markLeft > 0 ? std::min(width - inset, markLeft - kSelectorMarkGap) : width - inset;
  return std::max(0, end - inset);
}

int32_t SelectorMarkLeft(const char* skin) {
  if (skin == nullptr) return 0;
  for (const SelectorMark& mark : kSelectorMarks) {
    if (std::strcmp(mark.skin, skin) == 0) return mark.left;
  }
  return 0;
}

std::string ImageSelectorPicture(const std::string& prefix, int32_t value) {
  if (value < 0) return std::string();
  char number[16];
  std::snprintf(number, sizeof number, "%03d", int(value % 50));
  return prefix + number;
}

int32_t KeyArrowX(int32_t key) {
  static constexpr int32_t kOffsets[12] = {4, 8, 11, 15, 20, 25, 29, 32, 36, 39, 43, 48};
  key = std::clamp(key, 0, 127);
  // Key 60 is octave 5, offset entry 0: 5 * 49 + 4 - 3 = 246.
  return (key / 12) * kOctaveWidth + kOffsets[key % 12] - 3;
}

int32_t OctaveAt(int32_t x) { return std::clamp(x / kOctaveWidth, 0, 10); }

int32_t StaticTextX(int32_t align, int32_t width, int32_t inset, int32_t textWidth, int32_t* room) {
  int32_t x = inset;
  int32_t r = width - inset;
  if (align == 1) {
    // The inset shifts centred text instead of narrowing its space: width 100, text 40 and inset 5
    // give 35.
    x = (width - textWidth) / 2 + inset;
    r = width;
  } else if (align == 2) {
    x = width - inset - textWidth;
  }
  if (room != nullptr) *room = r;
  return std::max(0, x);
}

int32_t StaticTextY(int32_t align, int32_t height, int32_t textHeight, int32_t offset) {
  int32_t y = offset;
  if (align == 1) y = (height - textHeight) / 2 + offset;
  if (align == 2) y = height - textHeight - offset;
  return std::max(0, y);
}

std::string PrintableText(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    // Bytes from 128 up are kept; without the cast a signed char would make them look smaller than
    // 32.
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  return out;
}

int32_t DropdownTextX(int32_t align, int32_t room, int32_t inset, int32_t textWidth) {
  int32_t x = inset;
  if (align == 1) {
    const int32_t left = room - 2 * inset - textWidth;
    // Text too wide to centre starts at the inset.
    x = inset + (left > 0 ? left / 2 : 0);
  } else if (align == 2) {
    x = room - inset - textWidth;
  }
  return x < 0 ? inset : x;
}

}  // namespace zuctl
