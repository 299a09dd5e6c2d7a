// The high-level target list and map as built from the oscillator table: the entries the pickers
// and the target names rely on point at the rows they name.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sections/HighLevelParamSection.h"
#include "teska_tables/RowIds.h"

namespace N58237 {
namespace {

// A name's position in the result is its target index, so the list must keep one line per target,
// the entry for index 0 included. A newline at the very end would add no entry.
std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  std::istringstream list(kHiLvlTargetList);
  for (std::string line; std::getline(list, line);) names.push_back(line);
  return names;
}

TEST(HiLvlTargets, IndicesNameAndPointAtTheirRows) {
  namespace osc = ids::ProgOSC;
  ASSERT_EQ(kHiLvlTargetCount, 765);
  const std::vector<std::string> names = TargetNames();
  // Fatal on a mismatch, because the loop below indexes names up to 764 without a bounds check.
  ASSERT_EQ(names.size(), 765u);
  struct Case {
    int target;
    int id;
    const char* name;
  };
  const Case cases[] = {
      {1, osc::kOscMode, "[OSC] OSCMode"},
      {2, osc::kHold, "[OSC] Hold"},
      {81, osc::kOsc1Zone0Number, "[OSC1][Trig1] MSDKit_Select"},
      {87, osc::kOsc1Zone1Number, "[OSC1][Trig2] MS_Select"},
      {100, osc::kOsc1Zone3Level, "[OSC1][Trig4] Level"},
      {194, osc::kOsc1Tune, "[OSC1][Pitch] Tune"},
      {195, osc::kOsc1PitchSource, "[OSC1][Pitch] AMSSrcToPitch"},
      {228, osc::kOsc1Filter1Cutoff, "[OSC1][Flt-A] Cutoff"},
      {318, osc::kOsc1Drive, "[OSC1][Amp] Drive"},
      {382, osc::kOsc1Ams1AmountA, "[OSC1][AMS1] AmountA"},
      {424, osc::kOsc2Zone0Number, "[OSC2][Trig1] MSDKit_Select"},
      {537, osc::kOsc2Tune, "[OSC2][Pitch] Tune"},
      {704, osc::kOsc2AmpEgResetSource, "[OSC2][AEG] ResetSource"},
      {764, osc::kOsc2Ams2GateAboveSource, "[OSC2][AMS2] GateOutputAtAboveAMSSrc"},
  };
  for (const Case& c : cases) {
    // Map and names are read with the same index, so a row added or dropped in just one of them
    // shows up at the later cases. The cases reach into both oscillators, whose matching rows lie
    // 343 apart: 81 and 424, 194 and 537.
    EXPECT_EQ(HiLvlTargetParamID(c.target), c.id) << c.target;
    EXPECT_EQ(names[c.target], c.name) << c.target;
  }
  // Index 0 has no parameter behind it, and 765 is the first index past the last target, 764. Both
  // must give -1.
  EXPECT_EQ(HiLvlTargetParamID(0), -1);
  EXPECT_EQ(HiLvlTargetParamID(765), -1);
}

}  // namespace
}  // namespace N58237
