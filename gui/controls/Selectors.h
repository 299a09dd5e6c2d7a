#pragma once
// The selectors and static controls: the sound name box and the numbered-picture selector
// (their clicks go to the page, which opens a browser), the label, the picture, and the key and
// octave markers over a keyboard picture. GUI thread only.
#include <cstdint>
#include <string>

#include "gui/controls/HorizontalSlider.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/PvlControl.h"

struct SoundSelectorParams {
  int32_t kind;
  int32_t x, y;
  CPvlBmp* skin;  // its size is the control's
  CPvlBmp* background;
  int32_t backgroundX, backgroundY;
  BitmapFont* font;  // null: "FontGeneva9"
  int32_t textInset;
  uint8_t afterColon, afterParen, numberPrefix;
  uint32_t textColour;
  int32_t markLeft;  // the first column of the skin's browse mark; 0: the skin has none
};

struct ImageSelectorParams {
  int32_t kind;
  int32_t x, y;
  CPvlBmp* container;  // its size is the control's
  CPvlBmp* background;
  int32_t backgroundX, backgroundY;
  BitmapFont* font;
  uint32_t captionColour;
  const char* prefix;
};

struct StaticTextParams {
  int32_t x, y, width, height;  // height 0: the font's cell height
  CPvlBmp* background;
  int32_t backgroundX, backgroundY;
  const BitmapFont* font;
  const char* text;
  uint32_t colour;
  int32_t hAlign, hInset, vAlign, vOffset;
};

struct StaticBmpParams {
  int32_t x, y, width, height;
  CPvlBmp* picture;
  int32_t sourceX, sourceY;
};

// The press and release both selectors share: offered to the owner, focus otherwise.
class ZuSelectorBase : public CPvlControl {
 public:
  int32_t GetKind() const { return m_kind; }
  // The section kind a layout page bound the selector with (-1: the page's own), used on a click.
  int32_t GetSectionKind() const { return m_sectionKind; }
  void SetSectionKind(int32_t kind) { m_sectionKind = kind; }
  bool IsPressed() const { return m_pressed; }
  void SetValue(int32_t value, bool redraw) override;
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;

 protected:
  // The font given at creation; without one, the editor's "FontGeneva9".
  const BitmapFont* TextFont(const BitmapFont* given) const;

  int32_t m_kind = 0;
  int32_t m_sectionKind = -1;
  bool m_pressed = false;
};

class ZuSoundSelector : public ZuSelectorBase {
 public:
  bool Create(const SoundSelectorParams* params, int32_t bindingId, int32_t bindingSubId);
  void SetText(const void* text, bool redraw) override;
  const char* GetText() override { return m_name.c_str(); }
  // What the box shows for the stored name.
  std::string ShownText() const;
  void Draw(CPvlDrawContext* context) override;
  // The bounds and the whole cell of the name's line.
  PvlRect GetDrawnArea() const override;

 private:
  PvlRect LineCell() const;

  SoundSelectorParams m_params{};
  std::string m_name;
};

class ZuImageSelector : public ZuSelectorBase {
 public:
  bool Create(const ImageSelectorParams* params, int32_t bindingId, int32_t bindingSubId);
  void SetText(const void* text, bool redraw) override;
  const char* GetText() override { return m_caption.c_str(); }
  // The name of the picture the value shows; empty for none.
  std::string PictureName() const;
  void Draw(CPvlDrawContext* context) override;

 private:
  ImageSelectorParams m_params{};
  std::string m_prefix;
  std::string m_caption;
};

class ZuStaticText : public CPvlControl {
 public:
  bool Create(const StaticTextParams* params, int32_t bindingId, int32_t bindingSubId);
  void SetText(const void* text, bool redraw) override;
  const char* GetText() override { return m_text.c_str(); }
  virtual void SetTextColor(uint32_t argb) { m_colour = argb; }
  virtual uint32_t GetTextColor() { return m_colour; }
  const BitmapFont* GetFont() const { return m_font; }
  // Where the text is drawn (no font or no text: needed and room 0).
  PvlTextPlace GetTextPlace() const;
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void Draw(CPvlDrawContext* context) override;
  // The bounds and the whole cell of the line, whatever the text.
  PvlRect GetDrawnArea() const override;

 private:
  // The top of the line in the layer, whatever the text, and the line's whole cell with the bounds.
  int32_t LineTop() const;
  PvlRect LineCell() const;

  CPvlBmp* m_background = nullptr;
  int32_t m_backgroundX = 0, m_backgroundY = 0;
  const BitmapFont* m_font = nullptr;
  std::string m_text;
  uint32_t m_colour = 0;
  int32_t m_hAlign = 1, m_hInset = 0, m_vAlign = 1, m_vOffset = 0;
};

class ZuStaticBmp : public CPvlControl {
 public:
  bool Create(const StaticBmpParams* params, int32_t bindingId, int32_t bindingSubId);
  void Draw(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override { Draw(context); }
  // A picture takes no press, no move and no wheel: the routing passes it over.
  bool TakesMouse() const override { return false; }

 private:
  StaticBmpParams m_params{};
  uint32_t m_veil = 0x80FFFFFF;
};

// The key and octave selectors draw the context's keyboard picture; without it (or without a
// context) Create makes nothing and returns false.
class ZuKeySelector : public ZuSlider {
 public:
  bool Create(const CEditorContext* context, int32_t x, int32_t y, CPvlBmp* background, int32_t backgroundX,
              int32_t backgroundY, int32_t bindingId);
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse*, int32_t, int32_t, int32_t) override { return false; }
  void Draw(CPvlDrawContext* context) override;

 private:
  CPvlBmp* m_keyboard = nullptr;
};

class ZuOctaveSelector : public CPvlControl {
 public:
  bool Create(const CEditorContext* context, int32_t x, int32_t y, CPvlBmp* background, int32_t backgroundX,
              int32_t backgroundY, int32_t bindingId);
  void SetValue(int32_t value, bool redraw) override;
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void Draw(CPvlDrawContext* context) override;

 private:
  CPvlBmp* m_keyboard = nullptr;
  CPvlBmp* m_background = nullptr;
  int32_t m_backgroundX = 0, m_backgroundY = 0;
};
