/*
 * Turns short requests for a widget (place, size, skin name, type) into filled parameter records
 * and creates controls from them. The usual path is to allocate the control, look up pictures,
 * fonts and table rows, fill a zeroed record, hand it to Create and then apply settings such as
 * the disabled opacity. A failed picture or row lookup mostly becomes a null or a zero in the
 * record, so a caller can get back an object that was not created. The text builders that look up
 * a font or style return null instead.
 */
#include "gui/controls/ControlCreater.h"

#include <cstdio>

#include "gui/controls/ControlTables.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalSlider.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/KnobDrag.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/SelectorMath.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/controls/TqrCtrlList.h"
#include "gui/controls/TqrCtrlScrollBar.h"
#include "gui/controls/ValueBarMath.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"

namespace {

// Carries a failed font lookup on as a null strip, so the builders can fill their records without
// testing the font first.
CPvlBmp* StripOf(const BitmapFont* font) { return font != nullptr ? font->strip : nullptr; }

constexpr uint32_t kTextColour = 0xFF4B4B4B;
constexpr uint32_t kSelectionColour = 0x2B0000FF;
constexpr uint32_t kFocusColour = 0xFF4E62DB;
// Used for labels made from a font name; labels made from a style number take their colour from
// the style's row.
constexpr uint32_t kNamedFontColour = 0xFF909090;
// A field's text starts this far in from its frame picture's left edge: past the rim, with a
// pixel of the face between, so that a first letter's stroke ("U", "B") is never drawn on the rim.
constexpr int32_t kFieldTextInset = 2;

// Fills the part of the record that switches, text switches and dropdown lists share. The place is
// given twice: with the origin added for the layer, and raw for the patch of background picture
// under the control. With origin (100, 50), a control at (10, 20) is placed at (110, 70) and
// repaints from (10, 20) of the picture.
SwitchParams SwitchRecord(CPvlBmp* skin, int32_t frames, int32_t x, int32_t y, const ZuControlCreater& f) {
  SwitchParams p{};
  p.x = x + f.m_originX;
  p.y = y + f.m_originY;
  p.width = 0;
  // The frames are stacked top to bottom at equal height, so a strip 60 px high with 3 frames
  // gives 20. Testing the count first keeps a count of 0 from dividing by zero; the height is then
  // 0.
  p.height = skin != nullptr && frames > 0 ? skin->GetHeight() / frames : 0;
  p.skin = skin;
  p.background = f.m_background;
  p.backgroundX = x;
  p.backgroundY = y;
  p.states = frames;
  p.singleImage = 1;
  p.disabledFrame = 0;
  return p;
}

}  // namespace

CPvlBmp* ZuControlCreater::Skin(const char* name) const { return ContextBitmap(m_context, name); }

BitmapFont* ZuControlCreater::Font(const char* name) const { return ContextFont(m_context, name); }

// The value range follows from the frame count: n frames give the values 0 to n - 1, each value
// having its own frame.
CPvlCtrlSwitch* ZuControlCreater::CreateSwitch(int32_t x, int32_t y, const char* skin, int32_t frames, int32_t id,
                                               int32_t subId) {
  auto* control = new CPvlCtrlSwitch();
  const SwitchParams p = SwitchRecord(Skin(skin), frames, x, y, *this);
  // The count is tested first, so Create is not called with fewer than one frame, and the range is
  // set only on a created switch. The object is returned either way, so a non-null result does not
  // prove that Create succeeded.
  if (frames >= 1 && control->Create(&p, id, subId)) {
    control->SetMin(0);
    control->SetMax(frames - 1);
  }
  control->SetDisabledAlpha(kDisabledAlpha);
  // A clicked switch keeps the key focus: the space key presses it again.
  control->SetTakesFocusOnPress(true);
  return control;
}

