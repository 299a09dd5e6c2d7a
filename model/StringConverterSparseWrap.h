#pragma once
// A converter that shows only some values of another: the values whose entry in an enabled set is
// true, renumbered 0..k-1 in order. The combination track section uses it (with the matching
// accessor wrapper) to offer a timbre only the values it may take.
// Threads: as the wrapped converter; the enabled set belongs to the owner, which must not change
// it while the wrapper is in use on another thread.
#include <vector>

#include "model/StringConverter.h"

namespace N58237 {

class CStringConverterSparseWrap : public IStringConverter {
 public:
  // Neither the wrapped converter nor the enabled set is owned; both must outlive the wrapper.
  CStringConverterSparseWrap(const IStringConverter* inner, const std::vector<bool>* enabled)
      : m_inner(inner), m_enabled(enabled) {}

  // The wrapped text of the value-th enabled entry (of entry 0 when there are fewer).
  DisplayText ToString(int value) const override;
  // The rank among the enabled entries of the wrapped reading; 0 when that entry is not enabled.
  int FromString(const char* text) const override;
  // The rank of the wrapped reading; false when the wrapped converter reads nothing or an entry
  // that is not enabled.
  bool TryFromString(const char* text, int* value) const override;
  // {0, number of enabled entries - 1}.
  ValueRange GetRange() const override;

 private:
  // The rank among the enabled entries of a wrapped value; -1 when it is not enabled.
  int RankOf(int raw) const;

  const IStringConverter* m_inner;
  const std::vector<bool>* m_enabled;
};

}  // namespace N58237
