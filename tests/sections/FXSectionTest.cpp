// The effect slots: the 194 type tables and their default records, the tempo-delay indicators,
// the graphic EQ's band names, the Auto Reverse range and the type clamp.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "model/Accessor.h"
#include "model/ParamTable.h"
#include "sections/FXSection.h"
#include "sections/FXSlot.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"
#include "tests/sections/RecordingSink.h"
#include "tests/support/FakeHostProxy.h"
#include "tests/support/FreshPools.h"

namespace N58237 {
namespace {

namespace st = ids::Fx079;   // the stereo BPM delay
namespace lcr = ids::Fx078;  // the L/C/R BPM delay

// A trailing newline yields no extra empty entry, since getline reports failure once nothing is
// left. "a\nb" and "a\nb\n" both give two lines, so the count check below holds for either ending
// of the list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns the first row with this id, passing over PT_LABEL captions so that a caption sharing a
// parameter's id is not mistaken for it. The pointer goes into the static table; null means no
// such row, which callers assert before use.
const ParamInfo* RowOf(const ParamTableDesc& desc, int id) {
  for (uint32_t i = 0; i < desc.count; ++i) {
    if (desc.rows[i].id == id && desc.rows[i].type != PT_LABEL) return &desc.rows[i];
  }
  return nullptr;
}

class EffectData : public FreshPools {};

TEST_F(EffectData, TypeListAndTablesAgree) {
  std::vector<std::string> lines = Lines(GetEffectTypeList());
  ASSERT_EQ(GetEffectTypeCount(), 194);
  ASSERT_EQ(lines.size(), static_cast<size_t>(GetEffectTypeCount()));
  EXPECT_EQ(lines.front(), "000:No Effect");
  EXPECT_EQ(lines.back(), "193:Early Reflections Hi Dens");
  EXPECT_EQ(lines[79], "079:Stereo BPM Delay");
  // The sum catches a row lost or gained in a table whose own count is not checked below and still
  // lies between 2 and 61.
  uint32_t total = 0;
  for (int type = 0; type < GetEffectTypeCount(); ++type) {
    const ParamTableDesc& desc = FxTypeTables[type];
    total += desc.count;
    EXPECT_GE(desc.count, 2u) << type;
    EXPECT_LE(desc.count, 61u) << type;
    // Each table opens with its title box, then a caption naming its type as the list does.
    ASSERT_EQ(desc.rows[0].type, PT_BOX) << type;
    ASSERT_TRUE(desc.rows[1].type == PT_LABEL || desc.rows[1].type == PT_WIDELABEL) << type;
    // substr(4) drops the three digits and the colon, so "079:Stereo BPM Delay" is compared as
    // "Stereo BPM Delay".
    EXPECT_EQ(lines[type].substr(4), desc.rows[1].name) << type;
    EXPECT_EQ(GetEffectTypeTable(type), &desc);
  }
  EXPECT_EQ(total, 7300u);
  EXPECT_EQ(FxTypeTables[8].count, 21u);
  EXPECT_EQ(FxTypeTables[63].count, 38u);
  EXPECT_EQ(FxTypeTables[78].count, 46u);
}

// Every row that selects an effect type (the type list is its format) reaches the last type and
// no further: a type added to the list and the tables is offered by each of them.
TEST_F(EffectData, EveryTypeRowReachesTheLastType) {
  // The expected total is 25: the list row, plus eight type rows (five insert, two master, one
  // total effect) for each of the program, the combination and the multi. The count also keeps the
  // test from passing when no row matches.
  int typeRows = 0;
  for (const TableRegistryEntry& entry : GeneratedTables()) {
    for (uint32_t i = 0; i < entry.desc->count; ++i) {
      const ParamInfo& row = entry.desc->rows[i];
      // The formats are compared by content rather than by pointer, so a table holding its own
      // copy of the list text is still recognised.
      if (row.format == nullptr || std::strcmp(row.format, GetEffectTypeList()) != 0) continue;
      ++typeRows;
      EXPECT_EQ(row.minValue, 0) << entry.name << " row " << i;
      EXPECT_EQ(row.maxValue, GetEffectTypeCount() - 1) << entry.name << " row " << i;
    }
  }
  // The list row, and the insert, master and total effects' types of a program, a combination
  // and a multi.
  EXPECT_EQ(typeRows, 1 + 3 * 8);
}

TEST_F(EffectData, CommonRowsAndEQBands) {
  const ParamTableDesc& eq = FxTypeTables[8];
  const ParamInfo* type = RowOf(eq, 0);
  ASSERT_NE(type, nullptr);
  EXPECT_STREQ(type->name, "Type");
  EXPECT_EQ(type->maxValue, 11);
  for (int band = 1; band <= 7; ++band) {
    // The band rows have ids 2 to 8, because id 0 is the type that selects their names. The table
    // itself carries the neutral names Band1 to Band7.
    const ParamInfo* row = RowOf(eq, 1 + band);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::string(row->name), "Band" + std::to_string(band));
  }
  // The output block of a typical effect.
  const ParamTableDesc& chorus = FxTypeTables[29];
  int found = 0;
  for (uint32_t i = 0; i < chorus.count; ++i) {
    const ParamInfo& row = chorus.rows[i];
    if (std::string(row.name) == "Wet/Dry") {
      ++found;
      EXPECT_EQ(row.offset, 0u);
      // Bits 1 to 7 give seven bits, 0 to 127, which is enough for the maximum of 100.
      EXPECT_EQ(row.startBit, 1);
      EXPECT_EQ(row.endBit, 7);
      EXPECT_EQ(row.maxValue, 100);
      EXPECT_STREQ(row.format, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet");
    } else if (std::string(row.name) == "Amount") {
      ++found;
      EXPECT_EQ(row.kind, AK_SBF16L);
      EXPECT_EQ(row.offset, 1u);
      // Bits are counted from the row's offset and may run past its byte: 6 to 13 takes the top
      // two bits of byte 1 and the low six of byte 2. These eight signed bits hold -128 to 127,
      // enough for -100 to 100.
      EXPECT_EQ(row.startBit, 6);
      EXPECT_EQ(row.endBit, 13);
      EXPECT_EQ(row.minValue, -100);
      EXPECT_EQ(row.maxValue, 100);
    } else if (std::string(row.name) == "Source") {
      ++found;
      EXPECT_EQ(row.offset, 1u);
      // Source ends at bit 5 of the byte in which Amount starts at bit 6, so the two share byte 1
      // without overlapping.
      EXPECT_EQ(row.endBit, 5);
    }
  }
  // Without this count the loop would pass with nothing checked if the names in the table changed.
  EXPECT_EQ(found, 3);
  // Captions break the page into columns.
  int breaks = 0;
  // The comparison yields a bool that is added as 0 or 1.
  for (uint32_t i = 0; i < chorus.count; ++i)
    breaks += chorus.rows[i].type == PT_LABEL && std::string(chorus.rows[i].name) == "\n";
  EXPECT_GE(breaks, 1);
}

// Every row the tempo-delay rules read or write, with the form they rely on, in the instrument's own
// numbers: the rows the section names are checked against them.
struct DelayLineRows {
  // Row ids within the type's table. An adjust of -1 means the line has no such row; lines that
  // repeat an indicator id share one indicator.
  int note, times, adjust, indicator;
};
struct DelayTypeRows {
  int type;
  // A list, because type 171 has two tempo rows while the other types here have one.
  std::vector<int> bpm;
  std::vector<DelayLineRows> lines;
  int notes;  // 10 or 8 note values
};

// The delay tests below walk this table, so a type left out is not covered by them. Types 78 and
// 191 give the same indicator, 0x0B, to all three lines.
const std::vector<DelayTypeRows> kDelayTypes = {
    {63, {0x0F}, {{0x10, 0x11, -1, 0x12}}, 10},
    {78, {0x00}, {{0x02, 0x03, -1, 0x0B}, {0x05, 0x06, -1, 0x0B}, {0x08, 0x09, -1, 0x0B}}, 10},
    {191, {0x00}, {{0x02, 0x03, -1, 0x0B}, {0x05, 0x06, -1, 0x0B}, {0x08, 0x09, -1, 0x0B}}, 10},
    {79, {0x00}, {{0x02, 0x03, 0x04, 0x05}, {0x06, 0x07, 0x08, 0x09}}, 10},
    {192, {0x00}, {{0x02, 0x03, 0x04, 0x05}, {0x06, 0x07, 0x08, 0x09}}, 10},
    {80, {0x11}, {{0x12, 0x14, -1, 0x00}, {0x13, 0x15, -1, 0x01}}, 10},
    {81, {0x1A}, {{0x1B, 0x1D, -1, 0x0C}, {0x1C, 0x1E, -1, 0x0D}}, 10},
    {82, {0x17}, {{0x18, 0x1A, -1, 0x00}, {0x19, 0x1B, -1, 0x01}}, 10},
    {83, {0x01}, {{0x02, 0x03, -1, 0x1E}}, 10},
    {135, {0x16}, {{0x17, 0x18, -1, 0x1F}, {0x19, 0x1A, -1, 0x20}}, 8},
    {143, {0x0F}, {{0x10, 0x11, -1, 0x18}, {0x12, 0x13, -1, 0x19}}, 8},
    {150, {0x0F}, {{0x10, 0x11, -1, 0x18}, {0x12, 0x13, -1, 0x19}}, 8},
    {170, {0x0F}, {{0x10, 0x11, -1, 0x18}, {0x12, 0x13, -1, 0x19}}, 8},
    {156, {0x0E}, {{0x0F, 0x10, -1, 0x17}, {0x11, 0x12, -1, 0x18}}, 8},
    {161, {0x17}, {{0x18, 0x19, -1, 0x20}, {0x1A, 0x1B, -1, 0x21}}, 8},
    {165, {0x11}, {{0x12, 0x13, -1, 0x1A}, {0x14, 0x15, -1, 0x1B}}, 8},
    {168, {0x11}, {{0x12, 0x13, -1, 0x1A}, {0x14, 0x15, -1, 0x1B}}, 8},
    {171,
     {0x0A, 0x12},
     {{0x0B, 0x0C, -1, 0x1B}, {0x0D, 0x0E, -1, 0x1C}, {0x13, 0x14, -1, 0x1E}, {0x15, 0x16, -1, 0x1F}},
     8},
    {186, {0x12}, {{0x13, 0x15, -1, 0x09}, {0x14, 0x16, -1, 0x0A}}, 10},
    {190, {0x0C}, {{0x0D, 0x0E, -1, 0x10}}, 10},
};

TEST_F(EffectData, EveryTempoDelayRowHasTheFormTheIndicatorsNeed) {
  const std::string notes10 = "1/32\n1/24\n1/16\n1/12\n1/8\n1/6\n1/4\n1/3\n1/2\nWhole";
  const std::string notes8 = "1/32\n1/24\n1/16\n1/12\n1/8\n1/6\n1/4\n1/3";
  for (const DelayTypeRows& t : kDelayTypes) {
    SCOPED_TRACE(t.type);
    const ParamTableDesc& desc = FxTypeTables[t.type];
    for (int id : t.bpm) {
      const ParamInfo* bpm = RowOf(desc, id);
      ASSERT_NE(bpm, nullptr);
      EXPECT_STREQ(bpm->name, "BPM");
      // Tempos are in hundredths of a BPM, so 4000 is 40.00. The step below it, 3999, is no tempo
      // but the choice that follows MIDI.
      EXPECT_EQ(bpm->minValue, 3999);
      EXPECT_EQ(bpm->maxValue, 30000);
      EXPECT_STREQ(bpm->format, "3999\tMIDI\n4000~30000\t40~300\t%.02f,v");
    }
    for (const DelayLineRows& line : t.lines) {
      const ParamInfo* note = RowOf(desc, line.note);
      const ParamInfo* times = RowOf(desc, line.times);
      const ParamInfo* over = RowOf(desc, line.indicator);
      ASSERT_TRUE(note && times && over);
      EXPECT_STREQ(note->name, "Base Note");
      EXPECT_EQ(note->type, PT_LIST);
      // The stored value is an index into the note list, so the maximum is one less than its
      // length: 9 is Whole in the long list, 7 is 1/3 in the short one.
      EXPECT_EQ(note->maxValue, t.notes - 1);
      EXPECT_EQ(note->format, t.notes == 10 ? notes10 : notes8);
      EXPECT_STREQ(times->name, "Times");
      EXPECT_EQ(times->minValue, 1);
      EXPECT_EQ(times->maxValue, 32);
      EXPECT_STREQ(times->format, "x%.0f,v");
      EXPECT_STREQ(over->name, "Time Over?>");
      EXPECT_STREQ(over->format, "----\nOVER!");
      EXPECT_EQ(over->maxValue, 1);
      EXPECT_EQ(over->startBit, over->endBit);  // one bit of the slot
      if (line.adjust >= 0) {
        const ParamInfo* adjust = RowOf(desc, line.adjust);
        ASSERT_NE(adjust, nullptr);
        EXPECT_STREQ(adjust->name, "Adjust");
        EXPECT_EQ(adjust->minValue, -250);
        EXPECT_EQ(adjust->maxValue, 250);
      }
    }
  }
}

TEST_F(EffectData, DefaultRecordsHoldEveryRowsDefaultThroughItsAccessor) {
  for (int type = 0; type < 194; ++type) {
    CParamTable table(&FxTypeTables[type], 0);
    const uint8_t* record = GetEffectDefaultRecord(type);
    for (uint32_t i = 0; i < table.GetCount(); ++i) {
      const std::optional<ParamInfo> row = table.GetRow(i);
      // Boxes and captions hold no value in the record, so they have no default to compare.
      if (!IsValueType(row->type)) continue;
      // The cast gives null when a row has no integer accessor, and the assertion then stops
      // before the call through it.
      auto* accessor = dynamic_cast<const IAccessorI*>(row->accessor);
      ASSERT_NE(accessor, nullptr) << type << " " << row->name;
      // Reads the record through the accessor the editor uses, so an offset, bit range or sign
      // that disagrees with the stored bytes shows up as a wrong default.
      EXPECT_EQ(accessor->Get(record, row->offset), row->defaultValue) << type << " " << row->name;
    }
  }
  // The tempo of the stereo BPM delay, 120.00 BPM, as the instrument stores it.
  EXPECT_EQ(GetEffectDefaultRecord(79)[61], 12000 & 0xFF);
  // The tempo is stored low byte first: 12000 is 46 * 256 + 224, so byte 61 holds 224 and byte 62
  // holds 46.
  EXPECT_EQ(GetEffectDefaultRecord(79)[62], 12000 >> 8);
  // Compares pointers: a type beyond the list gets the very record of the last type, not a copy or
  // null.
  EXPECT_EQ(GetEffectDefaultRecord(500), GetEffectDefaultRecord(193));
  const uint8_t* none = GetEffectDefaultRecord(0);
  EXPECT_EQ(std::vector<uint8_t>(none, none + 64), std::vector<uint8_t>(64, 0));
}

TEST(DelayTime, ArithmeticOfTheIndicator) {
  struct Case {
    // max is in samples, 48 to the millisecond. tempo is the MIDI tempo and counts only when bpm
    // is 3999; both are in hundredths of a BPM. note indexes the note list, where 6 is 1/4, and
    // adjust is in hundredths of a percent.
    int max, tempo, bpm, note, times, adjust;
    bool over;
  };
  // A quarter at 120.00 BPM lasts 500 ms, or 24,000 samples, so times 5 gives 120,000, and an
  // adjust of 250 adds 2.5 percent to make 123,000. A delay equal to the maximum is not over. The
  // longest case, 32 whole notes at 40.00 BPM, is 9,216,000 samples; scaling that by 10250 before
  // dividing would already exceed 32 bits.
  const Case cases[] = {
      {131071, 12000, 12000, 6, 8, 0, true},     // 4000 ms, 192,000 samples
      {131071, 12000, 12000, 6, 5, 0, false},    // 2500 ms, 120,000 samples
      {131071, 12000, 12000, 6, 5, 250, false},  // 123,000 samples
      {131071, 6000, 3999, 6, 5, 0, true},       // MIDI tempo 60.00: 240,000 samples
      {131071, 30000, 4000, 6, 1, 0, false},     // 40.00 BPM itself: 72,000 samples
      {131071, 30000, 4000, 6, 2, 0, true},      // 144,000 samples
      {120000, 12000, 12000, 6, 5, 0, false},    // exactly at the maximum
      {119999, 12000, 12000, 6, 5, 0, true},    {524287, 4000, 4000, 9, 32, 250, true},  // the longest: no overflow
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDelayTimeOver(c.max, c.tempo, c.bpm, c.note, c.times, c.adjust), c.over)
        << c.bpm << " " << c.times << " " << c.adjust;
  }
}

class EffectSlot : public FreshPools {
 protected:
  // The ids a section takes and reports are this base plus the row id from the type's table.
  static constexpr int kBase = 0x0E00;
  void SetUp() override {
    FreshPools::SetUp();
    std::memset(slot, 0, sizeof slot);
  }
  // The record is copied in before Init, so the section starts on the defaults of its type. The
  // section works on this buffer directly rather than on a copy, which lets tests inspect the
  // slot's bytes after an edit.
  void Start(int type) {
    std::memcpy(slot, GetEffectDefaultRecord(type), 64);
    fx.Init(&host, type, PC_PROGPLAY, kBase, slot);
    fx.AddSink(&sink);
  }
  // With flags 0 the value is stored but nothing is sent and the indicators are not recomputed.
  // Tests then call UpdateDelayOverFlags or finish with a notifying write.
  void Set(int id, int value) { fx.SetValueEx(kBase + id, value, 0, 0); }

