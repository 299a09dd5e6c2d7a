// The curve engine: the six curves, the two plain translators, chains, the average of several knobs
// and the life of members.
#include <gtest/gtest.h>

#include <memory>

#include "sections/HighLevelParameter.h"
#include "tests/sections/HiLvlFakes.h"

namespace N58237 {
namespace {

enum Curve { LinA, LinB, ACrvA, ACrvB, CCrvA, CCrvB };

// The raw argument is the step in tenths, so 10 means 1.0 and 7 means 0.7. The null last argument
// makes each curve a chain of one link.
std::unique_ptr<ValueTranslator> MakeCurve(Curve c, int min, int max, int raw) {
  switch (c) {
    case LinA:
      return std::make_unique<LinearA_ValueTranslator>(min, max, raw, nullptr);
    case LinB:
      return std::make_unique<LinearB_ValueTranslator>(min, max, raw, nullptr);
    case ACrvA:
      return std::make_unique<ACurveA_ValueTranslator>(min, max, raw, nullptr);
    case ACrvB:
      return std::make_unique<ACurveB_ValueTranslator>(min, max, raw, nullptr);
    case CCrvA:
      return std::make_unique<CCurveA_ValueTranslator>(min, max, raw, nullptr);
    default:
      return std::make_unique<CCurveB_ValueTranslator>(min, max, raw, nullptr);
  }
}

TEST(HighLevelCurves, GiveTheWorkedResults) {
  struct Case {
    Curve curve;
    int min, max, raw, v, k, expected;
  } cases[] = {
      {LinA, 0, 127, 10, 100, 50, 113},   // 100 + 27 * 0.5 = 113.5
      {LinA, 0, 127, 10, 100, -50, 50},   // 100 - 100 * 0.5
      {LinB, 0, 127, 10, 64, 100, 127},   // 127.5 clamped
      {ACrvA, 0, 127, 10, 100, 50, 125},  // 100 + 0.93357 * 27
      {CCrvA, 0, 127, 10, 64, 50, 69},    // 64 + 0.92716 * 63 * 2 / 20
      {LinA, 0, 100, 7, 0, 100, 69},      // the single-precision step lies just below 0.7
      {LinA, 0, 127, 10, 0, 100, 127},    // full step: the limits at +-100
      {LinA, 0, 127, 10, 100, -100, 0},  {ACrvA, 0, 127, 10, 20, -100, 0},
      {ACrvB, 0, 100, 10, 50, 100, 100},  // half the range at most
      {ACrvB, 0, 100, 10, 50, -50, 3},    // 50 - 0.93357 * 50
      {CCrvB, 0, 127, 10, 64, 50, 69},    // 64 + 0.92716 * 127 / 20
      {LinB, 0, 127, -10, 64, 100, 0},    // a negative step moves the other way
  };
  // LinA scales the distance to the limit the knob turns toward: from 100 that is 27 upward but
  // 100 downward. LinB scales the whole range, half of it at full knob, so 64 + 63.5 gives 127.5.
  // Fractions are dropped, not rounded, which is why 113.5 is expected as 113.
  for (const Case& c : cases) {
    EXPECT_EQ(MakeCurve(c.curve, c.min, c.max, c.raw)->Translate(c.v, c.k), c.expected)
        << "curve " << c.curve << " v " << c.v << " k " << c.k;
  }
}

TEST(HighLevelCurves, KnobAtZeroKeepsTheValueAndEveryCurveClamps) {
  for (Curve c : {LinA, LinB, ACrvA, ACrvB, CCrvA, CCrvB}) {
    auto curve = MakeCurve(c, 0, 127, 10);
    // With the knob at 0 nothing is added, yet the result still goes through the clamp, so a value
    // outside the range does change.
    EXPECT_EQ(curve->Translate(77, 0), 77) << c;
    EXPECT_EQ(curve->Translate(200, 0), 127) << c;
    EXPECT_EQ(curve->Translate(-5, 0), 0) << c;
  }
  EXPECT_EQ(Old_RelativeValueTranslator(nullptr).Translate(200, 5), 205);  // not clamped
  EXPECT_EQ(DefaultValueTranslator(nullptr).Translate(200, 5), 200);
}

TEST(HighLevelChains, ApplyFromHeadToTailWithOneKnobValue) {
  // "Linear 1" then "Direct(val+knob)": 40 + 87 * 0.1 = 48.7 -> 48, then + 10.
  LinearA_ValueTranslator chain(0, 127, 10, new Old_RelativeValueTranslator(nullptr));
  EXPECT_EQ(chain.Apply(40, 10), 58);
  // Setting the id on the head must reach the later links too. GetNth counts from 0 at the head
  // and gives null for an index past the end, however far.
  chain.SetParamID(0x0C00);
  EXPECT_EQ(chain.GetNth(1)->GetParamID(), 0x0C00);
  EXPECT_EQ(chain.GetNth(0), &chain);
  EXPECT_EQ(chain.GetNth(2), nullptr);
  EXPECT_EQ(chain.GetNth(5), nullptr);
}

// Knobs read their base value from stored and write to edit. The two start at different values, 60
// and 0, so a result computed from the wrong section shows up.
class HighLevelKnobs : public ::testing::Test {
 protected:
  static constexpr int kParam = 0x0C00;
  FakeProgram edit;
  FakeProgram stored;
  void SetUp() override {
    edit.Add(kParam, -127, 127, 0);
    stored.Add(kParam, -127, 127, 60);
  }
  // -999 lies outside the parameter's -127..127, so a missing write can't pass for a real one. The
  // value is the one requested, before the fake clamps it.
  int LastWrite() const { return edit.writes.empty() ? -999 : edit.writes.back().second; }
};

// Both knobs hold the same parameter, and each move writes the mean of their two results. A knob
// resting at 0 still takes part with the plain stored value.
TEST_F(HighLevelKnobs, TwoKnobsAverageTowardZero) {
  HighLevelParameter a;
  HighLevelParameter b;
  a.AddMember(kParam, new Old_RelativeValueTranslator(nullptr), &edit, &stored);
  b.AddMember(kParam, new Old_RelativeValueTranslator(nullptr), &edit, &stored);
  b.SetValue(1);   // 61 and 60
  a.SetValue(10);  // 70 and 61 -> 131 / 2
  EXPECT_EQ(LastWrite(), 65);

  // The stored value changes beneath knobs that are already set up; the result below holds only if
  // it is read again on a move, not kept from AddMember.
  stored.params[kParam].value = 0;
  b.SetValue(0);
  a.SetValue(-3);  // -3 and 0 -> -1, not -2
  EXPECT_EQ(LastWrite(), -1);
}

TEST_F(HighLevelKnobs, MembersComeAndGo) {
  HighLevelParameter a;
  a.AddMember(kParam, new LinearA_ValueTranslator(-127, 127, 10, nullptr), &edit, &stored);
  EXPECT_TRUE(a.IsMember(kParam));
  EXPECT_NE(a.GetTranslator(kParam, 0), nullptr);
  EXPECT_EQ(a.GetTranslator(kParam, 1), nullptr);
  EXPECT_EQ(a.GetTranslator(kParam, 0)->GetParamID(), kParam);
  // The first chain stays when the parameter is a member already.
  ValueTranslator* first = a.GetTranslator(kParam, 0);
  a.AddMember(kParam, new DefaultValueTranslator(nullptr), &edit, &stored);
  EXPECT_EQ(a.GetTranslator(kParam, 0), first);

  a.SetValue(50);
  EXPECT_EQ(LastWrite(), 93);  // 60 + 67 * 0.5
  a.SetValue(0);
  EXPECT_EQ(LastWrite(), 60);  // back to the stored value
  {
    // A knob that goes away takes no part in later mixes.
    HighLevelParameter b;
    b.AddMember(kParam, new Old_RelativeValueTranslator(nullptr), &edit, &stored);
    b.SetValue(20);
    EXPECT_EQ(LastWrite(), 70);  // (60 + 80) / 2
  }
  // Had the destroyed knob still counted, its 80 would pull this result to 70.
  a.SetValue(0);
  EXPECT_EQ(LastWrite(), 60);

  a.RemoveMember(kParam);
  EXPECT_FALSE(a.IsMember(kParam));
  // The number of writes is compared because the last value alone would not reveal an extra write
  // of the same value.
  size_t writes = edit.writes.size();
  a.SetValue(80);
  EXPECT_EQ(edit.writes.size(), writes);
  // Owners are kept per parameter id and shared by all knobs, so an empty list needs both the
  // removal above and the departure of knobs that were destroyed, those of earlier tests included.
  EXPECT_EQ(SynthParameter::Get(kParam)->GetOwners().size(), 0u);
  // Repeated lookups must return the same object, since that is where separate knobs on one
  // parameter meet to be averaged.
  EXPECT_EQ(SynthParameter::Get(kParam), SynthParameter::Get(kParam));
}

}  // namespace
}  // namespace N58237
