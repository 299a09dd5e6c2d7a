/*
 * Checks the trace from formatting to configuration: the length limit, the level, the step lines,
 * and the ini file that selects the level. The formatting tests replace the sink with one that
 * appends to a global string, and restore the sink and level on leaving scope. The ini tests write
 * real files, first in a temporary folder and then beside the running module.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PlatformOs.h"
#include "platform/Trace.h"

namespace {
std::string g_captured;
void Capture(const char* text) { g_captured += text; }

// Captures the trace at a given level for the life of the object.
class TraceCapture {
 public:
  explicit TraceCapture(int level) : m_saved(TraceLevel) {
    TraceLevel = level;
    g_captured.clear();
    TraceSetSinkForTest(&Capture);
  }
  ~TraceCapture() {
    TraceSetSinkForTest(nullptr);
    TraceLevel = m_saved;
  }

 private:
  int m_saved;
};

// Removes what an earlier run may have left, so each run starts with an empty folder.
std::filesystem::path TempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

TEST(Trace, LongTextIsCutTo1023Characters) {
  TraceCapture capture(2);
  std::string text(2000, 'x');
  // Index 1022 is the last of the 1023 characters kept, so a 'y' at the end shows that the text
  // was cut exactly there and not shortened from the front.
  text[1022] = 'y';
  TracePrintf("%s", text.c_str());
  ASSERT_EQ(g_captured.size(), 1023u);
  EXPECT_EQ(g_captured.back(), 'y');
}

TEST(Trace, PercentSignsInArgumentsAreWrittenUnchangedAtEveryLevel) {
  for (int level : {1, 2, 3}) {
    TraceCapture capture(level);
    // The path arrives as an argument; formatting the finished text a second time would take its
    // %d, %s and %n as conversions.
    TracePrintf("FileIO: Load failed, %s\n", "C:\\50%d %s %n.TSKall");
    EXPECT_EQ(g_captured, "FileIO: Load failed, C:\\50%d %s %n.TSKall\n") << "level " << level;
  }
}

TEST(Trace, LevelZeroWritesNothing) {
  TraceCapture capture(0);
  TracePrintf("RemoteSynth: %d\n", 1);
  EXPECT_TRUE(g_captured.empty());
}

// The step trace writes one "step NAME MS" line a named step (the form steps.py reads), and
// nothing while it is switched off.
TEST(Trace, StepsAreTracedOnlyWhenSwitchedOn) {
  // The switch is global, so its value is put back at the end for the tests that follow.
  const bool saved = TraceSteps;
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    TraceCapture capture(3);
    TraceSteps = on;
    TraceStepStart();
    TraceStep("main.first");
    TraceStep("main.second");
    // A null name writes no line, which is why two line ends are expected below after three calls.
    TraceStep(nullptr);
    if (!on) {
      EXPECT_TRUE(g_captured.empty());
      continue;
    }
    char first[32] = {}, second[32] = {};
    double a = -1.0, b = -1.0;
    // All four conversions must succeed, a name and a time from each line; %31s leaves room for
    // the terminator in the 32-byte arrays.
    ASSERT_EQ(std::sscanf(g_captured.c_str(), "step %31s %lf\nstep %31s %lf\n", first, &a, second, &b), 4)
        << g_captured;
    EXPECT_STREQ(first, "main.first");
    EXPECT_STREQ(second, "main.second");
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b, 0.0);
    EXPECT_EQ(std::count(g_captured.begin(), g_captured.end(), '\n'), 2);
  }
  TraceSteps = saved;
}

TEST(Trace, IniPathReplacesOrAppendsTheExtension) {
  struct Case {
    const char* module;
    const char* ini;
  } const cases[] = {
      {"C:\\VST\\TESKAEditorPlugin.dll", "C:\\VST\\TESKAEditorPlugin.ini"},
      {"/opt/x/test_platform", "/opt/x/test_platform.ini"},
      {"C:\\dir.v2\\plugin", "C:\\dir.v2\\plugin.ini"},
      {"/a.b/c.d.so", "/a.b/c.d.ini"},
  };
  // Only a dot after the last path separator starts an extension: "C:\dir.v2\plugin" gets ".ini"
  // appended, while "/a.b/c.d.so" loses just ".so".
  for (const Case& c : cases) EXPECT_EQ(TraceIniPathFor(c.module), c.ini) << c.module;
}

TEST(Trace, TheIniSwitchSelectsTheLevel) {
  auto dir = TempDir("teska-trace-test");
  // The key counts only inside the TRACE section and only under the name enable. Letter case,
  // spaces around the equals sign, comment lines and CRLF line ends make no difference.
  struct Case {
    const char* content;  // null: no file
    int level;
  } const cases[] = {
      {nullptr, 0},
      {"[OTHER]\nenable=1\n", 0},
      {"[TRACE]\nlevel=1\n", 0},
      {"[TRACE]\nenable=1\n", 1},
      {"; comment\n[TRACE]\nenable = 2\n", 2},
      {"[trace]\r\nENABLE=3\r\n", 3},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto ini = dir / ("case" + std::to_string(n++) + ".ini");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    if (c.content) std::ofstream(ini) << c.content;
    EXPECT_EQ(ReadTraceLevelFromIni(ini.string()), c.level) << (c.content ? c.content : "(no file)");
  }
  std::filesystem::remove_all(dir);
}

TEST(Trace, ReadTraceLevelReadsTheIniBesideTheModuleOfThisCode) {
  // The address of a function in this code identifies the module that contains it, and so the
  // folder where the ini is looked for.
  std::string module = pvl_os::ModulePathOf(reinterpret_cast<const void*>(&ReadTraceLevel));
  ASSERT_FALSE(module.empty());
  std::string ini = TraceIniPathFor(module);
  // Stopping here also keeps the test from overwriting and then deleting an ini file that it did
  // not create.
  ASSERT_FALSE(std::filesystem::exists(ini)) << "a stray " << ini << " would change every test's trace level";
  EXPECT_EQ(ReadTraceLevel(), 0);
  std::ofstream(ini) << "[TRACE]\nenable=7\n";
  EXPECT_EQ(ReadTraceLevel(), 7);
  std::filesystem::remove(ini);
}
