/*
 * Finds which key-track family a parameter id belongs to and works out the one write that brings
 * an edited break key back between its neighbours. The lookups go through LowKeyIn, which relies
 * on a family's three keys having consecutive ids. KeyTrackOrderWrite reads the keys through the
 * caller's function and only returns the write; applying it is left to the caller.
 */
#include "gui/pages/KeyTrackOrder.h"

#include <algorithm>

#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {
namespace p = ids::ProgOSC;
// The low keys of the three families on OSC1, in KeyTrackFamily order; OSC2's lie kOsc2Offset above.
constexpr int kFamilies[] = {p::kOsc1FilterKeyTrackLowKey, p::kOsc1AmpKeyTrackLowKey, p::kKeyTrack1LowKey};
// LowKeyIn adds this one distance for all three families, so the asserts stop the build if the amp
// or pitch ids part from it.
constexpr int kOsc2Offset = p::kOsc2FilterKeyTrackLowKey - p::kOsc1FilterKeyTrackLowKey;
static_assert(p::kOsc2AmpKeyTrackLowKey - p::kOsc1AmpKeyTrackLowKey == kOsc2Offset);
static_assert(p::kKeyTrack2LowKey - p::kKeyTrack1LowKey == kOsc2Offset);

// The low key of the family `base` (either oscillator) that `paramId` belongs to, or -1.
int LowKeyIn(int base, int paramId) {
  for (int osc = 0; osc < 2; ++osc) {
    const int first = base + osc * kOsc2Offset;
    if (paramId >= first && paramId <= first + 2) return first;
  }
  return -1;
}
}  // namespace

bool IsKeyTrackKey(int paramId, int* low) {
  for (int base : kFamilies) {
    const int first = LowKeyIn(base, paramId);
    if (first >= 0) {
      if (low != nullptr) *low = first;
      return true;
    }
  }
  return false;
}

bool IsKeyTrackKey(int paramId, KeyTrackFamily family) {
  return LowKeyIn(kFamilies[static_cast<int>(family)], paramId) >= 0;
}

std::optional<KeyTrackWrite> KeyTrackOrderWrite(int paramId, const std::function<int(int)>& valueOf) {
  int low = 0;
  if (!IsKeyTrackKey(paramId, &low) || !valueOf) return std::nullopt;
  const int lowKey = valueOf(low), centreKey = valueOf(low + 1), highKey = valueOf(low + 2);
  const int value = valueOf(paramId);
  int ordered = value;
  // valueOf must already give the edited key's new value. From 40, 60, 80: a low key moved to 70
  // becomes 60, a centre moved to 90 becomes 80, a high moved to 50 becomes 60.
  switch (paramId - low) {
    case 0:
      ordered = std::min(value, centreKey);
      break;
    case 1:
      ordered = std::min(std::max(value, lowKey), highKey);
      break;
    default:
      ordered = std::max(value, centreKey);
      break;
  }
  if (ordered == value) return std::nullopt;
  return KeyTrackWrite{paramId, ordered};
}

}  // namespace N58237
