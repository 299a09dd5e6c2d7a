#pragma once
// The id contract as the generator writes it from data/tables/partids.def: every parameter id that
// the pages, graphs, pickers and records name, the table and id base of its section, the kind of
// row it must be and, where given, its range.
#include <cstddef>
#include <cstdint>

namespace N58237 {

enum class PartIdKind : uint8_t { Any, Value, Number, List, Switch, String, Source };

struct PartIdCheck {
  const char* section;
  const char* table;
  int32_t base;
  int32_t id;
  PartIdKind kind;
  bool hasMin;
  int32_t min;
  bool hasMax;
  int32_t max;
  const char* text;
  const char* where;  // file:line of the contract
};

extern const PartIdCheck kPartIdChecks[];
extern const size_t kPartIdCheckCount;

// The number of entries of the modulation-source list of a source row.
constexpr int kModSourceCount = 51;

}  // namespace N58237