// Works as CreateSwitch does, with a caption added. The caption starts empty, so the caller sets
// it afterwards. The focus-on-press setting is left as the class has it, where CreateSwitch turns
// it on.
CPvlCtrlTextSwitch* ZuControlCreater::CreateTextSwitch(int32_t x, int32_t y, const char* skin, int32_t frames,
                                                       const char* font, uint32_t colour, int32_t id, int32_t inset,
                                                       int32_t vOffset, int32_t hAlign) {
  auto* control = new CPvlCtrlTextSwitch();
  TextSwitchParams p{};
  // The cast assigns the base part alone; the text fields keep their zeros until they are set
  // below.
  static_cast<SwitchParams&>(p) = SwitchRecord(Skin(skin), frames, x, y, *this);
  p.font = Font(font);
  p.text = "";
  p.textColour = colour;
  p.hAlign = hAlign;
  p.hMargin = inset;
  p.vAlign = 1;
  p.vOffset = vOffset;
  if (frames >= 1 && control->Create(&p, id, 0)) {
    control->SetMin(0);
    control->SetMax(frames - 1);
  }
  control->SetDisabledAlpha(kDisabledAlpha);
  return control;
}

// The 1 and vOffset stand side by side as inset and vertical offset, in that order; swapping them
// would still compile and would shift the caption.
CPvlCtrlTextSwitch* ZuControlCreater::CreateBoldTextSwitch(int32_t x, int32_t y, const char* skin, int32_t frames,
                                                           uint32_t colour, int32_t id, int32_t vOffset) {
  return CreateTextSwitch(x, y, skin, frames, "FontHelvB11", colour, id, 1, vOffset, 1);
}

// Two frames give the values 0 and 1. The focus behaviour comes from CreateSwitch.
CPvlCtrlSwitch* ZuControlCreater::CreateCheckBox(int32_t x, int32_t y, int32_t id, int32_t subId) {
  return CreateSwitch(x, y, "Switch_CheckBox", 2, id, subId);
}

// Shares the check box's skin and frame count, so a change to CreateCheckBox changes these
// switches too.
CPvlCtrlSwitch* ZuControlCreater::CreateOnOffSwitch(int32_t x, int32_t y, int32_t id, int32_t subId) {
  return CreateCheckBox(x, y, id, subId);
}

// The record is filled by position, so the values must stay in the field order of
// SlideSwitchParams. Swapping two neighbouring integers would compile without an error.
CPvlCtrlSlideSwitch* ZuControlCreater::CreateSlideSwitch(int32_t x, int32_t y, const char* skin, int32_t frames,
                                                         int32_t id) {
  auto* control = new CPvlCtrlSlideSwitch();
  CPvlBmp* strip = Skin(skin);
  SlideSwitchParams p{x + m_originX,
                      y + m_originY,
                      0,
                      strip != nullptr && frames > 0 ? strip->GetHeight() / frames : 0,
                      strip,
                      m_background,
                      x,
                      y,
                      frames,
                      0};
  // No minimum or maximum is set here as CreateSwitch does; the number of positions reaches the
  // control only through the frame count in the record.
  if (frames >= 1) control->Create(&p, id, 0);
  control->SetDisabledAlpha(kDisabledAlpha);
  return control;
}

// Uses the same record as CreateSlideSwitch. The frames are still stacked top to bottom although
// the switch is horizontal, so the strip's height is what gets divided: 48 px with 4 frames gives
// 12.
CPvlCtrlHorizontalSlideSwitch* ZuControlCreater::CreateHorizontalSlideSwitch(int32_t x, int32_t y, const char* skin,
                                                                             int32_t frames, int32_t id) {
  auto* control = new CPvlCtrlHorizontalSlideSwitch();
  CPvlBmp* strip = Skin(skin);
  SlideSwitchParams p{x + m_originX,
                      y + m_originY,
                      0,
                      strip != nullptr && frames > 0 ? strip->GetHeight() / frames : 0,
                      strip,
                      m_background,
                      x,
                      y,
                      frames,
                      0};
  control->Create(&p, id, 0);
  control->SetDisabledAlpha(kDisabledAlpha);
  return control;
}

