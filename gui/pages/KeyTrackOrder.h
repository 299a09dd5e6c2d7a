#pragma once
// The keyboard-track break keys of a program oscillator: low, centre and high of the filter, amp
// and pitch key tracks, kept in order whenever one of them changes. No Windows header.
#include <functional>
#include <optional>

namespace N58237 {

struct KeyTrackWrite {
  int paramId;
  int value;
  bool operator==(const KeyTrackWrite&) const = default;
};

// The key-track families of a program oscillator, each with its OSC2 twin 0x1000 above.
enum class KeyTrackFamily { kFilter, kAmp, kPitch };

// Whether `paramId` is one of the three keys of a key-track family (filter, amp or pitch, either
// oscillator); `low` gets the family's low key.
bool IsKeyTrackKey(int paramId, int* low = nullptr);
// Whether `paramId` is one of the three keys of `family`, on either oscillator.
bool IsKeyTrackKey(int paramId, KeyTrackFamily family);

// After key `paramId` changed, the write that puts the family back in order, reading the current
// values through `valueOf`: the low key becomes min(value, centre), the centre
// min(max(value, low), high), the high max(value, centre). Nothing when that is the key's value
// already (so the notification of the write itself writes nothing) or the id is no key.
std::optional<KeyTrackWrite> KeyTrackOrderWrite(int paramId, const std::function<int(int)>& valueOf);

}  // namespace N58237
