/*
 * Drives the plug-in's host-facing state against fake model objects: first the conversion between
 * normalised floats and integers, then chunks, program selection and names, and parameter rows.
 * The CHostState calls that need the model take the root as an argument, so a test steers them by
 * changing the fake's public fields between calls. It then checks both the return value and what
 * the fake recorded, which shows whether a refused call reached the model at all. Small bank and
 * automation fakes stand behind the root for names and parameters.
 */
#include "plugin/core/HostState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "files/FileIO.h"
#include "tests/plugincore/PluginFakes.h"

namespace N58237 {
namespace {

// The scale divides by count - 1, so 127 is exactly 1.0 and 64 gives 64 / 127 = 0.503937. On the
// way back 0.5 means 63.5 and must become 63, which rules out rounding halves up. Values outside
// the range are clamped on both sides.
TEST(HostParamConversion, Count128) {
  EXPECT_EQ(IntToVstParam(0, 128, 0), 0.0f);
  EXPECT_EQ(IntToVstParam(127, 128, 0), 1.0f);
  EXPECT_NEAR(IntToVstParam(64, 128, 0), 0.503937f, 1e-6);
  EXPECT_EQ(VstParamToInt(0.5f, 128, 0), 63);
  EXPECT_EQ(VstParamToInt(1.0f, 128, 0), 127);
  EXPECT_EQ(VstParamToInt(0.0f, 128, 0), 0);
  EXPECT_EQ(IntToVstParam(-3, 128, 0), 0.0f);
  EXPECT_EQ(IntToVstParam(500, 128, 0), 1.0f);
  EXPECT_EQ(VstParamToInt(-1.0f, 128, 0), 0);
  EXPECT_EQ(VstParamToInt(7.0f, 128, 0), 127);
  // NaN compares false with everything, so a clamp made of comparisons can let it through, and
  // casting it to int is undefined. The minimum is expected instead.
  EXPECT_EQ(VstParamToInt(NAN, 128, 0), 0);
  // A single value: no division by zero.
  EXPECT_EQ(IntToVstParam(5, 1, 5), 0.0f);
  // With count 1 the minimum is the sole integer, so the float has no influence on the result.
  EXPECT_EQ(VstParamToInt(0.7f, 1, 5), 5);
}

TEST(HostParamConversion, EveryIntegerSurvivesARoundTrip) {
  for (int count : {2, 3, 128, 1000, 16384}) {
    // The second minimum proves that the offset is subtracted before scaling and added back after
    // it: count 2 with min -64 covers just -64 and -63.
    for (int min : {0, -64}) {
      for (int v = min; v < min + count; ++v) {
        // v / (count - 1) is rarely exact in a float, and multiplying back may land just under v.
        // Plain truncation could then return v - 1, which this loop would catch.
        ASSERT_EQ(VstParamToInt(IntToVstParam(v, count, min), count, min), v) << "count " << count;
      }
    }
  }
}

TEST(HostChunk, PresetTypeFollowsTheModeGroupAndBankIsAProject) {
  const int groups[] = {0, 1, 2, 3, 4, 6};
  // Indexed in step with groups. The 0 for group 6 is the test's mark for a group without a preset
  // type: GetChunk must return 0 and never call SaveStream.
  const int types[] = {FT_COMBI, FT_COMBI, FT_PROG, FT_PROG, FT_SEQ, 0};
  for (int i = 0; i < 6; ++i) {
    CPluginFakeRoot root;
    root.modeGroup = groups[i];
    CHostState state;
    void* data = nullptr;
    const int32_t size = state.GetChunk(&root, &data, true);
    if (types[i] == 0) {
      EXPECT_EQ(size, 0);
      EXPECT_TRUE(root.savedTypes.empty());
    } else {
      EXPECT_EQ(root.savedTypes, std::vector<int>{types[i]});
      // ASSERT, because the memcmp below reads saveData.size() bytes and a shorter chunk would be
      // overrun.
      ASSERT_EQ(size, static_cast<int32_t>(root.saveData.size()));
      EXPECT_EQ(std::memcmp(data, root.saveData.data(), root.saveData.size()), 0);
    }
  }
  CPluginFakeRoot root;
  CHostState state;
  void* data = nullptr;
  EXPECT_EQ(state.GetChunk(&root, &data, false), 8);
  EXPECT_EQ(root.savedTypes, std::vector<int>{FT_PROJECT});
  // The fake now fails before it writes a byte, and GetChunk must turn that into size 0.
  root.saveResult = false;
  EXPECT_EQ(state.GetChunk(&root, &data, false), 0);
}

TEST(HostChunk, SetChunkHandsTheBytesToTheModelAndRefusesBadInput) {
  CPluginFakeRoot root;
  CHostState state;
  // The NUL in the middle shows that the given length counts, not the end of a string: seven bytes
  // must arrive, where strlen would stop at four.
  const char bytes[] = "trx \0\x01\x02";
  EXPECT_EQ(state.SetChunk(&root, bytes, 7, false, false), 1);
  EXPECT_EQ(state.SetChunk(&root, nullptr, 0, true, false), 1);  // empty: the model gets an empty stream
  ASSERT_EQ(root.loaded.size(), 2u);
  EXPECT_EQ(root.loaded[0], std::string(bytes, 7));
  EXPECT_EQ(root.loaded[1], "");
  EXPECT_EQ(state.SetChunk(&root, nullptr, 5, false, false), 0);
  EXPECT_EQ(state.SetChunk(&root, bytes, -1, false, false), 0);
  root.mode = MODE_MULTI;
  root.busy = true;
  EXPECT_EQ(state.SetChunk(&root, bytes, 7, false, false), 0);
  // Still two: the null pointer with a length, the negative length and the busy MULTI mode were
  // refused before the model was called.
  EXPECT_EQ(root.loaded.size(), 2u);
}

TEST(HostChunk, AChunkTheModelDidNotTakeIsRefused) {
  CPluginFakeRoot root;
  CHostState state;
  root.takeChunk = false;
  const char bytes[] = "trx \0\x01\x02";
  EXPECT_EQ(state.SetChunk(&root, bytes, 7, false, false), 0);
  // The fake refuses this one too, yet the result is 1: for a chunk this short the model's answer
  // does not decide. The count below shows that both chunks were offered to it.
  EXPECT_EQ(state.SetChunk(&root, bytes, 4, false, false), 1);  // the few bytes of an empty chunk
  EXPECT_EQ(root.loaded.size(), 2u);
}

// Which of a row of setProgram calls select, after the given chunk calls.
std::vector<bool> ProgramCalls(CHostState& state, CPluginFakeRoot& root, int calls) {
  // Program numbers rise from 10, so the number that gets through tells which call it was: after
  // two swallowed calls it is 12.
  std::vector<bool> selected;
  for (int i = 0; i < calls; ++i) selected.push_back(state.SetProgram(&root, 10 + i));
  return selected;
}

TEST(HostChunk, IgnoreCountersSwallowTheHostsProgramCallsAfterChunks) {
  const char bytes[] = "trx ";
  void* data = nullptr;
  {
    CPluginFakeRoot root;
    root.current = {4, 0};
    CHostState state;
    // The first count is armed by SetChunk, the second by GetChunk. SetProgram returns false and
    // selects nothing while it uses them up.
    state.SetBaseCounts(2, 0);
    state.SetChunk(&root, bytes, 4, false, false);
    EXPECT_EQ(ProgramCalls(state, root, 3), (std::vector<bool>{false, false, true}));
    ASSERT_EQ(root.selected.size(), 1u);
    EXPECT_EQ(root.selected[0].bank, 4);
    // SetProgram supplies just the number; the bank stays that of the current sound.
    EXPECT_EQ(root.selected[0].number, 12);
    // A second setChunk resets the counter, never adds to it.
    state.SetChunk(&root, bytes, 4, false, false);
    // If the counts added up, four calls would be swallowed and the third below would be false.
    state.SetChunk(&root, bytes, 4, false, false);
    EXPECT_EQ(ProgramCalls(state, root, 3), (std::vector<bool>{false, false, true}));
  }
  {
    CPluginFakeRoot root;  // the "Cakewalk VST" row: one of each
    CHostState state;
    state.SetBaseCounts(1, 1);
    state.SetChunk(&root, bytes, 4, false, false);
    state.GetChunk(&root, &data, false);
    EXPECT_EQ(state.PendingSetIgnores(), 1);
    EXPECT_EQ(state.PendingGetIgnores(), 1);
    // The two counters are separate but both are spent by SetProgram: 1 + 1 swallows two calls and
    // the third selects.
    EXPECT_EQ(ProgramCalls(state, root, 3), (std::vector<bool>{false, false, true}));
  }
  {
    CPluginFakeRoot root;  // busy MULTI
    root.mode = MODE_MULTI;
    root.busy = true;
    CHostState state;
    EXPECT_EQ(state.SetChunk(&root, bytes, 4, false, false), 0);
    EXPECT_EQ(ProgramCalls(state, root, 1), std::vector<bool>{false});
    root.busy = false;
    EXPECT_EQ(ProgramCalls(state, root, 1), std::vector<bool>{true});
    // 128 and -1 lie just outside the program numbers 0 to 127.
    EXPECT_FALSE(state.SetProgram(&root, 128));
    EXPECT_FALSE(state.SetProgram(&root, -1));
  }
}

class FakeSound : public ISound {
 public:
  explicit FakeSound(std::string name) : m_name(std::move(name)) {}
  std::string GetName() const override { return m_name; }
  int GetSize() const override { return 0; }
  int Read(void*, int, int) const override { return 0; }
  int Write(const void*, int, int) override { return 0; }

