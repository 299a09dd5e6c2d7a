#pragma once
// The process-wide pool of accessors. Every row with the same storage description (model id, type,
// kind, bit range and, for list rows, the value list of its format) shares one accessor; text rows
// share the four text accessors, one per text kind.
//
// Thread contract: single thread only (the thread that builds and re-types sections: the first one
// to ask; another thread is reported by the thread checker). Accessors it hands out live until the
// process ends (or a test resets the pool, which forgets that thread).
#include <cstddef>
#include <cstdint>

#include "model/Accessor.h"
#include "model/ParamInfo.h"

namespace N58237 {

class CAccessorPool {
 public:
  // The pooled accessor of a row, made on first need:
  //  - PT_STRING: the text accessor of kinds AK_STR16, AK_STR24, AK_STRVZ32, AK_STRV256;
  //  - numeric types: the class of the kind;
  //  - list types: the class of the kind wrapped in CAccessorMapped over the values of format
  //    (the already selected value-format text of the model; null reads as "").
  // Null for caption and box rows and for kinds without a class for the type (a list row of
  // AK_UBF24 or AK_BNKPGM among them).
  static IAccessor* Get(PMID pmid, uint32_t type, uint32_t kind, unsigned startBit, unsigned endBit,
                        const char* format);

  // The number of pooled numeric and list accessors (the text accessors are not counted).
  static size_t Count();

  // Tests: destroys every pooled numeric and list accessor and starts an empty pool. Rows that
  // still point at them dangle, so reset the table pool first.
  static void ResetForTest();
};

}  // namespace N58237
