/*
 * Edits one zero-terminated line of text in a heap buffer that the engine owns. Characters, keys
 * and mouse positions come in from the owner, change the buffer, caret or selection, and go out
 * again as listener calls and redraw requests. The selection is a half-open range, empty when both
 * ends are equal; while it is being extended the caret sits at the end that moves. A press sets
 * the anchor, drags select between anchor and caret, and EndMouseSelect stops that.
 */
#include "gui/controls/EditTextEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gui/framework/BitmapFont.h"

CPvlEditTextEngine::CPvlEditTextEngine(CPvlEditTextEngineListener* listener, int32_t capacity) : m_listener(listener) {
  m_capacity = std::max(capacity, kMinCapacity);
  // Zeroed memory makes the new buffer an empty string. If the allocation fails the capacity
  // becomes 0, the length reads as 0, and Reserve can try again later.
  m_buffer = static_cast<char*>(std::calloc(static_cast<size_t>(m_capacity), 1));
  if (m_buffer == nullptr) {
    m_capacity = 0;
  }
}

CPvlEditTextEngine::~CPvlEditTextEngine() {
  std::free(m_buffer);
  std::free(m_allowed);
}

int32_t CPvlEditTextEngine::GetLength() const {
  return m_buffer != nullptr ? static_cast<int32_t>(std::strlen(m_buffer)) : 0;
}

// The needed size includes the terminating zero. Capacity doubles until it fits: from 1024, a need
// of 3000 goes through 2048 to 4096. On failure the old buffer and its text stay in place.
bool CPvlEditTextEngine::Reserve(size_t needed) {
  size_t capacity = static_cast<size_t>(m_capacity);
  if (needed <= capacity && m_buffer != nullptr) {
    return true;
  }
  if (capacity == 0) {
    capacity = kMinCapacity;
  }
  while (capacity < needed) {
    capacity *= 2;
  }
  if (capacity > 0x7FFFFFFF) {
    return false;
  }
  char* grown = static_cast<char*>(std::realloc(m_buffer, capacity));
  if (grown == nullptr) {
    return false;
  }
  // With no earlier buffer realloc acts like malloc and its memory is undefined, so the text has
  // to be ended here.
  if (m_buffer == nullptr) {
    grown[0] = 0;
  }
  m_buffer = grown;
  m_capacity = static_cast<int32_t>(capacity);
  return true;
}

void CPvlEditTextEngine::Redraw() {
  if (m_listener != nullptr) {
    m_listener->OnRedrawNeeded(this);
  }
}

// Ends with a redraw, so callers that report a selection need not ask for one themselves.
void CPvlEditTextEngine::Notify(int32_t start, int32_t end) {
  if (m_listener != nullptr) {
    m_listener->OnSelectionChanged(this, start, end);
  }
  Redraw();
}

void CPvlEditTextEngine::SetAllowedChars(const char* set) {
  std::free(m_allowed);
  m_allowed = nullptr;
  if (set != nullptr && set[0] != 0) {
    size_t n = std::strlen(set) + 1;
    m_allowed = static_cast<char*>(std::malloc(n));
    if (m_allowed != nullptr) {
      std::memcpy(m_allowed, set, n);
    }
  }
}

void CPvlEditTextEngine::SetFixedFontSized(CPvlBmp* strip, int32_t stripWidth, int32_t stripHeight,
                                           uint32_t selectionColour, uint32_t caretColour, int32_t cellWidth,
                                           int32_t cellHeight, int32_t maxChars) {
  m_strip = strip;
  m_selectionColour = selectionColour;
  m_caretColour = caretColour;
  m_maxChars = maxChars;
  m_cellWidth = cellWidth;
  m_cellHeight = cellHeight;
  if (strip != nullptr) {
    if (m_cellWidth <= 0) {
      m_cellWidth = stripWidth;
    }
    if (m_cellHeight <= 0) {
      // The strip's height is shared by 128 cells, so a strip 1536 high gives cells of 12. Without
      // a strip the given sizes are kept as they are.
      m_cellHeight = stripHeight / 128;
    }
  }
}