  // The host and the slot are declared before the section and so outlive it, as the section keeps
  // using the pointers given to Init.
  CFakeHostProxy host;
  uint8_t slot[64];
  CFXSectionImpl fx;
  CLoggingSink sink;
};

TEST_F(EffectSlot, StereoBPMDelayIndicators) {
  struct Case {
    int bpm, note, times, adjust, tempo;
    const char* left;
  };
  const Case cases[] = {
      {12000, 6, 8, 0, 12000, "OVER!"}, {12000, 6, 5, 0, 12000, "----"}, {12000, 6, 5, 250, 12000, "----"},
      {3999, 6, 5, 0, 6000, "OVER!"},   {3999, 6, 5, 0, 12000, "----"},
  };
  Start(79);
  for (const Case& c : cases) {
    // Matters only to the 3999 cases. Five quarters at a MIDI tempo of 60.00 are 240,000 samples
    // and over; at 120.00 they are 120,000 and fit.
    host.tempo = c.tempo;
    Set(st::kTempo, c.bpm);
    Set(st::kLine1Note, c.note);
    Set(st::kLine1Times, c.times);
    Set(st::kLine1Adjust, c.adjust);
    fx.UpdateDelayOverFlags();
    EXPECT_EQ(fx.GetValueText(kBase + st::kLine1Over).Long(), c.left) << c.bpm << " x" << c.times << " " << c.adjust;
    EXPECT_EQ(fx.GetValueText(kBase + st::kLine2Over).Long(), "----");  // right line at its default, one quarter
  }
  // Neither writes with flags 0 nor the recomputation itself may reach the instrument.
  EXPECT_TRUE(host.Link().Calls().empty());
}

TEST_F(EffectSlot, AnInputEditRecomputesTheIndicatorThroughAForcedWrite) {
  Start(79);
  host.Link().TakeCalls();
  EXPECT_EQ(fx.SetValue(kBase + st::kLine1Times, 8), 8);  // Times of the left line
  // Only the edit itself goes to the instrument; the indicators are the editor's own.
  EXPECT_EQ(host.Link().Calls(), (std::vector<LinkCall>{LinkCall::Param(PC_PROGPLAY, kBase + st::kLine1Times, 8)}));
  // The edit is reported first, then both indicators, although only the left line was touched: the
  // recomputation announces each of the type's indicators whether or not its value changed.
  EXPECT_EQ(sink.Take(), (std::vector<SinkNotice>{{&fx, SM_PARAMCHANGED, kBase + st::kLine1Times},
                                                  {&fx, SM_PARAMCHANGED, kBase + st::kLine1Over},
                                                  {&fx, SM_PARAMCHANGED, kBase + st::kLine2Over}}));
  EXPECT_EQ(fx.GetValue(kBase + st::kLine1Over), 1);
  // The left line's indicator is bit 0 of byte 63, so the forced write does reach the slot's own
  // memory.
  EXPECT_EQ(slot[63] & 0x01, 0x01);
  // The indicator is read-only to edits and never an input.
  ParamInfo row;
  ASSERT_TRUE(fx.GetParamInfoByID(kBase + st::kLine1Over, &row));
  // Bit 0 of the flags marks a row as read-only.
  EXPECT_NE(row.flags & 0x1, 0u);
  // The call returns 0 although the stored bit stays 1, so its result does not show whether the
  // edit was taken; the value has to be read back.
  EXPECT_EQ(fx.SetValue(kBase + st::kLine1Over, 0), 0);
  EXPECT_EQ(fx.GetValue(kBase + st::kLine1Over), 1);
  // A row outside the inputs changes nothing else.
  fx.SetValueEx(kBase + 0x01, 1, SVF_NOTIFY, 0);
  EXPECT_EQ(sink.Take(), (std::vector<SinkNotice>{{&fx, SM_PARAMCHANGED, kBase + 0x01}}));
}

TEST_F(EffectSlot, LCRDelayOneIndicatorForThreeLines) {
  Start(78);
  fx.SetValueEx(kBase + lcr::kLine3Times, 32, SVF_NOTIFY, 0);  // the third line alone is over
  // Three lines feed one indicator, so a single notice follows the edit, and one line over its
  // limit is enough to set it.
  EXPECT_EQ(sink.Take(), (std::vector<SinkNotice>{{&fx, SM_PARAMCHANGED, kBase + lcr::kLine3Times},
                                                  {&fx, SM_PARAMCHANGED, kBase + lcr::kTimeOver}}));
  EXPECT_EQ(fx.GetValueText(kBase + lcr::kTimeOver).Long(), "OVER!");
}

// A refresh shows a slot as it came (a dump, a load): its indicator bits stay the instrument's,
// even where the editor would compute others from the inputs.
TEST_F(EffectSlot, ARefreshKeepsTheSlotsIndicatorBits) {
  struct Case {
    int type, input, value;
  };
  for (const Case& c : {Case{78, lcr::kLine3Times, 32}, Case{79, st::kLine1Times, 8}}) {
    SCOPED_TRACE(c.type);
    Start(c.type);
    Set(c.input, c.value);  // over, with the indicator bits still those of the default record
    // The whole 64-byte record is kept, so a refresh that altered any other byte would be caught
    // too.
    uint8_t before[64];
    std::memcpy(before, slot, sizeof before);
    // Drops what is pending, so the next check sees only the notices of the refresh.
    sink.Take();
    fx.Refresh();
    EXPECT_EQ(sink.Take(), (std::vector<SinkNotice>{{&fx, SM_SECTIONCHANGED, 0}}));
    EXPECT_EQ(std::memcmp(slot, before, sizeof before), 0);
  }
}

TEST_F(EffectSlot, ReceivedChangesStoreRawBitsAndSkipTheIndicator) {
  Start(79);
  // A received input recomputes the indicator just as an edit does. A value received for the
  // indicator itself is dropped, so the 0 below leaves it at 1.
  fx.OnRcvParamChange(kBase + st::kLine1Times, 8, kExtraReceived);
  EXPECT_EQ(fx.GetValue(kBase + st::kLine1Over), 1);
  fx.OnRcvParamChange(kBase + st::kLine1Over, 0, kExtraReceived);
  EXPECT_EQ(fx.GetValue(kBase + st::kLine1Over), 1);
  // Received changes are not echoed back to the instrument.
  EXPECT_TRUE(host.Link().Calls().empty());
}

TEST_F(EffectSlot, GraphicEQBandNamesFollowItsType) {
  Start(8);
  fx.SetValueEx(kBase + 0, 3, SVF_NOTIFY, 0);
  // The type renames seven other rows, so its own notice is followed by one for the whole section,
  // with id 0, rather than one for each band.
  EXPECT_EQ(sink.Take(), (std::vector<SinkNotice>{{&fx, SM_PARAMCHANGED, kBase}, {&fx, SM_SECTIONCHANGED, 0}}));
  const char* expected[] = {"80Hz", "120Hz", "420Hz", "1.5kHz", "3kHz", "6.5kHz", "10kHz"};
  for (int band = 0; band < 7; ++band) {
    ParamInfo row;
    ASSERT_TRUE(fx.GetParamInfoByID(kBase + 2 + band, &row));
    EXPECT_STREQ(row.name, expected[band]);
  }
  // Written with flags 0, yet the name read below has changed: names follow the stored type and do
  // not depend on a notice. Row 8 is the seventh band.
  Set(0, 11);
  ParamInfo row;
  ASSERT_TRUE(fx.GetParamInfoByID(kBase + 8, &row));
  EXPECT_STREQ(row.name, "16kHz");
}

TEST_F(EffectSlot, AutoReverseRangeFollowsRecMode) {
  Start(76);
  ParamInfo row;
  ASSERT_TRUE(fx.GetParamInfoByID(kBase + 8, &row));
  EXPECT_EQ(row.maxValue, 354);
  fx.SetValueEx(kBase + 0, 1, SVF_NOTIFY, 0);
  // Only the range of row 8 depends on this mode, so that row alone gets an information notice
  // instead of a notice for the whole section.
  EXPECT_EQ(sink.Take(),
            (std::vector<SinkNotice>{{&fx, SM_PARAMCHANGED, kBase}, {&fx, SM_PARAMINFOCHANGED, kBase + 8}}));
  ASSERT_TRUE(fx.GetParamInfoByID(kBase + 8, &row));
  EXPECT_EQ(row.maxValue, 222);
  // 300 fits the first range of up to 354 but not the current one, so it is limited to 222, and
  // the call returns the value stored.
  EXPECT_EQ(fx.SetValueEx(kBase + 8, 300, 0, 0), 222);
}

TEST_F(EffectSlot, TypesOutsideTheListSelectTheLast) {
  // Too large and negative both give the last type; a negative type does not fall back to 0, "No
  // Effect".
  for (int type : {500, -1, 193}) {
    CFXSectionImpl other;
    other.Init(&host, type, PC_PROGPLAY, kBase, slot);
    EXPECT_EQ(other.GetEffectType(), 193) << type;
    EXPECT_EQ(other.GetParamCount(), static_cast<int>(FxTypeTables[193].count));
  }
  Start(0);
  // Type 0 has just its title box and caption, the fewest rows a table may have.
  EXPECT_EQ(fx.GetParamCount(), 2);
  // A later switch applies the same limit as Init.
  fx.SetEffectType(-1);
  EXPECT_EQ(fx.GetEffectType(), 193);
  fx.SetEffectType(79);
  EXPECT_EQ(fx.GetParamCount(), static_cast<int>(FxTypeTables[79].count));
  ParamInfo bpm;
  ASSERT_TRUE(fx.GetParamInfoByID(kBase, &bpm));
  EXPECT_EQ(bpm.initValue, 12000);   // from the type's default record
  EXPECT_TRUE(sink.Take().empty());  // switching posts nothing
}

}  // namespace
}  // namespace N58237

