/*
 * Hands out shared string converters, building one on the first request for a key and returning
 * the same object afterwards. Get makes a text key from its arguments, looks it up in the map of
 * the single store and, on a miss, picks the converter class from the type. The store owns the
 * converters, so callers hold plain pointers that stay valid until the store is cleared.
 */
#include <cstdio>
#include <map>
#include <memory>

#include "model/ParamInfo.h"
#include "model/StringConverter.h"
#include "model/StringConverterCont.h"
#include "model/StringConverterEnum.h"
#include "platform/ThreadCheck.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {

// The pool object lives until static destruction, where it traces its size and frees every
// converter, as at process exit.
class ConverterPoolStore {
 public:
  ~ConverterPoolStore() { Clear(); }
  void Clear() {
    TracePrintf("CStringConverterPool: last count=%u\n", static_cast<unsigned>(m_map.size()));
    m_map.clear();
  }
  std::map<std::string, std::unique_ptr<IStringConverter>> m_map;
};

ConverterPoolStore& Store() {
  static ConverterPoolStore store;
  return store;
}

// The thread that builds sections: the first one to ask the pool.
CThreadCheck& ConverterPoolThread() {
  static CThreadCheck check;
  return check;
}

}  // namespace

// The four numbers come first, so commas in the format cannot blur the fields: 5, 2, 0, 127 and
// "%d" give "5,2,0,127,%d". The head takes at most 22 characters.
std::string CStringConverterPool::MakeKey(int pmid, uint32_t type, int32_t min, int32_t max, const char* format) {
  char head[64];
  std::snprintf(head, sizeof head, "%u,%u,%d,%d,", static_cast<unsigned>(static_cast<uint8_t>(pmid)),
                static_cast<unsigned>(static_cast<uint8_t>(type)), static_cast<int>(static_cast<int16_t>(min)),
                static_cast<int>(static_cast<int16_t>(max)));
  std::string key = head;
  if (format) key += format;
  return key;
}

IStringConverter* CStringConverterPool::Get(int pmid, uint32_t type, int32_t min, int32_t max, const char* format) {
  TESKA_THREAD_CHECK(ConverterPoolThread());
  // Null and an empty format share one entry, and the constructors below receive a non-null
  // pointer.
  if (format == nullptr) format = "";
  auto& map = Store().m_map;
  std::string key = MakeKey(pmid, type, min, max, format);
  auto found = map.find(key);
  if (found != map.end()) return found->second.get();

  std::unique_ptr<IStringConverter> made;
  if (type == PT_STRING) {
    made = std::make_unique<CStringConverterStr>();
  } else if (IsListType(type)) {
    made = std::make_unique<CStringConverterEnum>(pmid, min, max, format);
  } else if (IsNumericType(type)) {
    made = std::make_unique<CStringConverterCont>(pmid, min, max, format);
  } else {
    // Nothing is stored for an unsupported type, so the caller must handle null.
    return nullptr;
  }
  auto [it, inserted] = map.emplace(std::move(key), std::move(made));
  if (!inserted) TracePrintf("StringConverterPool: WARNING - duplicated\n");
  return it->second.get();
}

size_t CStringConverterPool::Count() { return Store().m_map.size(); }

void CStringConverterPool::ResetForTest() {
  // Frees the converters, so pointers from earlier Get calls must not be used again.
  Store().Clear();
  ConverterPoolThread().Detach();
}

}  // namespace N58237
