#pragma once
// The instrument's modes, as its MODE DATA messages and the model root number them.
#include <cstdint>

namespace N58237 {

enum SynthMode : uint8_t {
  MODE_COMBIPLAY = 0,
  MODE_COMBIEDIT = 1,
  MODE_PROGPLAY = 2,
  MODE_PROGEDIT = 3,
  MODE_MULTI = 4,
  MODE_GLOBAL = 6,
};

}  // namespace N58237
