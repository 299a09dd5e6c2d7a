#pragma once
// The table checker: walks a static parameter table as the run-time table sees it and lists every
// fault (counts, ids, 16-bit ranges, bit fields, record offsets, value formats and expressions,
// values that do not survive their accessor, shown texts that do not read back as typed). An empty
// list means the table is sound.
#include <string>
#include <vector>

#include "model/TableRegistry.h"

namespace N58237 {

// Checks one table under one model id.
std::vector<std::string> CheckTable(const TableRegistryEntry& entry, PMID pmid);

// Checks one table under every model id its form-feed formats name (model 0 when none does).
std::vector<std::string> CheckTableAllModels(const TableRegistryEntry& entry);

// The model ids the form-feed formats of a table name, in ascending order.
std::vector<PMID> ModelsNamedBy(const ParamTableDesc& desc);

}  // namespace N58237
