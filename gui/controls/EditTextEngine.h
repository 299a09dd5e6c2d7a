#pragma once
// The single-line text editor every text entry embeds: a growable buffer, a caret, a selection
// and a mouse anchor. It applies typed characters and editing keys, hit-tests the pointer and
// draws itself with a fixed-cell glyph strip or a proportional bitmap font. The owner forwards
// input and idle ticks and reads the text from the buffer. GUI thread only.
#include <cstddef>
#include <cstdint>

#include "gui/controls/PvlEditTextEngineListener.h"

class CPvlBmp;
class CPvlDrawContext;
class CPvlMouse;
struct BitmapFont;

class CPvlEditTextEngine {
 public:
  static constexpr int32_t kMinCapacity = 1024;
  static constexpr int32_t kBlinkPeriod = 500;
  static constexpr int32_t kBlinkVisible = 250;
  static constexpr int32_t kBlinkStep = 20;

  // Editing key codes (the framework's key codes) and the Shift modifier bit.
  static constexpr int32_t kKeyBackspace = 8;
  static constexpr int32_t kKeyEnter = 13;
  static constexpr int32_t kKeyEscape = 27;
  static constexpr int32_t kKeyLeft = 28;
  static constexpr int32_t kKeyRight = 29;
  static constexpr int32_t kKeyUp = 30;
  static constexpr int32_t kKeyDown = 31;
  static constexpr int32_t kKeyDelete = 127;
  static constexpr int32_t kModShift = 1;

  enum Alignment : int32_t { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

  CPvlEditTextEngine(CPvlEditTextEngineListener* listener, int32_t capacity);
  CPvlEditTextEngine(const CPvlEditTextEngine&) = delete;
  CPvlEditTextEngine& operator=(const CPvlEditTextEngine&) = delete;
  virtual ~CPvlEditTextEngine();

  // Typed character: control characters and characters outside the allowed set are ignored;
  // a selection is replaced. A character that would make the text longer than the length limit
  // is ignored too, the selection kept.
  virtual void OnChar(int32_t character);
  void OnKey(int32_t code, int32_t modifiers);

  // Null or "" removes the restriction.
  void SetAllowedChars(const char* set);
  // The most characters typing may give the text (a name's length); 0 or less: no limit. A text
  // given by SetText is kept whole.
  void SetLengthLimit(int32_t limit) { m_lengthLimit = limit; }
  int32_t GetLengthLimit() const { return m_lengthLimit; }
  // A cell width of 0 or less takes the strip width, a cell height of 0 or less its height / 128.
  void SetFixedFont(CPvlBmp* strip, uint32_t selectionColour, uint32_t caretColour, int32_t cellWidth,
                    int32_t cellHeight, int32_t maxChars);
  // The same with the strip's size given (the strip is only stored here).
  void SetFixedFontSized(CPvlBmp* strip, int32_t stripWidth, int32_t stripHeight, uint32_t selectionColour,
                         uint32_t caretColour, int32_t cellWidth, int32_t cellHeight, int32_t maxChars);
  // Replaces the text; caret and selection go to its end. False (old text kept) when the
  // buffer cannot grow.
  bool SetText(const char* text);
  // Out of range: returns 0 or the length and changes nothing.
  int32_t SetCaret(int32_t index);
  // Ignored unless 0 <= start < length and start < end <= length, or when unchanged.
  void SetSelection(int32_t start, int32_t end);
  void DeleteSelection();

  // x relative to the left edge of the text's box -> a character position: the nearest boundary
  // between characters, so a press on a character's left half goes before it and one on its right
  // half after it (fixed cells, or the proportional font's advances with the text placed in the
  // box as Draw places it, aligned in the box's width).
  int32_t HitTest(int32_t x) const;
  // The width of the box the text is laid out in. Draw sets it to the width it draws in, so a
  // press finds the characters where they are seen; until the first draw the box is cell width x
  // maximum characters wide.
  void SetBoxWidth(int32_t width) { m_boxWidth = width; }
  int32_t GetBoxWidth() const { return m_boxWidth > 0 ? m_boxWidth : m_cellWidth * m_maxChars; }
  bool OnMouseDown(CPvlMouse* mouse, int32_t x);
  void OnMouseDrag(CPvlMouse* mouse, int32_t x);
  void EndMouseSelect() { m_anchor = -1; }
  void BlinkTick();
  // Built with the Windows drawing contexts only.
  void Draw(CPvlDrawContext* context, int x, int y, int width, int height);

  const char* GetText() const { return m_buffer; }
  int32_t GetLength() const;
  int32_t GetCapacity() const { return m_capacity; }
  int32_t GetCaret() const { return m_caret; }
  int32_t GetSelStart() const { return m_selStart; }
  int32_t GetSelEnd() const { return m_selEnd; }
  bool HasSelection() const { return m_selEnd > m_selStart; }
  int32_t GetAnchor() const { return m_anchor; }
  int32_t GetBlinkCounter() const { return m_blink; }
  bool IsCaretShown() const { return m_blink >= kBlinkVisible; }
  int32_t GetCellWidth() const { return m_cellWidth; }
  int32_t GetCellHeight() const { return m_cellHeight; }
  CPvlBmp* GetStrip() const { return m_strip; }

  // Set directly by the owner.
  bool m_proportional = false;
  const BitmapFont* m_font = nullptr;
  uint32_t m_textColour = 0;
  int32_t m_alignment = kAlignLeft;

 private:
  bool Reserve(size_t needed);
  // Sum of the advances of the first count characters (proportional mode).
  int32_t AdvanceSum(int32_t count) const;
  // How far right of the box's left edge the text starts in a box of that width: the
  // proportional font centres or right-aligns the text in it (a text wider than the box starts at
  // its left edge); fixed cells always start there.
  int32_t AlignmentShift(int32_t width) const;
  void Notify(int32_t start, int32_t end);
  void Redraw();
  void RemoveAt(int32_t position, int32_t count);

  CPvlEditTextEngineListener* m_listener;
  char* m_buffer = nullptr;
  int32_t m_capacity = 0;
  char* m_allowed = nullptr;
  int32_t m_caret = 0;
  int32_t m_selStart = 0;
  int32_t m_selEnd = 0;
  int32_t m_maxChars = 0;
  int32_t m_blink = 0;
  CPvlBmp* m_strip = nullptr;
  int32_t m_cellWidth = 0;
  int32_t m_cellHeight = 0;
  uint32_t m_selectionColour = 0xFF3F3F7F;
  uint32_t m_caretColour = 0xFFFFFFFF;
  int32_t m_anchor = -1;
  int32_t m_boxWidth = 0;
  int32_t m_lengthLimit = 0;
};
