#pragma once
// The sample-bank list (the four built-in memories, then the optional banks of a registry) and the
// sample-name list of one optional bank.
// Threads: as the registry (ExBankRegistry.h): any thread.
#include "model/ExBankRegistry.h"
#include "model/StringConverterEnumImplBase.h"

namespace N58237 {

// Items "Mono", "Stereo", "XL Mono", "XL Stereo", then one per registered bank: "Opt.Mono" and
// "Opt.Stereo" for the first two, and the bank's own short id for any further one. Source: the
// registry (none: the four built-in banks only).
class CStringConverterEnumBankList
    : public CStringConverterEnumImplBaseT<CStringConverterEnumBankList, CExBankRegistry> {
 public:
  int GetCount() const;
  DisplayText GetItemText(int index) const;
  ValueRange GetRange() const override { return {0, GetCount() - 1}; }
};

// The samples of one optional bank, by position: "NN:" (two, three or four digits by the sample
// count announced for the bank) with the sample's own number, then its name; "----" for a sample
// that has not been received. Source: the bank (none: an empty list, range {0, -1}).
class CStringConverterEnumExBankSampleName
    : public CStringConverterEnumImplBaseT<CStringConverterEnumExBankSampleName, CExBankInfo> {
 public:
  // The sample count the bank list announced (0 without a bank).
  int GetCount() const;
  DisplayText GetItemText(int index) const;
  ValueRange GetRange() const override { return {0, GetCount() - 1}; }
};

}  // namespace N58237