// A width or height of 0 means the picture's own, decided for each axis by itself: 0 x 20 with a
// 64 x 32 picture gives 64 x 20. Without a picture the requested numbers stand, so a 0 stays 0.
ZuStaticBmp* ZuControlCreater::CreateStaticBmp(int32_t x, int32_t y, int32_t width, int32_t height, const char* picture,
                                               int32_t id) {
  auto* control = new ZuStaticBmp();
  CPvlBmp* bmp = Skin(picture);
  StaticBmpParams p{x + m_originX,
                    y + m_originY,
                    width != 0 || bmp == nullptr ? width : bmp->GetWidth(),
                    height != 0 || bmp == nullptr ? height : bmp->GetHeight(),
                    bmp,
                    0,
                    0};
  control->Create(&p, id, 0);
  control->SetDisabledAlpha(kDisabledAlpha);
  return control;
}

// The other label builders end here. A background passed by the caller replaces the factory's but
// is still addressed at the same (x, y), so it has to be laid out in the same coordinates as the
// factory's picture.
ZuStaticText* ZuControlCreater::CreateStaticTextWithFont(int32_t x, int32_t y, int32_t width, int32_t height,
                                                         const char* text, const BitmapFont* font, uint32_t colour,
                                                         int32_t hAlign, int32_t vAlign, int32_t id,
                                                         CPvlBmp* background) {
  auto* control = new ZuStaticText();
  StaticTextParams p{x + m_originX,
                     y + m_originY,
                     width,
                     height,
                     background != nullptr ? background : m_background,
                     x,
                     y,
                     font,
                     text,
                     colour,
                     hAlign,
                     0,
                     vAlign,
                     0};
  control->Create(&p, id, 0);
  // A label starts out disabled; a caller that needs it active has to enable it.
  control->Enable(false);
  control->SetDisabledAlpha(kDisabledAlpha);
  return control;
}

ZuStaticText* ZuControlCreater::CreateStaticTextByFontName(int32_t x, int32_t y, int32_t width, int32_t height,
                                                           const char* text, const char* font, uint32_t colour,
                                                           int32_t hAlign, int32_t vAlign, int32_t id,
                                                           CPvlBmp* background) {
  // The font is looked up before anything is allocated, so the null return leaves nothing to free.
  // Callers have to test the result before they add it to a layer.
  const BitmapFont* record = Font(font);
  if (record == nullptr) return nullptr;
  return CreateStaticTextWithFont(x, y, width, height, text, record, colour, hAlign, vAlign, id, background);
}

// Null can come from two places: the style has no row, or the row's font is not found further down
// in CreateStaticTextByFontName.
ZuStaticText* ZuControlCreater::CreateStaticText(int32_t x, int32_t y, const char* text, int32_t width, int32_t height,
                                                 int32_t style, int32_t hAlign, int32_t vAlign, int32_t id,
                                                 CPvlBmp* background) {
  const TextStyleRow* row = zuctl::FindTextStyleRow(style);
  if (row == nullptr) return nullptr;
  return CreateStaticTextByFontName(x, y, width, height, text, row->font, row->colour, hAlign, vAlign, id, background);
}

// Differs from the overload above only in the sixth argument. A literal 0 there picks the style
// overload, because int matches exactly, while a string or nullptr picks this one.
ZuStaticText* ZuControlCreater::CreateStaticText(int32_t x, int32_t y, const char* text, int32_t width, int32_t height,
                                                 const char* font, int32_t hAlign, int32_t vAlign, int32_t id,
                                                 CPvlBmp* background) {
  return CreateStaticTextByFontName(x, y, width, height, text, font, kNamedFontColour, hAlign, vAlign, id, background);
}

