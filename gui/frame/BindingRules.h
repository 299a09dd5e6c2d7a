#pragma once
// The rules by which a page's controls follow and edit the model, as pure functions and tables so
// that the layers apply them and tests check them without a window: how a control's value becomes
// a parameter value and back, how typed text becomes a value, what a full refresh does to a
// control, which section a binding resolves to, which browser a selector click asks for and which
// parameter changes redraw a page's pictures.
// Pure functions; any thread.
#include <cstdint>
#include <string>

#include "link/interfaces/RemoteSynth.h"
#include "model/ParamInfo.h"
#include "model/Section.h"

namespace N58237 {

class IStringConverter;

// The control classes whose exact class changes how a value passes between control and model.
enum class BoundControlClass {
  kOther,
  kSwitch,       // toggled with the space key: the current value with bit 31 set
  kSlideSwitch,  // vertical or horizontal: positions numbered from the other end
};

// The parameter value of a value a control reports. A switch's toggle request (bit 31 set) gives
// 1 when its low 31 bits are 0, else 0; a slide switch gives max - value; others pass unchanged.
int ControlValueToParam(BoundControlClass cls, int value, int controlMax);
// The value a control shows for a parameter value: max - value on a slide switch.
int ParamValueToControl(BoundControlClass cls, int value, int controlMax);

// A decimal integer as the C library's atoi reads it (leading blanks, a sign, digits up to the
// first other character), but range-checked: digits beyond int saturate at INT_MAX or INT_MIN.
// 0 when the text holds no number (or is null).
int ParseTypedInt(const char* text);
// The same reading, false (and *value untouched) when the text begins with no digit after its
// blanks and sign: "", "-", ".", "C4" hold no number, "0" and " 7 " do.
bool ReadTypedInt(const char* text, int* value);

// What typed text does to a bound row. kNone: nothing is written, and the field goes on showing
// the stored value.
struct TypedEntry {
  enum Action { kNone, kSetText, kSetValue } action;
  int value;
};
// String rows take the text; rows with PF_NUMERIC_ENTRY read it as a number ("0" is 0, no number
// is min - 2, a number is clamped to min..max, PF_ENTRY_PLUS_ONE adds one) and fall back to the
// row's converter when the result lies outside min..max; other rows use the converter. A text the
// converter refuses (IStringConverter::TryFromString: an emptied field, a lone sign, a word that
// names no value) is refused, and so is any text where a converter is needed and the row has none.
// A text the converter refuses is read once more without the row's unit behind its number
// ("1000 Hz", "-10dB", "1kHz"). This is what a page's typed entry on a bound row means.
TypedEntry ResolveTypedEntry(const ParamInfo& row, const char* text);
// The typed text without the unit written behind its number (either letter case, a blank before
// it or none), and without the blanks around it; "" when the text does not end in the unit
// behind a number (or a "k"), or the unit is empty.
std::string WithoutUnit(const char* text, const char* unit);
// Typed text of a field whose value is a number or a name (the keys and velocities of zones, the
// drum kit's key): the decimal number the text begins with when it lies in lo..hi; else what the
// row's converter reads from the text (a note name), or, with no converter, the number itself;
// kNone when none of these names a value.
TypedEntry ResolveTypedNumberOrName(const IStringConverter* converter, const char* text, int lo, int hi);

// Writes an edit of the user's to the section through SetValueEx(flags), unless the section
// already holds that value: a drag reports every move, also the ones that stay on a value, and a
// graph's edit rewrites all of its point's rows, and the instrument must hear only what changed.
// The section is the one judge, so a value the model set, dragged away and back, is written each
// time. True when written; false, and nothing, for a null section or id -1.
bool WriteChangedValue(ISection* section, int paramId, int value, int flags = SVF_ALL);

// Writes a control's edit to its bound section: the value adjusted by ControlValueToParam through
// WriteChangedValue, or the typed text resolved by ResolveTypedEntry through SetValue /
// SetValueText (notify and transmit, never force, so a protected row refuses it). Nothing for a
// null section, id -1 or a row the section does not describe.
void ApplyControlValue(ISection* section, int paramId, BoundControlClass cls, int value, int controlMax);
void ApplyTypedText(ISection* section, int paramId, const char* text);

// What a full refresh does to a control and its label.
struct RowVisibility {
  bool enabled;  // protected rows disable the control
  bool visible;  // hidden rows hide control and label
  bool repaint;  // hiding asks for a full repaint of the page
};
RowVisibility RowVisibilityOf(uint32_t flags);
// The control id of a parameter's label in the layout tables.
constexpr int LabelControlId(int paramId) { return paramId + 0x17F00; }

// The text layout of a knob: the longest value text (of min and of max - 1) decides the font and
// where the text sits.
struct KnobTextLayout {
  const char* font;  // "FontGeneva9ForControls" up to 4 characters, "TextW4H9" from 5
  int x;
  int y;
  int length;
};
KnobTextLayout KnobTextLayoutForLength(int length);
// Measures the texts of min and max - 1 (one text when they coincide, none when min == max) up to
// their first NUL; a null converter measures nothing.
KnobTextLayout MeasureKnobText(const IStringConverter* converter, int minValue, int maxValue);

// A sound selector's text: a ':' at position p > 0 after a digit becomes " : ".
std::string SpaceSelectorColon(const std::string& text);

// The text a sound selector shows for a value: the converter's text with its ':' spaced, or by
// selector kind the program's name (4), the program with bank and number (5, 7), the arpeggio
// pattern's name (6), the high-level preset's (9), the preset or "Off" (10) or the high-level
// parameter's name (14). An index that names no program shows 24 dashes.
void SoundSelectorText(std::string& out, IRemoteSynth* synth, int selectorKind, int value,
                       const std::string& converterText);
// An image selector of kind 1 shows the high-level preset or "Off"; others the converter's text.
void ImageSelectorText(std::string& out, IRemoteSynth* synth, int selectorKind, int value,
                       const std::string& converterText);

// The section kinds a binding resolves through (ResolveSectionKind): the five sound kinds, Global,
// drum kit, arpeggio pattern and setup. Every other kind binds to nothing.
constexpr int kRoutedSectionKinds[] = {SK_COMBIPLAY, SK_COMBIEDIT, SK_PROGPLAY,   SK_PROGEDIT, SK_MULTI,
                                       SK_GLOBAL,    SK_DRUMKIT,   SK_ARPPATTERN, SK_SETUP};
bool IsRoutedSectionKind(int kind);

// Browser types a selector click asks for. A sound selector of kind 0-14, an image selector of
// kind 1; -1 for any other kind (the click opens nothing).
int SoundSelectorBrowserType(int selectorKind);
int ImageSelectorBrowserType(int selectorKind);
// Types 12 and above open the parameter browser, the others the selection browser.
constexpr bool IsParamBrowserType(int type) { return type >= 12; }

// Whether a parameter change redraws a page of this default section kind: the arpeggio pattern
// graphs (0x12400-0x124FF) on every page; 0x900 and 0xA00 on combination pages, 0x700 on program
// pages, 0x800, 0x900 and 2825-6665 on the multi page.
bool ParamChangeRepaints(int sectionKind, int paramId);

}  // namespace N58237
