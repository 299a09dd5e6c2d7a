#pragma once
// The texts of a layout page or panel and which control each caption names. Most captions are
// plain texts standing just left of their control on the same line (the captioned-control rows of
// the layout files); a grid's row caption stands left of the row's first cell, a check box's
// caption right of the box, a column's caption over its control. When the model hides a control
// (a mixer type that does not use the row), the caption that stands just before it in the page's
// rows goes with it, as a label with its own label id does. The page builder, the label-fit check
// and the check of what each caption names read the rows through these functions. No Windows
// header: portable.
#include <vector>

#include "gui/frame/LayoutRecord.h"

namespace N58237 {

// The most pixels between a caption's right end and the control it names on its line (a grid's
// row caption and its first check box lie 16 apart, the Combination effect pages' captions 24).
inline constexpr int kLayoutCaptionGap = 24;
// The most pixels between a check box's right edge and its caption on the box's right (the
// arpeggiator's run switches stand 9 from their "A" and "B").
inline constexpr int kLayoutCaptionGapAfterBox = 10;
// The most pixels between a column caption's foot and the top of the control under it.
inline constexpr int kLayoutCaptionGapAbove = 12;

// A text a row draws: the text, the alignment of the text in its cell (0 left, 1 centred) and the
// font, either as a text style of the control factory (style >= 0, LayoutTextStyle) or named
// directly (style -1, font = the row's font, a "fonttext" row's).
struct LayoutText {
  const char* text;
  int align;
  int style;
  const char* font;
};

// The text of a "text", "toptext", "ctext", "ctoptext" or "fonttext" row with a non-empty caption;
// false for every other row.
bool GetLayoutText(const LayoutRecord& row, LayoutText* out);

// The index of the row of the control a caption names; -1 for a row that is no caption, a caption
// that names none, or an index outside the page. A caption is a text of the label group in a plain
// face (not a heading, and not a column or band title, which is drawn in the bold sub-heading
// font). One with an id is a label: it names the control whose id is its own less
// kLayoutLabelOffset (none for a text that shows a row's value or that its page rewrites). A
// fixed caption names the check box or switch that ends at most kLayoutCaptionGapAfterBox pixels
// left of it on its line; else the nearest control on its line that starts right of it, at most
// kLayoutCaptionGap pixels on, with no text between them; else the control under it (overlapping
// it sideways, its top at most kLayoutCaptionGapAbove pixels under the caption's foot) with no
// text between them. Controls are the rows with an id that are neither texts nor pictures.
int CaptionedRowOf(const LayoutRecord& page, int index);
// CaptionedRowOf of every row of a page, in one pass over its rows (the page builder's).
std::vector<int> CaptionedRows(const LayoutRecord& page);

}  // namespace N58237
