// The Program pages' rules: oscillator groups, the Play page's overview and click map, zone
// ordering, drum-track bus flags, the flavour status text, tone-adjust ids and the menu lists.
#include <gtest/gtest.h>

#include <map>

#include "gui/pages/EffectPagePlan.h"
#include "gui/pages/ProgPageRules.h"

namespace N58237 {
namespace {

// Pins the edges of the sub-tab ranges that give a page its oscillator group, with 0 where neither
// applies. On the Filter page tabs 0 and 3 answer 1 while 4 and 7 answer 2, so a split moved by
// one tab fails here.
TEST(OscGroup, EachPageBySubTabAndWithoutABar) {
  using K = ProgPageKind;
  struct Case {
    K page;
    int tab, group;
  } cases[] = {
      {K::kPitch, 0, 1},
      {K::kPitch, 1, 1},
      {K::kPitch, 2, 2},
      {K::kPitch, 3, 2},
      {K::kPitch, 4, 0},
      {K::kLFOs, 1, 1},
      {K::kLFOs, 3, 2},
      {K::kLFOs, 4, 0},
      {K::kAMSMixKTrk, 0, 1},
      {K::kAMSMixKTrk, 1, 2},
      {K::kAMSMixKTrk, 2, 0},
      {K::kFilter, 0, 1},
      {K::kFilter, 3, 1},
      {K::kFilter, 4, 2},
      {K::kFilter, 7, 2},
      {K::kAmp, 2, 1},
      {K::kAmp, 3, 2},
      {K::kAmp, 5, 2},
      {K::kAmp, 6, 0},
      {K::kOther, 0, 0},
      // Without a sub-tab bar only the Filter page answers 1.
      {K::kPitch, -1, 0},
      {K::kLFOs, -1, 0},
      {K::kAMSMixKTrk, -1, 0},
      {K::kAmp, -1, 0},
      {K::kFilter, -1, 1},
      {K::kOther, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OscGroupOfPage(c.page, c.tab), c.group) << static_cast<int>(c.page) << " tab " << c.tab;
}

// In this table dx matters only for tags 11 and 12, split between 51 and 52, and dy only for tag
// 16. The first effect rows fit a 14-pixel step: dy 68 gives 68 / 14 = 4 and so sub-tab 2 + 4 = 6,
// but 69 already belongs to sub-tab 0. Tags without a page, such as 13 and -1, give no target.
TEST(PlayOverview, ClickMapByTagAndOffset) {
  struct Case {
    int tag, dx, dy;
    std::optional<PageTarget> target;
  } cases[] = {
      {0, 0, 0, PageTarget{1, 0}},
      {1, 0, 0, PageTarget{2, 4}},
      {2, 0, 0, PageTarget{1, 4}},
      {3, 0, 0, PageTarget{2, 0}},
      {4, 0, 0, PageTarget{2, 2}},
      {5, 0, 0, PageTarget{3, 0}},
      {6, 0, 0, PageTarget{3, 4}},
      {7, 0, 0, PageTarget{3, 3}},
      {8, 0, 0, PageTarget{3, 7}},
      {9, 0, 0, PageTarget{4, 2}},
      {10, 0, 0, PageTarget{4, 5}},
      {11, 51, 0, PageTarget{5, 0}},
      {11, 52, 0, PageTarget{5, 1}},
      {12, 51, 0, PageTarget{5, 2}},
      {12, 52, 0, PageTarget{5, 3}},
      {13, 0, 0, std::nullopt},
      {-1, 0, 0, std::nullopt},
      // The effect box by row.
      {16, 0, 0, PageTarget{7, 2}},
      {16, 0, 13, PageTarget{7, 2}},
      {16, 0, 14, PageTarget{7, 3}},
      {16, 0, 68, PageTarget{7, 6}},
      {16, 0, 69, PageTarget{7, 0}},
      {16, 0, 72, PageTarget{7, 0}},
      {16, 0, 73, PageTarget{8, 1}},
      {16, 0, 98, PageTarget{8, 2}},
      {16, 0, 99, PageTarget{8, 0}},
      {16, 0, 104, PageTarget{8, 0}},
      {16, 0, 105, PageTarget{8, 3}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OverviewClickTarget(c.tag, c.dx, c.dy), c.target) << c.tag << " " << c.dx << "," << c.dy;
}

// A box holds x, y, width, height and tag. The point (80, 36) lies on 10 + 70 and 6 + 30, so the
// first box still owns it although the second also starts at x = 80. One pixel further right only
// the later boxes match, and the one with tag 5 comes before the line.
TEST(PlayOverview, ClickEdgesAreInclusiveFirstBoxWinsAndEditModeIgnoresClicks) {
  const std::vector<OverviewBox> boxes = {{10, 6, 70, 30, 0}, {80, 6, 50, 30, 5}, {81, 6, 1, 119, -1}};
  EXPECT_EQ(OverviewClick(boxes, 80, 36, 2), (PageTarget{1, 0}));  // right and bottom edge: the first box
  EXPECT_EQ(OverviewClick(boxes, 81, 20, 2), (PageTarget{3, 0}));
  EXPECT_EQ(OverviewClick(boxes, 9, 20, 2), std::nullopt);
  EXPECT_EQ(OverviewClick(boxes, 20, 20, 3), std::nullopt);                  // program edit: nothing
  EXPECT_EQ(OverviewClick({{81, 6, 1, 119, -1}}, 81, 20, 2), std::nullopt);  // a line
}

// Modes 1 and 3 have two oscillators and must switch the second one's controls on. The
// neighbouring ids 80207 and 80223 stay enabled in all four modes, which pins both ends of the
// dependent range.
TEST(PlayOverview, EnablesPicturesAndEffectIds) {
  for (int mode = 0; mode < 4; ++mode) {
    const bool two = mode == 1 || mode == 3;
    EXPECT_EQ(OverviewControlEnabled(80208, mode), two);
    EXPECT_EQ(OverviewControlEnabled(80222, mode), two);
    EXPECT_TRUE(OverviewControlEnabled(80207, mode));
    EXPECT_TRUE(OverviewControlEnabled(80223, mode));
    // OSC2's filter B needs a second oscillator (Double Drums included) and a two-filter routing.
    EXPECT_EQ(FilterBGraphEnabled(1, mode, 1), two) << mode;
    EXPECT_TRUE(FilterBGraphEnabled(0, mode, 2));
  }
  EXPECT_FALSE(FilterBGraphEnabled(0, 1, 0));
  EXPECT_FALSE(FilterBGraphEnabled(0, 1, 3));
  // Positions for the corner (300, 6): a single picture sits at +58, +12. Routing 1 puts the pair
  // side by side at x 349 and 368; routing 2 stacks it at y 14 and 22, 4 pixels either side of the
  // single position.
  struct Case {
    int routing;
    FilterTypePictures place;
  } cases[] = {{0, {358, 18, 358, 18, false}},
               {1, {349, 18, 368, 18, true}},
               {2, {358, 14, 358, 22, true}},
               {3, {358, 18, 358, 18, false}}};
  for (const Case& c : cases) {
    const FilterTypePictures p = PlaceFilterTypePictures(300, 6, c.routing);
    EXPECT_EQ(p.ax, c.place.ax);
    EXPECT_EQ(p.ay, c.place.ay);
    EXPECT_EQ(p.bShown, c.place.bShown);
    if (p.bShown) {
      EXPECT_EQ(std::make_pair(p.bx, p.by), std::make_pair(c.place.bx, c.place.by));
    }
  }
  // First arguments 3 to 5 continue the blocks of 0 to 2: (3, 0) is 0x0D00 + 5 and (4, 1) is
  // 0x1300 + 2 + 1. Index 5 must give -1, since in a block of five it would otherwise run into
  // 0x0D05, the id of (3, 0).
  EXPECT_EQ(OverviewParamId(0, 4), 0x0D04);
  EXPECT_EQ(OverviewParamId(1, 1), 0x1301);
  EXPECT_EQ(OverviewParamId(2, 0), 0x1600);
  EXPECT_EQ(OverviewParamId(3, 0), 0x0D05);
  EXPECT_EQ(OverviewParamId(4, 1), 0x1303);
  EXPECT_EQ(OverviewParamId(5, 0), 0x1601);
  EXPECT_EQ(OverviewParamId(6, 0), -1);
  EXPECT_EQ(OverviewParamId(0, 5), -1);
}

TEST(PlayOverview, GraphPointsScaleAndAbsentPositionsReadZero) {
  std::map<int, int> values = {{0x100, -99},  {0x101, 10}, {0x107, 99}, {0x1D00, 99}, {0x1D07, 5},
                               {0x1A06, -20}, {0x800, 2},  {0x807, 10}, {0x806, 30},  {0x801, 1}};
  // Ids missing from the map read 0. The check on id catches a point without a parameter being
  // looked up under a negative id instead of getting its fixed value.
  auto read = [&](int id) {
    EXPECT_GE(id, 0);
    auto it = values.find(id);
    return it == values.end() ? 0 : it->second;
  };
  auto pitch = PitchEgOverviewPoints(read);
  // Signed levels are shifted by 99 so that they start at zero, and times are doubled: -99 becomes
  // 0, and the time 10 becomes 20.
  EXPECT_EQ(pitch[0].level, 0);
  EXPECT_EQ(pitch[1].time, 20);
  EXPECT_EQ(pitch[3].level, 99);  // no parameter: the centre, never below the graph
  EXPECT_EQ(pitch[4].time, 198);
  EXPECT_EQ(pitch[5].level, 198);
  auto amp = AmpEgOverviewPoints(read, 1);
  EXPECT_EQ(amp[0].level, 198);
  EXPECT_EQ(amp[5].level, 0);
  EXPECT_EQ(amp[5].time, 10);
  for (const EnvelopePoint& p : amp) EXPECT_GE(p.level, 0);
  auto feg = FilterEgOverviewPoints(read, 1);
  // The same shift turns the stored -20 into 79, and two successive points carry it, so the line
  // between them is flat.
  EXPECT_EQ(feg[3].level, 79);
  EXPECT_EQ(feg[4].level, 79);
  FilterOverview a = FilterOverviewOf(read, 0, 0);
  EXPECT_EQ(a.type, 2);
  // The level is 10 + 99 from 0x807, and the position below is 2 * 30 from 0x806.
  EXPECT_EQ(a.point.level, 109);
  EXPECT_EQ(a.point.position, 60);
  EXPECT_EQ(a.point.fixed, 1);
}

TEST(ZoneOrdering, EndsStopAtEachOtherWithTheirRowsKind) {
  std::map<std::pair<int, int>, int> zone = {{{3, 0x12}, 20}, {{3, 0x13}, 80}, {{2, 0x70B}, 10}, {{2, 0x70A}, 50}};
  // at() throws for a pair that is not in the map, so reading the opposite end under the wrong
  // kind fails the test.
  auto current = [&](int kind, int id) { return zone.at({kind, id}); };
  EXPECT_EQ(OrderZoneKeys(0x12, 100, current), (ZoneWrite{3, 0x12, 80}));  // bottom past top: the top
  EXPECT_EQ(OrderZoneKeys(0x12, 30, current), (ZoneWrite{3, 0x12, 30}));
  EXPECT_EQ(OrderZoneKeys(0x13, 5, current), (ZoneWrite{3, 0x13, 20}));     // top below bottom: the bottom
  // Here the bottom has the higher id, the reverse of 0x12 and 0x13, so the order of the ids
  // cannot tell which end is which.
  EXPECT_EQ(OrderZoneKeys(0x70B, 60, current), (ZoneWrite{2, 0x70B, 50}));  // ARP bottom in kind 2
  EXPECT_EQ(OrderZoneKeys(0x70A, 0, current), (ZoneWrite{2, 0x70A, 10}));
  EXPECT_EQ(OrderZoneKeys(0x16, 0, current), std::nullopt);
  EXPECT_EQ(OrderZoneHandle(0, 1, 90, current), (ZoneWrite{3, 0x13, 90}));
  EXPECT_EQ(OrderZoneHandle(0, 2, 90, current), std::nullopt);  // slopes write nothing
  EXPECT_EQ(OrderZoneHandle(0, 3, 90, current), std::nullopt);
  EXPECT_EQ(OrderZoneHandle(5, 0, 90, current), std::nullopt);
}

// Modes -1 and 4 lie outside the range 0 to 3 used for the other mode rules and must still give a
// full array, with flag 0 off.
TEST(BasicAndEasyPages, DrumFlagsAndFlavourText) {
  for (int mode = -1; mode < 5; ++mode) {
    const std::array<int, 8> flags = DrumTrackBusFlags(mode);
    EXPECT_EQ(flags[0], mode == 2 || mode == 3 ? 1 : 0) << mode;
    for (int i = 1; i < 8; ++i) EXPECT_EQ(flags[i], 1);
  }
  EXPECT_EQ(FlavorStatusText(3, -25), "     Flavor 3 = -25");
  EXPECT_EQ(FlavorKnobOfControl(0x91000002), 2);
  EXPECT_EQ(FlavorKnobOfControl(0x91000004), -1);
}

// Each timbre has a block of 0x100 ids, so timbre 15 with offset 39 is 0x1C00 + 0xF00 + 0x27 =
// 0x2B27 for a combination. On the multi page the same id means timbre 0, offset 39, which is why
// the page must be passed along with the id.
TEST(ToneAdjustIds, BlocksOfEachPage) {
  using P = ToneAdjustPage;
  EXPECT_EQ(ToneAdjustParamId(P::kProgram, ToneAdjustBlockOfTimbre(P::kProgram, 0), 24), 0x100 + 24);
  for (int t : {0, 6, 15}) {
    for (int o : {0, 25, 39}) {
      EXPECT_EQ(ToneAdjustParamId(P::kCombination, ToneAdjustBlockOfTimbre(P::kCombination, t), o),
                0x1C00 + 0x100 * t + o);
      const int multi = ToneAdjustParamId(P::kMulti, ToneAdjustBlockOfTimbre(P::kMulti, t), o);
      EXPECT_EQ(multi, 0x2B00 + 0x100 * t + o);
      EXPECT_EQ(ToneAdjustParamId(P::kMulti, ToneAdjustBlockOfParam(P::kMulti, multi), o), multi);
      EXPECT_EQ(ToneAdjustTimbreOfParam(P::kMulti, multi), t);
      EXPECT_EQ(ToneAdjustTimbreOfParam(P::kCombination, 0x1C00 + 0x100 * t + o), t);
    }
  }
  // Both ids lie just outside the sixteen blocks: 0x1B27 is in the block below the first, and
  // 0x3B00 follows the multi page's last block, 0x3A00.
  EXPECT_EQ(ToneAdjustTimbreOfParam(P::kCombination, 0x1B27), -1);
  EXPECT_EQ(ToneAdjustTimbreOfParam(P::kMulti, 0x3B00), -1);
  EXPECT_EQ(ToneAdjustLabelId(P::kCombination, 26), 0x19B00 + 26);
  EXPECT_EQ(ToneAdjustLabelId(P::kProgram, 3), 0x18003);
}

// Separators are kept as -1, so the comparisons cover a menu's grouping as well as its commands.
std::vector<int> Ids(const std::vector<MenuItem>& items) {
  std::vector<int> ids;
  for (const MenuItem& item : items) ids.push_back(item.id);
  return ids;
}

TEST(Menus, PlayBasicAndEasyPages) {
  // The Play and Basic menus share this ending. Its order is the display order, not that of the
  // numbers: 1017 and 1018 come before 1015.
  const std::vector<int> tail = {1007, 1008, -1, 1009, 1010, -1, 1011, 1012, 1013, 1014, 1017, 1018, 1015, 1016};
  auto with = [&](std::vector<int> head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  EXPECT_EQ(Ids(PlayPageMenu(0)), with({1000, -1, 1039, -1}));
  EXPECT_EQ(Ids(PlayPageMenu(1)), with({1000, -1, 1038, -1}));
  EXPECT_EQ(Ids(PlayPageMenu(2)), with({1000, -1, 1040, 1041, -1}));
  EXPECT_EQ(Ids(BasicPageMenu(4)), with({1000, 1001, 1002, 1039, -1}));
  EXPECT_EQ(Ids(BasicPageMenu(3)), with({1000, 1001, 1002, 1038, -1}));
  EXPECT_EQ(Ids(BasicPageMenu(0)), with({1000, 1001, 1002, -1}));
  // Ids drops the texts, so a few items are compared whole; index 3 counts the separator after
  // 1000.
  EXPECT_EQ(PlayPageMenu(2)[3], (MenuItem{1041, "Reset Tone Adjust..."}));
  EXPECT_EQ(PlayPageMenu(0).back(), (MenuItem{1016, "Transmit Current Prog..."}));
  EXPECT_EQ(EasyEditPageMenu(),
            (std::vector<MenuItem>{{1079, "Store Current Setting to Preset..."}, {-1, ""}, {1078, "Save Preset..."}}));
  EXPECT_EQ(EasyPlayPageMenu(), (std::vector<MenuItem>{{1000, "Write Program..."}}));
}

}  // namespace
}  // namespace N58237