bool CPvlEditTextEngine::SetText(const char* text) {
  if (text == nullptr) {
    text = "";
  }
  size_t n = std::strlen(text);
  if (n > 0x7FFFFFF0 || !Reserve(n + 1)) {
    return false;
  }
  // The text may be a part of this very buffer: it then fits already, Reserve does not move the
  // buffer, and memmove copes with the overlap.
  std::memmove(m_buffer, text, n + 1);
  // Read before the positions are reset, so that a selection change is reported only if something
  // was selected.
  bool hadSelection = HasSelection();
  m_caret = m_selStart = m_selEnd = static_cast<int32_t>(n);
  if (m_listener != nullptr) {
    m_listener->OnTextChanged(this);
  }
  Redraw();
  if (hadSelection) {
    Notify(m_selStart, m_selEnd);
  }
  return true;
}

// Moves only the caret; an existing selection keeps its ends.
int32_t CPvlEditTextEngine::SetCaret(int32_t index) {
  if (index < 0) {
    return 0;
  }
  int32_t length = GetLength();
  if (index > length) {
    return length;
  }
  m_caret = index;
  if (m_listener != nullptr) {
    m_listener->OnCaretMoved(this, m_caret);
  }
  Redraw();
  return index;
}

void CPvlEditTextEngine::SetSelection(int32_t start, int32_t end) {
  // Repeated drags within one character end here and do not call the listener again.
  if (start == m_selStart && end == m_selEnd) {
    return;
  }
  int32_t length = GetLength();
  if (start < 0 || start >= length || end <= start || end > length) {
    return;
  }
  m_selStart = start;
  m_selEnd = end;
  Notify(start, end);
}

// Checks nothing: the caller must keep position plus count within the length. Removing 2 at
// position 1 from "abcde" moves 3 bytes, "de" and the terminating zero, and leaves "ade".
void CPvlEditTextEngine::RemoveAt(int32_t position, int32_t count) {
  int32_t length = GetLength();
  std::memmove(m_buffer + position, m_buffer + position + count, static_cast<size_t>(length - position - count + 1));
}

void CPvlEditTextEngine::DeleteSelection() {
  if (!HasSelection()) {
    return;
  }
  RemoveAt(m_selStart, m_selEnd - m_selStart);
  // The caret lands where the removed text began. This has to follow RemoveAt, which still needs
  // the old ends.
  m_caret = m_selEnd = m_selStart;
  Redraw();
  if (m_listener != nullptr) {
    m_listener->OnTextChanged(this);
  }
  Redraw();
  Notify(m_selStart, m_selStart);
}

void CPvlEditTextEngine::OnChar(int32_t character) {
  if (character < 32 || character > 255 || m_buffer == nullptr) {
    return;
  }
  // The character is at least 32 here, so strchr cannot match the set's terminating zero.
  if (m_allowed != nullptr && std::strchr(m_allowed, character) == nullptr) {
    return;
  }
  // A full text takes no more: an insertion never pushes a character off its end.
  if (m_lengthLimit > 0 && GetLength() - (m_selEnd - m_selStart) >= m_lengthLimit) {
    return;
  }
  DeleteSelection();
  // Measured again after the deletion. The 2 added below is room for the new character and the
  // terminating zero.
  int32_t length = GetLength();
  if (!Reserve(static_cast<size_t>(length) + 2)) {
    return;
  }
  std::memmove(m_buffer + m_caret + 1, m_buffer + m_caret, static_cast<size_t>(length - m_caret + 1));
  m_buffer[m_caret] = static_cast<char>(character);
  ++m_caret;
  if (m_listener != nullptr) {
    m_listener->OnTextChanged(this);
  }
  Redraw();
}

