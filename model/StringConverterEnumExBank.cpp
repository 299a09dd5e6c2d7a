/*
 * Lists sample banks and one bank's samples, asking the bound source for counts and names at each
 * call and caching nothing. A null source leaves only the fixed banks, or an empty sample list.
 */
#include "model/StringConverterEnumExBank.h"

#include <cstdio>

namespace N58237 {

int CStringConverterEnumBankList::GetCount() const { return FIRST_EXBANK + (m_source ? m_source->GetBankCount() : 0); }

DisplayText CStringConverterEnumBankList::GetItemText(int index) const {
  static const char* const kNames[] = {"Mono", "Stereo", "XL Mono", "XL Stereo", "Opt.Mono", "Opt.Stereo"};
  if (index < 0 || index >= GetCount()) return DisplayText();
  if (index < static_cast<int>(sizeof kNames / sizeof kNames[0])) return DisplayText(kNames[index]);
  // Banks past the ones with a text of their own show the registry's short id.
  std::string name = m_source ? m_source->GetBankName(index - FIRST_EXBANK) : "---";
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return DisplayText(name);
}

int CStringConverterEnumExBankSampleName::GetCount() const {
  if (m_source == nullptr) return 0;
  int count = m_source->GetSampleCount();
  return count > 0 ? count : 0;
}

DisplayText CStringConverterEnumExBankSampleName::GetItemText(int index) const {
  if (m_source == nullptr) return DisplayText();
  const CExBankSample* sample = m_source->GetSample(index);
  int last = m_source->GetSampleCount() - 1;
  // The width follows the highest position, not the count: 100 samples end at 99 and keep two
  // digits, 101 need three.
  const char* prefix = last < 100 ? "%02u:" : last < 1000 ? "%03u:" : "%04u:";
  char text[48];
  // A null sample prints number 0, giving "00:----" in a short list.
  std::snprintf(text, sizeof text, prefix, sample ? static_cast<unsigned>(sample->number) : 0u);
  std::string item = text;
  item += sample ? sample->name : "----";
  return DisplayText(item);
}

}  // namespace N58237
