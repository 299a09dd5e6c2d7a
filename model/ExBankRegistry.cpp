/*
 * Keeps the optional banks and their samples in arrival order, so a position in either list can
 * serve as a logical number for the accessors. Banks and samples are held through owning pointers,
 * so the objects handed out do not move when a list grows; removal ends their life. Each bank
 * locks its own samples, and the registry locks the list of banks.
 */
#include "model/ExBankRegistry.h"

#include <cstdio>
#include <cstring>

#include "model/StringConverterEnumExBank.h"

namespace N58237 {

CExBankSample::CExBankSample(uint16_t number_, int startOffsetCount_, bool reverseDisabled_, const char* name_)
    : number(number_), startOffsetCount(startOffsetCount_), reverseDisabled(reverseDisabled_ ? 1 : 0) {
  std::snprintf(name, sizeof name, "%-24.24s", name_ ? name_ : "");
}

CExBankInfo::CExBankInfo(int id, const char* shortId, const char* longName, int sampleCount)
    : m_id(id), m_sampleCount(sampleCount) {
  SetNames(shortId, longName);
}

CExBankInfo::~CExBankInfo() {
  ClearSamples();
  // The converter has this bank as its source, so it is released while the bank's other members
  // still exist.
  m_converter.reset();
}

void CExBankInfo::SetNames(const char* shortId, const char* longName) {
  CPvlScopedLock lock(&m_lock);
  std::snprintf(m_shortId, sizeof m_shortId, "%-4.4s", shortId ? shortId : "");
  std::snprintf(m_longName, sizeof m_longName, "%-.32s", longName ? longName : "");
  // Made once and kept on later renames, so a converter pointer already handed out stays valid.
  if (!m_converter) {
    m_converter = std::make_unique<CStringConverterEnumExBankSampleName>();
    m_converter->SetSource(this);
  }
}

bool CExBankInfo::AddSample(uint16_t number, int startOffsetCount, bool reverseDisabled, const char* name) {
  // A name with nothing above a blank in its 24 positions shows as "----".
  bool blank = true;
  // A null name skips the loop and stays blank, so it is stored as "----" too.
  for (size_t i = 0; name && i < 24 && name[i] != '\0'; ++i) {
    // Compared unsigned, so characters from 0x80 up count as visible even where char is signed.
    if (static_cast<unsigned char>(name[i]) > ' ') {
      blank = false;
      break;
    }
  }
  CPvlScopedLock lock(&m_lock);
  // The duplicate check and the append share one lock, so two threads cannot both add the same
  // number.
  for (const auto& sample : m_samples) {
    if (sample->number == number) return false;
  }
  m_samples.push_back(
      std::make_unique<CExBankSample>(number, startOffsetCount, reverseDisabled, blank ? "----" : name));
  return true;
}

const CExBankSample* CExBankInfo::GetSample(int index) const {
  CPvlScopedLock lock(&m_lock);
  // The negative test comes first, since the cast would turn -1 into a huge index.
  if (index < 0 || static_cast<size_t>(index) >= m_samples.size()) return nullptr;
  return m_samples[static_cast<size_t>(index)].get();
}

int CExBankInfo::IndexOfSample(int number) const {
  CPvlScopedLock lock(&m_lock);
  for (size_t i = 0; i < m_samples.size(); ++i) {
    if (static_cast<int>(m_samples[i]->number) == number) return static_cast<int>(i);
  }
  return -1;
}

void CExBankInfo::ClearSamples() {
  CPvlScopedLock lock(&m_lock);
  while (!m_samples.empty()) m_samples.pop_back();
}

int CExBankInfo::GetLoadedSampleCount() const {
  CPvlScopedLock lock(&m_lock);
  return static_cast<int>(m_samples.size());
}

CExBankRegistry::~CExBankRegistry() { Clear(); }

bool CExBankRegistry::AddBank(int id, const char* shortId, const char* longName, int sampleCount) {
  CPvlScopedLock lock(&m_lock);
  for (const auto& bank : m_banks) {
    if (bank->GetId() == id) return false;
  }
  m_banks.push_back(std::make_unique<CExBankInfo>(id, shortId, longName, sampleCount));
  return true;
}

void CExBankRegistry::Clear() {
  CPvlScopedLock lock(&m_lock);
  while (!m_banks.empty()) m_banks.pop_back();
}

CExBankInfo* CExBankRegistry::FindBank(int id) const {
  CPvlScopedLock lock(&m_lock);
  for (const auto& bank : m_banks) {
    if (bank->GetId() == id) return bank.get();
  }
  return nullptr;
}

int CExBankRegistry::GetBankID(int index) const {
  CPvlScopedLock lock(&m_lock);
  // 0 stands for "no bank" here, and GetBankAt relies on it, so a bank registered with id 0 could
  // not be reached by index.
  if (index < 0 || static_cast<size_t>(index) >= m_banks.size()) return 0;
  return m_banks[static_cast<size_t>(index)]->GetId();
}

int CExBankRegistry::IndexOfBank(int id) const {
  CPvlScopedLock lock(&m_lock);
  for (size_t i = 0; i < m_banks.size(); ++i) {
    if (m_banks[i]->GetId() == id) return static_cast<int>(i);
  }
  return -1;
}

CExBankInfo* CExBankRegistry::GetBankAt(int index) const {
  // Held across both lookups so that the index and the id refer to the same list. GetBankID and
  // FindBank take this lock again, so it must be one that its owning thread can re-enter.
  CPvlScopedLock lock(&m_lock);
  int id = GetBankID(index);
  return id == 0 ? nullptr : FindBank(id);
}

const char* CExBankRegistry::GetBankName(int index) const {
  CExBankInfo* bank = GetBankAt(index);
  return bank ? bank->GetShortId() : "---";
}

int CExBankRegistry::GetBankCount() const {
  CPvlScopedLock lock(&m_lock);
  return static_cast<int>(m_banks.size());
}

}  // namespace N58237