namespace N58237 {
namespace {

// Every tempo-delay type: an edit of each line's inputs sets that line's indicator and no other.
TEST_F(EffectSlot, EveryDelayTypeSetsTheIndicatorOfTheEditedLine) {
  for (const DelayTypeRows& t : kDelayTypes) {
    SCOPED_TRACE(t.type);
    Start(t.type);
    // A fixed 40.00 BPM, the slowest setting, keeps the host's MIDI tempo out of the result.
    for (int bpm : t.bpm) Set(bpm, 4000);
    for (const DelayLineRows& line : t.lines) {
      // The shortest setting, one 1/32 note, is 187.5 ms or 9,000 samples at this tempo, so each
      // line starts below its limit.
      Set(line.note, 0);
      Set(line.times, 1);
    }
    fx.UpdateDelayOverFlags();
    for (const DelayLineRows& line : t.lines) EXPECT_EQ(fx.GetValue(kBase + line.indicator), 0);
    for (const DelayLineRows& line : t.lines) {
      // The longest note is stored quietly, and the notifying write of Times then recomputes with
      // both in place. 32 whole notes are 9,216,000 samples; with the eight-value list, 32 times
      // 1/3 gives 3,072,000.
      Set(line.note, t.notes - 1);
      fx.SetValueEx(kBase + line.times, 32, SVF_NOTIFY, 0);
      for (const DelayLineRows& other : t.lines) {
        // Compares indicator ids rather than lines, so that types 78 and 191, whose three lines
        // share one indicator, expect 1 for all of them.
        EXPECT_EQ(fx.GetValue(kBase + other.indicator), other.indicator == line.indicator ? 1 : 0)
            << line.times << " " << other.indicator;
      }
      // Puts the line back below its limit, or its indicator would still be set while the next
      // line is tested.
      Set(line.note, 0);
      fx.SetValueEx(kBase + line.times, 1, SVF_NOTIFY, 0);
      EXPECT_EQ(fx.GetValue(kBase + line.indicator), 0);
    }
    // Start adds the sink again for the next type, so each pass takes it off.
    fx.RemoveSink(&sink);
  }
  EXPECT_TRUE(host.Link().Calls().empty());
}

}  // namespace
}  // namespace N58237

