/*
 * Checks that sixteen tone-adjust slots get the expected control ids, parameter ids and screen
 * places, and that an id leads back to its slot.
 */
#include "gui/frame/ToneAdjustRows.h"

#include <gtest/gtest.h>

namespace N58237 {
namespace {

TEST(ToneAdjustRows, SixteenRowsWithTheirIdsAndPlaces) {
  ToneAdjustRowIds rows[kToneAdjustSlotCount];
  // The second and third arguments are offsets added to the first to give each block, which sits
  // above the low byte: (0x1B + 0x100) << 8 is 0x11B00, (0x1B + 1) << 8 is 0x1C00.
  PlanToneAdjustRows(0x1B, 0x100, 1, rows);  // placeholders 0x11B00.., program tone adjust 0x100..
  struct Case {
    int slot;
    int targetControl, targetParam, onOffControl, onOffParam, valueControl, valueParam;
    int x, y;
  };
  // Slots 0 to 7 take three ids each, so slot 7 starts at 21 (0x15); slots 8 to 15 have no on/off
  // switch (-1) and take two, so slot 15 starts at 24 + 2 * 7 = 38 (0x26).
  const Case cases[] = {
      {0, 0x11B00, 0x1C00, 0x11B01, 0x1C01, 0x11B02, 0x1C02, 239, 64},
      {7, 0x11B15, 0x1C15, 0x11B16, 0x1C16, 0x11B17, 0x1C17, 239, 190},
      {8, 0x11B18, 0x1C18, -1, -1, 0x11B19, 0x1C19, 591, 64},
      {15, 0x11B26, 0x1C26, -1, -1, 0x11B27, 0x1C27, 591, 190},
  };
  for (const Case& c : cases) {
    const ToneAdjustRowIds& r = rows[c.slot];
    EXPECT_EQ(r.slot, c.slot);
    EXPECT_EQ(r.targetControl, c.targetControl) << c.slot;
    EXPECT_EQ(r.targetParam, c.targetParam) << c.slot;
    EXPECT_EQ(r.onOffControl, c.onOffControl) << c.slot;
    EXPECT_EQ(r.onOffParam, c.onOffParam) << c.slot;
    EXPECT_EQ(r.valueControl, c.valueControl) << c.slot;
    EXPECT_EQ(r.valueParam, c.valueParam) << c.slot;
    ToneAdjustPlace place = ToneAdjustValuePlace(ToneAdjustSlotOfId(r.valueControl));
    EXPECT_EQ(place.x, c.x) << c.slot;
    EXPECT_EQ(place.y, c.y) << c.slot;
  }
  // Every value id names its own slot, and the combination ids are tone-adjust slot ids.
  for (int slot = 0; slot < kToneAdjustSlotCount; ++slot) {
    EXPECT_EQ(ToneAdjustSlotOfId(rows[slot].valueParam), slot);
    EXPECT_EQ(ToneAdjustSlotOfId(rows[slot].targetControl), slot);
    EXPECT_TRUE(IsToneAdjustSlotParam(0, rows[slot].targetParam)) << slot;
  }
  // Blocks wrap at 24 bits.
  PlanToneAdjustRows(0xFFFFFF, 1, 2, rows);
  EXPECT_EQ(rows[0].targetControl, 0);
  EXPECT_EQ(rows[0].targetParam, 0x100);
  // Low byte 0x40 lies past 0x27, the last id a slot uses.
  EXPECT_EQ(ToneAdjustSlotOfId(0x140), -1);
}

}  // namespace
}  // namespace N58237