void CPvlEditTextEngine::OnKey(int32_t code, int32_t modifiers) {
  const bool shift = (modifiers & kModShift) != 0;
  const int32_t length = GetLength();
  const bool selection = HasSelection();
  switch (code) {
    case kKeyEnter:
      if (m_listener != nullptr) {
        m_listener->OnEnter(this);
      }
      return;
    case kKeyEscape:
      if (m_listener != nullptr) {
        m_listener->OnEscape(this);
      }
      return;
    case kKeyBackspace:
    case kKeyDelete:
      if (selection) {
        DeleteSelection();
      } else if (code == kKeyBackspace && m_caret == 0) {
        // Nothing to remove before the start.
      } else {
        // Backspace is a step left followed by the same removal as Delete.
        if (code == kKeyBackspace) {
          --m_caret;
        }
        if (m_caret < length) {
          RemoveAt(m_caret, 1);
        }
        if (m_listener != nullptr) {
          m_listener->OnTextChanged(this);
        }
      }
      break;
    case kKeyLeft:
      if (!selection) {
        if (m_caret > 0) {
          --m_caret;
          if (shift) {
            // Shift+Left at caret 3 selects 2 to 3 and leaves the caret at 2, the moving end.
            m_selStart = m_caret;
            m_selEnd = m_caret + 1;
            Notify(m_selStart, m_selEnd);
          }
        }
      } else if (!shift) {
        // Without Shift the arrow only drops the selection and puts the caret at its start, with
        // no further step.
        m_caret = m_selEnd = m_selStart;
        Notify(m_selStart, m_selEnd);
      } else if (m_caret > 0) {
        // The caret tells which end moves. With 2 to 5 selected, a caret at 2 extends it to 1 to
        // 5, and a caret at 5 shrinks it to 2 to 4.
        if (m_caret == m_selStart) {
          m_selStart = --m_caret;
        } else {
          m_selEnd = --m_caret;
        }
        Notify(m_selStart, m_selEnd);
      }
      break;
    case kKeyRight:
      if (!selection) {
        if (m_caret >= length) {
          return;
        }
        ++m_caret;
        if (!shift) {
          return;
        }
        m_selStart = m_caret - 1;
        m_selEnd = m_caret;
        Notify(m_selStart, m_selEnd);
      } else if (!shift) {
        m_caret = m_selStart = m_selEnd;
        Notify(m_selStart, m_selEnd);
      } else {
        if (m_caret >= length) {
          return;
        }
        // The mirror of the left arrow: a caret at the end extends the selection, a caret at the
        // start shrinks it from the left.
        if (m_caret == m_selEnd) {
          m_selEnd = ++m_caret;
        } else {
          m_selStart = ++m_caret;
        }
        Notify(m_selStart, m_selEnd);
      }
      break;
    case kKeyUp:
      if (shift) {
        // Up goes to the start of the line. The far end is read before the fields are overwritten:
        // the selection's end, or the caret when nothing is selected.
        int32_t end = selection ? m_selEnd : m_caret;
        m_caret = m_selStart = 0;
        m_selEnd = end;
        Notify(m_selStart, m_selEnd);
      } else {
        m_caret = m_selStart = m_selEnd = 0;
        if (selection) {
          Notify(0, 0);
        }
      }
      break;
    case kKeyDown:
      if (shift) {
        // Down is the counterpart and goes to the end of the text, holding the selection's start
        // or the old caret position.
        int32_t start = selection ? m_selStart : m_caret;
        m_caret = m_selEnd = length;
        m_selStart = start;
        Notify(m_selStart, m_selEnd);
      } else {
        m_caret = m_selStart = m_selEnd = length;
        if (selection) {
          Notify(length, length);
        }
      }
      break;
    default:
      return;
  }
  Redraw();
}

