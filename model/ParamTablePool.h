#pragma once
// The process-wide pool of run-time parameter tables: one CParamTable per (static table, model
// id), shared by every section of every editor instance that uses that table with that model.
// Tables are never removed before the process ends.
//
// Thread contract: single thread only (the thread that builds sections and switches their tables:
// the first one to ask; another thread is reported by the thread checker). The tables it hands out
// may then be read from any thread.
#include <cstddef>

#include "model/ParamInfo.h"
#include "model/ParamTable.h"

namespace N58237 {

class CParamTablePool {
 public:
  // The pooled run-time table of a static table for a model; built on first request. Never null.
  static CParamTable* Get(const ParamTableDesc* desc, PMID pmid);
  // The lookup-or-build step behind Get.
  static CParamTable* GetOrCreate(const ParamTableDesc* desc, PMID pmid);

  // The number of pooled tables.
  static size_t Count();

  // Tests: destroys every pooled table (tracing the last count as at exit) and starts an empty
  // pool.
  static void ResetForTest();
};

// Tests: empties the table pool, then the converter pool, then the accessor pool (in that order,
// so no pooled row points at a destroyed accessor or converter), giving the next test fresh pools.
void ResetModelPoolsForTest();

}  // namespace N58237
