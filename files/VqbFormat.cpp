/*
 * Ties both known products to format version 2.0; any other product gets 0.0 and fails the check.
 */
#include "files/VqbFormat.h"

namespace N58237 {

void GetVqbVersion(int product, int& major, int& minor) {
  const bool known = product == kVqbProductTeska || product == kVqbProductT26;
  major = known ? 2 : 0;
  minor = 0;
}

bool CheckVqbVersion(int product, int major, int minor) {
  return (product == kVqbProductTeska || product == kVqbProductT26) && major == 2 && minor == 0;
}

}  // namespace N58237
