#pragma once
// The sparse wrapper the combination track section puts over a row to offer only the values a
// timbre may take: the logical value is the rank of the raw value among the enabled values.
//
// Thread contract: as the wrapped accessor; the enabled set belongs to the section that made the
// wrapper and must outlive it.
#include <vector>

#include "model/Accessor.h"

namespace N58237 {

class CAccessorSparseWrap : public IAccessorI {
 public:
  // Neither the inner accessor nor the enabled set (indexed by raw value) is owned.
  CAccessorSparseWrap(IAccessorI* inner, const std::vector<bool>* enabled) : m_inner(inner), m_enabled(enabled) {}

  int GetRaw(const uint8_t* b, uint32_t p) const override { return m_inner->GetRaw(b, p); }
  int SetRaw(uint8_t* b, uint32_t p, int v) const override { return m_inner->SetRaw(b, p, v); }
  // The number of enabled values below the inner value; 0 when that value is not enabled.
  int Get(const uint8_t* b, uint32_t p) const override;
  // Stores the i-th enabled value (0 when fewer are enabled) through the inner Set and returns the
  // inner result unconverted.
  int Set(uint8_t* b, uint32_t p, int i) const override;

 private:
  IAccessorI* m_inner;
  const std::vector<bool>* m_enabled;
};

}  // namespace N58237
