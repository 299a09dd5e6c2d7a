/*
 * Translates between what controls report, what users type and what a section stores, and picks
 * the texts, layouts and browsers that go with a row. Control edits run from ApplyControlValue
 * through ControlValueToParam to WriteChangedValue. Typed text runs from ApplyTypedText through
 * ResolveTypedEntry, which decides on an action without writing, so the decision can be used
 * without a section. The selector functions switch on a selector kind, and their cases must stay
 * in step with the browser table. No state is kept between calls.
 */
#include "gui/frame/BindingRules.h"

#include <climits>
#include <cstring>

#include "gui/frame/PageQueries.h"
#include "model/SoundIndex.h"
#include "model/StringConverter.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

int ControlValueToParam(BoundControlClass cls, int value, int controlMax) {
  switch (cls) {
    case BoundControlClass::kSwitch:
      // A request of 0x80000000 means the switch is at 0 and gives 1; 0x80000001 gives 0, as does
      // any other non-zero value under bit 31.
      if (value < 0) return (value & 0x7FFFFFFF) == 0 ? 1 : 0;
      return value;
    case BoundControlClass::kSlideSwitch:
      return controlMax - value;
    default:
      return value;
  }
}

// Undoes the slide switch's reversal, since max - (max - v) is v: with max 3, parameter 3 shows at
// position 0 and position 0 writes 3.
int ParamValueToControl(BoundControlClass cls, int value, int controlMax) {
  return cls == BoundControlClass::kSlideSwitch ? controlMax - value : value;
}

// Gives 0 both for a typed zero and for no number; a caller that must tell them apart needs
// ReadTypedInt.
int ParseTypedInt(const char* text) {
  int value = 0;
  return ReadTypedInt(text, &value) ? value : 0;
}

bool ReadTypedInt(const char* text, int* out) {
  if (text == nullptr) return false;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (*p < '0' || *p > '9') return false;
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Held one above INT_MAX, so a long run of digits cannot overflow the sum while -2147483648
    // can still be reached. A positive value is cut to INT_MAX at the end.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  *out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
  return true;
}

std::string WithoutUnit(const char* text, const char* unit) {
  const std::string typed = TrimBlanks(text);
  const std::string name = TrimBlanks(unit);
  // A text no longer than the unit has no room for a number, and this test also keeps the
  // subtraction below from wrapping.
  if (name.empty() || typed.size() <= name.size()) return std::string();
  const size_t at = typed.size() - name.size();
  for (size_t i = 0; i < name.size(); ++i) {
    if (LowerAscii(typed[at + i]) != LowerAscii(name[i])) return std::string();
  }
  // Only behind a number: "5 dB" and "5dB", not a word that happens to end so.
  const std::string before = TrimBlanks(typed.substr(0, at).c_str());
  // For "1kHz" and "Hz" the rest is "1k", which passes through the k; for "1000 Hz" it is "1000".
  if (before.empty() || (!IsAsciiDigit(before.back()) && LowerAscii(before.back()) != 'k')) return std::string();
  return before;
}

TypedEntry ResolveTypedEntry(const ParamInfo& row, const char* text) {
  if (text == nullptr) return {TypedEntry::kNone, 0};
  if (row.type == PT_STRING) return {TypedEntry::kSetText, 0};
  if ((row.flags & PF_NUMERIC_ENTRY) != 0) {
    int value;
    if (std::strcmp(text, "0") == 0) {
      value = 0;
    } else {
      int number = ParseTypedInt(text);
      if (number == 0) {
        // Two below the minimum, so that it is still out of range after the increment below and
        // the text goes on to the converter.
        value = row.minValue - 2;
      } else {
        value = number < row.minValue ? row.minValue : number > row.maxValue ? row.maxValue : number;
      }
    }
    if ((row.flags & PF_ENTRY_PLUS_ONE) != 0) ++value;
    // Needed although numbers were clamped: a typed "0" skips the clamp, and the increment can
    // pass the maximum. Whatever falls outside is left to the converter.
    if (value >= row.minValue && value <= row.maxValue) return {TypedEntry::kSetValue, value};
  }
  int value = 0;
  if (row.converter == nullptr) return {TypedEntry::kNone, 0};
  // The whole text is tried first, so the unit is stripped only from what the converter cannot
  // read as it stands.
  if (row.converter->TryFromString(text, &value)) return {TypedEntry::kSetValue, value};
  // The row's unit may follow the number, as the page shows it beside the field: "1000 Hz",
  // "-10dB", "1kHz" (the converter reads the "k").
  const std::string unitless = WithoutUnit(text, row.unit);
  if (unitless.empty() || !row.converter->TryFromString(unitless.c_str(), &value)) return {TypedEntry::kNone, 0};
  return {TypedEntry::kSetValue, value};
}

