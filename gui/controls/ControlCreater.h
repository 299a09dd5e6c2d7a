#pragma once
// The control factory every page, browser and the main window builds its widgets with. A builder
// makes one on its stack with the picture it paints its controls on and that picture's position
// in the layer; each operation makes one control at (x, y) inside the picture (placed at x +
// origin x, y + origin y in the layer, repainting its part of the picture) with the product's
// skin, font, colours and insets for its kind and size (data/controls). The caller adds the
// control to its layer and owns it; the factory keeps nothing. The skins and fonts come from the
// editor's context the builder hands over (its layer's). GUI thread only.
#include <cstdint>

class CEditorContext;
class CPvlBmp;
class CPvlCtrlLFOGraph;
class CPvlCtrlCharEditText;
class CPvlCtrlHorizontalSlideSwitch;
class CPvlCtrlHorizontalSlider;
class CPvlCtrlSlideSwitch;
class CPvlCtrlSwitch;
class CPvlCtrlTextSwitch;
class CTqrCtrlFlash;
class CTqrCtrlList;
class CTqrCtrlScrollBar;
class CWyCtrlArpAssign;
class CWyCtrlArpPat;
class CWyCtrlEnvelopeGraph;
class CWyCtrlFxRoutingGraph;
class CWyCtrlHorizontalValueBar;
class CWyCtrlKeyTrkGraph;
class CWyCtrlOscImage;
class CWyCtrlRV02FilterGraph;
class CWyCtrlVeloZoneGraph;
class N97ZoneSlopeBar;
class ZuDropdownList;
class ZuImageSelector;
class ZuKnob;
class ZuSoundSelector;
class ZuStaticBmp;
class ZuStaticText;
struct BitmapFont;

class ZuControlCreater {
 public:
  static constexpr float kDisabledAlpha = 0.25f;

  ZuControlCreater(const CEditorContext* context, CPvlBmp* background, int32_t originX, int32_t originY)
      : m_context(context), m_background(background), m_originX(originX), m_originY(originY) {}
  virtual ~ZuControlCreater() = default;
  const CEditorContext* GetContext() const { return m_context; }
  int32_t GetOriginX() const { return m_originX; }
  int32_t GetOriginY() const { return m_originY; }

  // Switches; a frame count below 1 gives an uncreated switch.
  CPvlCtrlSwitch* CreateSwitch(int32_t x, int32_t y, const char* skin, int32_t frames, int32_t id, int32_t subId);
  CPvlCtrlTextSwitch* CreateTextSwitch(int32_t x, int32_t y, const char* skin, int32_t frames, const char* font,
                                       uint32_t colour, int32_t id, int32_t inset, int32_t vOffset, int32_t hAlign);
  CPvlCtrlTextSwitch* CreateBoldTextSwitch(int32_t x, int32_t y, const char* skin, int32_t frames, uint32_t colour,
                                           int32_t id, int32_t vOffset);
  CPvlCtrlSwitch* CreateCheckBox(int32_t x, int32_t y, int32_t id, int32_t subId);
  CPvlCtrlSwitch* CreateOnOffSwitch(int32_t x, int32_t y, int32_t id, int32_t subId);
  CPvlCtrlSlideSwitch* CreateSlideSwitch(int32_t x, int32_t y, const char* skin, int32_t frames, int32_t id);
  CPvlCtrlHorizontalSlideSwitch* CreateHorizontalSlideSwitch(int32_t x, int32_t y, const char* skin, int32_t frames,
                                                             int32_t id);

  // Static controls. A null background picture takes the factory's.
  ZuStaticBmp* CreateStaticBmp(int32_t x, int32_t y, int32_t width, int32_t height, const char* picture, int32_t id);
  ZuStaticText* CreateStaticTextWithFont(int32_t x, int32_t y, int32_t width, int32_t height, const char* text,
                                         const BitmapFont* font, uint32_t colour, int32_t hAlign, int32_t vAlign,
                                         int32_t id, CPvlBmp* background);
  // Null when the font cache has no font of that name.
  ZuStaticText* CreateStaticTextByFontName(int32_t x, int32_t y, int32_t width, int32_t height, const char* text,
                                           const char* font, uint32_t colour, int32_t hAlign, int32_t vAlign,
                                           int32_t id, CPvlBmp* background);
  // Styles 0..6 pick font and colour (data/controls); null for any other style.
  ZuStaticText* CreateStaticText(int32_t x, int32_t y, const char* text, int32_t width, int32_t height, int32_t style,
                                 int32_t hAlign, int32_t vAlign, int32_t id, CPvlBmp* background);
  // A label in a named font, drawn in 0xFF909090.
  ZuStaticText* CreateStaticText(int32_t x, int32_t y, const char* text, int32_t width, int32_t height,
                                 const char* font, int32_t hAlign, int32_t vAlign, int32_t id, CPvlBmp* background);

