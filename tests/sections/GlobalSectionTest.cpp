// The Global section: the arpeggiator rows answered from the current mode's section, protected and
// hidden rows, the category-set selector, what a setting change or a raw write pushes to the model
// root and the link, and changes the instrument reports.
#include <gtest/gtest.h>

#include <cstring>

#include "teska_tables/RowIds.h"
#include "tests/sections/SettingsFixture.h"

namespace N58237 {
namespace {

namespace g = ids::Global;
namespace pp = ids::ProgPlay;

class GlobalSection : public SettingsFixture {};

struct ArpRow {
  int id, program, combiA, combiB, multiA, multiB;
};
// The redirect table in the instrument's own numbers: the section's named rows are checked against it.
const ArpRow kArpRows[] = {
    {0x7300, 0x0700, 0x0900, 0x0A00, 0x0800, 0x0900}, {0x7301, 0x0701, 0x0901, 0x0A01, 0x0801, 0x0901},
    {0x7302, 0x0702, 0x0902, 0x0A02, 0x0802, 0x0902}, {0x7306, 0x0706, 0x0906, 0x0A06, 0x0806, 0x0906},
    {0x7307, 0x0707, 0x0907, 0x0A07, 0x0807, 0x0907}, {0x7308, 0x0708, 0x0908, 0x0A08, 0x0808, 0x0908},
    {0x7309, 0x0709, 0x0909, 0x0A09, 0x0809, 0x0909}, {0x730F, 0x0602, 0x0804, 0x0804, 0x0704, 0x0704},
    {0x7310, 0x0603, 0x0805, 0x0805, 0x0705, 0x0705}, {0x7311, 0x0604, 0x0806, 0x0806, 0x0706, 0x0706},
    {0x7313, 0x0600, 0x0800, 0x0800, 0x0700, 0x0700}, {0x7314, 0x0601, 0x0801, 0x0801, 0x0701, 0x0701},
};

// Every arpeggiator row in every mode and with either arpeggiator: it reads and writes the target
// row of that mode's section, reports its own Global id and is sent as a Global change.
TEST_F(GlobalSection, ArpeggiatorRowsAnswerFromTheCurrentMode) {
  struct Column {
    int mode, selector;
    CFakeArpSource* section;
    int ArpRow::*target;
  } columns[] = {{2, 0, &progPlay, &ArpRow::program}, {3, 0, &progPlay, &ArpRow::program},
                 {0, 0, &combiPlay, &ArpRow::combiA}, {1, 1, &combiPlay, &ArpRow::combiB},
                 {4, 0, &multi, &ArpRow::multiA},     {4, 1, &multi, &ArpRow::multiB}};
  for (const Column& c : columns) {
    SetMode(c.mode);
    arp.SetValueEx(22, c.selector, SVF_FORCE, 0);
    Sends();
    for (const ArpRow& row : kArpRows) {
      SCOPED_TRACE(testing::Message() << "mode " << c.mode << " selector " << c.selector << " id 0x" << std::hex
                                      << row.id);
      int target = row.*c.target;
      int value = (row.id & 0xFF) + 3;
      c.section->SetValueEx(target, value, SVF_FORCE, 0);
      EXPECT_EQ(global.GetValue(row.id), value);
      ParamInfo info;
      ASSERT_TRUE(global.GetParamInfoByID(row.id, &info));
      EXPECT_EQ(info.id, row.id);
      EXPECT_EQ(info.buffer, c.section->record);
      EXPECT_EQ(global.SetValue(row.id, value + 1), value + 1);
      EXPECT_EQ(c.section->GetValue(target), value + 1);
      EXPECT_EQ(Sends(), std::vector<LinkCall>{LinkCall::Param(PC_GLOBAL, row.id, value + 1)});
    }
  }
  // Ids between the rows, and modes outside 0..4, have no row.
  ParamInfo info;
  for (int id : {0x7303, 0x7305, 0x730A, 0x730E, 0x7312, 0x7315}) EXPECT_FALSE(global.GetParamInfoByID(id, &info));
  host.lastSoundMode = 6;
  EXPECT_FALSE(global.GetParamInfoByID(g::kArpPattern, &info));
  EXPECT_EQ(global.SetValue(g::kArpPattern, 3), 0);
}

TEST_F(GlobalSection, PatternRowListsPatternsAndMovesTheArpeggioSection) {
  progPlay.SetValueEx(pp::kArpPattern, 700, SVF_FORCE, 0);
  EXPECT_EQ(global.GetValue(g::kArpPattern), 700);
  SetMode(0);
  arp.SetValueEx(22, 1, SVF_FORCE, 0);
  combiPlay.SetValueEx(0x0A00, 17, SVF_FORCE, 0);
  EXPECT_EQ(global.GetValue(g::kArpPattern), 17);

  ParamInfo info;
  ASSERT_TRUE(global.GetParamInfoByID(g::kArpPattern, &info));
  EXPECT_EQ(info.type, uint32_t(PT_LIST));
  EXPECT_EQ(info.maxValue, 1032);
  EXPECT_EQ(global.GetValueText(g::kArpPattern).Long().substr(0, 11), "U0012(INT):");

  Sends();
  log.notices.clear();
  EXPECT_EQ(global.SetValue(g::kArpPattern, 20), 20);
  EXPECT_EQ(Sends(), std::vector<LinkCall>{LinkCall::Param(PC_GLOBAL, g::kArpPattern, 20)});
  EXPECT_TRUE(log.Saw(&global, SM_PARAMCHANGED, g::kArpPattern));
  EXPECT_EQ(arp.GetCurrentIndex(), 20);
}

TEST_F(GlobalSection, ProtectedHiddenAndStandaloneRows) {
  ParamInfo info;
  for (int id = g::kScaleOverrun1; id <= g::kScaleOverrun4; ++id) {
    ASSERT_TRUE(global.GetParamInfoByID(id, &info));
    EXPECT_NE(info.flags & PF_HIDDEN, 0u);
  }
  for (int id : {g::kMidiChannel, g::kFootSwPolarity, g::kAllArpDrumTrackOff, g::kByte4Bit7Switch,
                 g::kArpControllersMidiOutRouting, g::kFilterExclusive}) {
    ASSERT_TRUE(global.GetParamInfoByID(id, &info));
    EXPECT_TRUE(IsProtectedRow(info)) << std::hex << id;
    EXPECT_EQ(global.SetValue(id, 1), 0);
  }
  ASSERT_TRUE(global.GetParamInfoByID(g::kLocalControl, &info));
  EXPECT_FALSE(IsProtectedRow(info));
  host.standalone = true;
  ASSERT_TRUE(global.GetParamInfoByID(g::kLocalControl, &info));
  EXPECT_TRUE(IsProtectedRow(info));
  // Stored settings are never sent one by one.
  EXPECT_EQ(global.SetValue(g::kMasterTune, -7), -7);
  EXPECT_EQ(int8_t(image->Global()[0]), -7);
  EXPECT_TRUE(Sends().empty());
}

TEST_F(GlobalSection, CategorySetLivesInTheSection) {
  image->Global()[0] = 12;  // Master Tune
  EXPECT_EQ(global.SetValue(g::kCategorySet, 1), 1);
  EXPECT_EQ(global.GetCategorySet(), 1);
  EXPECT_EQ(global.GetValue(g::kCategorySet), 1);
  EXPECT_EQ(image->Global()[0], 12);
  EXPECT_EQ(global.GetValue(g::kMasterTune), 12);
  EXPECT_EQ(global.GetValueText(int(0x90000000u + 15)).Long(), "Drums                   ");
}

TEST_F(GlobalSection, ClockSourceAndBankMapReachTheModelRoot) {
  log.notices.clear();
  EXPECT_EQ(global.SetValueText(g::kMidiClock, "External MIDI").Long(), "External MIDI");
  EXPECT_EQ(host.clockState, 1);
  EXPECT_TRUE(log.Saw(&global, SM_PARAMINFOCHANGED, pp::kArpTempo));  // program mode's tempo row
  EXPECT_TRUE(log.Saw(&global, SM_PARAMINFOCHANGED, g::kArpTempo));
  EXPECT_EQ(global.SetValue(g::kMidiClock, 3), 3);  // Auto is stored as 4
  EXPECT_EQ(host.clockState, 4);
  EXPECT_EQ(global.SetValue(g::kBankMap, 1), 1);
  EXPECT_EQ(host.bankMap, 1);
  EXPECT_TRUE(Sends().empty());
}

TEST_F(GlobalSection, RawWriteRepushesTheLinkSettings) {
  std::vector<uint8_t> record(GlobalDefaultRecord(), GlobalDefaultRecord() + SynthMemoryImage::kGlobalSize);
  record[17334] = 9;                    // channel 10
  record[17336] = (1 << 1) | (1 << 4);  // External MIDI, GM bank map
  log.notices.clear();
  EXPECT_EQ(global.Write(record.data(), 0, int(record.size()) + 100), int(record.size()));
  EXPECT_EQ(host.clockState, 1);
  EXPECT_EQ(host.bankMap, 1);
  EXPECT_EQ(host.link.globalChannel, 9);
  EXPECT_EQ(host.globalChannel, 9);
  EXPECT_EQ(rtc.refreshes, 1);
  EXPECT_TRUE(log.Saw(&global, SM_SECTIONCHANGED));
  EXPECT_EQ(global.Write(record.data(), 17344, 1), 0);
}

TEST_F(GlobalSection, ReceivedChangesAreStoredAndAnnouncedNotSent) {
  log.notices.clear();
  global.OnRcvParamChange(g::kKeyTranspose, -5, kExtraReceived);
  EXPECT_EQ(int8_t(image->Global()[1]), -5);
  EXPECT_TRUE(log.Saw(&global, SM_PARAMCHANGED, g::kKeyTranspose));
  global.OnRcvParamChange(g::kMidiClock, 1, kExtraReceived);
  EXPECT_EQ(host.clockState, 1);
  // A signed scale note, a read-only row and a name are handled as their rows say.
  global.OnRcvParamChange(int(0x81000005u), -30, kExtraReceived);
  EXPECT_EQ(int8_t(image->Global()[9238 + 5]), -30);
  uint8_t channel = image->Global()[17334];
  global.OnRcvParamChange(g::kMidiChannel, 5, kExtraReceived);
  EXPECT_EQ(image->Global()[17334], channel);
  global.OnRcvParamChange(g::kArpPattern, 44, kExtraReceived);
  EXPECT_EQ(progPlay.GetValue(pp::kArpPattern), 44);
  EXPECT_EQ(arp.GetCurrentIndex(), 44);
  EXPECT_TRUE(Sends().empty());
}

}  // namespace
}  // namespace N58237
