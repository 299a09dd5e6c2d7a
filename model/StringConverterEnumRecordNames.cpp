/*
 * Assembles list items as a numbered prefix plus a name, read from fixed-size records or from
 * preset name tables. The Init methods here keep pointers without copying, so the record memory
 * must outlive the converter's use, and edits to it show in the next item text. A null user
 * pointer gives a user count of 0.
 */
#include "model/StringConverterEnumRecordNames.h"

#include <cstdio>

#include "model/NameTables.h"
#include "teska_factory/FactoryData.h"

namespace N58237 {

namespace {
// The GM kits show the names their records carry.
static_assert(factory::kDrumKitCount == static_cast<int>(kPresetGMKitCount));

DisplayText Item(const char* prefix, const std::string& name) { return DisplayText(std::string(prefix) + name); }

std::string PresetName(const uint8_t* table, bool single, int preset) {
  if (table == nullptr || preset < 0 || preset >= static_cast<int>(kHiLvlPresetsPerBank)) return std::string();
  // Single presets fill the first kHiLvlPresetsPerBank records and the others follow, so preset 2
  // of the second group is record kHiLvlPresetsPerBank + 2.
  size_t record = (single ? 0u : kHiLvlPresetsPerBank) + static_cast<size_t>(preset);
  return RecordName(table + record * kHiLvlPresetRecordSize, 24);
}
}  // namespace

void CStringConverterEnumDKit::Init(const uint8_t* userKits, int count, const uint8_t* gmKits) {
  m_userKits = userKits;
  m_gmKits = gmKits;
  m_userCount = userKits && count > 0 ? count : 0;
}

DisplayText CStringConverterEnumDKit::GetItemText(int index) const {
  if (index < 0 || index >= GetCount()) return DisplayText();
  char prefix[24];
  // The user-count test comes first: with 20 user kits index 20 is already (GM), and with 40,
  // indexes 32 to 39 are (USER) and index 40 is GM record 0.
  const char* group = index >= m_userCount ? "%03u:(GM)" : index < 32 ? "%03u:(INT)" : "%03u:(USER)";
  std::snprintf(prefix, sizeof prefix, group, static_cast<unsigned>(index));
  if (index >= m_userCount) {
    if (m_gmKits == nullptr) return Item(prefix, std::string());
    return Item(prefix, RecordName(m_gmKits + static_cast<size_t>(index - m_userCount) * kDrumKitRecordSize, 24));
  }
  return Item(prefix, RecordName(m_userKits + static_cast<size_t>(index) * kDrumKitRecordSize, 24));
}

void CStringConverterEnumArppat::Init(const uint8_t* userPatterns, int count) {
  m_userPatterns = userPatterns;
  m_userCount = userPatterns && count > 0 ? count : 0;
}

DisplayText CStringConverterEnumArppat::GetItemText(int index) const {
  if (index < 0 || index >= GetCount()) return DisplayText();
  char prefix[24];
  if (index < 5) {
    std::snprintf(prefix, sizeof prefix, "P%u:", static_cast<unsigned>(index));
    return Item(prefix, kPresetArpPatternNames[index]);
  }
  unsigned user = static_cast<unsigned>(index - 5);
  // The limit 905 is 900 user patterns after the five presets: index 904 prints "U0899(INT):" and
  // 905 prints "U0900(USER):".
  std::snprintf(prefix, sizeof prefix, index < 905 ? "U%04u(INT):" : "U%04u(USER):", user);
  return Item(prefix, RecordName(m_userPatterns + static_cast<size_t>(user) * kArpPatternRecordSize, 24));
}

DisplayText CStringConverterEnumPresetDrumPattern::GetItemText(int index) const {
  if (index < 0 || index >= GetCount()) return DisplayText();
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "P%03u:", static_cast<unsigned>(index));
  return Item(prefix, kPresetDrumPatternNames[index]);
}

DisplayText CStringConverterEnumHiLevelParam::GetItemText(int index) const {
  if (index < 0 || index >= GetCount()) return DisplayText();
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "%s%02u:", m_single ? "(S)" : "(D)", static_cast<unsigned>(index));
  // The number in the prefix keeps counting while the name wraps round, so index
  // kHiLvlPresetsPerBank shows the name of preset 0 again.
  return Item(prefix, PresetName(m_table, m_single, index % static_cast<int>(kHiLvlPresetsPerBank)));
}

DisplayText CStringConverterEnumHiLevelParam2::GetItemText(int index) const {
  if (index < 0 || index >= GetCount()) return DisplayText();
  // "Off" takes the first place, so preset p is item p + 1. The trailing blanks make a typed "Off"
  // only a prefix match (3) in MatchText, while MatchTyped trims them and finds it equal.
  if (index == 0) return DisplayText("Off                     ");
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "%s%02u:", m_single ? "(S)" : "(D)", static_cast<unsigned>(index - 1));
  return Item(prefix, PresetName(m_table, m_single, index - 1));
}

}  // namespace N58237