namespace N58237 {
namespace {

// The program play section's view of a slot.
TEST_F(EffectSlot, ProgramSlotInterface) {
  CFXSlot fxSlot;
  fxSlot.Init(&host, 0, PC_PROGPLAY, kBase, slot);
  IProgEffectSlot* view = &fxSlot;
  uint8_t params[64];
  // Fills the caller's buffer, which must have room for 64 bytes. The slot itself is left alone
  // until the copy below.
  view->GetDefaultParams(79, params);
  EXPECT_EQ(std::vector<uint8_t>(params, params + 64),
            std::vector<uint8_t>(GetEffectDefaultRecord(79), GetEffectDefaultRecord(79) + 64));
  // The record goes in before the type changes, so the rows of type 79 read bytes laid out for
  // them and the tempo comes out as 12000.
  std::memcpy(slot, params, 64);
  view->SetEffectType(79);
  view->Refresh(nullptr);
  EXPECT_EQ(view->Section()->GetValue(kBase), 12000);
  // A change received through this interface takes the same path as on the section, recomputing
  // the left line's indicator.
  view->OnRcvParamChange(kBase + st::kLine1Times, 8, kExtraReceived);
  EXPECT_EQ(view->Section()->GetValue(kBase + st::kLine1Over), 1);
  EXPECT_EQ(fxSlot.FX().GetEffectType(), 79);
}

}  // namespace
}  // namespace N58237
