/*
 * Makes the list pickers and builds the filter rows of those that have one. CreateSelectBrowser
 * turns a browser type number into a new picker; a picker's BuildFilterRow later adds its
 * drop-downs. These start with "ALL" at value -1, so the values after it equal the category or
 * bank numbers. The program picker asks the synthesizer for its names, while the effect,
 * multisample and drum sample pickers gather theirs in a local array and share one helper.
 */
#include "gui/browsers/RedBrowsers.h"

#include "gui/browsers/BrowserRules.h"
#include "gui/browsers/PickerFills.h"
#include "gui/controls/DropdownList.h"
#include "gui/frame/PageQueries.h"
#include "model/Bank.h"
#include "sections/HiLvlStorageSection.h"

namespace N58237 {
namespace {

// Counts the "ALL" flag too, so banks 0 to 16 are the ones that can have a flag of their own.
constexpr int kMaxBankFlags = 18;

}  // namespace

// The names are copied into strings here, so callers may pass an array that lives only on their
// stack.
void RedBrowserBase::BuildCategoryRow(const char* const* names, int count) {
  AddLabel(13, "CATEGORY");
  std::vector<std::string> items{"ALL"};
  for (int i = 0; i < count; ++i) items.emplace_back(names[i]);
  m_categoryList = AddDropdown(10, kCategoryId, items, -1);
}

LoadProgramBrowser::LoadProgramBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title,
                                       bool drumOnly)
    : RedBrowserBase(synth, sectionKind, paramId, title, true,
                     drumOnly ? PickerKind::DrumProgram : PickerKind::LoadProgram) {
  // The filter is set at construction and BuildFilterRow merely displays it, so both places must
  // use the same constant.
  if (drumOnly) m_categoryFilter = kDrumProgramCategoryFilter;
}

void LoadProgramBrowser::BuildFilterRow() {
  AddLabel(13, "CATEGORY");
  AddLabel(123, "BANK");
  std::vector<std::string> categories{"ALL"};
  for (int c = 0; c < kSoundCategoryCount; ++c) {
    std::string name;
    // The answer is not tested: the entry is added either way, so category c stays at index c + 1
    // with value c.
    GetCategoryName(name, GetSynth(), SK_PROGPLAY, c, true);
    categories.push_back(name);
  }
  m_categoryList = AddDropdown(10, kProgramCategoryId, categories, -1);
  std::vector<std::string> banks{"ALL"};
  // Flag 0 belongs to "ALL" and is on; bank b then has flag b + 1, in step with the list entries.
  m_bankFlags.assign(1, 1);
  IBankList* list = GetSynth() != nullptr ? GetSynth()->GetBankList(SK_PROGPLAY) : nullptr;
  for (int b = 0; list != nullptr && b < list->GetCount(); ++b) {
    IBank* bank = list->GetBank(b);
    // A null bank still takes an entry, with empty text, or the values of the banks after it would
    // shift down by one.
    banks.push_back(bank != nullptr ? bank->GetName() : std::string());
    if (static_cast<int>(m_bankFlags.size()) < kMaxBankFlags)
      m_bankFlags.push_back(GetSynth()->IsValidBank(SK_PROGPLAY, b) ? 1 : 0);
  }
  m_bankList = AddDropdown(120, kProgramBankId, banks, -1);
  // The flags may be fewer than the entries: 20 banks make 21 entries but 18 flags, so the flag
  // count is passed along.
  if (m_bankList != nullptr) m_bankList->SetItemEnableFlags(m_bankFlags.data(), static_cast<int>(m_bankFlags.size()));
  if (Kind() == PickerKind::DrumProgram) {
    // The drum programs: category 15 shown, neither drop-down can change.
    if (m_categoryList != nullptr) {
      m_categoryList->SetValue(kDrumProgramCategoryFilter, false);
      m_categoryList->Disable(false);
    }
    if (m_bankList != nullptr) m_bankList->Disable(false);
  }
}