// The requested size picks the table row, the row's picture then settles the real size, and after
// Create the field is shrunk to leave room for the focus frame.
CPvlCtrlCharEditText* ZuControlCreater::CreateEditTextEx(int32_t x, int32_t y, int32_t width, int32_t height,
                                                         int32_t maxLength, int32_t id, bool readOnly,
                                                         int32_t alignment, int32_t subId) {
  auto* control = new CPvlCtrlCharEditText();
  // Kept because the picture may overwrite width and height below, while the default text length
  // is looked up by the size the caller asked for, as the row is.
  const int32_t requestedWidth = width, requestedHeight = height;
  const EditSkinRow* row = zuctl::FindEditRow(width, height);
  BitmapFont* font = Font(row != nullptr ? row->font : "FontGeneva9");
  CPvlBmp* skin = row != nullptr ? Skin(row->skin) : nullptr;
  if (skin != nullptr && height != 0) height = skin->GetHeight();
  // A skin is only found through a row, so row is not null here. The width follows the picture
  // only where the row says so; the height above follows it for any requested height but 0.
  if (skin != nullptr && row->widthFromPicture != 0) width = skin->GetWidth();
  CharEditTextParams p{};
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.width = width;
  p.height = height;
  p.strip = StripOf(font);
  p.background = m_background;
  p.skin = skin;
  p.backgroundX = x;
  p.backgroundY = y;
  p.rows = 1;
  p.maxLength = maxLength >= 1 ? maxLength : zuctl::EditMaxLength(requestedWidth, requestedHeight);
  p.selectionColour = kSelectionColour;
  p.fillColour = 0;
  p.caretColour = 0xFF000000;
  p.dragSpeed = 1.0;
  // In the terms of PvlValueDrag, ten pixels upwards at step factor 1 add 10 at speed 1.0 and 1 at
  // speed 0.1.
  p.fineDragSpeed = 0.1;
  p.proportional = 1;
  p.font = font;
  p.textColour = kTextColour;
  // A size without a row, or a row whose picture is missing, skips Create and everything in this
  // block. The engine and the geometry are touched only once Create has succeeded.
  if (skin != nullptr && control->Create(&p, id, subId)) {
    control->SetFocusColour(kFocusColour);
    control->GetEngine()->m_alignment = zuctl::EditAlignment(width, alignment);
    control->SetFocusFrameWidth(2);
    control->SetTextInset(kFieldTextInset);
    // The focus frame lies inside the requested rectangle.
    control->MoveTo(x + m_originX + 2, y + m_originY + 2, false);
    // Takes off 4 so that the 2 px shift of the move above is matched on the far side: an 80 x 20
    // field at (10, 10) ends as 76 x 16 at (12, 12). This comes after Create, which is given the
    // full size.
    control->Resize(width - 4, height - 4, false);
    // The field commits its typed text when it loses the keys, as a dialog's fields do; the pages
    // cancel the entry first, so that on them only Return commits.
    control->SetDiscardOnFocusLoss(false);
    // Closes two ways into typing, focus by a press and editing by a double click. The value drag
    // is not changed here.
    if (readOnly) {
      control->SetTakesFocusOnPress(false);
      control->SetDoubleClickEdits(false);
    }
  }
  control->SetDisabledAlpha(kDisabledAlpha);
  return control;
}

// Takes the text length from the size and fixes alignment 2 and sub id 0; the rest is left to
// CreateEditTextEx.
CPvlCtrlCharEditText* ZuControlCreater::CreateEditText(int32_t x, int32_t y, int32_t width, int32_t height, int32_t id,
                                                       bool readOnly) {
  return CreateEditTextEx(x, y, width, height, zuctl::EditMaxLength(width, height), id, readOnly, 2, 0);
}

// The size comes from the meter picture and is 0 x 0 without it.
ZuKnob* ZuControlCreater::CreateKnob(int32_t x, int32_t y, int32_t minimum, int32_t maximum, int32_t centre,
                                     int32_t /*unused*/, int32_t textLength, int32_t id) {
  auto* control = new ZuKnob();
  CPvlBmp* meter = Skin("Knob_Meter");
  BitmapFont* font = Font("FontGeneva9ForControls");
  ZuKnobParams p{};
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.width = meter != nullptr ? meter->GetWidth() : 0;
  p.height = meter != nullptr ? meter->GetHeight() : 0;
  p.backgroundX = x;
  p.backgroundY = y;
  p.background = m_background;
  p.minimum = minimum;
  p.maximum = maximum;
  p.centre = centre;
  // Centre and radius describe a dial 36 px across, from 18 - 18 = 0 to 18 + 18 = 36. They are not
  // derived from the meter picture, so a picture of another size needs new numbers here.
  p.centreX = p.centreY = p.radius = 18.0f;
  // In radians: about 228.5 and -47 degrees, a sweep of 275.5 degrees between minimum and maximum.
  p.startAngle = 3.9880764f;
  p.endAngle = -0.82030457f;
  p.minHalfWidth = 0.05f;
  p.fillColour = 0;
  p.markerColour1 = 0xFF00FFFF;
  p.markerColour2 = 0xFFFFFF00;
  p.knob = meter;
  p.meterBack = Skin("Knob_MeterBack");
  p.strip = StripOf(font);
  // The text's x depends on its length, so a change of textLength moves the value as well; y is
  // fixed.
  p.textX = zuctl::KnobTextX(textLength);
  p.textY = 15;
  p.textLength = textLength;
  p.coarseIncrement = 1.0f;
  p.fineIncrement = 0.1f;
  p.keyStep = 1;
  p.proportional = 1;
  p.font = font;
  p.textColour = kTextColour;
  if (control->Create(&p, id, 0)) control->SetFocusColour(0);
  // A clicked knob keeps the key focus: the arrow keys turn it.
  control->SetTakesFocusOnPress(true);
  return control;
}

