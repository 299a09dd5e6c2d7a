#pragma once
// The names of the high-level parameters: the values of the high-level parameter selectors and of
// the high-level parameter browser. Generated from data/names/hilvlparams.txt.
// Constant data; any thread.

namespace N58237 {

constexpr int kHighLevelParamNameCount = 765;
extern const char* const kHighLevelParamNameTable[kHighLevelParamNameCount];

}  // namespace N58237