 private:
  std::string m_name;
};

// Owns its sounds and hands out raw pointers, valid while the bank holds them. An index out of
// range gives nullptr, which the name lookup must cope with.
class FakeBank : public IBank {
 public:
  std::vector<std::unique_ptr<FakeSound>> sounds;
  std::string GetName() const override { return "A"; }
  int GetCount() const override { return static_cast<int>(sounds.size()); }
  ISound* GetSound(int i) override { return i >= 0 && i < GetCount() ? sounds[i].get() : nullptr; }
};

class FakeBankList : public IBankList {
 public:
  FakeBank bank;
  int GetCount() const override { return 1; }
  IBank* GetBank(int i) override { return i == 0 ? &bank : nullptr; }
};

TEST(HostPrograms, NamesComeFromTheCurrentBankCutTo24) {
  FakeBankList list;
  list.bank.sounds.push_back(std::make_unique<FakeSound>("Short"));
  list.bank.sounds.push_back(std::make_unique<FakeSound>("A Name Longer Than Twenty-Four"));
  CPluginFakeRoot root;
  root.bankList = &list;
  root.current = {0, 1};
  CHostState state;
  char text[40];
  // The filler makes a write past the terminator visible.
  std::memset(text, '#', sizeof text);
  // Index -1 stands for the current sound, here number 1 of bank 0.
  ASSERT_TRUE(state.GetProgramName(&root, -1, text));
  EXPECT_STREQ(text, "A Name Longer Than Twent");
  // 24 characters fill cells 0 to 23 and the terminator takes cell 24, so cell 25 must be
  // untouched.
  EXPECT_EQ(text[25], '#');
  ASSERT_TRUE(state.GetProgramName(&root, 0, text));
  EXPECT_STREQ(text, "Short");
  std::strcpy(text, "keep");
  EXPECT_FALSE(state.GetProgramName(&root, 2, text));
  // Bank 1 does not exist in the list, so GetBank returns nullptr. This failure and the missing
  // list below must leave the caller's text alone.
  root.current = {1, 0};
  EXPECT_FALSE(state.GetProgramName(&root, 0, text));
  root.bankList = nullptr;
  EXPECT_FALSE(state.GetProgramName(&root, 0, text));
  EXPECT_STREQ(text, "keep");
  EXPECT_EQ(state.GetProgram(&root), 0);
}

// Sixteen rows with ids 100 to 115, so a mix-up of index and id shows. Row 0 runs from -64 to 63,
// the others from 0 to 1. GetValue and SetValue index the vector directly and need an id from that
// range.
class FakeAutomation : public ISection {
 public:
  std::vector<int> values = std::vector<int>(16, 0);
  std::vector<std::pair<int, int>> writes;
  bool AddSink(ISectionSink*) override { return false; }
  bool RemoveSink(ISectionSink*) override { return false; }
  int GetParamCount() override { return 16; }
  int GetParamID(int i) override { return 100 + i; }
  int GetParamIndex(int id) override { return id - 100; }
  bool GetParamInfo(int index, ParamInfo* out) override {
    if (index < 0 || index >= 16) return false;
    *out = ParamInfo{};
    out->id = 100 + index;
    out->name = index == 0 ? "Filter Cutoff Frequency" : "Knob";
    out->unit = index == 0 ? "semitones+" : "";
    out->minValue = index == 0 ? -64 : 0;
    out->maxValue = index == 0 ? 63 : 1;
    return true;
  }
  bool GetParamInfoByID(int id, ParamInfo* out) override { return GetParamInfo(id - 100, out); }
  int GetValue(int id) override { return values[id - 100]; }
  int GetStoredValue(int id) override { return GetValue(id); }
  int SetValue(int id, int value) override {
    // Recorded even when the value is the same, so suppressing repeated writes is left to
    // CHostState.
    writes.emplace_back(id, value);
    return values[id - 100] = value;
  }
  int SetValueEx(int id, int value, int, int) override { return SetValue(id, value); }
  DisplayText GetValueText(int id) override { return DisplayText(std::to_string(GetValue(id)) + " units long"); }
  DisplayText SetValueText(int, const char*) override { return DisplayText(); }
  DisplayText SetValueTextEx(int, const char*, int, int) override { return DisplayText(); }
  int GetSize() override { return 0; }
  int Read(void*, int, int) override { return 0; }
  int Write(const void*, int, int) override { return 0; }
  int GetOSCMode() override { return 0; }
};

TEST(HostParams, RowsMapOntoTheAutomationSectionWithTextsCutTo8) {
  FakeAutomation automation;
  CPluginFakeRoot root;
  root.automation = &automation;
  CHostState state;
  state.SetParameter(&root, 0, 1.0f);
  state.SetParameter(&root, 0, 1.0f);  // unchanged: not written again
  // Row 0 has 128 values from -64, so 1.0 becomes -64 + 127 = 63, written once under id 100.
  EXPECT_EQ(automation.writes, (std::vector<std::pair<int, int>>{{100, 63}}));
  EXPECT_EQ(state.GetParameter(&root, 0), 1.0f);
  state.SetParameter(&root, 16, 1.0f);
  EXPECT_EQ(state.GetParameter(&root, 16), 0.0f);
  EXPECT_EQ(state.GetParameter(&root, -1), 0.0f);

  char text[20];
  std::memset(text, '#', sizeof text);
  ASSERT_TRUE(state.GetParameterText(&root, 0, CHostState::Text::kName, text));
  // Eight characters plus the terminator use cells 0 to 8; cell 9 keeps its filler.
  EXPECT_STREQ(text, "Filter C");
  EXPECT_EQ(text[9], '#');
  ASSERT_TRUE(state.GetParameterText(&root, 0, CHostState::Text::kLabel, text));
  EXPECT_STREQ(text, "semitone");
  ASSERT_TRUE(state.GetParameterText(&root, 0, CHostState::Text::kDisplay, text));
  EXPECT_STREQ(text, "63 units");
  ASSERT_TRUE(state.GetParameterText(&root, 5, CHostState::Text::kLabel, text));
  // An empty unit is a success with an empty text, unlike the missing row below, which returns
  // false and leaves the buffer as it was.
  EXPECT_STREQ(text, "");
  std::strcpy(text, "keep");
  EXPECT_FALSE(state.GetParameterText(&root, 16, CHostState::Text::kName, text));
  EXPECT_STREQ(text, "keep");
  root.automation = nullptr;
  EXPECT_FALSE(state.GetParameterText(&root, 0, CHostState::Text::kName, text));
}

}  // namespace
}  // namespace N58237