CPvlCtrlHorizontalSlider* ZuControlCreater::CreateHorizontalSlider(int32_t x, int32_t y, int32_t minimum,
                                                                   int32_t maximum, const char* pageBackground,
                                                                   int32_t frames, int32_t id) {
  auto* control = new CPvlCtrlHorizontalSlider();
  HorizontalSliderParams p{};
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.thumb = Skin("FlValSlider");
  p.track = Skin("FlValSlider_Back");
  p.background = Skin(pageBackground);
  // The page picture named by the caller is addressed in layer coordinates with the origin
  // included, where the factory's own picture is addressed by the raw x and y.
  p.backgroundX = p.x;
  p.backgroundY = p.y;
  p.frames = frames;
  p.minimum = minimum;
  p.maximum = maximum;
  p.leftMargin = 14;
  p.rightMargin = 20;
  if (control->Create(&p, id, 0)) control->SetMinOffset(minimum);
  return control;
}

// The type picks a row that supplies skin, font, colour and margins. A type without a row leaves
// the skin null and the height 0, yet the object is still returned.
ZuDropdownList* ZuControlCreater::CreateDropdownList(int32_t x, int32_t y, int32_t type, int32_t id) {
  auto* control = new ZuDropdownList();
  const DropdownRow* row = zuctl::FindDropdownRow(type);
  CPvlBmp* skin = row != nullptr ? Skin(row->skin) : nullptr;
  DropdownListParams p{};
  static_cast<SwitchParams&>(p) = SwitchRecord(skin, 1, x, y, *this);
  // Replaces the height that SwitchRecord computed for a single frame, so it must come after the
  // assignment above. A row marked halfHeight has two images stacked in its skin: 40 px gives 20.
  // For other rows the height is passed as 0.
  p.height = skin != nullptr && row->halfHeight != 0 ? skin->GetHeight() / 2 : 0;
  p.disabledFrame = row != nullptr ? uint8_t(row->disabledFrame) : 0;
  p.font = Font(row != nullptr ? row->font : nullptr);
  p.text = "";
  p.textColour = row != nullptr ? row->textColour : 0;
  p.hAlign = 0;
  p.hMargin = row != nullptr ? row->textInset : 0;
  p.vAlign = 1;
  p.vOffset = 0;
  p.rightMargin = row != nullptr ? row->rightMargin : 0;
  control->Create(&p, id, 0);
  control->SetDisabledAlpha(kDisabledAlpha);
  control->SetFocusColour(0);
  return control;
}

