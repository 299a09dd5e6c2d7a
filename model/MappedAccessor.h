#pragma once
// The list wrapper of list rows: the logical value is a position in the row's value list, the
// stored value is the list entry at that position.
//
// Thread contract: any thread (the list is fixed at construction; the wrapped class's settable
// fields, if any, follow that class's contract).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/Accessor.h"
#include "model/ParamInfo.h"

namespace N58237 {

template <class T>
class CAccessorMapped : public T {
 public:
  CAccessorMapped(PMID pmid, unsigned startBit, unsigned endBit, std::vector<int32_t> values)
      : T(pmid, startBit, endBit), m_values(std::move(values)) {}

  // The position of the first entry equal to the stored value; 0 when none is.
  int Get(const uint8_t* b, uint32_t p) const override { return PositionOf(T::Get(b, p)); }

  // Stores the entry at position i (0 when i is outside the list) and returns the position of the
  // value read back.
  int Set(uint8_t* b, uint32_t p, int i) const override {
    int v = i >= 0 && static_cast<size_t>(i) < m_values.size() ? m_values[i] : 0;
    return PositionOf(T::Set(b, p, v));
  }

  const std::vector<int32_t>& Values() const { return m_values; }

  // The wrapped class decides whether the list row keeps settings; the copy keeps the list.
  std::unique_ptr<IAccessor> MakeInstanceCopy() const override {
    return this->KeepsSettings() ? std::make_unique<CAccessorMapped>(*this) : nullptr;
  }

 private:
  int PositionOf(int value) const {
    for (size_t i = 0; i < m_values.size(); ++i) {
      if (m_values[i] == value) return static_cast<int>(i);
    }
    return 0;
  }

  const std::vector<int32_t> m_values;
};

}  // namespace N58237
