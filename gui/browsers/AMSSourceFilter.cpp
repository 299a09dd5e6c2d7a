/*
 * Finds a parameter's filter row by linear scan; a null result can go straight into the check,
 * which then allows everything.
 */
#include "gui/browsers/AMSSourceFilter.h"

namespace N58237 {

const AMSSourceFilterRow* FindAMSSourceFilter(int sectionKind, int paramId) {
  for (const AMSSourceFilterRow& row : AMSSourceFilterTable) {
    if (row.sectionKind == sectionKind && row.paramId == paramId) return &row;
  }
  return nullptr;
}

bool IsAMSSourceAllowed(const AMSSourceFilterRow* row, int source) {
  if (row == nullptr) return true;
  // The range test must come first, as it guards the index.
  return source >= 0 && source < kAMSSourceCount && row->flags[source] != 0;
}

}  // namespace N58237
