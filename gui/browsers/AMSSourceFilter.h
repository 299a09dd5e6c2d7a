#pragma once
// The alternate-modulation source picker's filter: for each modulation-source parameter of the
// program being edited, which of the 51 sources it may take. The rows are generated from
// data/browsers/amsfilter.def (tools/tablegen/amsfilter.py), which refuses an id that is not a
// modulation-source row of the oscillator table.
// Immutable data: any thread.
#include <cstdint>

namespace N58237 {

constexpr int kAMSSourceCount = 51;
constexpr int kAMSSourceFilterRowCount = 108;
constexpr int kAMSSourceFilterSetCount = 13;

struct AMSSourceFilterRow {
  int sectionKind;       // always 3: the program being edited
  int paramId;           // the source parameter
  const uint8_t* flags;  // kAMSSourceCount bytes, 1 = allowed
};

extern const AMSSourceFilterRow AMSSourceFilterTable[kAMSSourceFilterRowCount];

// The first row with that kind and id; null when there is none.
const AMSSourceFilterRow* FindAMSSourceFilter(int sectionKind, int paramId);
// Whether a source may be picked: without a row every value is allowed; with one, only 0-50 whose
// flag is set.
bool IsAMSSourceAllowed(const AMSSourceFilterRow* row, int source);

}  // namespace N58237