int32_t CPvlEditTextEngine::AdvanceSum(int32_t count) const {
  int32_t sum = 0;
  if (m_font == nullptr) {
    return 0;
  }
  for (int32_t i = 0; i < count && m_buffer[i] != 0; ++i) {
    // The mask keeps the index within 128 entries, so byte 200 uses the advance of 72. The loop
    // also stops at the terminating zero, so a count beyond the text does no harm.
    sum += m_font->advance[static_cast<unsigned char>(m_buffer[i]) & 0x7F];
  }
  return sum;
}

int32_t CPvlEditTextEngine::AlignmentShift(int32_t width) const {
  if (!m_proportional) {
    return 0;
  }
  // Capping the text width at the box keeps the shift from going negative. In a box of 100, a text
  // of 60 shifts by 20 centred or 40 right-aligned, and a text of 130 by 0.
  const int32_t textWidth = std::min(AdvanceSum(GetLength()), width);
  if (m_alignment == kAlignCentre) {
    return (width - textWidth) / 2;
  }
  if (m_alignment == kAlignRight) {
    return width - textWidth;
  }
  return 0;
}

int32_t CPvlEditTextEngine::HitTest(int32_t x) const {
  const int32_t length = GetLength();
  if (!m_proportional) {
    if (m_cellWidth <= 0) {
      return 0;
    }
    // Adding half a cell rounds to the nearest boundary: with cells of 8, x 11 gives position 1
    // and x 12 gives 2. The clamp catches presses outside the text.
    return std::clamp((x + m_cellWidth / 2) / m_cellWidth, 0, length);
  }
  // From here on x is relative to the first character and no longer to the box.
  x -= AlignmentShift(GetBoxWidth());
  int32_t sum = 0;
  for (int32_t i = 0; i < length; ++i) {
    const int32_t advance = m_font != nullptr ? m_font->advance[static_cast<unsigned char>(m_buffer[i]) & 0x7F] : 0;
    // The left half of the character (its middle pixel too when the advance is odd, as with
    // fixed cells) puts the caret before it.
    if (2 * (x - sum) < advance) {
      // For a first character with advance 7, x 3 gives 6 and stops here, while x 4 gives 8 and
      // goes on to the next boundary.
      return i;
    }
    sum += advance;
  }
  return length;
}

bool CPvlEditTextEngine::OnMouseDown(CPvlMouse* /*mouse*/, int32_t x) {
  const int32_t hit = HitTest(x);
  if (hit >= 0 && hit <= GetLength()) {
    m_caret = hit;
    if (m_listener != nullptr) {
      m_listener->OnCaretMoved(this, m_caret);
    }
    Redraw();
  }
  const bool selection = HasSelection();
  // A press empties the selection and anchors a possible drag at the caret. The listener hears of
  // the selection only if there was one before.
  m_anchor = m_selStart = m_selEnd = m_caret;
  if (selection) {
    Notify(m_caret, m_caret);
  }
  return true;
}

void CPvlEditTextEngine::OnMouseDrag(CPvlMouse* /*mouse*/, int32_t x) {
  // A negative anchor means no press is being followed, so pointer moves change nothing.
  if (m_anchor < 0) {
    return;
  }
  m_caret = HitTest(x);
  if (m_listener != nullptr) {
    m_listener->OnCaretMoved(this, m_caret);
  }
  Redraw();
  // Ordering the two ends lets a drag run either way: anchor 6 and caret 2 select 2 to 6.
  SetSelection(std::min(m_caret, m_anchor), std::max(m_caret, m_anchor));
}

void CPvlEditTextEngine::BlinkTick() {
  const bool shown = IsCaretShown();
  // Counts down in steps of 20 and wraps from -20 to 480, so a cycle takes 25 ticks. The caret
  // shows for the 12 values from 480 to 260 and is hidden for the other 13. A redraw is requested
  // only when that state flips.
  m_blink -= kBlinkStep;
  while (m_blink < 0) {
    m_blink += kBlinkPeriod;
  }
  if (shown != IsCaretShown()) {
    Redraw();
  }
}
