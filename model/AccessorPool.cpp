/*
 * Hands out shared accessors by looking up a row's storage description and building the missing
 * ones. Text rows branch off first to fixed static objects; other value rows get a key of numbers,
 * which is searched in a map before the kind switch runs. The map owns what it holds and drops
 * nothing outside the test reset, so callers keep plain pointers and must not delete them.
 */
#include "model/AccessorPool.h"

#include <map>
#include <memory>
#include <vector>

#include "model/BitFieldAccessor.h"
#include "model/CodedAccessors.h"
#include "model/ExBankAccessors.h"
#include "model/MappedAccessor.h"
#include "model/StringAccessors.h"
#include "model/StringConverter.h"
#include "platform/ThreadCheck.h"

namespace N58237 {
namespace {

// Model id, type, kind, start bit, end bit, then the list values of list rows; compared as
// sequences.
using AccessorKey = std::vector<int32_t>;

// The map is created on first use, so it does not depend on the order in which static objects
// start. Each accessor is held by pointer and keeps its address while others are added.
std::map<AccessorKey, std::unique_ptr<IAccessor>>& AccessorStore() {
  static std::map<AccessorKey, std::unique_ptr<IAccessor>> pool;
  return pool;
}

// The thread that builds sections: the first one to ask the pool.
CThreadCheck& AccessorPoolThread() {
  static CThreadCheck check;
  return check;
}

// T needs a constructor taking the model id, start bit and end bit. A non-null values pointer
// selects the wrapped form even when the list is empty.
template <class T>
std::unique_ptr<IAccessor> Make(PMID pmid, unsigned s, unsigned e, const std::vector<int32_t>* values) {
  if (values) return std::make_unique<CAccessorMapped<T>>(pmid, s, e, *values);
  return std::make_unique<T>(pmid, s, e);
}

// The one switch from a kind to its class. values: the list of a list row, null for a numeric row.
std::unique_ptr<IAccessor> MakeAccessor(uint32_t kind, PMID pmid, unsigned s, unsigned e,
                                        const std::vector<int32_t>* values) {
  switch (kind) {
    case AK_UBF8:
      return Make<CAccessorUBF8>(pmid, s, e, values);
    case AK_CMBSTS:
      return Make<CAccessorCMBSTS>(pmid, s, e, values);
    case AK_SBF8:
      return Make<CAccessorSBF8>(pmid, s, e, values);
    case AK_UBF8TADJPCM:
      return Make<CAccessorUBF8TAdjPCM>(pmid, s, e, values);
    case AK_UBF8OSCMODE:
      return Make<CAccessorUBF8OSCMODE>(pmid, s, e, values);
    case AK_UBF8FXBUS1:
      return Make<CAccessorUBF8FXBUS1>(pmid, s, e, values);
    case AK_UBF8FXBUS2:
      return Make<CAccessorUBF8FXBUS2>(pmid, s, e, values);
    case AK_UBF8FXBUS3:
      return Make<CAccessorUBF8FXBUS3>(pmid, s, e, values);
    case AK_UBF8FOOTSW:
      return Make<CAccessorUBF8FOOTSW>(pmid, s, e, values);
    case AK_UBF8FOOTPEDAL:
      return Make<CAccessorUBF8FOOTPEDAL>(pmid, s, e, values);
    case AK_UBF8CLKSRC:
      return Make<CAccessorUBF8CLKSRC>(pmid, s, e, values);
    // Both kinds build the same class, but the kind is part of the key, so an MS row and a DS row
    // still get separate pooled objects.
    case AK_U8EXBANK_MS:
    case AK_U8EXBANK_DS:
      return Make<CAccessorU8ExBank>(pmid, s, e, values);
    case AK_SI16EXBANKFORTONEADJUST:
      return Make<CAccessorSI16ExBankForToneAdjust>(pmid, s, e, values);
    case AK_U16EXBANKSAMPLENUM_MS:
    case AK_U16EXBANKSAMPLENUM_DS:
      return Make<CAcccessorU16ExBankSampleNum>(pmid, s, e, values);
    case AK_S16EXBANKSAMPLENUMFORTONEADJUST:
      return Make<CAcccessorS16ExBankSampleNumForToneAdjust>(pmid, s, e, values);
    case AK_U16EXBANKSAMPLENUMWITHDKIT:
      return Make<CAcccessorU16ExBankSampleNumWithDKIT>(pmid, s, e, values);
    case AK_UBF16B:
      return Make<CAccessorUBF16B>(pmid, s, e, values);
    case AK_SBF16B:
      return Make<CAccessorSBF16B>(pmid, s, e, values);
    case AK_UBF16L:
      return Make<CAccessorUBF16L>(pmid, s, e, values);
    case AK_SBF16L:
      return Make<CAccessorSBF16L>(pmid, s, e, values);
    case AK_UBF24L:
      return Make<CAccessorUBF24L>(pmid, s, e, values);
    case AK_SBF24L:
      return Make<CAccessorSBF24L>(pmid, s, e, values);
    // No list form: a list row of these kinds gets no accessor.
    case AK_UBF24:
      return values ? nullptr : std::make_unique<CAccessorUBF24>(pmid, s, e);
    case AK_BNKPGM:
      return values ? nullptr : std::make_unique<CAccessorBNKPGM>(pmid, s, e);
    default:
      return nullptr;  // AK_NONE, the text kinds and unknown codes
  }
}

// These objects live outside the map, so neither Count nor ResetForTest touches them, and pointers
// to them stay valid across a reset.
IAccessor* TextAccessor(uint32_t kind) {
  static CAccessorStr<16> str16;
  static CAccessorStr<24> str24;
  static CAccessorStrVZ<32> strVZ32;
  static CAccessorStrV<256> strV256;
  switch (kind) {
    case AK_STR16:
      return &str16;
    case AK_STR24:
      return &str24;
    case AK_STRVZ32:
      return &strVZ32;
    case AK_STRV256:
      return &strV256;
    default:
      return nullptr;
  }
}

}  // namespace

IAccessor* CAccessorPool::Get(PMID pmid, uint32_t type, uint32_t kind, unsigned startBit, unsigned endBit,
                              const char* format) {
  TESKA_THREAD_CHECK(AccessorPoolThread());
  // Model id, bit range and format play no part for text rows; the kind alone decides.
  if (type == PT_STRING) return TextAccessor(kind);
  if (!IsValueType(type)) return nullptr;

  // The type stands in the key ahead of the list values, so a list row with no values cannot match
  // a numeric row with the same bits.
  AccessorKey key{pmid & 0xFF, static_cast<int32_t>(type), static_cast<int32_t>(kind), static_cast<int32_t>(startBit),
                  static_cast<int32_t>(endBit)};
  std::vector<int32_t> values;
  bool list = IsListType(type);
  if (list) {
    // Only the parsed values are wanted, so formats that yield the same values share an accessor.
    // Values 0, 1 and 4 extend the five-number key to eight numbers; a different order makes a
    // different key.
    ParseListText(format ? format : "", &values, nullptr, nullptr);
    key.insert(key.end(), values.begin(), values.end());
  }

  auto& pool = AccessorStore();
  auto found = pool.find(key);
  if (found != pool.end()) return found->second.get();

  std::unique_ptr<IAccessor> made = MakeAccessor(kind, pmid, startBit, endBit, list ? &values : nullptr);
  // A failed kind is not stored: Count stays unchanged and the next request for it tries again.
  if (!made) return nullptr;
  // The key was looked up just above; emplace keeps a present entry and drops the new one.
  return pool.emplace(std::move(key), std::move(made)).first->second.get();
}

size_t CAccessorPool::Count() { return AccessorStore().size(); }

void CAccessorPool::ResetForTest() {
  AccessorStore().clear();
  // Forgetting the thread lets the next test ask from a different one without being reported.
  AccessorPoolThread().Detach();
}

}  // namespace N58237
