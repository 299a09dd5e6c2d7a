#pragma once
// The value box: shows a text its owner gives, changes the underlying number by vertical drags
// and arrow keys, and after a double click becomes a one-line text entry whose typed text goes
// to the owner to parse. GUI thread only.
#include <cstdint>

#include "gui/controls/EditTextEngine.h"
#include "gui/framework/PvlControl.h"

struct BitmapFont;

struct CharEditTextParams {
  int32_t x, y;
  int32_t width;   // 0: computed from the cells
  int32_t height;  // 0: rows x cell height
  CPvlBmp* strip;  // glyph strip, required
  CPvlBmp* background;
  CPvlBmp* skin;  // the frame picture drawn over the background
  int32_t backgroundX, backgroundY;
  int32_t cellWidth;   // 0: the strip width
  int32_t cellHeight;  // 0: the strip height / 128
  int32_t rows;        // at least 1
  int32_t maxLength;   // at least 1
  int32_t minimum, maximum;
  int32_t unused1, unused2;
  uint32_t selectionColour;
  uint32_t fillColour;  // without a background bitmap; 0 = none
  uint32_t caretColour;
  double dragSpeed, fineDragSpeed;
  int32_t unused3;
  int32_t proportional;
  BitmapFont* font;
  uint32_t textColour;
};

class CPvlCtrlCharEditText : public CPvlControl, public CPvlEditTextEngineListener {
 public:
  CPvlCtrlCharEditText();
  ~CPvlCtrlCharEditText() override;

  bool Create(const CharEditTextParams* params, int32_t bindingId, int32_t bindingSubId);
  bool IsEditing() const { return m_editing; }
  int32_t GetMaxLength() const { return m_maxLength; }
  CPvlEditTextEngine* GetEngine() const { return m_engine; }
  void SetDoubleClickEdits(bool edits) { m_doubleClickEdits = edits; }
  // False for a field closed to typing (read-only): neither a double click nor a typed character
  // opens it.
  bool OpensForTyping() const { return m_doubleClickEdits; }
  void SetDiscardOnFocusLoss(bool discard) { m_discardOnFocusLoss = discard; }
  void SetArrowStep(int32_t step) { m_arrowStep = step; }
  // Pixels kept free between the field's left edge and its text (a framed field's rim).
  void SetTextInset(int32_t inset) { m_textInset = inset; }
  void BeginEntry();

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;
  void Idle(uint32_t elapsedMs) override;
  void Hide(bool redraw) override;
  const char* GetText() override { return m_text; }
  void SetText(const void* text, bool redraw) override;
  // Ends an entry without sending, whatever the discard-on-focus-loss flag says. The key focus is
  // left alone: a page cancels the entry while the field is losing the keys, and the window
  // withdraws them itself after cancelling.
  bool HasOpenEntry() const override { return m_editing; }
  void CancelEntry() override { CloseEntry(); }
  void CommitEntry() override {
    if (m_editing) OnEnter(m_engine);
  }
  void OnFocusLost() override;
  bool HandleKeyDown(int32_t code, int32_t zero, int32_t mods) override;
  bool HandleKeyRepeat(int32_t code, int32_t zero, int32_t mods) override { return HandleKeyDown(code, zero, mods); }
  // During an entry the engine takes the character; a focused editable field begins an entry that
  // replaces its text with a printable character.
  bool HandleChar(int32_t character) override;
  virtual void DisableAndUpdate(bool redraw);

  void OnRedrawNeeded(CPvlEditTextEngine*) override { m_dirty = true; }
  void OnEnter(CPvlEditTextEngine*) override;
  void OnEscape(CPvlEditTextEngine*) override;

 private:
  // Leaves text entry (the text shown is the buffer's again); false when no entry was open.
  bool CloseEntry();
  // Leaves text entry and gives up the layer's key focus (Return and Escape).
  void EndEntry();
  void DrawBackground(CPvlDrawContext* context);

  CPvlBmp* m_strip = nullptr;
  CPvlBmp* m_background = nullptr;
  CPvlBmp* m_skin = nullptr;
  int32_t m_backgroundX = 0, m_backgroundY = 0;
  int32_t m_cellWidth = 1, m_cellHeight = 1, m_rows = 1, m_maxLength = 1;
  int32_t m_arrowStep = 1;
  int32_t m_textInset = 0;
  uint32_t m_selectionColour = 0, m_fillColour = 0, m_caretColour = 0;
  double m_dragSpeed = 0.0, m_fineDragSpeed = 0.0;
  bool m_proportional = false;
  BitmapFont* m_font = nullptr;
  uint32_t m_textColour = 0;
  char* m_text = nullptr;
  bool m_valueDrag = false;
  bool m_editing = false;
  bool m_doubleClickEdits = true;
  bool m_discardOnFocusLoss = true;
  int32_t m_prevX = 0, m_prevY = 0;
  int32_t m_lastReported = 0;
  double m_running = 0.0;
  CPvlEditTextEngine* m_engine;
};
