#pragma once
// Which control a layout page's fixed caption names. Most captions are plain texts standing just
// left of their control on the same line (the captioned-control rows of the layout files); when
// the model hides that control (a mixer type that does not use the row), its caption must go with
// it, as a label with its own label id does. No Windows header: portable.
#include "gui/frame/LayoutRecord.h"

namespace N58237 {

// The most pixels between a caption's right end and its control's left edge.
inline constexpr int kLayoutCaptionGap = 8;

// For a fixed caption (a "text" row of the label group without an id) directly followed by a
// control row (not a text) with an id on the same line that starts at most kLayoutCaptionGap pixels right of the
// caption's end, the index of that row; -1 for every other row and for an index outside the page.
int CaptionedRowOf(const LayoutRecord& page, int index);

}  // namespace N58237