  // Edit fields, skinned by size. A maximum length below 1 takes the length the size allows (as
  // CreateEditText does): a field that only shows a value still holds its text.
  CPvlCtrlCharEditText* CreateEditTextEx(int32_t x, int32_t y, int32_t width, int32_t height, int32_t maxLength,
                                         int32_t id, bool readOnly, int32_t alignment, int32_t subId);
  CPvlCtrlCharEditText* CreateEditText(int32_t x, int32_t y, int32_t width, int32_t height, int32_t id, bool readOnly);

  ZuKnob* CreateKnob(int32_t x, int32_t y, int32_t minimum, int32_t maximum, int32_t centre, int32_t unused,
                     int32_t textLength, int32_t id);
  CPvlCtrlHorizontalSlider* CreateHorizontalSlider(int32_t x, int32_t y, int32_t minimum, int32_t maximum,
                                                   const char* pageBackground, int32_t frames, int32_t id);
  // Types 0..15; any other type gives an uncreated list.
  ZuDropdownList* CreateDropdownList(int32_t x, int32_t y, int32_t type, int32_t id);
  // Widths of data/controls; any other width gives an uncreated bar.
  CWyCtrlHorizontalValueBar* CreateHorizontalValueBar(int32_t x, int32_t y, int32_t width, int32_t minimum,
                                                      int32_t maximum, int32_t origin, int32_t id, bool randomPicture);
  CWyCtrlHorizontalValueBar* CreateHorizontalValueBar96(int32_t x, int32_t y, int32_t minimum, int32_t maximum,
                                                        int32_t origin, int32_t id, bool randomPicture);
  // Types 0..21.
  ZuSoundSelector* CreateSoundSelector(int32_t x, int32_t y, int32_t kind, int32_t type, int32_t id, int32_t subId);
  ZuImageSelector* CreateImageSelector(int32_t x, int32_t y, int32_t kind, const char* prefix, int32_t id,
                                       int32_t subId);
  CTqrCtrlFlash* CreateMidiIndicator(int32_t x, int32_t y, int32_t channel, int32_t id, bool small);
  // Layer coordinates: the origin is not added. Orientation 0 horizontal, 1 vertical; family 0
  // blue, 1 red, 2 param.
  CTqrCtrlScrollBar* CreateScrollBar(int32_t x, int32_t y, int32_t length, int32_t orientation, int32_t family,
                                     int32_t id);
  CTqrCtrlList* CreateList(int32_t x, int32_t y, int32_t width, int32_t height, int32_t family, int32_t columns,
                           int32_t rows, bool columnOrder, int32_t id);

  // The parameter graphs (ControlCreaterGraphs.cpp). Envelope types 0 (pitch), 1 and 2; the small
  // envelope and the 40 x 25 filter are display-only, the large envelope and the 62 x 39 filter
  // editable. Every graph comes with its first points; a graph whose pictures are missing from
  // the skin set may come back uncreated.
  CWyCtrlEnvelopeGraph* CreateEnvelopeGraph(int32_t x, int32_t y, int32_t type, int32_t id);
  CWyCtrlEnvelopeGraph* CreateLargeEnvelopeGraph(int32_t x, int32_t y, int32_t type, int32_t id);
  CWyCtrlRV02FilterGraph* CreateFilterGraph(int32_t x, int32_t y, int32_t id);
  CWyCtrlRV02FilterGraph* CreateSmallFilterGraph(int32_t x, int32_t y, uint32_t colour, int32_t id);
  // Width 0 takes the 750 px of the pictures.
  N97ZoneSlopeBar* CreateZoneSlopeBar(int32_t x, int32_t y, int32_t id, int32_t width);
  CWyCtrlKeyTrkGraph* CreateKeyTrkGraph(int32_t x, int32_t y, int32_t style, int32_t id);
  CWyCtrlVeloZoneGraph* CreateVeloZoneGraph(int32_t x, int32_t y, int32_t id, bool wide);
  // Kind 0 the program's routing (its own source strip), 1 and 2 the combination's and multi's.
  CWyCtrlFxRoutingGraph* CreateFxRoutingGraph(int32_t x, int32_t y, int32_t width, int32_t kind, int32_t id);
  CPvlCtrlLFOGraph* CreateLFOGraph(int32_t x, int32_t y, int32_t id);
  CWyCtrlOscImage* CreateOscImage(int32_t x, int32_t y, int32_t id);
  CWyCtrlArpPat* CreateArpPat(int32_t x, int32_t y, int32_t id);
  CWyCtrlArpAssign* CreateArpAssign(int32_t x, int32_t y, int32_t id);

  // The named skin bitmap and font the controls are made with; null when there is none.
  CPvlBmp* Skin(const char* name) const;
  BitmapFont* Font(const char* name) const;

  const CEditorContext* m_context = nullptr;
  CPvlBmp* m_background = nullptr;
  int32_t m_originX = 0;
  int32_t m_originY = 0;
};