// The width is a lookup key, not a size put into the record: the matching row supplies the
// pictures, the fill's size and the place of the text.
CWyCtrlHorizontalValueBar* ZuControlCreater::CreateHorizontalValueBar(int32_t x, int32_t y, int32_t width,
                                                                      int32_t minimum, int32_t maximum, int32_t origin,
                                                                      int32_t id, bool randomPicture) {
  auto* control = new CWyCtrlHorizontalValueBar();
  const ValueBarRow* row = zuctl::FindValueBarRow(width);
  BitmapFont* font = Font("FontGeneva9");
  HorizontalValueBarParams p{};
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.backgroundX = x;
  p.backgroundY = y;
  p.background = m_background;
  p.fillX = 2;
  p.fillY = 1;
  // Without a row these fields keep the zeros and nulls of the fresh record, and the bar gets no
  // pictures.
  if (row != nullptr) {
    p.fill = Skin(row->fill);
    p.back = Skin(row->back);
    p.fillWidth = row->fillWidth;
    p.fillHeight = row->fillHeight;
    p.textX = row->textX;
    p.textY = row->textY;
    p.textLength = row->textLength;
    p.showText = uint8_t(row->showText);
  }
  p.strip = StripOf(font);
  p.minimum = minimum;
  p.maximum = maximum;
  p.origin = zuctl::ValueBarOrigin(minimum, maximum, origin);
  p.unitFactor = 1.0f;
  p.dragScale = 10.0f;
  p.fineFactor = 1.0f;
  p.proportional = 1;
  p.font = font;
  p.textColour = kTextColour;
  p.randomPicture = randomPicture ? 1 : 0;
  control->Create(&p, id, 0);
  control->SetDisabledAlpha(kDisabledAlpha);
  control->SetFocusColour(0);
  // A clicked bar keeps the key focus: the arrow keys step it.
  control->SetTakesFocusOnPress(true);
  return control;
}

// The 96 has to stay a width in the value bar table; without that row these bars would lose their
// pictures.
CWyCtrlHorizontalValueBar* ZuControlCreater::CreateHorizontalValueBar96(int32_t x, int32_t y, int32_t minimum,
                                                                        int32_t maximum, int32_t origin, int32_t id,
                                                                        bool randomPicture) {
  return CreateHorizontalValueBar(x, y, 96, minimum, maximum, origin, id, randomPicture);
}

// The type chooses the look through the table, while the kind goes to the control unchanged; the
// two numbers are independent.
ZuSoundSelector* ZuControlCreater::CreateSoundSelector(int32_t x, int32_t y, int32_t kind, int32_t type, int32_t id,
                                                       int32_t subId) {
  auto* control = new ZuSoundSelector();
  const SelectorRow* row = zuctl::FindSelectorRow(type);
  SoundSelectorParams p{};
  p.kind = kind;
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.skin = row != nullptr ? Skin(row->skin) : nullptr;
  p.background = m_background;
  p.backgroundX = x;
  p.backgroundY = y;
  p.font = Font("FontGeneva9");
  if (row != nullptr) {
    p.textInset = row->textInset;
    p.afterColon = uint8_t(row->afterColon);
    p.afterParen = uint8_t(row->afterParen);
    p.numberPrefix = uint8_t(row->numberPrefix);
    p.textColour = row->textColour;
    // Derived from the skin's name and not from a column of the row, so renaming a skin in the
    // table can also affect where the mark is placed.
    p.markLeft = zuctl::SelectorMarkLeft(row->skin);
  }
  control->Create(&p, id, subId);
  control->SetDisabledAlpha(kDisabledAlpha);
  return control;
}

// There is no table here: skin, font and colour are the same for every kind, and kind and prefix
// carry the difference between selectors.
ZuImageSelector* ZuControlCreater::CreateImageSelector(int32_t x, int32_t y, int32_t kind, const char* prefix,
                                                       int32_t id, int32_t subId) {
  auto* control = new ZuImageSelector();
  ImageSelectorParams p{
      kind,       x + m_originX, y + m_originY, Skin("Container_FlavorSel"), m_background, x, y, Font("FontHelvB11"),
      0xFF0000FF, prefix};
  control->Create(&p, id, subId);
  control->SetDisabledAlpha(kDisabledAlpha);
  return control;
}

