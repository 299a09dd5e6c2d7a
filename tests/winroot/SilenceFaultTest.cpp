// The stand-in instrument's silence fault: the ini switches it on, the message under way is cut at
// the given byte, nothing passes while it lasts, and the instrument answers again afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/winmm-standin/SilenceFault.h"
#include "tools/winmm-standin/StandInConfig.h"

namespace N58237 {
namespace {

using winmm_standin::CSilenceFault;

TEST(StandInSilence, TheIniSetsWhenAndHowLong) {
  std::vector<std::string> errors;
  const winmm_standin::Config c = winmm_standin::ParseConfig(
      "[teska]\nsilent_after = 5000\nsilent_for_ms = 1500\nsilent_after = -1\nsilent_for_ms = x\n", &errors);
  EXPECT_EQ(c.silentAfterBytes, 5000u);
  EXPECT_EQ(c.silentForMs, 1500u);
  EXPECT_EQ(errors, (std::vector<std::string>{"line 4: unknown key or bad value: teska.silent_after = -1",
                                              "line 5: unknown key or bad value: teska.silent_for_ms = x"}));
  const winmm_standin::Config defaults = winmm_standin::ParseConfig("", nullptr);
  EXPECT_EQ(defaults.silentAfterBytes, 0u);
  EXPECT_EQ(defaults.silentForMs, 0u);
}

TEST(StandInSilence, CutsTheBlockUnderWayThenPassesNothingUntilItEnds) {
  struct Step {
    size_t length;
    uint64_t nowMs;
    size_t passes;
    bool silentAfter;
  };
  struct Case {
    const char* name;
    uint64_t after;
    uint32_t forMs;
    std::vector<Step> steps;
  };
  // In the second case 2048 of 3000 bytes pass first, so the next block is cut after 952. Silence
  // starts at 1 ms and ends at 1 + 500 = 501 ms; it does not come back later. A limit met by a
  // block's last byte lets that block through whole yet starts the silence. A duration of 0 with a
  // non-zero limit never ends.
  const Case cases[] = {
      {"never", 0, 0, {{2048, 0, 2048, false}, {100000, 10, 100000, false}}},
      {"cut inside a block",
       3000,
       500,
       {{2048, 0, 2048, false},
        {2048, 1, 952, true},
        {2048, 499, 0, true},
        {2048, 501, 2048, false},
        {10, 9000, 10, false}}},
      {"on a block's last byte", 2048, 100, {{2048, 0, 2048, true}, {1, 50, 0, true}, {1, 100, 1, false}}},
      {"for good", 10, 0, {{4, 0, 4, false}, {20, 0, 6, true}, {20, 100000000, 0, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One fault object serves all steps of a case, because the byte count and the start of the
    // silence carry over from step to step.
    CSilenceFault fault(c.after, c.forMs);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& s = c.steps[i];
      EXPECT_EQ(fault.Pass(s.length, s.nowMs), s.passes);
      // Asked after Pass, since it is the passing of bytes that starts the silence.
      EXPECT_EQ(fault.Silent(s.nowMs), s.silentAfter);
    }
  }
}

}  // namespace
}  // namespace N58237
