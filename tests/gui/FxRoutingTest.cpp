// The effect routing graph's rows, arrows and insert chain.
#include <gtest/gtest.h>

#include <vector>

#include "gui/graphs/FxRoutingModel.h"

using namespace pvlgraph;
using Arrow = FxRoutingModel::RowArrow;

namespace {
FxRoutingEntry Entry(const FxRoutingModel& m, int32_t index) {
  FxRoutingEntry e;
  m.GetEntry(&e, index);
  return e;
}
}  // namespace

TEST(FxRouting, CreationDefaultsAndSetters) {
  FxRoutingModel m;
  const FxRoutingEntry e3 = Entry(m, 3);
  EXPECT_EQ(e3.word[0], 3);
  EXPECT_EQ(e3.word[4], 5);
  EXPECT_EQ(e3.word[9], 0);
  for (int w = 10; w <= 16; ++w) EXPECT_EQ(e3.word[w], -1) << w;
  FxRoutingEntry e = e3;
  e.word[0] = 99;  // the index comes from the argument
  e.word[2] = 7;
  e.word[15] = 4;
  e.word[16] = 3;
  EXPECT_TRUE(m.SetEntry(3, e));
  EXPECT_EQ(m.Word(3, 2), 7);
  EXPECT_EQ(m.Word(3, 0), 3);
  EXPECT_EQ(m.Word(0, 15), 4);  // words 15 and 16 go to entry 0
  EXPECT_EQ(m.Word(3, 15), -1);
  EXPECT_EQ(Entry(m, 5).word[16], 3);
  EXPECT_FALSE(m.SetEntry(16, e));
  EXPECT_FALSE(m.SetEntry(-1, e));
  FxRoutingEntry out;
  EXPECT_FALSE(m.GetEntry(&out, 16));
}

TEST(FxRouting, ColumnRowsAndGreyArrows) {
  FxRoutingModel m;
  FxRoutingEntry e = Entry(m, 0);
  e.word[9] = 0;  // listed rows 1, 2, 3 (row = value - 1): rows 0, 1, 2
  e.word[10] = 1;
  e.word[11] = 2;
  e.word[12] = 3;
  m.SetEntry(0, e);
  FxRoutingEntry row1 = Entry(m, 1);
  row1.word[2] = 172;  // insert row 1 greys the arrows into row 2
  row1.word[9] = 4;    // source 1 feeds row 2 only
  m.SetEntry(1, row1);
  EXPECT_EQ(m.ColumnCount(), 16);
  EXPECT_EQ(m.ColumnRows(0), (std::vector<Arrow>{{0, 1, true}, {1, 1, true}, {2, 2, true}}));
  EXPECT_EQ(m.ColumnRows(1), (std::vector<Arrow>{{2, 2, false}}));
  EXPECT_TRUE(m.ColumnRows(5).empty());  // destination 0 with no rows listed
  EXPECT_TRUE(m.SecondSourceRows().empty());
}

TEST(FxRouting, RowsOutsideTheFiveAreIgnored) {
  FxRoutingModel m;
  FxRoutingEntry e = Entry(m, 2);
  e.word[9] = 40;  // row 38
  m.SetEntry(2, e);
  EXPECT_TRUE(m.ColumnRows(2).empty());
  e.word[9] = 1;  // row -1
  m.SetEntry(2, e);
  EXPECT_TRUE(m.ColumnRows(2).empty());
  e.word[9] = 0;
  e.word[10] = 0;
  e.word[11] = 9;
  e.word[12] = 5;
  m.SetEntry(2, e);
  EXPECT_EQ(m.ColumnRows(2), (std::vector<Arrow>{{4, 1, true}}));
}

TEST(FxRouting, SingleSourceModeDrawsOneColumnAndASecondSource) {
  FxRoutingModel m;
  FxRoutingEntry e = Entry(m, 0);
  e.word[8] = 0;
  e.word[9] = 3;  // row 2 in single-source mode (word 9 - 1)
  e.word[15] = 1;
  e.word[16] = 0;  // second source: rows listed in entry 1
  m.SetEntry(0, e);
  FxRoutingEntry e1 = Entry(m, 1);
  e1.word[10] = 1;
  e1.word[11] = 5;
  e1.word[15] = 1;
  e1.word[16] = 0;
  m.SetEntry(1, e1);
  EXPECT_EQ(m.ColumnCount(), 1);
  EXPECT_EQ(m.ColumnRows(0), (std::vector<Arrow>{{2, 1, true}}));
  EXPECT_TRUE(m.ColumnRows(1).empty());
  EXPECT_EQ(m.SecondSourceRows(), (std::vector<Arrow>{{0, 1, true}, {4, 1, true}}));
  e1.word[16] = 5;  // row 3 only
  m.SetEntry(1, e1);
  EXPECT_EQ(m.SecondSourceRows(), (std::vector<Arrow>{{3, 1, true}}));
}

TEST(FxRouting, ChainWalkVisitsEachRowOnce) {
  struct Case {
    const char* what;
    int32_t chain[5];   // chain flags
    int32_t target[5];  // word 4: the target insert's number, as "Chain To" stores it (IFX1 is 1)
    int32_t start;
    std::vector<int32_t> want;
  };
  const Case cases[] = {
      {"no chain", {0, 0, 0, 0, 0}, {2, 3, 4, 5, 6}, 0, {0}},
      {"straight down (the defaults)", {1, 1, 1, 1, 1}, {2, 3, 4, 5, 6}, 0, {0, 1, 2, 3, 4}},
      {"IFX1 to IFX5", {1, 0, 0, 0, 0}, {5, 3, 4, 5, 6}, 0, {0, 4}},
      {"IFX1 to IFX3 to IFX5", {1, 0, 1, 0, 0}, {3, 3, 5, 5, 6}, 0, {0, 2, 4}},
      {"aimed at itself", {0, 0, 1, 0, 0}, {2, 3, 3, 5, 6}, 2, {2}},
      {"back up", {1, 1, 0, 0, 0}, {2, 1, 4, 5, 6}, 0, {0, 1}},
      {"out of range", {0, 1, 0, 0, 0}, {2, 90, 4, 5, 6}, 1, {1}},
  };
  for (const Case& c : cases) {
    FxRoutingModel m;
    for (int r = 0; r < 5; ++r) {
      FxRoutingEntry e = Entry(m, r);
      e.word[3] = c.chain[r];
      e.word[4] = c.target[r];
      m.SetEntry(r, e);
    }
    EXPECT_EQ(m.ChainWalk(c.start), c.want) << c.what;
  }
  // A type above 171 in the row before the target stops the walk there.
  FxRoutingModel m;
  for (int r = 0; r < 5; ++r) {
    FxRoutingEntry e = Entry(m, r);
    e.word[3] = 1;
    e.word[4] = r + 2;
    if (r == 1) e.word[2] = 200;
    m.SetEntry(r, e);
  }
  EXPECT_EQ(m.ChainWalk(0), (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(m.ChainWalk(5).empty());
}
