#include "model/ParamTablePool.h"

#include <map>
#include <memory>
#include <utility>

#include "model/AccessorPool.h"
#include "model/StringConverter.h"
#include "platform/ThreadCheck.h"
#include "platform/Trace.h"

namespace N58237 {
namespace {

// Ordered by descriptor address, then by the model id as an 8-bit value.
using TableKey = std::pair<const ParamTableDesc*, unsigned>;

class TablePool {
 public:
  ~TablePool() { Clear(); }
  void Clear() {
    TracePrintf("CParamTablePool: last count=%u\n", static_cast<unsigned>(tables.size()));
    tables.clear();
  }
  std::map<TableKey, std::unique_ptr<CParamTable>> tables;
};

// Made by the first request; its destructor (at process exit) traces the count and frees the tables.
TablePool& TableStore() {
  static TablePool pool;
  return pool;
}

// The thread that builds sections: the first one to ask the pool.
CThreadCheck& TablePoolThread() {
  static CThreadCheck check;
  return check;
}

}  // namespace

CParamTable* CParamTablePool::Get(const ParamTableDesc* desc, PMID pmid) { return GetOrCreate(desc, pmid); }

CParamTable* CParamTablePool::GetOrCreate(const ParamTableDesc* desc, PMID pmid) {
  TESKA_THREAD_CHECK(TablePoolThread());
  auto& tables = TableStore().tables;
  TableKey key{desc, static_cast<unsigned>(pmid) & 0xFF};
  auto found = tables.find(key);
  if (found != tables.end()) return found->second.get();
  auto made = std::make_unique<CParamTable>(desc, pmid);
  auto [at, inserted] = tables.emplace(key, std::move(made));
  if (!inserted) TracePrintf("CParamTablePool: WARNING - duplicated\n");
  return at->second.get();
}

size_t CParamTablePool::Count() { return TableStore().tables.size(); }

void CParamTablePool::ResetForTest() {
  TableStore().Clear();
  TablePoolThread().Detach();
}

void ResetModelPoolsForTest() {
  CParamTablePool::ResetForTest();
  CStringConverterPool::ResetForTest();
  CAccessorPool::ResetForTest();
}

}  // namespace N58237
