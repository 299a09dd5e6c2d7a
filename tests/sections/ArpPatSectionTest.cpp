// The arpeggio pattern section: selection through the Global pattern row, the step cursor, edits of
// user patterns and their messages, read-only presets, the Fixed Note rules, the A/B selector and
// changes the instrument reports.
#include <gtest/gtest.h>

#include "teska_tables/RowIds.h"
#include "tests/sections/SettingsFixture.h"

namespace N58237 {
namespace {

class ArpPatSection : public SettingsFixture {};

TEST_F(ArpPatSection, SelectClampsAndSendsThePatternAsTheCurrentSounds) {
  struct {
    int index, sub;
    ArraySelection expected;
  } cases[] = {{2000, 0, {1032, 0}}, {-3, 0, {1032, 0}}, {7, 9, {7, 0}}, {0, 0, {0, 0}}};
  for (const auto& c : cases) {
    EXPECT_EQ(arp.Select(c.index, c.sub), c.expected) << c.index;
    EXPECT_EQ(Sends(), std::vector<LinkCall>{LinkCall::Param(PC_GLOBAL, ids::Global::kArpPattern, c.expected.index)})
        << c.index;
    // Program mode: the program's own pattern row holds it; the Global sinks hear nothing of it.
    EXPECT_EQ(progPlay.GetValue(ids::ProgPlay::kArpPattern), c.expected.index);
    EXPECT_FALSE(log.Saw(&global, SM_PARAMCHANGED, ids::Global::kArpPattern));
    EXPECT_TRUE(log.Saw(&arp, SM_SECTIONCHANGED));
  }
  EXPECT_EQ(arp.SelectIndex(12), 12);
}

TEST_F(ArpPatSection, CursorIsClampedToTheSteps) {
  arp.SetCursor(60);
  EXPECT_EQ(arp.GetCursor(), 47);
  arp.SetCursor(-1);
  EXPECT_EQ(arp.GetCursor(), 0);
  arp.SetCursor(12);
  EXPECT_EQ(arp.GetCursor(), 12);
  EXPECT_TRUE(log.notices.empty());
}

TEST_F(ArpPatSection, EditOfAUserPatternStepIsStoredAndSent) {
  arp.Select(5, 0);
  Sends();
  log.notices.clear();
  EXPECT_EQ(arp.SetValue(0x0207, 80), 80);
  EXPECT_EQ(image->ArpPattern(0)[57], 80);
  EXPECT_EQ(Sends(), std::vector<LinkCall>{LinkCall::ArpPatternParam(0, 7, 2, 80, 0)});
  EXPECT_EQ(log.notices, (std::vector<Notice>{{&arp, SM_PARAMCHANGED, 0x0207}}));

  // Pattern-wide rows carry step 0; the last user pattern is the instrument's 1027.
  arp.Select(1032, 0);
  Sends();
  EXPECT_EQ(arp.SetValue(2, 16), 16);
  EXPECT_EQ(image->ArpPattern(1027)[25], 16);
  EXPECT_EQ(Sends(), std::vector<LinkCall>{LinkCall::ArpPatternParam(1027, 2, 0, 16, 0)});
  EXPECT_EQ(arp.GetPatternRecord(1032), image->ArpPattern(1027));
  EXPECT_EQ(arp.GetPatternRecord(4), nullptr);
}

TEST_F(ArpPatSection, PresetsAreReadOnlyZeroRecords) {
  arp.Select(3, 0);
  Sends();
  ParamInfo row;
  ASSERT_TRUE(arp.GetParamInfoByID(0x0307, &row));
  EXPECT_NE(row.flags & PF_PROTECTED, 0u);
  EXPECT_EQ(arp.GetValueText(0x0307).Long(), "Off");
  EXPECT_EQ(arp.SetValue(0x0307, 60), 0);
  EXPECT_EQ(arp.SetValue(2, 8), 0);
  EXPECT_TRUE(Sends().empty());
  EXPECT_EQ(arp.GetValueText(int(0xFFFF0000u)).Long(), "ALT2                    ");
}

TEST_F(ArpPatSection, FixedNotesFollowTheToneMode) {
  arp.Select(6, 0);
  Sends();
  log.notices.clear();
  EXPECT_EQ(arp.SetValue(0x0305, 64), 0);
  EXPECT_EQ(arp.SetValue(4, 1), 0);
  EXPECT_TRUE(Sends().empty());

  EXPECT_EQ(arp.SetValue(3, 1), 1);
  EXPECT_TRUE(log.Saw(&arp, SM_SECTIONCHANGED));
  EXPECT_EQ(arp.SetValue(0x0305, 64), 64);
  EXPECT_EQ(image->ArpPattern(1)[28 + 3], 64);
  EXPECT_EQ(Sends(), (std::vector<LinkCall>{LinkCall::ArpPatternParam(1, 3, 0, 1, 0),
                                            LinkCall::ArpPatternParam(1, 5, 3, 64, 0)}));
}

TEST_F(ArpPatSection, SelectorPicksTheArpeggiatorOfTheSound) {
  // Program mode has one arpeggiator: the selector's range ends at A.
  EXPECT_EQ(arp.SetValue(22, 1), 0);
  Sends();

  SetMode(0);
  combiPlay.SetValueEx(0x0A00, 40, SVF_FORCE, 0);
  combiPlay.SetValueEx(0x0900, 30, SVF_FORCE, 0);
  log.notices.clear();
  EXPECT_EQ(arp.SetValue(22, 1), 1);
  EXPECT_EQ(Sends(), std::vector<LinkCall>{LinkCall::ArpPatternParam(0, 22, 0, 1, 1)});
  EXPECT_TRUE(log.Saw(&global, SM_SECTIONCHANGED));  // the Global arpeggiator rows now read B
  EXPECT_EQ(arp.GetCurrentIndex(), 40);              // and the pattern follows arpeggiator B's
  EXPECT_EQ(global.GetValue(ids::Global::kArpPattern), 40);
  arp.SetValue(22, 0);
  EXPECT_EQ(arp.GetCurrentIndex(), 30);
}

TEST_F(ArpPatSection, ReceivedChanges) {
  arp.Select(5, 0);
  Sends();
  log.notices.clear();

  // The shown pattern: stored raw and announced, never sent back.
  arp.OnRcvParamChange(0x0109, 5, uint8_t(-20), kExtraReceived);
  EXPECT_EQ(int8_t(image->ArpPattern(0)[40 + 8 + 3]), -20);
  EXPECT_EQ(log.notices, (std::vector<Notice>{{&arp, SM_PARAMCHANGED, 0x0109}}));

  // Another pattern: it becomes the shown one and the pages re-read it.
  log.notices.clear();
  arp.OnRcvParamChange(0x0006, 9, 12, kExtraReceived);
  EXPECT_EQ(arp.GetCurrentIndex(), 9);
  EXPECT_EQ(image->ArpPattern(4)[40], 12);
  EXPECT_EQ(log.notices, (std::vector<Notice>{{&arp, SM_SECTIONCHANGED, 0}}));

  // Protected rows (a Fixed Note in Normal mode), labels and unknown ids are dropped.
  log.notices.clear();
  arp.OnRcvParamChange(ids::ArpPattern::kFixedNote1, 9, 70, kExtraReceived);
  arp.OnRcvParamChange(0x7777, 9, 1, kExtraReceived);
  arp.OnRcvParamChange(0x0006, 4000, 1, kExtraReceived);
  EXPECT_EQ(image->ArpPattern(4)[28], 60);
  EXPECT_EQ(arp.GetCurrentIndex(), 9);
  EXPECT_TRUE(log.notices.empty());
  EXPECT_TRUE(Sends().empty());
}

TEST_F(ArpPatSection, BankListsPresetsThenUserPatterns) {
  IBank* bank = arp.GetBank();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->GetName(), "Arp.Patterns");
  ASSERT_EQ(bank->GetCount(), 1033);
  const char* presets[] = {"UP", "DOWN", "ALT1", "ALT2", "RANDOM"};
  for (int i = 0; i < 5; ++i) {
    std::string padded = presets[i];
    padded.resize(24, ' ');
    EXPECT_EQ(bank->GetSound(i)->GetName(), padded);
  }
  EXPECT_EQ(bank->GetSound(5)->GetName(), "ArpeggioPat000          ");
  image->ArpPattern(1027)[0] = 'Z';
  EXPECT_EQ(bank->GetSound(1032)->GetName()[0], 'Z');
  EXPECT_EQ(bank->GetSound(1033), nullptr);
}

}  // namespace
}  // namespace N58237
