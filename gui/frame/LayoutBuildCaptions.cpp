#include "gui/frame/LayoutBuildCaptions.h"

#include <cstring>

#include "gui/frame/LayoutDatabase.h"

namespace N58237 {

namespace {

bool IsText(const LayoutRecord& row) {
  const int code = GetLayoutControlKind(row);
  return code == kLayoutText || code == kLayoutTopText || code == kLayoutCText || code == kLayoutCTopText ||
         code == kLayoutFontText;
}

// A row a caption may name: one with an id that draws neither a text nor a picture.
bool IsControl(const LayoutRecord& row) {
  return row.paramId != -1 && !IsText(row) && GetLayoutControlKind(row) != kLayoutBmp;
}

bool IsSwitch(const LayoutRecord& row) {
  const int code = GetLayoutControlKind(row);
  return code == kLayoutCheckBox || code == kLayoutPush;
}

// A row's extent; a row without a size takes its factory's (check box 11 x 11, knob 36 x 36, any
// other 13 high and 1 wide, so that only its place counts).
int WidthOf(const LayoutRecord& row) {
  if (row.width > 0) return row.width;
  const int code = GetLayoutControlKind(row);
  return code == kLayoutCheckBox ? 11 : code == kLayoutKnob ? 36 : 1;
}

int HeightOf(const LayoutRecord& row) {
  if (row.height > 0) return row.height;
  const int code = GetLayoutControlKind(row);
  return code == kLayoutCheckBox ? 11 : code == kLayoutKnob ? 36 : 13;
}

// Whether a row stands on a caption's line: its middle lies within the caption's height.
bool OnLine(const LayoutRecord& caption, const LayoutRecord& row) {
  const int middle2 = 2 * row.y + HeightOf(row);
  return middle2 >= 2 * caption.y && middle2 <= 2 * (caption.y + HeightOf(caption));
}

bool Overlaps(int a, int aw, int b, int bw) { return a < b + bw && b < a + aw; }

int LabelledRow(const LayoutRecord& page, int index) {
  const int id = page.children[index].paramId - kLayoutLabelOffset;
  for (int i = 0; i < page.childCount; ++i) {
    if (i != index && page.children[i].paramId == id && IsControl(page.children[i])) return i;
  }
  return -1;
}

// The nearest control that starts right of the caption on its line, with no text between.
int RowBeside(const LayoutRecord& page, int index) {
  const LayoutRecord& caption = page.children[index];
  const int end = caption.x + caption.width;
  int best = -1;
  for (int i = 0; i < page.childCount; ++i) {
    const LayoutRecord& row = page.children[i];
    if (i == index || !IsControl(row) || !OnLine(caption, row)) continue;
    if (row.x < end || row.x - end > kLayoutCaptionGap) continue;
    if (best == -1 || row.x < page.children[best].x) best = i;
  }
  if (best == -1) return -1;
  for (int i = 0; i < page.childCount; ++i) {
    const LayoutRecord& row = page.children[i];
    if (i != index && IsText(row) && OnLine(caption, row) && row.x > caption.x && row.x < page.children[best].x) {
      return -1;
    }
  }
  return best;
}

// The check box or switch just left of the caption on its line.
int BoxBefore(const LayoutRecord& page, int index) {
  const LayoutRecord& caption = page.children[index];
  for (int i = 0; i < page.childCount; ++i) {
    const LayoutRecord& row = page.children[i];
    if (i == index || !IsControl(row) || !IsSwitch(row) || !OnLine(caption, row)) continue;
    const int gap = caption.x - (row.x + WidthOf(row));
    if (gap >= 0 && gap <= kLayoutCaptionGapAfterBox) return i;
  }
  return -1;
}

// The nearest control under the caption, with no text between.
int RowUnder(const LayoutRecord& page, int index) {
  const LayoutRecord& caption = page.children[index];
  const int foot = caption.y + HeightOf(caption);
  int best = -1;
  for (int i = 0; i < page.childCount; ++i) {
    const LayoutRecord& row = page.children[i];
    if (i == index || !IsControl(row) || !Overlaps(caption.x, caption.width, row.x, WidthOf(row))) continue;
    if (row.y < foot || row.y - foot > kLayoutCaptionGapAbove) continue;
    if (best == -1 || row.y < page.children[best].y) best = i;
  }
  if (best == -1) return -1;
  for (int i = 0; i < page.childCount; ++i) {
    const LayoutRecord& row = page.children[i];
    if (i != index && IsText(row) && row.y >= foot && row.y < page.children[best].y &&
        Overlaps(caption.x, caption.width, row.x, row.width)) {
      return -1;
    }
  }
  return best;
}

// A text of the label group in a plain face: a label style, or a named font that is no bold title
// face.
bool IsCaption(const LayoutRecord& row) {
  LayoutText text{};
  if (!GetLayoutText(row, &text) || row.group != kLayoutGroupLabel) return false;
  if (text.style == -1) return text.font != nullptr && std::strncmp(text.font, "FontGeneva", 10) == 0;
  return text.style == 0 || text.style == 3;
}

}  // namespace

bool GetLayoutText(const LayoutRecord& row, LayoutText* out) {
  if (row.caption == nullptr || row.caption[0] == '\0') return false;
  LayoutText text{row.caption, 0, LayoutTextStyle(row.image), row.image};
  switch (GetLayoutControlKind(row)) {
    case kLayoutText:
    case kLayoutTopText:
      break;
    case kLayoutCText:
    case kLayoutCTopText:
      text.align = 1;
      break;
    case kLayoutFontText:
      text.style = -1;
      break;
    default:
      return false;
  }
  if (out != nullptr) *out = text;
  return true;
}

int CaptionedRowOf(const LayoutRecord& page, int index) {
  if (page.children == nullptr || index < 0 || index >= page.childCount) return -1;
  const LayoutRecord& caption = page.children[index];
  if (!IsCaption(caption)) return -1;
  if (caption.paramId != -1) return LabelledRow(page, index);
  // A check box's caption stands just right of the box, whatever follows on the line.
  const int before = BoxBefore(page, index);
  if (before != -1) return before;
  const int beside = RowBeside(page, index);
  if (beside != -1) return beside;
  return RowUnder(page, index);
}

}  // namespace N58237
