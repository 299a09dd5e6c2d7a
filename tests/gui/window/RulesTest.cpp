/*
 * Checks the main window's display rules as plain functions, with no window: tempo knob frames,
 * version text and the line of expansion banks. Each runs over a table of inputs and expected
 * results. The tempo LED's timer is the exception: it runs by itself against a virtual clock while
 * the test waits.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gui/frame/window/MainWindowRules.h"
#include "gui/frame/window/TempoLedTimer.h"
#include "model/ExBankRegistry.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {
namespace {

using namespace mainwin;

TEST(MainWindowRules, TempoKnobFrames) {
  // The scale bends at 120: the 80 steps below it reach frame 63, the 180 above share the rest up
  // to 125. Tempo 30, under the minimum, gives frame 0.
  struct Case {
    int value, frame;
  } cases[] = {{40, 0}, {119, 61}, {120, 63}, {300, 125}, {30, 0}};
  for (const Case& c : cases) EXPECT_EQ(NonLinearKnobFrame(c.value, 40, 300, 120, 127, true), c.frame) << c.value;
  EXPECT_EQ(NonLinearKnobFrame(0, 40, 300, 120, 127, false), 0);
  EXPECT_EQ(NonLinearKnobFrame(300, 40, 300, 120, 127, false), 126);
}

TEST(MainWindowRules, VersionCutAndAboutTitle) {
  // A fourth field is dropped, commas become dots and spaces stay.
  struct Case {
    const char* raw;
    const char* shown;
  } cases[] = {{"1,0,3,0", "1.0.3"}, {"1, 0, 3, 0", "1. 0. 3"}, {"1,0", "1.0"}, {"2.1.0.7", "2.1.0"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(CutFileVersion(c.raw), c.shown) << c.raw;
  EXPECT_EQ(AboutTitleText("TESKA Editor", "1.0.3"), "TESKA Editor Ver. 1.0.3");
}

TEST(MainWindowRules, ExpansionScan) {
  // The first two names of each list are skipped, so "EX3" counts only through its repeat at index
  // 2. "EXA" and "E05" give no bank.
  struct Case {
    std::vector<std::string> multi, drum;
    const char* line;
  } cases[] = {
      {{"EX3", "E15", "EX3", "E15", "EXA", "E05", "E99"}, {}, "QV-LNK-PCM:  EX3 EX15 EX99"},
      {{"ROM", "ROM2", "E12"}, {"x", "y", "EX1"}, "QV-LNK-PCM:  EX1 EX12"},
      {{"EX1", "E22"}, {"EX4"}, ""},  // banks 0 and 1 are never read
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    bool found[100] = {};
    ScanExpansionNames(c.multi, found);
    ScanExpansionNames(c.drum, found);
    EXPECT_EQ(ExpansionLine(found), c.line);
  }
  // The same through the registries the model keeps.
  CExBankRegistry registry;
  int id = 0;
  for (const char* name : {"EX7", "EX8", "EX9", "E42", "EXA"}) registry.AddBank(id++, name, name, 1);
  bool found[100] = {};
  ScanExpansions(&registry, found);
  // A null registry leaves the banks already found.
  ScanExpansions(nullptr, found);
  EXPECT_EQ(ExpansionLine(found), "QV-LNK-PCM:  EX9 EX42");
}

TEST(TempoLedTimer, BlinksEveryHalfBeatOnTheClockAndStops) {
  ScopedVirtualClock clock;
  TempoLedTimer timer(140);
  timer.SetTempo(0);
  EXPECT_EQ(timer.GetTempo(), 1);
  timer.SetTempo(140);
  ASSERT_TRUE(timer.Start());
  while (clock.Sleeps().size() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  timer.Stop();
  EXPECT_FALSE(timer.IsRunning());
  const std::vector<uint32_t> sleeps = clock.Sleeps();
  // Half a beat at 140 is 60000 / 140 / 2 = 214.28 ms, cut to 214.
  for (uint32_t ms : sleeps) ASSERT_EQ(ms, 214u);
  // The posted changes: the LED starts off, then one toggle per half beat.
  const int value = timer.TakeLedValue(1);
  EXPECT_TRUE(value == 0 || value == 1);
  EXPECT_EQ(timer.TakeLedValue(value), -1);
  timer.Stop();  // twice is harmless
}

}  // namespace
}  // namespace N58237