TypedEntry ResolveTypedNumberOrName(const IStringConverter* converter, const char* text, int lo, int hi) {
  int number = 0;
  const bool digits = ReadTypedInt(text, &number);
  // A number within lo..hi wins over the converter. For 0..127, "60" is taken here, while "C4" and
  // "200" go on to the converter.
  if (digits && number >= lo && number <= hi) return {TypedEntry::kSetValue, number};
  // With no converter a number outside lo..hi is returned as typed, not clamped, so the caller
  // must be ready for it.
  if (converter == nullptr)
    return digits ? TypedEntry{TypedEntry::kSetValue, number} : TypedEntry{TypedEntry::kNone, 0};
  int value = 0;
  if (!converter->TryFromString(text, &value)) return {TypedEntry::kNone, 0};
  return {TypedEntry::kSetValue, value};
}

bool WriteChangedValue(ISection* section, int paramId, int value, int flags) {
  if (section == nullptr || paramId == -1 || section->GetValue(paramId) == value) return false;
  section->SetValueEx(paramId, value, flags, 0);
  return true;
}

void ApplyControlValue(ISection* section, int paramId, BoundControlClass cls, int value, int controlMax) {
  WriteChangedValue(section, paramId, ControlValueToParam(cls, value, controlMax));
}

void ApplyTypedText(ISection* section, int paramId, const char* text) {
  if (section == nullptr || paramId == -1) return;
  ParamInfo row{};
  // The row's type, flags, range and converter decide how the text is read, so nothing is written
  // when the section cannot describe the id.
  if (!section->GetParamInfoByID(paramId, &row)) return;
  TypedEntry entry = ResolveTypedEntry(row, text);
  if (entry.action == TypedEntry::kSetText) {
    section->SetValueText(paramId, text);
  } else if (entry.action == TypedEntry::kSetValue) {
    section->SetValue(paramId, entry.value);
  }
}

RowVisibility RowVisibilityOf(uint32_t flags) {
  bool hidden = (flags & PF_HIDDEN) != 0;
  // Protection and hiding are independent: a hidden row that is not protected still reports its
  // control as enabled.
  return {(flags & PF_PROTECTED) == 0, !hidden, hidden};
}

KnobTextLayout KnobTextLayoutForLength(int length) {
  KnobTextLayout layout{};
  layout.length = length;
  if (length <= 4) {
    layout.font = "FontGeneva9ForControls";
    layout.y = 15;
  } else {
    layout.font = "TextW4H9";
    layout.y = 16;
  }
  // Centres the text by shifting 3 for each character short of or beyond four: length 4 gives 7,
  // length 2 gives 13 and length 6 gives 1.
  layout.x = ((4 - length) * 6) / 2 + 7;
  return layout;
}

namespace {
// The converter must not be null; MeasureKnobText checks that first. The display text is held in a
// local so that a reference taken from it stays valid while it is measured.
int ShownLength(const IStringConverter* converter, int value) {
  DisplayText shown = converter->ToString(value);
  const std::string& text = shown.Long();
  size_t end = text.find('\0');
  return static_cast<int>(end == std::string::npos ? text.size() : end);
}
}  // namespace

KnobTextLayout MeasureKnobText(const IStringConverter* converter, int minValue, int maxValue) {
  int length = 0;
  if (converter != nullptr && minValue != maxValue) {
    length = ShownLength(converter, minValue);
    // Skips the second conversion when both ends are the same value, as for 0..1. For 0..128 the
    // texts of 0 and 127 are measured; if they read "0" and "127", the length is 3 and x is 10.
    if (maxValue - 1 != minValue) {
      int other = ShownLength(converter, maxValue - 1);
      if (other > length) length = other;
    }
  }
  return KnobTextLayoutForLength(length);
}