// Channels count from 0 but the picture names count from 01: channel 0 with small set asks for
// MidiIndicatorNum01Sw_s, channel 15 without it for MidiIndicatorNum16Sw.
CTqrCtrlFlash* ZuControlCreater::CreateMidiIndicator(int32_t x, int32_t y, int32_t channel, int32_t id, bool small) {
  auto* control = new CTqrCtrlFlash();
  // Large enough for any int: 16 letters, at most 11 characters of number, 4 of suffix and the
  // terminator make 32.
  char name[40];
  std::snprintf(name, sizeof name, "MidiIndicatorNum%02dSw%s", int(channel + 1), small ? "_s" : "");
  CPvlBmp* strip = Skin(name);
  // The strip holds six frames in one column, so one sixth of its height is the control's height:
  // 60 px gives 10.
  FlashParams p{x + m_originX,
                y + m_originY,
                strip != nullptr ? strip->GetWidth() : 0,
                strip != nullptr ? strip->GetHeight() / 6 : 0,
                strip,
                x,
                y,
                m_background,
                5,
                50};
  control->Create(&p, id, 0);
  return control;
}

// The length runs along the bar and the thickness comes from the button strip, so a missing strip
// gives a bar of thickness 0.
CTqrCtrlScrollBar* ZuControlCreater::CreateScrollBar(int32_t x, int32_t y, int32_t length, int32_t orientation,
                                                     int32_t family, int32_t id) {
  auto* control = new CTqrCtrlScrollBar();
  // Any orientation other than 0 counts as vertical.
  const bool vertical = orientation != 0;
  const ScrollBarRow* row = zuctl::FindScrollBarRow(family, vertical);
  CPvlBmp* strip = row != nullptr ? Skin(row->skin) : nullptr;
  ScrollBarParams p{};
  p.x = x;
  p.y = y;
  // A vertical bar is as wide as the whole strip. A horizontal bar is a quarter of the strip's
  // height, as its images are stacked four high: 64 px gives 16.
  p.width = vertical ? (strip != nullptr ? strip->GetWidth() : 0) : length;
  p.height = vertical ? length : (strip != nullptr ? strip->GetHeight() / 4 : 0);
  p.backgroundX = x;
  p.backgroundY = y;
  p.background = m_background;
  p.buttons = strip;
  p.vertical = vertical ? 1 : 0;
  p.thumbColour = row != nullptr ? row->thumbColour : 0;
  p.trackColour = row != nullptr ? row->trackColour : 0;
  // A starting range only; the size of the scrolled content is not known here, so the caller sets
  // the real range later.
  p.minimum = 0;
  p.maximum = 1;
  p.page = 1;
  // The 2 px insets lie across the direction of travel: left and right on a vertical bar, top and
  // bottom on a horizontal one.
  p.insetLeft = p.insetRight = vertical ? 2 : 0;
  p.insetTop = p.insetBottom = vertical ? 0 : 2;
  control->Create(&p, id, 0);
  control->SetDisabledAlpha(kDisabledAlpha);
  return control;
}

// Takes layer coordinates, as CreateScrollBar does, and addresses the background picture with the
// same pair. The two agree when the factory's origin is (0, 0).
CTqrCtrlList* ZuControlCreater::CreateList(int32_t x, int32_t y, int32_t width, int32_t height, int32_t family,
                                           int32_t columns, int32_t rows, bool columnOrder, int32_t id) {
  // A real CTqrCtrlList: its own fields live inside the object.
  auto* control = new CTqrCtrlList();
  const ListFamilyRow* row = zuctl::FindListFamilyRow(family);
  BitmapFont* font = Font("FontGeneva9ForControls");
  TqrListParams p{};
  p.x = x;
  p.y = y;
  p.width = width;
  p.height = height;
  p.backgroundX = x;
  p.backgroundY = y;
  p.background = m_background;
  p.textStrip = StripOf(font);
  p.columns = columns;
  p.rows = rows;
  p.textX = 1;
  p.columnOrder = columnOrder ? 1 : 0;
  // An unknown family falls back to the colour of family 0. That row is used without a null test,
  // so family 0 must stay in the table.
  p.selectedColour = row != nullptr ? row->selectionColour : zuctl::FindListFamilyRow(0)->selectionColour;
  p.highlightColour = 0xFFFFFFFF;
  p.frameColour = 0xFFFFFFFF;
  p.fontDrawing = 1;
  p.font = font;
  p.textColour = 0xFFFFFFFF;
  if (control->Create(&p, id, 0)) control->SetFocusColour(0);
  control->SetDisabledAlpha(kDisabledAlpha);
  return control;
}
