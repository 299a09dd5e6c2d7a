// The arpeggio grid's symbols, the assignment cells and the oscillator picture.
#include <gtest/gtest.h>

#include <string>

#include "gui/graphs/ArpPatternGrid.h"

using namespace pvlgraph;

namespace {
// A pattern record of 424 bytes: frame symbols, 8 steps long, step 2 a square, step 0 tone 0 and
// step 1 tones 11 and 3.
ArpPatternView Fixture(int32_t number) {
  ArpPatternView v;
  v.number = number;
  v.record[24] = 0x10;
  v.record[25] = 8;
  v.record[40 + 0 * 8 + 4] = 0x01;
  v.record[40 + 1 * 8 + 4] = 0x08;
  v.record[40 + 1 * 8 + 5] = 0x08;
  v.record[40 + 2 * 8 + 1] = 101;
  v.record[40 + 3 * 8 + 1] = 100;
  return v;
}
}  // namespace

TEST(ArpPattern, SymbolsOfTheFixture) {
  const ArpPatternView v = Fixture(7);
  EXPECT_TRUE(ArpPatternEnabled(v));
  EXPECT_EQ(ArpToneWord(v, 1), 0x0808);
  EXPECT_TRUE(ArpSymbolAt(v, 0, 11).lit);  // tone 0 sits in the bottom row
  EXPECT_FALSE(ArpSymbolAt(v, 0, 0).lit);
  EXPECT_TRUE(ArpSymbolAt(v, 1, 0).lit);  // tone 11 on top
  EXPECT_TRUE(ArpSymbolAt(v, 1, 8).lit);  // tone 3
  EXPECT_FALSE(ArpSymbolAt(v, 1, 7).lit);
  EXPECT_STREQ(ArpSymbolAt(v, 0, 0).Name(), "Switch_Arp_FrameCircle");
  EXPECT_STREQ(ArpSymbolAt(v, 2, 0).Name(), "Switch_Arp_FrameSquare");
  EXPECT_STREQ(ArpSymbolAt(v, 3, 0).Name(), "Switch_Arp_FrameCircle");
  EXPECT_STREQ(ArpSymbolAt(v, 8, 0).Name(), "Switch_Arp_FrameCircle_D");
  EXPECT_STREQ(ArpSymbolAt(v, 47, 11).Name(), "Switch_Arp_FrameCircle_D");
  ArpPatternView solid = v;
  solid.record[24] = 0xEF;  // every bit but the mode bit
  solid.record[40 + 9 * 8 + 1] = 101;
  EXPECT_STREQ(ArpSymbolAt(solid, 0, 0).Name(), "Switch_Arp_SolidCircle");
  EXPECT_STREQ(ArpSymbolAt(solid, 9, 0).Name(), "Switch_Arp_SolidSquare_D");
}

TEST(ArpPattern, PresetPatternsAreUnlitAndDisabled) {
  for (int32_t n : {-1, 0, 3, 4}) {
    const ArpPatternView v = Fixture(n);
    EXPECT_FALSE(ArpPatternEnabled(v)) << n;
    for (int s = 0; s < kArpSteps; ++s) {
      for (int t = 0; t < kArpTones; ++t) EXPECT_FALSE(ArpSymbolAt(v, s, t).lit) << n;
    }
  }
  EXPECT_TRUE(ArpPatternEnabled(Fixture(5)));
  EXPECT_FALSE(ArpSymbolAt(Fixture(7), 48, 0).lit);  // outside the grid
}

TEST(ArpAssign, CellsAndColumnsOutsideTheStrip) {
  ArpAssignCells cells;
  EXPECT_TRUE(cells.Set(3, 2));
  EXPECT_FALSE(cells.Set(16, 1));
  EXPECT_FALSE(cells.Set(-1, 1));
  ArpAssignCell out;
  EXPECT_FALSE(cells.Get(&out, 16));
  ASSERT_TRUE(cells.Get(&out, 3));
  EXPECT_EQ(out.column, 3);
  EXPECT_EQ(out.value, 2);
  EXPECT_TRUE(cells.Lit(3, 2));
  EXPECT_FALSE(cells.Lit(3, 1));
  EXPECT_FALSE(cells.Lit(0, 1));  // value 0 is unlit in both rows
  EXPECT_FALSE(cells.Lit(0, 2));
}

TEST(OscImage, NameAndVeil) {
  EXPECT_EQ(OscImageName(7), "OscImage007");
  EXPECT_EQ(OscImageName(53), "OscImage053");
  for (int32_t second : {-1, 0, 1, 2, 3}) {
    EXPECT_EQ(OscImageActive(kOsc2ImageId, second), second != 0 && second != 2) << second;
    EXPECT_TRUE(OscImageActive(75520, second));
  }
}