std::string SpaceSelectorColon(const std::string& text) {
  size_t p = text.find(':');
  // Only the first colon counts: "12:Name" becomes "12 : Name", while "A:1" is returned unchanged
  // and later colons are not looked at.
  if (p == std::string::npos || p == 0 || text[p - 1] < '0' || text[p - 1] > '9') return text;
  return text.substr(0, p) + " : " + text.substr(p + 1);
}

void SoundSelectorText(std::string& out, IRemoteSynth* synth, int selectorKind, int value,
                       const std::string& converterText) {
  switch (selectorKind) {
    case 4:
    case 5:
    case 7: {
      int bank = 0, number = 0;
      // The value packs bank and number, so it must be split before the name can be looked up;
      // bank and number are used only when that succeeds.
      if (!SplitSoundIndex(value, &bank, &number, SK_PROGPLAY)) {
        out = kNoSoundName;
      } else {
        GetSoundDisplayName(out, synth, SK_PROGPLAY, bank, number, selectorKind != 4, false);
      }
      break;
    }
    case 6:
      GetArpPatternName(out, synth, value);
      break;
    case 9:
      GetHighLevelPresetName(out, synth, value);
      break;
    case 10:
      GetHighLevelPresetNameOrOff(out, synth, value);
      break;
    case 14:
      GetHighLevelParamName(out, synth, value);
      break;
    default:
      out = SpaceSelectorColon(converterText);
      break;
  }
}

void ImageSelectorText(std::string& out, IRemoteSynth* synth, int selectorKind, int value,
                       const std::string& converterText) {
  // Kind 1 shows the same text as sound selector kind 10, and both ask for browser type 10.
  if (selectorKind == 1) {
    GetHighLevelPresetNameOrOff(out, synth, value);
  } else {
    out = converterText;
  }
}

bool IsRoutedSectionKind(int kind) {
  for (int k : kRoutedSectionKinds) {
    if (k == kind) return true;
  }
  return false;
}

int SoundSelectorBrowserType(int selectorKind) {
  // Indexed by selector kind, hence the bounds check before the lookup. Kinds 11 to 13 give types
  // 12 to 14 and so open the parameter browser; kind 14 gives 11, which opens the selection
  // browser.
  static constexpr int kTypes[15] = {4, 3, 1, 2, 0, 0, 5, 6, 7, 9, 10, 12, 13, 14, 11};
  return selectorKind >= 0 && selectorKind < 15 ? kTypes[selectorKind] : -1;
}

int ImageSelectorBrowserType(int selectorKind) { return selectorKind == 1 ? 10 : -1; }

bool ParamChangeRepaints(int sectionKind, int paramId) {
  // Tested before the switch so that it holds for every section kind, including those the switch
  // answers with false.
  if (paramId >= 0x12400 && paramId <= 0x124FF) return true;
  switch (sectionKind) {
    case SK_COMBIPLAY:
    case SK_COMBIEDIT:
      return paramId == ids::CombiPlay::kArpAPattern || paramId == ids::CombiPlay::kArpBPattern;
    case SK_PROGPLAY:
    case SK_PROGEDIT:
      return paramId == ids::ProgPlay::kArpPattern;
    case SK_MULTI: {
      // A track's arpeggiator assignment, on the tracks' pages.
      constexpr int kFirstTrackArp = kMultiTrackFirstPage * kSoundPageStride + ids::MultiTrack::kArpAssign;
      // Fifteen strides past the first track's id, so sixteen tracks. The test below accepts every
      // id between the two ends, not just the assignments themselves.
      constexpr int kLastTrackArp = kFirstTrackArp + 15 * kSoundPageStride;
      return paramId == ids::Multi::kArpAPattern || paramId == ids::Multi::kArpBPattern ||
             (paramId >= kFirstTrackArp && paramId <= kLastTrackArp);
    }
    default:
      return false;
  }
}

}  // namespace N58237
