#pragma once
// The registry of the parameter tables generated from the definition files under data/tables: one
// entry per static table, with the size of the record it describes, so that one check can walk
// every table of the build and sections can find a table by name.
//
// Thread contract: immutable data, any thread.
#include <cstdint>
#include <span>
#include <string_view>

#include "model/ParamInfo.h"

namespace N58237 {

struct TableRegistryEntry {
  const char* name;            // the table's name in its definition file
  const ParamTableDesc* desc;  // the static table
  uint32_t recordSize;         // bytes of the record the table describes
  uint32_t expectedCount;      // the row count the definition declares; 0 when it declares none
  bool sharedIds;              // rows may repeat ids (the section computes ids itself)
  const char* source;          // the definition file, relative to the source tree
};

// Every table generated from data/tables (emitted at build time; linked from teska_tables).
std::span<const TableRegistryEntry> GeneratedTables();

// The entry of a table by name in a registry; null when absent.
const TableRegistryEntry* FindTable(std::span<const TableRegistryEntry> registry, std::string_view name);

}  // namespace N58237
