/*
 * Builds numbered name lists over sample tables that it only points to and never copies. Init
 * selects the drum-sample or multisample tables of one memory; before that the pointers are null,
 * the count is 0 and the item texts are empty. The base class calls GetCount and GetItemText for
 * its conversions, and the start-offset and reverse queries read the same records by the same
 * index.
 */
#include "model/StringConverterEnumMSDS.h"

#include <cstdio>

namespace N58237 {

namespace {
DisplayText NumberedItem(int index, const std::string& name) {
  char prefix[16];
  // Four digits are a minimum: 12 gives "0012:" and 10000 gives "10000:".
  std::snprintf(prefix, sizeof prefix, "%04u:", static_cast<unsigned>(index));
  return DisplayText(prefix + name);
}
}  // namespace

template <typename Derived>
DisplayText CStringConverterEnumMSDSStereoT<Derived>::GetItemText(int index) const {
  // GetCount is 0 without a table, so passing this check also proves that m_table is not null.
  if (index < 0 || index >= GetCount()) return DisplayText();
  const char* name = m_table->records[index].name;
  return NumberedItem(index, name ? name : "");
}

template <typename Derived>
int CStringConverterEnumMSDSStereoT<Derived>::GetStartOffsetCount(int index) const {
  if (index < 0 || index >= GetCount()) return 0;
  return m_table->records[index].startOffsetCount;
}

template <typename Derived>
bool CStringConverterEnumMSDSStereoT<Derived>::IsReverseDisabled(int index) const {
  if (index < 0 || index >= GetCount()) return true;
  return m_table->records[index].reverseDisabled != 0;
}

template <typename Derived>
void CStringConverterEnumMSDSMonoT<Derived>::Bind(bool drumSamples, const MonoSampleTable<MonoDrumSampleRecord>* drums,
                                                  const MonoSampleTable<MonoMultisampleRecord>* multis,
                                                  const SampleIndexList* indexList,
                                                  const SampleAttributeTable* attributes) {
  // Only the tables of the chosen kind are kept and the other pointers are cleared, so binding
  // again to the other kind leaves no stale table. The attributes serve both kinds.
  m_drumSamples = drumSamples;
  m_drums = drumSamples ? drums : nullptr;
  m_multis = drumSamples ? nullptr : multis;
  m_indexList = drumSamples ? nullptr : indexList;
  m_attributes = attributes;
}

template <typename Derived>
int CStringConverterEnumMSDSMonoT<Derived>::GetCount() const {
  if (m_drumSamples) return m_drums ? static_cast<int>(m_drums->count) : 0;
  return m_multis ? static_cast<int>(m_multis->count) : 0;
}

template <typename Derived>
DisplayText CStringConverterEnumMSDSMonoT<Derived>::GetItemText(int index) const {
  if (index < 0 || index >= GetCount()) return DisplayText();
  const char* field = m_drumSamples ? m_drums->records[index].name : m_multis->records[index].name;
  return NumberedItem(index, RecordName(reinterpret_cast<const uint8_t*>(field), 24));
}

template <typename Derived>
int CStringConverterEnumMSDSMonoT<Derived>::GetStartOffsetCount(int index) const {
  if (index < 0 || index >= GetCount()) return 0;
  return m_drumSamples ? m_drums->records[index].startOffsetCount : m_multis->records[index].startOffsetCount;
}

template <typename Derived>
bool CStringConverterEnumMSDSMonoT<Derived>::SampleReverseDisabled(int sampleNumber) const {
  if (m_attributes == nullptr || sampleNumber < 0 || static_cast<uint32_t>(sampleNumber) >= m_attributes->count) {
    return false;
  }
  // The flag is bit 0 of the fourth attribute byte: 0x05 disables reverse, 0x04 does not.
  return (m_attributes->records[sampleNumber].bytes[3] & 0x01) != 0;
}

template <typename Derived>
bool CStringConverterEnumMSDSMonoT<Derived>::IsReverseDisabled(int index) const {
  // This must come before the index check: an empty list answers false for any index, while a bad
  // index in a filled list answers true.
  if (GetCount() == 0) return false;
  if (index < 0 || index >= GetCount()) return true;
  if (m_drumSamples) return SampleReverseDisabled(m_drums->records[index].sampleNumber);
  if (m_indexList == nullptr) return false;
  const MonoMultisampleRecord& record = m_multis->records[index];
  // With firstIndex 10 and entryCount 3 the positions are 10, 11 and 12. Leaving the list or
  // meeting a negative sample number ends the scan with false, since a set flag found earlier has
  // already returned true.
  for (uint32_t k = 0; k < record.entryCount; ++k) {
    uint32_t position = static_cast<uint32_t>(record.firstIndex) + k;
    if (position >= m_indexList->count) break;
    int sample = m_indexList->entries[position].sampleNumber;
    if (sample < 0) break;
    if (SampleReverseDisabled(sample)) return true;
  }
  return false;
}

void CStringConverterEnumMSDSROMStereo::Init(bool drumSamples) {
  m_table = drumSamples ? &kRomStereoDrumSamples : &kRomStereoMultisamples;
}

void CStringConverterEnumMSDSXLStereo::Init(bool drumSamples) {
  m_table = drumSamples ? &kXlStereoDrumSamples : &kXlStereoMultisamples;
}

void CStringConverterEnumMSDSROMMono::Init(bool drumSamples) {
  Bind(drumSamples, &kRomMonoDrumSamples, &kRomMonoMultisamples, &kRomSampleIndexList, &kRomSampleAttributes);
}

void CStringConverterEnumMSDSXLMono::Init(bool drumSamples) {
  Bind(drumSamples, &kXlMonoDrumSamples, &kXlMonoMultisamples, &kXlSampleIndexList, &kXlSampleAttributes);
}

// The member templates are defined in this file and the header declares these instantiations
// extern, so a further derived class needs its own line here to link.
template class CStringConverterEnumMSDSStereoT<CStringConverterEnumMSDSROMStereo>;
template class CStringConverterEnumMSDSStereoT<CStringConverterEnumMSDSXLStereo>;
template class CStringConverterEnumMSDSMonoT<CStringConverterEnumMSDSROMMono>;
template class CStringConverterEnumMSDSMonoT<CStringConverterEnumMSDSXLMono>;

}  // namespace N58237
