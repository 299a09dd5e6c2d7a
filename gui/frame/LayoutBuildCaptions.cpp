#include "gui/frame/LayoutBuildCaptions.h"

#include <cstring>
#include <vector>

#include "gui/frame/LayoutDatabase.h"

namespace N58237 {

namespace {

// A page's rows with their control kinds, looked up once: the rules below compare every caption
// with every row, and a page is built at each editor open.
struct PageRows {
  const LayoutRecord& page;
  std::vector<int> kinds;

  explicit PageRows(const LayoutRecord& p) : page(p), kinds(static_cast<size_t>(p.childCount)) {
    for (int i = 0; i < p.childCount; ++i) kinds[static_cast<size_t>(i)] = GetLayoutControlKind(p.children[i]);
  }
  int Count() const { return page.childCount; }
  const LayoutRecord& Row(int i) const { return page.children[i]; }
  int Kind(int i) const { return kinds[static_cast<size_t>(i)]; }

  bool IsText(int i) const {
    const int code = Kind(i);
    return code == kLayoutText || code == kLayoutTopText || code == kLayoutCText || code == kLayoutCTopText ||
           code == kLayoutFontText;
  }
  // A row a caption may name: one with an id that draws neither a text nor a picture.
  bool IsControl(int i) const { return Row(i).paramId != -1 && !IsText(i) && Kind(i) != kLayoutBmp; }
  bool IsSwitch(int i) const { return Kind(i) == kLayoutCheckBox || Kind(i) == kLayoutPush; }
  // A row's extent; a row without a size takes its factory's (check box 11 x 11, knob 36 x 36, any
  // other 13 high and 1 wide, so that only its place counts).
  int WidthOf(int i) const {
    if (Row(i).width > 0) return Row(i).width;
    return Kind(i) == kLayoutCheckBox ? 11 : Kind(i) == kLayoutKnob ? 36 : 1;
  }
  int HeightOf(int i) const {
    if (Row(i).height > 0) return Row(i).height;
    return Kind(i) == kLayoutCheckBox ? 11 : Kind(i) == kLayoutKnob ? 36 : 13;
  }
  // Whether row i stands on caption c's line: its middle lies within the caption's height.
  bool OnLine(int c, int i) const {
    const int middle2 = 2 * Row(i).y + HeightOf(i);
    return middle2 >= 2 * Row(c).y && middle2 <= 2 * (Row(c).y + HeightOf(c));
  }
};

bool Overlaps(int a, int aw, int b, int bw) { return a < b + bw && b < a + aw; }

int LabelledRow(const PageRows& rows, int index) {
  const int id = rows.Row(index).paramId - kLayoutLabelOffset;
  for (int i = 0; i < rows.Count(); ++i) {
    if (i != index && rows.Row(i).paramId == id && rows.IsControl(i)) return i;
  }
  return -1;
}

// The nearest control that starts right of the caption on its line, with no text between.
int RowBeside(const PageRows& rows, int index) {
  const LayoutRecord& caption = rows.Row(index);
  const int end = caption.x + caption.width;
  int best = -1;
  for (int i = 0; i < rows.Count(); ++i) {
    const LayoutRecord& row = rows.Row(i);
    if (i == index || !rows.IsControl(i) || !rows.OnLine(index, i)) continue;
    if (row.x < end || row.x - end > kLayoutCaptionGap) continue;
    if (best == -1 || row.x < rows.Row(best).x) best = i;
  }
  if (best == -1) return -1;
  for (int i = 0; i < rows.Count(); ++i) {
    const LayoutRecord& row = rows.Row(i);
    if (i != index && rows.IsText(i) && rows.OnLine(index, i) && row.x > caption.x && row.x < rows.Row(best).x) {
      return -1;
    }
  }
  return best;
}

// The check box or switch just left of the caption on its line.
int BoxBefore(const PageRows& rows, int index) {
  const LayoutRecord& caption = rows.Row(index);
  for (int i = 0; i < rows.Count(); ++i) {
    if (i == index || !rows.IsControl(i) || !rows.IsSwitch(i) || !rows.OnLine(index, i)) continue;
    const int gap = caption.x - (rows.Row(i).x + rows.WidthOf(i));
    if (gap >= 0 && gap <= kLayoutCaptionGapAfterBox) return i;
  }
  return -1;
}

// The nearest control under the caption, with no text between.
int RowUnder(const PageRows& rows, int index) {
  const LayoutRecord& caption = rows.Row(index);
  const int foot = caption.y + rows.HeightOf(index);
  int best = -1;
  for (int i = 0; i < rows.Count(); ++i) {
    const LayoutRecord& row = rows.Row(i);
    if (i == index || !rows.IsControl(i) || !Overlaps(caption.x, caption.width, row.x, rows.WidthOf(i))) continue;
    if (row.y < foot || row.y - foot > kLayoutCaptionGapAbove) continue;
    if (best == -1 || row.y < rows.Row(best).y) best = i;
  }
  if (best == -1) return -1;
  for (int i = 0; i < rows.Count(); ++i) {
    const LayoutRecord& row = rows.Row(i);
    if (i != index && rows.IsText(i) && row.y >= foot && row.y < rows.Row(best).y &&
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

int CaptionedRow(const PageRows& rows, int index) {
  const LayoutRecord& caption = rows.Row(index);
  if (!IsCaption(caption)) return -1;
  if (caption.paramId != -1) return LabelledRow(rows, index);
  // A check box's caption stands just right of the box, whatever follows on the line.
  const int before = BoxBefore(rows, index);
  if (before != -1) return before;
  const int beside = RowBeside(rows, index);
  if (beside != -1) return beside;
  return RowUnder(rows, index);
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
  return CaptionedRow(PageRows(page), index);
}

std::vector<int> CaptionedRows(const LayoutRecord& page) {
  if (page.children == nullptr || page.childCount <= 0) return {};
  const PageRows rows(page);
  std::vector<int> named(static_cast<size_t>(page.childCount));
  for (int i = 0; i < page.childCount; ++i) named[static_cast<size_t>(i)] = CaptionedRow(rows, i);
  return named;
}

}  // namespace N58237
