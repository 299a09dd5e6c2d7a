// The text editing engine's drawing and strip set-up, which need the Windows drawing contexts.
#include <algorithm>

#include "gui/controls/EditTextEngine.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"

void CPvlEditTextEngine::SetFixedFont(CPvlBmp* strip, uint32_t selectionColour, uint32_t caretColour, int32_t cellWidth,
                                      int32_t cellHeight, int32_t maxChars) {
  // A null strip passes 0 for both picture sizes, so the sized version is still called and the
  // colours and cell size still reach it.
  SetFixedFontSized(strip, strip != nullptr ? strip->GetWidth() : 0, strip != nullptr ? strip->GetHeight() : 0,
                    selectionColour, caretColour, cellWidth, cellHeight, maxChars);
}

void CPvlEditTextEngine::Draw(CPvlDrawContext* context, int x, int y, int width, int height) {
  // The strip is required even in proportional mode, where the glyphs come from m_font; without it
  // neither the selection nor the caret is painted.
  if (context == nullptr || m_strip == nullptr || m_buffer == nullptr) return;
  (void)height;
  const int32_t length = GetLength();
  // A press finds the characters in the box they are drawn in.
  m_boxWidth = width;
  x += AlignmentShift(width);
  // Turns a character position into pixels from the text's left edge: with fixed cells 7 wide,
  // position 3 is at 21.
  auto offsetOf = [&](int32_t position) { return m_proportional ? AdvanceSum(position) : m_cellWidth * position; };
  if (HasSelection()) {
    const int32_t from = std::min(offsetOf(m_selStart), width);
    const int32_t to = std::min(offsetOf(m_selEnd), width);
    if (to > from) {
      const uint32_t saved = context->GetFillColor();
      context->SetFillColor(m_selectionColour);
      context->FillRect(x + from, y, to - from, m_cellHeight);
      context->SetFillColor(saved);
    }
  }
  if (m_proportional) {
    if (m_font != nullptr) {
      const int32_t limit = std::min(width, std::min(m_cellWidth, width) * length);
      context->DrawFontText(x, y, m_buffer, limit, m_font, m_textColour, false);
    }
  } else if (m_cellWidth > 0) {
    int32_t used = 0;
    for (int32_t i = 0; i < length; ++i) {
      // A last cell is drawn cut off if at least half of it fits. With cells of 8, a width of 20
      // leaves 4 for the third cell and draws it 4 wide; a width of 19 leaves 3 and stops.
      if (width - used < m_cellWidth / 2 || used >= width) break;
      // The mask keeps the row within 0 to 127, so byte 0xC1 shows the same cell as 0x41.
      const int32_t code = static_cast<unsigned char>(m_buffer[i]) & 0x7F;
      const int32_t w = std::min(m_cellWidth, width - used);
      context->DrawBmp(x + used, y, w, m_cellHeight, m_strip, 0, code * m_cellHeight);
      used += m_cellWidth;
    }
  }
  if (!HasSelection() && IsCaretShown()) {
    const int32_t offset = offsetOf(m_caret);
    // The caret stands one pixel left of its offset, so at an offset equal to the width it still
    // shows, in the last column.
    if (offset - 1 < width) {
      const uint32_t saved = context->GetPenColor();
      context->SetPenColor(m_caretColour);
      context->MoveTo(x + offset - 1, y);
      context->LineTo(x + offset - 1, y + m_cellHeight - 1);
      context->SetPenColor(saved);
    }
  }
}
