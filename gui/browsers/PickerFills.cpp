/*
 * Builds the item lists of the pickers from the synthesizer's sections and banks. Most fills go
 * through FillWhere, which walks a parameter's value range and uses each value as the item's id;
 * the specialised ones then hide or grey items that other slots use or that a rule forbids.
 * Program and high-level parameter lists are built from banks and preset records instead. A
 * missing section or parameter gives an empty list, except in HiLevelParamIdFill, which keeps its
 * "off" entry.
 */
#include "gui/browsers/PickerFills.h"

#include <algorithm>

#include "gui/browsers/AMSSourceFilter.h"
#include "gui/browsers/BrowserRules.h"
#include "gui/frame/PageQueries.h"
#include "model/Bank.h"
#include "model/StringConverterEnumRecordNames.h"
#include "sections/HiLvlPresetRecord.h"

namespace N58237 {
namespace {

// The high-level parameters the preset pickers read: the four slots' presets.
constexpr int kOscModeParam = 0;

// A parameter without a converter shows its plain decimal value.
std::string ValueText(const ParamInfo& row, int value) {
  return row.converter != nullptr ? row.converter->ToString(value).Long() : std::to_string(value);
}

bool IsDoubleOscMode(int mode) { return mode == 1 || mode == 3; }

// Lists the values of lo to hi that the parameter also allows and that keep accepts; a null keep
// accepts all. The bank and category are merely handed to keep, which is a plain function pointer
// and so can't capture them.
BrowserItems FillWhere(IRemoteSynth* synth, int kind, int paramId, PickerText text, int lo, int hi,
                       bool (*keep)(int bank, int value, int category), int bank, int category) {
  BrowserItems items;
  ParamInfo row{};
  if (!PickerParamInfo(synth, kind, paramId, &row)) return items;
  // Clamping may leave nothing: the effect range 172 to 193 on a parameter with a maximum of 171
  // gives an empty list.
  lo = std::max(lo, row.minValue);
  hi = std::min(hi, row.maxValue);
  for (int v = lo; v <= hi; ++v) {
    if (keep != nullptr && !keep(bank, v, category)) continue;
    std::string shown = ValueText(row, v);
    items.push_back({text == PickerText::RedColon ? RedPickerItemText(shown) : shown, v});
  }
  return items;
}

constexpr int kAll = -1;
// Callers negate this for the lower end, which fits in an int, so FillWhere's clamping leaves just
// the parameter's own limits.
constexpr int kWholeRange = 0x7FFFFFFF;

}  // namespace

ISection* PickerSection(IRemoteSynth* synth, int kind, int paramId) { return ResolveSectionKind(synth, kind, paramId); }

// A missing section reads as -1, so a caller can't tell that from a stored -1.
int PickerGetValue(IRemoteSynth* synth, int kind, int paramId) {
  ISection* section = PickerSection(synth, kind, paramId);
  return section != nullptr ? section->GetValue(paramId) : -1;
}

void PickerSetValue(IRemoteSynth* synth, int kind, int paramId, int value) {
  if (ISection* section = PickerSection(synth, kind, paramId)) section->SetValue(paramId, value);
}

bool PickerParamInfo(IRemoteSynth* synth, int kind, int paramId, ParamInfo* out) {
  ISection* section = PickerSection(synth, kind, paramId);
  return section != nullptr && section->GetParamInfoByID(paramId, out);
}

BrowserItems CommonFill(IRemoteSynth* synth, int kind, int paramId, PickerText text) {
  return FillWhere(synth, kind, paramId, text, -kWholeRange, kWholeRange, nullptr, 0, kAll);
}

// The sample's bank is the parameter one id below the sample number, so paramId must be the
// number's id.
int SampleBankOf(IRemoteSynth* synth, int kind, int paramId) { return PickerGetValue(synth, kind, paramId - 1); }

BrowserItems DrumSampleFill(IRemoteSynth* synth, int kind, int paramId, int category) {
  auto keep = [](int bank, int value, int wanted) {
    // Values past the bank's last sample have category -1: they appear in the unfiltered list and
    // under no category.
    return wanted == kAll || DrumSampleCategory(bank, value) == wanted;
  };
  return FillWhere(synth, kind, paramId, PickerText::RedColon, -kWholeRange, kWholeRange, keep,
                   SampleBankOf(synth, kind, paramId), category);
}

BrowserItems MultisampleFill(IRemoteSynth* synth, int kind, int paramId, int category) {
  auto keep = [](int bank, int value, int wanted) {
    return wanted == kAll || MultisampleCategory(bank, value) == wanted;
  };
  return FillWhere(synth, kind, paramId, PickerText::RedColon, -kWholeRange, kWholeRange, keep,
                   SampleBankOf(synth, kind, paramId), category);
}

BrowserItems EffectFill(IRemoteSynth* synth, int kind, int paramId, int category) {
  int first = -kWholeRange, last = kWholeRange;
  // An unknown category gives an empty list, not the unfiltered one.
  if (category != kAll && !EffectCategoryRange(category, &first, &last)) return {};
  return FillWhere(synth, kind, paramId, PickerText::RedColon, first, last, nullptr, 0, kAll);
}

BrowserItems ProgramFill(IRemoteSynth* synth, int categoryFilter, int bankFilter) {
  BrowserItems items;
  IBankList* list = synth != nullptr ? synth->GetBankList(SK_PROGPLAY) : nullptr;
  if (list == nullptr) return items;
  for (int b = 0; b < list->GetCount(); ++b) {
    IBank* bank = list->GetBank(b);
    if (bank == nullptr || (bankFilter != kAll && bankFilter != b)) continue;
    // Programs of an invalid bank still get a numbered row, but without a name, greyed and with
    // the default id -1, so they can't be found as the current program.
    bool valid = synth->IsValidBank(SK_PROGPLAY, b);
    for (int n = 0; n < bank->GetCount(); ++n) {
      ISound* sound = bank->GetSound(n);
      uint8_t byte = 0;
      // A program whose category byte can't be read is left out even when no category filter is
      // set.
      if (sound == nullptr || sound->Read(&byte, kProgramCategoryByte, 1) != 1) continue;
      if (categoryFilter != kAll && SoundCategoryFromByte(byte) != categoryFilter) continue;
      BrowserItem item;
      FormatSoundNumber(item.text, synth, SK_PROGPLAY, b, n);
      if (valid) {
        item.text += " " + sound->GetName();
        item.id = ProgramPickerItemId(b, n);
      } else {
        item.selectable = false;
      }
      items.push_back(std::move(item));
    }
  }
  return items;
}

BrowserItems HiLevelPresetFill(IRemoteSynth* synth, int kind, int paramId, bool withoutUsed) {
  ParamInfo row{};
  if (!PickerParamInfo(synth, kind, paramId, &row)) return {};
  // The program's oscillator mode picks the single (0, 2) or the double preset table.
  int oscMode = PickerGetValue(synth, SK_PROGEDIT, kOscModeParam);
  int single = oscMode == 0 || oscMode == 2 ? 1 : 0;
  // The table must be chosen before CommonFill runs, because the converter supplies the texts. A
  // null or different converter fails both casts and is left alone.
  if (auto* one = dynamic_cast<CStringConverterEnumHiLevelParam*>(row.converter)) one->Init(single);
  if (auto* two = dynamic_cast<CStringConverterEnumHiLevelParam2*>(row.converter)) two->Init(single);
  BrowserItems items = CommonFill(synth, kind, paramId, PickerText::RedColon);
  if (withoutUsed) {
    int used[4] = {-1, -1, -1, -1};
    GetHighLevelSlotValues(synth, used);
    for (BrowserItem& item : items) {
      // Value 0 stays visible even when slots hold it, so that several slots can share it.
      if (item.id != 0 && std::find(std::begin(used), std::end(used), item.id) != std::end(used)) item.visible = false;
    }
  }
  return items;
}

BrowserItems HiLevelParamIdFill(IRemoteSynth* synth, int kind, int paramId, const uint8_t* presetTable) {
  BrowserItems items{{"off", 0}};
  // Clearing the low four bits gives the first id of the slot's group, where the preset is stored:
  // 0x123 leads to 0x120.
  int base = paramId & ~0xF;
  int used[4] = {-1, -1, -1, -1};
  GetHighLevelPresetValues(synth, base, used);
  int preset = PickerGetValue(synth, SK_PROGEDIT, base);
  (void)kind;
  if (presetTable == nullptr || preset < 1 || preset > kHiLvlPresetsPerBankCount) return items;
  int oscMode = PickerGetValue(synth, SK_PROGEDIT, kOscModeParam);
  // Presets count from 1, and the table holds the single records first, then the double ones.
  // Preset 3 is record 2 in single mode and kHiLvlPresetsPerBankCount + 2 in double mode.
  size_t index = static_cast<size_t>((IsDoubleOscMode(oscMode) ? kHiLvlPresetsPerBankCount : 0) + preset - 1);
  const uint8_t* record = presetTable + kHiLvlRecordBytes * index;
  for (int n = 1; n <= 8; ++n) {
    int32_t target = HiLvlSubTarget(HiLvlSub(record, n));
    if (!IsValidHiLvlTarget(target)) continue;
    BrowserItem item;
    item.id = target;
    // A target already in use keeps its item but is hidden, so its name is not fetched.
    if (std::find(std::begin(used), std::end(used), target) != std::end(used)) {
      item.visible = false;
    } else {
      GetHighLevelParamName(item.text, synth, target);
    }
    items.push_back(std::move(item));
  }
  return items;
}

BrowserItems ToneAdjustAssignFill(IRemoteSynth* synth, int kind, int paramId) {
  BrowserItems items = CommonFill(synth, kind, paramId, PickerText::Plain);
  int used[kToneAdjustSlotCount] = {};
  for (int s = 0; s < kToneAdjustSlotCount; ++s) {
    int offset = GetToneAdjustSlotOffset(s);
    // The slot being edited is skipped and its entry stays 0, so its present assignment can still
    // be chosen. The other slots share the high byte of the id: from 0x0312, a slot at offset 0x20
    // is read at 0x0320.
    if (offset != (paramId & 0xFF)) used[s] = PickerGetValue(synth, kind, (paramId & 0xFF00) | offset);
  }
  for (BrowserItem& item : items) {
    // Unfilled entries of used are 0, and the test for ids above 0 keeps them from greying value
    // 0.
    if (item.id > 0 && std::find(std::begin(used), std::end(used), item.id) != std::end(used)) item.selectable = false;
  }
  return items;
}

BrowserItems AMSSourceFill(IRemoteSynth* synth, int kind, int paramId) {
  BrowserItems items = CommonFill(synth, kind, paramId, PickerText::Plain);
  // The filter is looked up under SK_PROGEDIT whatever kind was passed in.
  const AMSSourceFilterRow* row = FindAMSSourceFilter(SK_PROGEDIT, paramId);
  for (BrowserItem& item : items) {
    // The test needs the original id, so it must run before the id is overwritten. With -1 a
    // forbidden source can't be found as the current item either.
    if (!IsAMSSourceAllowed(row, item.id)) {
      item.selectable = false;
      item.id = -1;
    }
  }
  return items;
}

// Order and repeats don't matter to the search, but kEasyEditReservedCount must match the number
// of entries: a larger count would fill up with zeros and make value 0 reserved.
const int kEasyEditReservedTargets[kEasyEditReservedCount] = {
    1, 81, 87, 93, 99, 105, 111, 117, 123, 424, 430, 436, 442, 448, 454, 460, 466, 194, 537, 385, 386, 385, 386};

bool IsEasyEditReservedTarget(int value) {
  return std::find(std::begin(kEasyEditReservedTargets), std::end(kEasyEditReservedTargets), value) !=
         std::end(kEasyEditReservedTargets);
}

BrowserItems EasyEditTargetFill(IRemoteSynth* synth, int kind, int paramId) {
  BrowserItems items;
  ParamInfo row{};
  if (!PickerParamInfo(synth, kind, paramId, &row)) return items;
  int used[kEasyEditSlotCount] = {};
  // Without this section the entries stay 0 and no item is hidden.
  ISection* slots = synth->GetHighLevelParamSection();
  if (slots != nullptr) {
    for (int s = 0; s < kEasyEditSlotCount; ++s)
      used[s] = slots->GetValue(static_cast<int>(kEasyEditSlotTargetBase + s));
  }
  for (int v = row.minValue; v <= row.maxValue; ++v) {
    BrowserItem item{EasyEditItemText(v, ValueText(row, v)), v};
    // Use is tested before reservation, so a reserved target that a slot holds is hidden and keeps
    // its id instead of being greyed. Value 0 is exempt, since empty slots read as 0 too.
    if (v != 0 && std::find(std::begin(used), std::end(used), v) != std::end(used)) {
      item.visible = false;
    } else if (IsEasyEditReservedTarget(v)) {
      item.selectable = false;
      item.id = -1;
    }
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace N58237
