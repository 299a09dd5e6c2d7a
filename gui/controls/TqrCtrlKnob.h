#pragma once
// The editor's parameter knob: a ring meter lit from the centre value to the value, with the
// value text inside. A vertical drag, the arrow keys or a typed number (after a double click)
// change it; the knob only reports, and shows a new value when its owner sets it back.
// CTqrCtrlKnob holds the behaviour, ZuKnob draws the meter from "Knob_Meter" and
// "Knob_MeterBack". GUI thread only.
#include <cstdint>

#include "gui/controls/EditTextEngine.h"
#include "gui/controls/KnobDrag.h"
#include "gui/framework/PvlControl.h"

struct BitmapFont;

// The creation record ZuKnob::Create copies (filled by ZuControlCreater::CreateKnob).
struct ZuKnobParams {
  int32_t x, y, width, height;
  int32_t backgroundX, backgroundY;
  CPvlBmp* background;
  int32_t minimum, maximum, centre;
  float centreX, centreY, radius;
  float startAngle, endAngle;
  float minHalfWidth;
  uint32_t fillColour;
  uint32_t markerColour1, markerColour2;
  CPvlBmp* knob;
  CPvlBmp* meterBack;
  int32_t pictureX, pictureY;
  int32_t cellWidth, cellHeight;  // 0: from the glyph strip
  CPvlBmp* strip;
  int32_t textX, textY, textLength;
  float coarseIncrement, fineIncrement;
  int32_t keyStep;
  uint8_t proportional;
  BitmapFont* font;
  uint32_t textColour;
};

class CTqrCtrlKnob : public CPvlControl, public CPvlEditTextEngineListener {
 public:
  CTqrCtrlKnob();
  ~CTqrCtrlKnob() override;

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  // Ends a drag: the capture is released (its holder hears OnCaptureReleased).
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void DrawFocusFrame(CPvlDrawContext* context) override;
  void Idle(uint32_t elapsedMs) override;
  void SetBackground(CPvlBmp* bmp, bool redraw) override;
  void SetValue(int32_t value, bool redraw) override;
  void SetText(const void* text, bool redraw) override;
  const char* GetText() override { return m_valueText; }
  void OnFocusLost() override;
  bool HasOpenEntry() const override { return m_editing; }
  void CancelEntry() override { CloseField(); }
  void CommitEntry() override {
    if (m_editing) OnEnter(m_engine);
  }
  bool HandleKeyDown(int32_t code, int32_t zero, int32_t mods) override;
  bool HandleKeyRepeat(int32_t code, int32_t zero, int32_t mods) override { return HandleKeyDown(code, zero, mods); }
  bool HandleChar(int32_t character) override;

  void OnRedrawNeeded(CPvlEditTextEngine*) override { m_dirty = true; }
  void OnEnter(CPvlEditTextEngine*) override;
  void OnEscape(CPvlEditTextEngine*) override { CloseField(); }

  bool IsEditing() const { return m_editing; }
  int32_t GetDragState() const { return m_dragState; }
  float GetCentreAngle() const { return m_centreAngle; }
  CPvlEditTextEngine* GetEngine() const { return m_engine; }
  void SetNumericEntry(bool allowed) { m_numericEntry = allowed; }

 protected:
  bool InPicture(int32_t x, int32_t y) const;
  // Inside the value text's box, or while the field is open anywhere on the line it is drawn on.
  bool InTextBox(int32_t x, int32_t y) const;
  // Where the open field draws its text, in the knob's own coordinates: the value text's box. A
  // press and a drag inside it place the caret among the characters drawn there.
  virtual PvlRect EntryBox() const;
  void OpenField();
  void CloseField();
  void SetUpEngine();
  void ReplaceTextBuffer(int32_t length);

  bool m_incrementMode = false;
  int32_t m_centre = 0;
  int32_t m_pixelsPerStep = 10;
  float m_coarse = 1.0f, m_fine = 0.1f;
  int32_t m_keyStep = 10;
  bool m_proportional = false;
  BitmapFont* m_font = nullptr;
  uint32_t m_textColour = 0;
  float m_centreX = 0, m_centreY = 0, m_radius = 0;
  float m_startAngle = 0, m_endAngle = 0;
  float m_minHalfWidth = 0;
  uint32_t m_fillColour = 0xFF000000;
  uint32_t m_marker1 = 0x7FFF0000, m_marker2 = 0xFFFF0000;
  int32_t m_reference = 0;
  CPvlBmp* m_knob = nullptr;
  int32_t m_pictureX = 0, m_pictureY = 0, m_pictureWidth = 0, m_pictureHeight = 0;
  int32_t m_cellWidth = 1, m_cellHeight = 1;
  CPvlBmp* m_strip = nullptr;
  int32_t m_textX = 0, m_textY = 0, m_textLength = 0;
  CPvlBmp* m_overlay = nullptr;
  float m_centreAngle = 0;
  char* m_valueText = nullptr;
  bool m_editing = false;
  bool m_numericEntry = true;
  CPvlEditTextEngine* m_engine;
  int32_t m_pixelAccumulator = 0;
  zuctl::KnobDrag m_drag;
  PvlPoint m_lastPoint{0, 0};
  int32_t m_dragState = 0;
  uint32_t m_disabledShade = 0x7F000000;
};

class ZuKnob : public CTqrCtrlKnob {
 public:
  bool Create(const ZuKnobParams* params, int32_t bindingId, int32_t bindingSubId);
  void SetTextLayout(int32_t x, int32_t y, int32_t length);
  // The value the meter is lit from, over the knob's current range.
  void SetCentreValue(int32_t centre);
  int32_t GetCentreValue() const { return m_centre; }
  void SetTextFont(bool proportional, BitmapFont* font, CPvlBmp* strip);

  void Draw(CPvlDrawContext* context) override;
  virtual void DrawMeter(CPvlDrawContext* context);
  virtual void DrawValueText(CPvlDrawContext* context);

 protected:
  // The open field spans the knob less 5 pixels on either side, on the value text's line.
  PvlRect EntryBox() const override;

 private:
  CPvlBmp* m_background = nullptr;
  int32_t m_backgroundX = 0, m_backgroundY = 0;
  CPvlBmp* m_meterBack = nullptr;
};
