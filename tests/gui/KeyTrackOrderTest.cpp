// The key-track break keys stay in order: each family, both oscillators, each key moved past a
// neighbour is written back once, and the notification of that write writes nothing more.
#include <gtest/gtest.h>

#include <map>

#include "gui/pages/KeyTrackOrder.h"
#include "teska_tables/RowIds.h"

namespace N58237 {
namespace {

// A section's keys as the page reads them; writes land here and are counted.
struct Keys {
  std::map<int, int> values;
  int writes = 0;
  int Read(int id) const { return values.at(id); }
  // What the page does on a change it hears: order, write, hear the write.
  void Change(int id, int value) {
    values[id] = value;
    while (auto write = KeyTrackOrderWrite(id, [this](int p) { return Read(p); })) {
      ++writes;
      values[write->paramId] = write->value;
      id = write->paramId;
    }
  }
};

TEST(KeyTrackOrderTest, AKeyMovedPastItsNeighbourIsWrittenBackOnce) {
  struct Case {
    int key;    // 0 low, 1 centre, 2 high
    int value;  // set on keys 40 / 60 / 80
    int shown;  // what the key holds afterwards
    int writes;
  };
  const Case cases[] = {
      {0, 70, 60, 1},                    // low above centre: centre
      {0, 50, 50, 0},                    // in order: nothing written
      {1, 30, 40, 1},                    // centre below low: low
      {1, 90, 80, 1},                    // centre above high: high
      {1, 65, 65, 0},   {2, 50, 60, 1},  // high below centre: centre
      {2, 127, 127, 0},
  };
  for (int family : {0x0B00, 0x0E00, 0x1200})
    for (int osc : {0, 0x1000})
      for (const Case& c : cases) {
        const int low = family + osc;
        Keys keys;
        keys.values = {{low, 40}, {low + 1, 60}, {low + 2, 80}};
        keys.Change(low + c.key, c.value);
        EXPECT_EQ(keys.values[low + c.key], c.shown) << std::hex << low + c.key << std::dec << " = " << c.value;
        EXPECT_EQ(keys.writes, c.writes) << std::hex << low + c.key;
        // The other keys never move.
        for (int k = 0; k < 3; ++k)
          if (k != c.key) {
            EXPECT_EQ(keys.values[low + k], 40 + 20 * k);
          }
      }
}

TEST(KeyTrackOrderTest, OtherIdsAreNoKeys) {
  for (int id : {0x0AFF, 0x0B03, 0x0E03, 0x1203, 0x2203, 0x3200, 0x0000}) {
    EXPECT_FALSE(IsKeyTrackKey(id)) << std::hex << id;
    EXPECT_FALSE(KeyTrackOrderWrite(id, [](int) { return 0; }));
  }
  int low = 0;
  ASSERT_TRUE(IsKeyTrackKey(0x2202, &low));
  EXPECT_EQ(low, 0x2200);
}

// Each page orders its own family only: the Filter page the filter keys, the Amp page the amp keys.
TEST(KeyTrackOrderTest, EachFamilyHoldsItsOwnKeysOnBothOscillators) {
  namespace p = ids::ProgOSC;
  const struct {
    KeyTrackFamily family;
    int osc1Low, osc2High;
  } families[] = {
      {KeyTrackFamily::kFilter, p::kOsc1FilterKeyTrackLowKey, p::kOsc2FilterKeyTrackHighKey},
      {KeyTrackFamily::kAmp, p::kOsc1AmpKeyTrackLowKey, p::kOsc2AmpKeyTrackHighKey},
      {KeyTrackFamily::kPitch, p::kKeyTrack1LowKey, p::kKeyTrack2LowKey + 2},
  };
  for (const auto& f : families)
    for (const auto& other : families) {
      const bool same = f.family == other.family;
      for (int id : {other.osc1Low, other.osc1Low + 1, other.osc1Low + 2, other.osc2High - 2, other.osc2High})
        EXPECT_EQ(IsKeyTrackKey(id, f.family), same) << std::hex << id;
    }
  EXPECT_FALSE(IsKeyTrackKey(p::kOsc1AmpKeyTrackHighKey + 1, KeyTrackFamily::kAmp));
  EXPECT_FALSE(IsKeyTrackKey(p::kOsc1FilterKeyTrackLowKey - 1, KeyTrackFamily::kFilter));
}

}  // namespace
}  // namespace N58237
