#include "gui/pages/KeyTrackOrder.h"

#include <algorithm>

namespace N58237 {

namespace {
// The low keys of the three families on OSC1; OSC2's are 0x1000 above.
constexpr int kFamilies[] = {0x0B00, 0x0E00, 0x1200};
constexpr int kOsc2Offset = 0x1000;
}  // namespace

bool IsKeyTrackKey(int paramId, int* low) {
  for (int base : kFamilies)
    for (int osc = 0; osc < 2; ++osc) {
      const int first = base + osc * kOsc2Offset;
      if (paramId >= first && paramId <= first + 2) {
        if (low != nullptr) *low = first;
        return true;
      }
    }
  return false;
}

std::optional<KeyTrackWrite> KeyTrackOrderWrite(int paramId, const std::function<int(int)>& valueOf) {
  int low = 0;
  if (!IsKeyTrackKey(paramId, &low) || !valueOf) return std::nullopt;
  const int lowKey = valueOf(low), centreKey = valueOf(low + 1), highKey = valueOf(low + 2);
  const int value = valueOf(paramId);
  int ordered = value;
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
