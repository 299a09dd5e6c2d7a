#include "model/ExBankAccessors.h"

namespace N58237 {

int CExBankLink::BankToLogical(int stored) const {
  const CExBankRegistry* registry = GetExBank();
  if (registry == nullptr || stored < FIRST_EXBANK) return stored;
  int index = registry->IndexOfBank(stored);
  return index < 0 ? 0 : FIRST_EXBANK + index;
}

int CExBankLink::LogicalToBank(int logical) const {
  const CExBankRegistry* registry = GetExBank();
  if (registry == nullptr || logical < FIRST_EXBANK) return logical;
  return registry->GetBankID(logical - FIRST_EXBANK);  // 0 when there is no such bank
}

const CExBankInfo* CExBankSampleLink::ActiveBank() const {
  const CExBankRegistry* registry = GetExBank();
  const int bank = GetBank();
  if (registry == nullptr || bank < FIRST_EXBANK) return nullptr;
  return registry->GetBankAt(bank - FIRST_EXBANK);
}

int CExBankSampleLink::SampleToLogical(int stored) const {
  const CExBankInfo* bank = ActiveBank();
  if (bank == nullptr) return stored;
  for (int i = 0;; ++i) {
    const CExBankSample* sample = bank->GetSample(i);
    if (sample == nullptr) return stored;
    if (static_cast<int16_t>(sample->number) == stored) return i;
  }
}

int CExBankSampleLink::LogicalToSample(int logical) const {
  const CExBankInfo* bank = ActiveBank();
  if (bank == nullptr) return logical;
  // The row's range (set by the owning section from the bank's sample count) keeps the position
  // inside the list; a position past it stores the value unchanged rather than reading outside.
  const CExBankSample* sample = bank->GetSample(logical);
  return sample ? sample->number : logical;
}

int CAcccessorS16ExBankSampleNumForToneAdjust::Get(const uint8_t* b, uint32_t p) const {
  int r = GetRaw(b, p);
  return r < 0 ? r : SampleToLogical(r);
}

int CAcccessorS16ExBankSampleNumForToneAdjust::Set(uint8_t* b, uint32_t p, int v) const {
  return SetRaw(b, p, v >= 0 ? LogicalToSample(v) : v);
}

}  // namespace N58237