void EffectBrowser::BuildFilterRow() {
  ParamInfo row{};
  // A failed query counts as maximum 0, and the number of categories is then worked out from that.
  int maximum = PickerParamInfo(GetSynth(), GetSectionKind(), Session().ParamId(), &row) ? row.maxValue : 0;
  // Sized for the full set of categories; the count used below must not exceed it.
  const char* names[kEffectCategoryCount];
  int count = EffectCategoryCountFor(maximum);
  for (int i = 0; i < count; ++i) names[i] = EffectCategoryName(i);
  BuildCategoryRow(names, count);
}

// For drum kits the filter query is skipped and the row left out. The base arguments are computed
// before the base exists, so they use the parameters and not its accessors.
MultisampleBrowser::MultisampleBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title,
                                       bool drumKit)
    : RedBrowserBase(synth, sectionKind, paramId, title,
                     !drumKit && SamplePickerHasFilter(PickerKind::Multisample, synth, sectionKind, paramId),
                     drumKit ? PickerKind::Drumkit : PickerKind::Multisample) {}

void MultisampleBrowser::BuildFilterRow() {
  const char* names[kMultisampleCategoryCount];
  for (int i = 0; i < kMultisampleCategoryCount; ++i) names[i] = MultisampleCategoryName(i);
  BuildCategoryRow(names, kMultisampleCategoryCount);
}

DrumSampleBrowser::DrumSampleBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
    : RedBrowserBase(synth, sectionKind, paramId, title,
                     SamplePickerHasFilter(PickerKind::DrumSample, synth, sectionKind, paramId),
                     PickerKind::DrumSample) {}

void DrumSampleBrowser::BuildFilterRow() {
  const char* names[kDrumSampleCategoryCount];
  for (int i = 0; i < kDrumSampleCategoryCount; ++i) names[i] = DrumSampleCategoryName(i);
  BuildCategoryRow(names, kDrumSampleCategoryCount);
}

// Replaces the inherited fill because this list also needs the preset table handed in.
BrowserItems HiLevelParamIdBrowser::FillList() {
  return HiLevelParamIdFill(GetSynth(), GetSectionKind(), Session().ParamId(), HiLvlPresetTable());
}

// Each successful call allocates a new picker and keeps no pointer to it. Types 0 and 6 share a
// class and differ in the drumOnly argument; drumKit has an effect for type 2 alone. Number 8 has
// no case and gives null, so callers must test the result.
RedBrowserBase* CreateSelectBrowser(IRemoteSynth* synth, int type, int sectionKind, int paramId, bool drumKit) {
  switch (type) {
    case 0:
      return new LoadProgramBrowser(synth, sectionKind, paramId, "Select Program", false);
    case 1:
      return new EffectBrowser(synth, sectionKind, paramId, "Select Effect");
    case 2:
      return new MultisampleBrowser(synth, sectionKind, paramId, drumKit ? "Select Drumkit" : "Select Multisample",
                                    drumKit);
    case 3:
      return new DrumSampleBrowser(synth, sectionKind, paramId, "Select Drumsample");
    case 4:
      return new DrumKitBrowser(synth, sectionKind, paramId, "Select Drum Kit");
    case 5:
      return new ArpeggioPatternBrowser(synth, sectionKind, paramId, "Load ArpeggioPattern");
    case 6:
      return new LoadProgramBrowser(synth, sectionKind, paramId, "Select Drum Program", true);
    case 7:
      return new DrumPatternBrowser(synth, sectionKind, paramId, "Select Drum Pattern");
    case 9:
      return new HiLevelPresetBrowser(synth, sectionKind, paramId, "Select Preset");
    case 10:
      return new HiLevelPresetBrowser2(synth, sectionKind, paramId, "Select Preset");
    case 11:
      return new HiLevelParamIdBrowser(synth, sectionKind, paramId, "Select Parameter");
    default:
      return nullptr;
  }
}

}  // namespace N58237
