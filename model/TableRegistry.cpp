/*
 * Finds a table by a linear scan that compares name text; the first match wins.
 */
#include "model/TableRegistry.h"

namespace N58237 {

const TableRegistryEntry* FindTable(std::span<const TableRegistryEntry> registry, std::string_view name) {
  for (const TableRegistryEntry& entry : registry) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

}  // namespace N58237
