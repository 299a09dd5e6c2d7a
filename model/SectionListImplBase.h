#pragma once
// CSectionListImplBaseT: the sub-sections of a sound section (combination timbres and tone
// adjusts, combination-edit tracks, multi tracks, multi external tracks, multi tone adjusts),
// held by value and destroyed with the list. The owning sound section constructs the list with
// its count and initialises each element.
//
// Thread contract: the list itself never changes after construction; GetCount and GetAt may be
// called from any thread.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Section.h"

namespace N58237 {

template <class Element>
class CSectionListImplBaseT : public ISectionList {
 public:
  explicit CSectionListImplBaseT(size_t count) : m_elements(count) {}
  CSectionListImplBaseT(const CSectionListImplBaseT&) = delete;
  CSectionListImplBaseT& operator=(const CSectionListImplBaseT&) = delete;

  int GetCount() override { return static_cast<int>(m_elements.size()); }
  // Null for an index outside 0..count-1 (compared unsigned, so negative indices fail).
  ISection* GetAt(int index) override {
    if (static_cast<size_t>(static_cast<uint32_t>(index)) >= m_elements.size()) return nullptr;
    return &m_elements[static_cast<size_t>(index)];
  }

  // The owning section's typed access to its elements.
  Element& operator[](size_t index) { return m_elements[index]; }
  size_t size() const { return m_elements.size(); }
  auto begin() { return m_elements.begin(); }
  auto end() { return m_elements.end(); }

 protected:
  std::vector<Element> m_elements;
};

}  // namespace N58237
