// The browsers' pure rules: category walks, texts, ids, scroll ranges, the song-creation messages
// and the AMS source filter table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gui/browsers/AMSSourceFilter.h"
#include "gui/browsers/BrowserRules.h"
#include "model/NameTables.h"
#include "model/TableRegistry.h"

namespace N58237 {
namespace {

// Checks the browsers' rule functions directly, with no model root or section involved. Most tests
// run a table of inputs, often placed on both sides of a boundary, against the expected text,
// number or range. Others walk the built-in name tables and the AMS source filter and compare them
// with the category counts and parameter rows they must agree with. The tests share no state and
// can run in any order.
std::string NameOr(const char* name) { return name != nullptr ? name : "(none)"; }

// The cases sit at the edges of the walks: drum samples 0 to 24 of bank 0 are the first category
// and 25 starts the next. A number of -1, one past the last, or a bank without categories has no
// name.
TEST(BrowserRules, SampleCategoryWalks) {
  struct Case {
    bool drum;
    int bank;
    int n;
    const char* category;
  } cases[] = {
      {true, 0, 0, "BD Normal"}, {true, 0, 24, "BD Normal"}, {true, 0, 25, "BD Dance"}, {true, 0, 1171, "SE"},
      {true, 0, 1172, nullptr},  {true, 0, -1, nullptr},     {true, 1, 0, "BD Normal"}, {true, 1, 103, "Perc. Dance"},
      {true, 1, 104, nullptr},   {true, 2, 0, nullptr},      {false, 0, 0, "Keyboard"}, {false, 0, 540, "Drum Wave"},
      {false, 0, 541, nullptr},  {false, 1, 0, "Brass"},     {false, 1, 1, "Brass"},    {false, 1, 2, "String"},
      {false, 1, 3, nullptr},    {false, 3, 0, nullptr},
  };
  for (const Case& c : cases) {
    int category = c.drum ? DrumSampleCategory(c.bank, c.n) : MultisampleCategory(c.bank, c.n);
    const char* name = c.drum ? DrumSampleCategoryName(category) : MultisampleCategoryName(category);
    // Both sides become std::string, so the text is compared rather than the pointers, and two
    // null names count as equal.
    EXPECT_EQ(NameOr(name), NameOr(c.category)) << (c.drum ? "drum " : "multi ") << c.bank << " " << c.n;
  }
  EXPECT_EQ(DrumSampleCount(0), 1172);
  EXPECT_EQ(DrumSampleCount(1), 104);
  EXPECT_EQ(MultisampleCount(0), 541);
  EXPECT_EQ(MultisampleCount(1), 3);
}

// The built-in name tables are stored grouped as the category walks count them: every name carries
// its category's word, so drum sample 24 of bank 0 is the last "BD Normal" and 25 the first "BD Dance".
TEST(BrowserRules, SampleNamesCarryTheirCategoryWord) {
  // Runs one name table against its category walk. The ASSERT leaves only this lambda, so the
  // remaining tables are still checked.
  auto check = [](const char* what, int bank, int count, auto name, auto category, auto word) {
    for (int i = 0; i < count; ++i) {
      const char* expected = word(category(bank, i));
      ASSERT_NE(expected, nullptr) << what << " " << i;
      // rfind from position 0 tests for a prefix. The added space stops a category word from
      // matching a longer word that begins the same way.
      EXPECT_EQ(name(i).rfind(std::string(expected) + " ", 0), 0u) << what << " " << i << " " << name(i);
    }
    // The first number past the table must have no category, so a walk that counts more samples
    // than there are names fails.
    EXPECT_EQ(category(bank, count), -1) << what;
  };
  // Mono names are read as exactly 24 characters, without relying on a terminator.
  auto monoDs = [](int i) { return std::string(kRomMonoDrumSamples.records[i].name, 24); };
  auto monoMs = [](int i) { return std::string(kRomMonoMultisamples.records[i].name, 24); };
  // Stereo names are read up to their terminator, and three leading characters are dropped before
  // the category word is compared.
  auto stereoDs = [](int i) { return std::string(kRomStereoDrumSamples.records[i].name).substr(3); };
  auto stereoMs = [](int i) { return std::string(kRomStereoMultisamples.records[i].name).substr(3); };
  check("mono drum", 0, static_cast<int>(kRomMonoDrumSamples.count), monoDs, DrumSampleCategory,
        DrumSampleCategoryName);
  check("stereo drum", 1, static_cast<int>(kRomStereoDrumSamples.count), stereoDs, DrumSampleCategory,
        DrumSampleCategoryName);
  check("mono multi", 0, static_cast<int>(kRomMonoMultisamples.count), monoMs, MultisampleCategory,
        MultisampleCategoryName);
  check("stereo multi", 1, static_cast<int>(kRomStereoMultisamples.count), stereoMs, MultisampleCategory,
        MultisampleCategoryName);
  // Names count from 1 within a category while indices count from 0, so index 24 is number 25.
  EXPECT_EQ(monoDs(24).substr(0, 12), "BD Normal 25");
  EXPECT_EQ(monoDs(25).substr(0, 10), "BD Dance 1");
}

TEST(BrowserRules, EffectCategories) {
  // The argument is the highest effect number, not a count. "Double Size" starts at 172, so 171
  // gives nine categories and 172 gives ten.
  EXPECT_EQ(EffectCategoryCountFor(171), 9);
  EXPECT_EQ(EffectCategoryCountFor(172), 10);
  EXPECT_EQ(EffectCategoryCountFor(193), 10);
  struct Case {
    const char* name;
    int first, last;
  } cases[] = {{"Dynamic", 0, 6}, {"EQ/Filter", 7, 19}, {"Reverb/ER", 84, 94}, {"Double Size", 172, 193}};
  for (const Case& c : cases) {
    int found = -1;
    for (int i = 0; i < kEffectCategoryCount; ++i) {
      // Looks the category up by name, so the cases do not depend on its index.
      if (std::string(EffectCategoryName(i)) == c.name) found = i;
    }
    ASSERT_GE(found, 0) << c.name;
    int first = -1, last = -1;
    ASSERT_TRUE(EffectCategoryRange(found, &first, &last));
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(last, c.last) << c.name;
  }
  int first = 0, last = 0;
  // Valid indices are 0 to 9; one on either side must be refused.
  EXPECT_FALSE(EffectCategoryRange(10, &first, &last));
  EXPECT_FALSE(EffectCategoryRange(-1, &first, &last));
}

TEST(BrowserRules, TextsIdsAndScrollRanges) {
  EXPECT_EQ(RedPickerItemText("012:Piano:X"), "012  Piano:X");
  EXPECT_EQ(RedPickerItemText("Off"), "Off");
  EXPECT_EQ(EasyEditItemText(7, "Name"), "007: Name");
  EXPECT_EQ(EasyEditItemText(123, ""), "123: ");

  // Categories above 17 are counted as 17, and the top three bits are ignored: 0xE3 gives 3.
  EXPECT_EQ(SoundCategoryFromByte(25), 17);
  EXPECT_EQ(SoundCategoryFromByte(0xE0 | 3), 3);
  EXPECT_EQ(SoundCategoryFromByte(17), 17);

  // These ids step by 256 per bank, so bank 2, number 5 is 517. The program picker steps by 128,
  // which makes the two kinds of id not interchangeable. 0xFF in either part gives -1.
  EXPECT_EQ(SoundItemId(2, 5), 2 * 256 + 5);
  EXPECT_EQ(SoundItemId(0xFF, 5), -1);
  EXPECT_EQ(SoundItemId(2, 0xFF), -1);
  EXPECT_EQ(ProgramPickerItemId(3, 7), 3 * 128 + 7);

  // max(0, ceil(items / 23) - 3)
  const int scroll[][2] = {{0, 0}, {1, 0}, {69, 0}, {70, 1}, {92, 1}, {93, 2}, {128 * 17, 92}};
  // 69 items fill exactly three groups of 23 and need no scrolling; the 70th opens a fourth group
  // and gives 1.
  for (const auto& s : scroll) EXPECT_EQ(SoundListScrollMaximum(s[0]), s[1]) << s[0];

  EXPECT_EQ(PickerScrollMaximum(10, 25), 0);
  EXPECT_EQ(PickerScrollMaximum(128, 25), 103);
  // The picked value stands near the top third: the item 15 rows further down is in view.
  EXPECT_EQ(PickerInitialTopRow(0, 128, 25), 0);
  EXPECT_EQ(PickerInitialTopRow(9, 128, 25), 0);
  // Item 10 + 15 = 25 must be the last of 25 visible rows, so the top row is 25 - 24 = 1. For 127
  // the result would be 118, which is limited to the scroll maximum 103; -1, nothing picked,
  // starts at 0.
  EXPECT_EQ(PickerInitialTopRow(10, 128, 25), 1);
  EXPECT_EQ(PickerInitialTopRow(127, 128, 25), 103);
  EXPECT_EQ(PickerInitialTopRow(-1, 128, 25), 0);
}

TEST(BrowserRules, SongCreationMessages) {
  EXPECT_EQ(SongCaption(5), "S005");
  EXPECT_EQ(SongCaption(123), "S123");
  // The result words have their top bit set, so they are kept unsigned. 0xC00000FF shares its text
  // with 0xC0000002, and a word without a text of its own gives the heading alone.
  struct Case {
    uint32_t word;
    const char* text;
  } cases[] = {
      {0x80000004u, "Create New Song Error\nTime Out."},
      {0xC0000001u, "Create New Song Error\nDATA LEN BAD."},
      {0xC0000002u, "Create New Song Error\nWrite Protected."},
      {0xC0000003u, "Create New Song Error\nNOT EXIST OBJECT."},
      {0xC0000004u, "Create New Song Error\nMODE BAD"},
      {0xC0000005u, "Create New Song Error\nMEMORY OVERFLOW"},
      {0xC0000040u, "Create New Song Error\nANOTHER ERR"},
      {0xC0000041u, "Create New Song Error\nISPRESET"},
      {0xC00000FFu, "Create New Song Error\nWrite Protected."},
      {0x80000001u, "Create New Song Error"},
  };
  for (const Case& c : cases) EXPECT_STREQ(CreateSongErrorText(static_cast<RemoteResult>(c.word)), c.text) << c.word;
}

// Collects the allowed sources for an id in section kind 3. Probing runs to 59, past the last
// source 50, so that a row allowing too much shows up. An id without a row passes null on, which
// allows all 60.
std::set<int> Allowed(int paramId) {
  std::set<int> allowed;
  const AMSSourceFilterRow* row = FindAMSSourceFilter(3, paramId);
  for (int s = 0; s < 60; ++s) {
    if (IsAMSSourceAllowed(row, s)) allowed.insert(s);
  }
  return allowed;
}

TEST(AMSSourceFilter, RowsSetsAndRules) {
  // Rows per distinct flag set, in table order.
  std::vector<const uint8_t*> sets;
  std::vector<int> counts;
  std::set<int> ids;
  for (const AMSSourceFilterRow& row : AMSSourceFilterTable) {
    EXPECT_EQ(row.sectionKind, 3);
    ids.insert(row.paramId);
    // Sets are told apart by the address of their flags, and a new run starts when it changes. The
    // 13 runs add up to 108 rows, and 13 distinct addresses prove that no set appears in two
    // separate runs.
    if (sets.empty() || sets.back() != row.flags) {
      sets.push_back(row.flags);
      counts.push_back(0);
    }
    ++counts.back();
  }
  EXPECT_EQ(ids.size(), 108u);
  EXPECT_EQ(counts, (std::vector<int>{2, 21, 20, 19, 2, 8, 2, 2, 8, 3, 1, 10, 10}));
  EXPECT_EQ(std::set<const uint8_t*>(sets.begin(), sets.end()).size(), 13u);

  // 0x108 (set B) greys 3-7 and 47-50.
  std::set<int> b = Allowed(0x108);
  for (int s : {3, 4, 5, 6, 7, 47, 48, 49, 50}) EXPECT_FALSE(b.count(s)) << s;
  for (int s : {0, 1, 2, 8, 46}) EXPECT_TRUE(b.count(s)) << s;
  // Only 0x208 (set K) allows 47-50; nothing above 50 is allowed where there is a row.
  for (const AMSSourceFilterRow& row : AMSSourceFilterTable) {
    std::set<int> allowed = Allowed(row.paramId);
    EXPECT_EQ(allowed.count(47) != 0, row.paramId == 0x208) << std::hex << row.paramId;
    // Nothing greater than 50 may be in the set, so the search for it has to reach the end.
    EXPECT_EQ(allowed.upper_bound(50), allowed.end()) << std::hex << row.paramId;
  }
  // An id without a row allows everything.
  EXPECT_EQ(FindAMSSourceFilter(3, 0x0600), nullptr);
  // The same id under another section kind has no row, so both parts of the key count.
  EXPECT_EQ(FindAMSSourceFilter(2, 0x0108), nullptr);
  EXPECT_EQ(Allowed(0x0600).size(), 60u);
}

TEST(AMSSourceFilter, EveryIdIsASourceRowOfTheProgramEditSection) {
  const TableRegistryEntry* table = FindTable(GeneratedTables(), "ProgOSCTable");
  ASSERT_NE(table, nullptr);
  for (const AMSSourceFilterRow& row : AMSSourceFilterTable) {
    const ParamInfo* found = nullptr;
    for (uint32_t i = 0; i < table->desc->count; ++i) {
      const ParamInfo& r = table->desc->rows[i];
      // Labels and rows without a value kind can carry the same id and are passed over; of several
      // matches the last is kept.
      if (r.id == row.paramId && r.type != PT_LABEL && r.kind != AK_NONE) found = &r;
    }
    // Must stop the test here, since the checks below dereference the row.
    ASSERT_NE(found, nullptr) << std::hex << row.paramId;
    EXPECT_TRUE(found->type == PT_LIST || found->type == PT_LONGLIST) << std::hex << row.paramId;
    EXPECT_EQ(found->minValue, 0) << std::hex << row.paramId;
    // The filter covers sources by number, so each row has to span exactly 0 to the last source.
    EXPECT_EQ(found->maxValue, kAMSSourceCount - 1) << std::hex << row.paramId;
  }
}

}  // namespace
}  // namespace N58237
