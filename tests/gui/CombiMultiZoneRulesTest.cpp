// The Combination and Multi pages' zone rules and ids, each case run for both modes: slope steps
// and the nearest step of a dragged fade, the ordered zone writes, the bar marks, the timbre of a
// zone id, the Common page's ids, zones and bars, the scale ids and grid pages,
// typed and learned values, and the pages' Utility menus.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "gui/frame/UtilityMenuItems.h"
#include "gui/pages/CombiMultiCommonRules.h"
#include "gui/pages/ZoneRules.h"
#include "model/StringConverterCont.h"

namespace N58237 {
namespace {

// Checks the zone and page rules as plain functions, without building a page or a control. Most
// cases sit in local tables, and a loop passes each row to the rule and compares the result. Where
// a rule needs current values, the test hands it a filled struct or a small callback over a map.
// Ids that differ by mode are kept in two-column tables, with the first column for kind 0 and the
// second for kind 4, and the loops index kModes and the column together.
constexpr int kCombi = 0, kMulti = 4;
constexpr int kModes[2] = {kCombi, kMulti};

TEST(SlopeSteps, TablesAndNearestStep) {
  const std::array<int, 16> keys{0, 1, 2, 3, 4, 6, 8, 10, 12, 18, 24, 30, 36, 48, 60, 72};
  EXPECT_EQ(KeySlopeSteps(), keys);
  // Velocity steps are evenly spaced from 0 to 120, while the key steps above widen unevenly, so
  // an index means a different width in each table.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(VelocitySlopeSteps()[i], 8 * i);
  // An index outside the table is clamped to its nearest end: 99 reads the last step, 72, and -3
  // reads the first, 0.
  EXPECT_EQ(SlopeWidth(KeySlopeSteps(), 99), 72);
  EXPECT_EQ(SlopeWidth(KeySlopeSteps(), -3), 0);

  const int* k = KeySlopeSteps().data();
  struct Case {
    // The result is an index, not a width. The room caps the choice before nearness counts:
    // distance 30 in a room of 20 cannot take 24, so it ends at 18, index 9. A zero or negative
    // room leaves only index 0.
    int distance, room, index;
  } cases[] = {
      {7, 127, 5},                                // 6 and 8 both one key away: the lower step
      {9, 127, 6},                                // 8 and 10 both one away
      {11, 127, 7},                               // 10 and 12: a tie again
      {17, 127, 9},                               // 18 is nearer than 12
      {0, 127, 0},  {1, 127, 1}, {500, 127, 15},  // past the last step
      {30, 20, 9},                                // the room stops it at 18
      {7, 5, 4},    {7, -1, 0},  {7, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindNearestSlopeStep(k, 16, c.distance, c.room), c.index) << c.distance << " in " << c.room;
  EXPECT_EQ(FindNearestSlopeStep(VelocitySlopeSteps().data(), 16, 20, 127), 2);  // 16 and 24: the lower
  // A null table or a count of zero gives index 0 instead of reading the table.
  EXPECT_EQ(FindNearestSlopeStep(nullptr, 16, 7, 127), 0);
  EXPECT_EQ(FindNearestSlopeStep(k, 0, 7, 127), 0);
  // The count bounds the search, not the array behind it: with three steps (0, 1, 2) a distance of
  // 50 stops at index 2.
  EXPECT_EQ(FindNearestSlopeStep(k, 3, 50, 127), 2);
}

TEST(ZoneTimbre, BasesAndTimbreOfAnIdBothModes) {
  struct Case {
    int timbre;
    // Each timbre's block is 0x100 ids long and starts at 0x0C00 for the first mode or 0x0B00 for
    // the second, so timbre 15 starts at 0x0C00 + 0xF00 = 0x1B00 or at 0x1A00.
    int base[2];
  } cases[] = {{0, {0x0C00, 0x0B00}}, {4, {0x1000, 0x0F00}}, {15, {0x1B00, 0x1A00}}};
  for (const Case& c : cases) {
    for (int m = 0; m < 2; ++m) {
      EXPECT_EQ(ZoneSectionBase(kModes[m], c.timbre), c.base[m]);
      // Stepping from the first row to the last works only while the eight row constants are
      // consecutive, which the end of this test checks.
      for (int row = zonerow::kTopKey; row <= zonerow::kBottomVelocity; ++row)
        EXPECT_EQ(ZoneTimbreOf(kModes[m], c.base[m] + row), c.timbre) << std::hex << c.base[m] + row;
    }
  }
  // Outside the 16 blocks (below the first, past the last, another kind, a negative id): none.
  for (int id : {0x0B31, 0x1C31}) EXPECT_EQ(ZoneTimbreOf(kCombi, id), -1) << std::hex << id;
  // The blocks of the two modes overlap, so an id means nothing without its kind: 0x1B31 is timbre
  // 15 for kind 0 but past the last block for kind 4.
  for (int id : {0x0A31, 0x1B31}) EXPECT_EQ(ZoneTimbreOf(kMulti, id), -1) << std::hex << id;
  EXPECT_EQ(ZoneTimbreOf(2, 0x0C31), -1);
  EXPECT_EQ(ZoneTimbreOf(kCombi, -1), -1);
  EXPECT_EQ(ZoneSectionBase(1, 0), -1);
  // The zone rows are named by both tables alike.
  const int rows[] = {
      zonerow::kTopKey,      zonerow::kTopKeySlope,      zonerow::kBottomKeySlope,      zonerow::kBottomKey,
      zonerow::kTopVelocity, zonerow::kTopVelocitySlope, zonerow::kBottomVelocitySlope, zonerow::kBottomVelocity};
  // From the top down, the rows run top, top slope, bottom slope, bottom, first for keys and then
  // for velocities.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rows[i], 0x31 + i);
}

TEST(ZoneOrder, KeyAndVelocityWritesKeepTheFadesApart) {
  using namespace zonerow;
  struct Case {
    const char* what;
    bool velocity;
    // The slopes are step indices, not widths: a 12 in a key zone is a fade of 36 keys. The order
    // here also differs from the order of the row ids.
    ZoneState zone;  // top, bottom, top slope, bottom slope
    int row, value;
    // Decides how a slope row's value is read. From a field it is a step index; from a drag it is
    // the handle's position, so 47 over a bottom of 40 is a distance of 7 and gives the 6-key
    // step, index 5. In both cases the fade must fit the room left between the ends and the other
    // fade.
    bool fromField;
    // What may be written after the other three values have had their say. A top of 41 over bottom
    // 40 with fades of 2 and 3 becomes 40 + 2 + 3 = 45. It is empty when the row does not belong
    // to the chosen key or velocity zone.
    std::optional<int> written;
  } cases[] = {
      {"typed bottom below a 36-key top fade", false, {60, 0, 12, 0}, kBottomKey, 40, true, 24},
      {"bottom that fits", false, {60, 0, 12, 0}, kBottomKey, 20, true, 20},
      {"top above the bottom and both fades", false, {60, 40, 2, 3}, kTopKey, 41, true, 45},
      {"top fade 18 keys in 12 of room", false, {60, 48, 0, 0}, kTopKeySlope, 9, true, 8},
      {"top fade that fits", false, {60, 48, 0, 0}, kTopKeySlope, 4, true, 4},
      {"bottom fade past the top fade's room", false, {60, 48, 4, 0}, kBottomKeySlope, 9, true, 6},
      {"bottom fade, no room at all", false, {60, 60, 0, 0}, kBottomKeySlope, 3, true, 0},
      {"bottom fade, negative room", false, {50, 60, 0, 0}, kBottomKeySlope, 3, true, 0},
      {"list index past the table", false, {127, 0, 0, 0}, kTopKeySlope, 40, true, 15},
      {"bottom handle dragged 7 keys up", false, {127, 40, 0, 0}, kBottomKeySlope, 47, false, 5},
      {"bottom handle dragged 9 keys up", false, {127, 40, 0, 0}, kBottomKeySlope, 49, false, 6},
      {"top handle dragged 17 keys down", false, {100, 0, 0, 0}, kTopKeySlope, 83, false, 9},
      {"top handle with a 10-key room", false, {50, 40, 0, 0}, kTopKeySlope, 20, false, 7},
      {"velocity bottom below 3 x 8 of fade", true, {100, 1, 3, 0}, kBottomVelocity, 90, true, 76},
      {"velocity top fade in 20 of room", true, {100, 80, 0, 0}, kTopVelocitySlope, 5, true, 2},
      {"velocity bottom handle 20 up", true, {127, 1, 0, 0}, kBottomVelocitySlope, 21, false, 2},
      {"a key row on the velocity rule", true, {127, 1, 0, 0}, kTopKey, 10, true, std::nullopt},
      {"another row", false, {127, 0, 0, 0}, 0x39, 10, true, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OrderZoneValue(c.velocity, c.row, c.value, c.fromField, c.zone), c.written) << c.what;
}

TEST(ZoneOrder, ReadsAZoneByItsRowsAndMapsBarHandles) {
  // All eight values differ, so a swapped pair of rows cannot go unnoticed.
  std::map<int, int> values{{0x31, 90}, {0x32, 3}, {0x33, 4}, {0x34, 10}, {0x35, 120}, {0x36, 5}, {0x37, 6}, {0x38, 2}};
  const auto read = [&](int row) { return values[row]; };
  const ZoneState keys = ReadZone(false, read), velocities = ReadZone(true, read);
  EXPECT_EQ(std::make_tuple(keys.top, keys.topSlope, keys.bottomSlope, keys.bottom), std::make_tuple(90, 3, 4, 10));
  EXPECT_EQ(std::make_tuple(velocities.top, velocities.topSlope, velocities.bottomSlope, velocities.bottom),
            std::make_tuple(120, 5, 6, 2));
  // Handles are numbered bottom, top, bottom fade, top fade, which is neither the row order nor
  // the field order of ZoneState. Numbers outside 0 to 3 give -1.
  const int keyRows[] = {0x34, 0x31, 0x33, 0x32}, velocityRows[] = {0x38, 0x35, 0x37, 0x36};
  for (int h = 0; h < 4; ++h) {
    EXPECT_EQ(ZoneRowOfHandle(false, h), keyRows[h]);
    EXPECT_EQ(ZoneRowOfHandle(true, h), velocityRows[h]);
  }
  EXPECT_EQ(ZoneRowOfHandle(false, 4), -1);
  EXPECT_EQ(ZoneRowOfHandle(true, -1), -1);
}

TEST(ZoneBars, MarksFollowTheShownRow) {
  using namespace zonerow;
  const ZoneState keys{60, 10, 12, 5};        // fades 36 and 6 keys
  const ZoneState velocities{100, 20, 3, 2};  // fades 24 and 16
  struct Case {
    bool velocity;
    const ZoneState* zone;
    // The value shown for the row, which stands in for the zone's stored one. A shown top of 70
    // puts its fade end at 70 - 36 = 34 although the stored top is 60.
    int row, value;
    // In order: top, end of the top fade, end of the bottom fade, bottom. Moving an end sets its
    // own mark and its fade's, moving a slope sets the fade's mark alone, and marks that do not
    // move stay empty.
    ZoneBarMarks marks;
  } cases[] = {
      {false, &keys, kTopKey, 70, {70, 34, {}, {}}},
      {false, &keys, kTopKeySlope, 9, {{}, 42, {}, {}}},
      {false, &keys, kBottomKeySlope, 4, {{}, {}, 14, {}}},
      {false, &keys, kBottomKey, 12, {{}, {}, 18, 12}},
      {true, &velocities, kTopVelocitySlope, 3, {{}, 76, {}, {}}},  // index 3 is 24 units
      {true, &velocities, kBottomVelocity, 30, {{}, {}, 46, 30}},
      {true, &velocities, kTopKey, 30, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZoneBarMarksFor(c.velocity, c.row, c.value, *c.zone), c.marks) << std::hex << c.row;
}

TEST(CommonPage, IdsOfEveryTypeBothModes) {
  // Rows are indexed by control type. The -1 marks a type that exists in the second mode only.
  const int ids[kCommonControlTypeCount][2] = {
      {0x0B06, 0x0A06}, {0x0B05, 0x0A05}, {0x0B08, 0x0A08}, {0x0B07, 0x0A07}, {0x0B00, 0x0A00}, {0x0B01, 0x0A01},
      {0x0B09, 0x0A09}, {-1, 0x0A0C},     {0x0B0B, 0x0A0B}, {0x0B02, 0x0A02}, {0x0B04, 0x0A04}, {0x0B03, 0x0A03},
      {0x0108, 0x0005}, {0x0106, 0x0003}, {0x010A, 0x0007}, {0x0109, 0x0006}, {0x0107, 0x0004}, {0x010B, 0x0008},
      {0x010C, 0x0009}, {0x010D, 0x000A}, {0x010E, 0x000B}, {0x010F, 0x000C}};
  for (int type = 0; type < kCommonControlTypeCount; ++type) {
    for (int m = 0; m < 2; ++m) {
      EXPECT_EQ(CommonParamId(kModes[m], type), ids[type][m]) << "type " << type << " kind " << kModes[m];
      // A type without an id has no way back, so the reverse lookup is checked for real ids only.
      if (ids[type][m] >= 0) {
        EXPECT_EQ(CommonControlTypeOf(kModes[m], ids[type][m]), type);
      }
    }
  }
  for (int kind : kModes) {
    EXPECT_EQ(CommonParamId(kind, -1), -1);
    EXPECT_EQ(CommonParamId(kind, 22), -1);
  }
  EXPECT_EQ(CommonParamId(2, 0), -1);
  // Type 7 has the id -1 in this mode, so a bare search of the table would find it; the lookup
  // must still answer -1.
  EXPECT_EQ(CommonControlTypeOf(kCombi, -1), -1);
}

TEST(CommonPage, ZonesKeepTheirOrderAndBarsFollowTheTrigger) {
  for (int kind : kModes) {
    const int top = CommonParamId(kind, kCommonTopKey), bottom = CommonParamId(kind, kCommonBottomKey);
    const int vTop = CommonParamId(kind, kCommonTopVelocity), vBottom = CommonParamId(kind, kCommonBottomVelocity);
    // Both key ends start at 60, the tightest zone allowed, since the ends may meet but not cross.
    std::map<int, int> values{{top, 60}, {bottom, 60}, {vTop, 100}, {vBottom, 40}};
    // at() throws for an id outside these four, so a rule that asks for any other value fails the
    // test.
    const auto current = [&](int id) { return values.at(id); };
    // The end being written gives way and its partner stays put: bottom 90 stops at top 60, and
    // below, top 30 stops at bottom 60.
    EXPECT_EQ(ClampZoneValue(kind, bottom, 90, current), 60) << kind;
    EXPECT_EQ(ClampZoneValue(kind, top, 30, current), 60) << kind;
    EXPECT_EQ(ClampZoneValue(kind, top, 90, current), 90) << kind;
    EXPECT_EQ(ClampZoneValue(kind, vBottom, 110, current), 100) << kind;
    EXPECT_EQ(ClampZoneValue(kind, vTop, 20, current), 40) << kind;
    // An id that is no zone end gives an empty result, which tells the caller that no zone rule
    // applies, as opposed to a clamped number.
    EXPECT_EQ(ClampZoneValue(kind, CommonParamId(kind, 6), 5, current), std::nullopt) << kind;

    // Bars: which bar an id moves, which id a handle writes; fades write nothing.
    bool isBottom = false;
    EXPECT_EQ(CommonZoneBarOf(kind, bottom, &isBottom), 0);
    EXPECT_TRUE(isBottom);
    EXPECT_EQ(CommonZoneBarOf(kind, vTop, &isBottom), 1);
    EXPECT_FALSE(isBottom);
    // The out parameter may be left off when only the bar number matters.
    EXPECT_EQ(CommonZoneBarOf(kind, CommonParamId(kind, kCommonTriggerMode)), -1);
    // Bar 0 is the key bar and bar 1 the velocity bar; handle 0 is the bottom and handle 1 the
    // top, as in ZoneRowOfHandle.
    EXPECT_EQ(CommonZoneParamOfHandle(kind, 0, 0), bottom);
    EXPECT_EQ(CommonZoneParamOfHandle(kind, 0, 1), top);
    EXPECT_EQ(CommonZoneParamOfHandle(kind, 1, 0), vBottom);
    EXPECT_EQ(CommonZoneParamOfHandle(kind, 1, 1), vTop);
    for (int handle : {2, 3, -1}) EXPECT_EQ(CommonZoneParamOfHandle(kind, 0, handle), -1);
    EXPECT_EQ(CommonZoneParamOfHandle(kind, 2, 0), -1);
  }
  EXPECT_FALSE(CommonZoneBarsEnabled(0));
  EXPECT_TRUE(CommonZoneBarsEnabled(1));
}

TEST(TrackParamPage, ScaleIdsGridPagesAndSequencerRereads) {
  const int scale[3][2] = {{0x0103, 0x0000}, {0x0104, 0x0001}, {0x0105, 0x0002}};
  const int pages[4][2] = {{1085, 1100}, {1086, 1101}, {1087, 1102}, {1088, 1103}};
  // Indexed by page, then mode. The first mode never follows the sequencer; in the second, every
  // page but page 1 does.
  const bool rereads[4][2] = {{false, true}, {false, false}, {false, true}, {false, true}};
  for (int m = 0; m < 2; ++m) {
    for (int t = 0; t < 3; ++t) EXPECT_EQ(ScaleParamId(kModes[m], t), scale[t][m]);
    EXPECT_EQ(ScaleParamId(kModes[m], 3), -1);
    EXPECT_EQ(ScaleParamId(kModes[m], -1), -1);
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(TrackParamLayoutPage(kModes[m], p), pages[p][m]);
      EXPECT_EQ(TrackParamSubPageFollowsSequencer(kModes[m], p), rereads[p][m]) << p;
    }
    EXPECT_EQ(TrackParamLayoutPage(kModes[m], 4), -1);
  }
}

// A zone field takes a number of 1..127 as it is; other text goes to the row's converter (here
// notes shown by name at 60 and by number elsewhere), which refuses a text that names no value.
TEST(ZoneText, NumbersAndTheRowsOwnConverter) {
  const CStringConverterCont notes(0, 0, 127, "60\tC4\n0~127\t%.0f,v");
  // Lies outside every expected value, so that "nothing written" stays distinct from a real 0.
  constexpr int kNone = -999;
  struct Case {
    const char* text;
    bool withConverter;
    // With the converter, "0" is accepted and "128" is held to the range's top, 127. Without one,
    // a number passes unchanged, even -5, and a name such as C4 gives nothing.
    int value;  // kNone: nothing is written
  } cases[] = {
      {"61", true, 61},  {"C4", true, 60},    {" c4 ", true, 60}, {"0", true, 0},       {"128", true, 127},
      {"", true, kNone}, {"#", true, kNone},  {"-", true, kNone}, {"abc", true, kNone}, {"C4", false, kNone},
      {"1", false, 1},   {"127", false, 127}, {"-5", false, -5},  {"", false, kNone},   {nullptr, false, kNone},
  };
  for (const Case& c : cases) {
    const std::optional<int> value = ZoneTextValue(c.text, c.withConverter ? &notes : nullptr);
    EXPECT_EQ(value.value_or(kNone), c.value) << (c.text != nullptr ? c.text : "(null)");
  }
}

TEST(ZoneLearn, NoteOnsTeachKeyAndVelocityEnds) {
  using namespace zonerow;
  struct Case {
    int row;
    // Only the high half of the status is compared with 0x90, so every channel teaches (0x9F and
    // 0x92 below). Key rows take data1 and velocity rows data2; slope rows learn nothing.
    uint8_t status, data1, data2;
    std::optional<int> value;
  } cases[] = {
      {kBottomKey, 0x90, 60, 100, 60},
      {kTopKey, 0x9F, 72, 1, 72},
      {kTopVelocity, 0x92, 60, 100, 100},
      {kBottomVelocity, 0x90, 60, 0, 0},  // velocity 0 still counts
      {kBottomKey, 0x80, 60, 100, std::nullopt},
      {kBottomKey, 0xB0, 60, 100, std::nullopt},
      {kTopKeySlope, 0x90, 60, 100, std::nullopt},
      {kBottomVelocitySlope, 0x90, 60, 100, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LearnedZoneValue(c.row, c.status, c.data1, c.data2), c.value) << std::hex << c.row << " " << +c.status;

  const uint8_t note[3] = {0x90, 60, 99};
  // Bytes missing from a short message read as 0; an empty or null one gives no message at all.
  const auto full = ShortMessageOf(note, 3), one = ShortMessageOf(note, 1), two = ShortMessageOf(note, 2);
  // Must stop the test on failure, because the lines below dereference all three.
  ASSERT_TRUE(full && one && two);
  EXPECT_EQ(std::make_tuple(full->status, full->data1, full->data2), std::make_tuple(0x90, 60, 99));
  EXPECT_EQ(std::make_tuple(one->data1, one->data2), std::make_tuple(0, 0));
  EXPECT_EQ(std::make_tuple(two->data1, two->data2), std::make_tuple(60, 0));
  EXPECT_FALSE(ShortMessageOf(note, 0));
  EXPECT_FALSE(ShortMessageOf(nullptr, 3));
}

// The Utility menus of the Common, timbre/track parameter and key/velocity zone pages.
TEST(CombiMultiMenus, CommonTrackParamAndZonePagesBothModes) {
  const std::vector<int> combiTail{1007, 1008, -1, 1009, 1010, -1, 1011, 1012, 1019, 1020, 1023, 1024, 1021, 1022};
  const std::vector<int> multiTail{1007, 1008, -1, 1009, 1010, -1, 1011, 1012, 1025, 1026, 1027, 1028};
  // The head is taken by value, so the insertion changes a copy and both tails stay usable for the
  // next case.
  auto with = [](std::vector<int> head, const std::vector<int>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  struct Case {
    MenuPage page;
    // The whole sequence is compared, the -1 entries included, so order and grouping count as well
    // as presence. The parameter and zone pages of a mode expect the same list; the Common page
    // adds its own entries before the shared tail.
    std::vector<int> ids;
  } cases[] = {
      {MenuPage::kCombiCommon, with({1029, -1, 1030, 1039, -1}, combiTail)},
      {MenuPage::kMultiCommon, with({1036, 1037, 1039, -1}, multiTail)},
      {MenuPage::kCombiTimbreParam, with({1029, -1}, combiTail)},
      {MenuPage::kMultiTimbreParam, with({1036, 1037, -1}, multiTail)},
      {MenuPage::kCombiKeyVelZone, with({1029, -1}, combiTail)},
      {MenuPage::kMultiKeyVelZone, with({1036, 1037, -1}, multiTail)},
  };
  for (const Case& c : cases) {
    // Made anew for each page, because the call appends and earlier items would otherwise remain
    // in front.
    std::vector<UtilityMenuItem> items;
    AppendMenuItems(c.page, items);
    std::vector<int> got;
    for (const UtilityMenuItem& item : items) got.push_back(item.id);
    EXPECT_EQ(got, c.ids) << static_cast<int>(c.page);
  }
  std::vector<UtilityMenuItem> items;
  AppendMenuItems(MenuPage::kCombiCommon, items);
  // Guards the two indexed reads below. Index 1 holds a -1 entry, so the labels belong to ids 1030
  // and 1039.
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(items[2].label, "Initialize Combination...");
  EXPECT_EQ(items[3].label, "Copy Drum Track...");
}

}  // namespace
}  // namespace N58237
