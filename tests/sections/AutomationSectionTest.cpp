// The host's automation parameters: the eight knobs through the real-time control section and the
// effect switches of the sound that is current in each mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sections/AutomationSection.h"
#include "sections/RTCSection.h"
#include "teska_tables/RowIds.h"
#include "tests/sections/FakeSoundSection.h"
#include "tests/support/FakeHostProxy.h"
#include "tests/support/FreshPools.h"

namespace N58237 {
namespace {

constexpr int kKnob3 = kAutomationFirstID + 6;
constexpr int kIFX2 = kAutomationFirstID + 9;
constexpr int kMFX2 = kAutomationFirstID + 14;
constexpr int kTFX = kAutomationFirstID + 15;

class Automation : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    rtc.Init(&host, &prog, &prog, &combi, nullptr, &multi, &global);
    automation.Init(&host, &rtc, &prog, &combi, &multi);
  }

  CFakeHostProxy host;
  CFakeSoundSection prog{&host.Link(), PC_PROGPLAY}, combi{&host.Link(), PC_COMBIPLAY}, multi{&host.Link(), PC_MULTI};
  CFakeSoundSection global;
  CRTCSectionImpl rtc;
  CAutomationSectionImpl automation;
};

TEST_F(Automation, EffectSwitchFollowsTheMode) {
  struct Case {
    int mode;
    CFakeSoundSection* target;
    int id;
    int partCode;
  };
  const Case cases[] = {
      {3, &prog, ids::ProgPlay::kIfx2On, PC_PROGPLAY},
      {2, &prog, ids::ProgPlay::kIfx2On, PC_PROGPLAY},
      {0, &combi, 0x2C06, PC_COMBIPLAY},
      {4, &multi, 0x6506, PC_MULTI},
      {1, nullptr, 0, 0},
      {6, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    host.modeByte = c.mode;
    EXPECT_EQ(automation.SetValue(kIFX2, 1), c.target != nullptr ? 1 : 0) << c.mode;
    std::vector<LinkCall> sends;
    if (c.target != nullptr) sends.push_back(LinkCall::Param(c.partCode, c.id, 1));
    EXPECT_EQ(host.Link().TakeCalls(), sends) << c.mode;
    for (CFakeSoundSection* s : {&prog, &combi, &multi}) {
      std::vector<FakeWrite> writes;
      if (s == c.target) writes.push_back({c.id, 1, SVF_ALL, 0});
      EXPECT_EQ(s->TakeWrites(), writes) << c.mode;
    }
    EXPECT_EQ(automation.GetValueText(kIFX2).Long(), c.target != nullptr ? "1" : "error") << c.mode;
    EXPECT_EQ(automation.GetValue(kIFX2), c.target != nullptr ? 1 : 0) << c.mode;
    if (c.target != nullptr) c.target->values.clear();
  }
}

TEST_F(Automation, ReadsOfTheMasterAndTotalEffects) {
  host.modeByte = 4;
  multi.values[0x6E01] = 1;
  EXPECT_EQ(automation.GetValue(kTFX), 1);
  host.modeByte = 2;
  prog.values[ids::ProgPlay::kMfx2On] = 1;
  EXPECT_EQ(automation.GetValue(kMFX2), 1);
  EXPECT_EQ(automation.GetValue(kTFX), 0);
  int id = -7;
  EXPECT_EQ(automation.FindTarget(5, &id), &prog);
  EXPECT_EQ(id, ids::ProgPlay::kMfx1On);
  host.modeByte = 1;
  EXPECT_EQ(automation.FindTarget(5, &id), nullptr);
  EXPECT_EQ(id, ids::ProgPlay::kMfx1On);
}

TEST_F(Automation, KnobsGoThroughTheRealTimeControl) {
  prog.values[14] = 13;  // knob 7 sends CC 74
  EXPECT_EQ(automation.SetValue(kKnob3, 200), 127);
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob7), 127);
  EXPECT_EQ(automation.GetValue(kKnob3), 127);
  EXPECT_EQ(automation.GetValueText(kKnob3).Long(), "127");
  ASSERT_EQ(host.Link().Calls().size(), 1u);
  EXPECT_EQ(host.Link().Calls()[0].bytes, (std::vector<uint8_t>{0xB0, 74, 127}));
}

TEST_F(Automation, RowsAndIdsOutsideTheSixteen) {
  ASSERT_EQ(automation.GetParamCount(), 16);
  ParamInfo row;
  ASSERT_TRUE(automation.GetParamInfo(9, &row));
  EXPECT_STREQ(row.name, "IFX2 On/Off");
  EXPECT_STREQ(row.format, "0\tOff\n1\tOn");
  EXPECT_EQ(row.buffer, nullptr);
  ASSERT_TRUE(automation.GetParamInfo(2, &row));
  EXPECT_STREQ(row.name, "EG-Intensity");
  EXPECT_EQ(row.maxValue, 127);

  host.modeByte = 2;
  prog.values[ids::ProgPlay::kIfx1On] = 1;
  for (int id : {kAutomationFirstID - 1, kAutomationFirstID + 16, ids::ProgPlay::kIfx1On, -1}) {
    EXPECT_EQ(automation.GetValue(id), 0) << id;
    EXPECT_EQ(automation.SetValue(id, 1), 0) << id;
  }
  EXPECT_TRUE(prog.TakeWrites().empty());
  EXPECT_TRUE(host.Link().Calls().empty());
  EXPECT_EQ(automation.GetSize(), 0);

  CAutomationSectionImpl orphan;
  orphan.Init(&host, nullptr, &prog, &combi, &multi);
  EXPECT_EQ(orphan.GetValue(kIFX2 - 1), 0);
  EXPECT_EQ(orphan.GetValueText(kIFX2 - 1).Long(), "error");
  EXPECT_EQ(orphan.GetValueText(kKnob3).Long(), "error");
  EXPECT_EQ(orphan.SetValue(kKnob3, 5), 0);
}

}  // namespace
}  // namespace N58237
