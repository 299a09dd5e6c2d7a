#pragma once
// The names of the high-level parameters: the values of the high-level parameter selectors and of
// the high-level parameter browser: "Off" and the names of the high-level targets, generated with
// the target list from data/tables/hilvltargets.def (tools/tablegen/hilvltargets.py --names-out).
// Constant data; any thread.

namespace N58237 {

constexpr int kHighLevelParamNameCount = 765;
extern const char* const kHighLevelParamNameTable[kHighLevelParamNameCount];

}  // namespace N58237
