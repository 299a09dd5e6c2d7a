#pragma once
// The horizontal value bar: a bar filled from an origin value to the value, with the value text
// in a box beside it. Clicks and drags along the bar, vertical drags of the text box, arrow keys
// and a typed number (after a double click on the text) change it; it reports and waits for its
// owner to set the value back. GUI thread only.
#include <cstdint>
#include <string>

#include "gui/controls/EditTextEngine.h"
#include "gui/controls/ValueBarMath.h"
#include "gui/framework/PvlControl.h"

struct BitmapFont;

struct HorizontalValueBarParams {
  int32_t x, y, width, height;  // 0: the back picture's size
  int32_t backgroundX, backgroundY;
  CPvlBmp* background;
  int32_t fillX, fillY, fillWidth, fillHeight;  // 0: the fill picture's size
  CPvlBmp* fill;
  int32_t textX, textY, textBoxWidth, textBoxHeight, textLength;
  int32_t flagWord;
  int32_t cellWidth, cellHeight;  // 0: from the glyph strip
  CPvlBmp* strip;
  int32_t minimum, maximum, origin;
  float unitFactor, dragScale, fineFactor;
  int32_t spare;
  uint8_t proportional;
  BitmapFont* font;
  uint32_t textColour;
  uint8_t showText;
  uint8_t randomPicture;
  CPvlBmp* back;
};

class CWyCtrlHorizontalValueBar : public CPvlControl, public CPvlEditTextEngineListener {
 public:
  static constexpr int32_t kBarFocus = 1024;

  CWyCtrlHorizontalValueBar();
  ~CWyCtrlHorizontalValueBar() override;

  bool Create(const HorizontalValueBarParams* params, int32_t bindingId, int32_t bindingSubId);
  void SetOrigin(int32_t origin, bool redraw);
  int32_t GetOrigin() const { return m_origin; }
  bool IsEditing() const { return m_editing; }
  CPvlEditTextEngine* GetEngine() const { return m_engine; }
  int32_t GetFillWidth() const { return m_fillWidth; }
  // The value text's box, in the bar's own coordinates: a double click there opens the field.
  PvlRect GetTextBox() const {
    return PvlRect{m_textX, m_textY, m_textX + m_textLength * m_cellWidth, m_textY + m_cellHeight};
  }

  void SetValue(int32_t value, bool redraw) override;
  void SetText(const void* text, bool redraw) override;
  const char* GetText() override { return m_text.c_str(); }
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  bool HandleKeyDown(int32_t code, int32_t zero, int32_t mods) override;
  bool HandleKeyRepeat(int32_t code, int32_t zero, int32_t mods) override { return HandleKeyDown(code, zero, mods); }
  bool HandleChar(int32_t character) override;
  void Idle(uint32_t elapsedMs) override;
  void OnFocusLost() override { CloseField(); }
  bool HasOpenEntry() const override { return m_editing; }
  void CancelEntry() override { CloseField(); }
  void CommitEntry() override {
    if (m_editing) OnEnter(m_engine);
  }
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void DrawFocusFrame(CPvlDrawContext* context) override;
  virtual void DrawFill(CPvlDrawContext* context);
  virtual void DrawValueText(CPvlDrawContext* context);

  void OnRedrawNeeded(CPvlEditTextEngine*) override { m_dirty = true; }
  void OnEnter(CPvlEditTextEngine*) override;
  void OnEscape(CPvlEditTextEngine*) override { CloseField(); }

 private:
  bool InBar(int32_t x, int32_t y) const;
  bool InTextBox(int32_t x, int32_t y) const;
  void BarPress(int32_t x, int32_t y);
  void CloseField();
  void Report(int32_t value);

  std::string m_text;
  int32_t m_backgroundX = 0, m_backgroundY = 0;
  CPvlBmp* m_background = nullptr;
  int32_t m_fillX = 0, m_fillY = 0, m_fillWidth = 0, m_fillHeight = 0;
  CPvlBmp* m_fill = nullptr;
  int32_t m_textX = 0, m_textY = 0, m_textLength = 0;
  int32_t m_cellWidth = 1, m_cellHeight = 1;
  CPvlBmp* m_strip = nullptr;
  int32_t m_origin = 0;
  bool m_proportional = false;
  BitmapFont* m_font = nullptr;
  uint32_t m_textColour = 0;
  bool m_showText = true;
  bool m_randomPicture = false;
  CPvlBmp* m_back = nullptr;
  int32_t m_dragState = 0;
  zuctl::ValueBarDrag m_drag;
  PvlPoint m_lastPoint{0, 0};
  bool m_editing = false;
  bool m_numericEntry = true;
  CPvlEditTextEngine* m_engine;
};
