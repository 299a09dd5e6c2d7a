// The editor setup section: the project selection, the rules that enable the Filter rows, the
// plug-in options, and loading and saving through the settings store (natively a private folder;
// under Windows the current user's registry).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/SettingsRecords.h"
#include "platform/Preferences.h"
#include "sections/SetupSection.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"
#include "tests/sections/SettingsFixture.h"
#include "tests/support/StubRemoteSynth.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace N58237 {
namespace {

// Keeps both option calls as words in one list, so a single comparison checks which calls came,
// with what state and in which order.
class CRecordingSynth : public CStubRemoteSynth {
 public:
  void SetPlugInMIDIOut(bool on) override { calls.push_back(on ? "out on" : "out off"); }
  void SetPrgChgToGUI(bool on) override { calls.push_back(on ? "gui on" : "gui off"); }
  std::vector<std::string> calls;
};

// The only answer a test can change is rtas. It may be switched after Init, because the section
// holds a pointer to this object.
class CFakePlugIn : public ISetupPlugIn {
 public:
  bool IsStandaloneHost() override { return false; }
  bool IsReservedHostKind() override { return false; }
  bool IsRTASHost() override { return rtas; }
  bool rtas = false;
};

// Gives each test a section on the factory block with nothing stored. The block, host, synth and
// plug-in are declared before setup, so they are destroyed after the section that was given
// pointers to them.
class SetupSection : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
#ifndef _WIN32
    // A settings folder of this test's own.
    char pattern[] = "/tmp/teska-setup-XXXXXX";
    // mkdtemp writes the real name over the XXXXXX, so pattern has to be a writable array and not
    // a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    // This must come before ForgetStoredValues, which already opens the store. setenv copies the
    // string, so pattern may go out of scope afterwards.
    setenv("TESKA_PREFS_DIR", pattern, 1);
#endif
    // Under Windows the store is one key shared by all tests, so values left by an earlier or
    // aborted run would otherwise be loaded here.
    ForgetStoredValues();
    // The section works on this array in place: tests write bytes into block to change its state
    // and read them back to see what it stored.
    std::memcpy(block, SetupFactoryBlock(), sizeof block);
    setup.Init(&host, block, &synth, &plugIn);
    setup.AddSink(&log);
  }
  void TearDown() override {
    setup.RemoveSink(&log);
    // Has to run while TESKA_PREFS_DIR still names this test's folder; after unsetenv the delete
    // would go to another store.
    ForgetStoredValues();
#ifndef _WIN32
    unsetenv("TESKA_PREFS_DIR");
    std::filesystem::remove_all(m_dir);
#endif
    FreshPools::TearDown();
  }
  // Deletes by row name, the name each value is stored under. The result of DeleteValue is
  // ignored, since in most tests many rows were never saved.
  void ForgetStoredValues() {
    CPvlPreferences preferences;
    ASSERT_TRUE(preferences.Open(CSetupSectionImpl::kRegistryKey));
    for (uint32_t i = 0; i < SetupTable.count; ++i) preferences.DeleteValue(SetupTable.rows[i].name);
  }
  std::vector<uint8_t> Selection() {
    // No expected selection contains 0xEE, so a byte that GetProjectSelection leaves unwritten
    // makes the comparison fail.
    std::vector<uint8_t> bytes(CSetupSectionImpl::kSelectionBytes, 0xEE);
    EXPECT_TRUE(setup.GetProjectSelection(bytes.data()));
    return bytes;
  }

  uint8_t block[kSetupBlockSize] = {};
  CFakeHostProxy host;
  CRecordingSynth synth;
  CFakePlugIn plugIn;
  CSetupSectionImpl setup;
  CNoticeLog log;
  std::string m_dir;
};

TEST_F(SetupSection, ProjectSelectionFollowsTheFilterSwitches) {
  EXPECT_EQ(setup.SetValue(CSetupSectionImpl::kAllSw, 0), 0);
  EXPECT_EQ(Selection(), (std::vector<uint8_t>{0x0F, 0x00, 0x80, 0xFF, 0x80, 0x3F, 0x00, 0x80, 0x30, 0xFF, 0, 0}));
  EXPECT_EQ(setup.SetValue(CSetupSectionImpl::kAllSw, 1), 1);
  // Against the list above, AllSw adds only bit 0x80, in bytes 0, 1, 5 and 6: 0x0F becomes 0x8F
  // and 0x3F becomes 0xBF.
  EXPECT_EQ(Selection(), (std::vector<uint8_t>{0x8F, 0x80, 0x80, 0xFF, 0x80, 0xBF, 0x80, 0x80, 0x30, 0xFF, 0, 0}));

  // Without AllSw each part counts on its own; the bank bits count whatever the part's switch.
  setup.SetValue(CSetupSectionImpl::kAllSw, 0);
  for (int id : {CSetupSectionImpl::kCombiSw, CSetupSectionImpl::kMultiSw, CSetupSectionImpl::kDrumkitSw,
                 CSetupSectionImpl::kArpPatSw, CSetupSectionImpl::kProgSw}) {
    setup.SetValue(id, 0);
  }
  // Two strides after bank A is the third bank, and one stride is the second. SVF_FORCE is there
  // because a part's bank rows are protected while its switch is off.
  EXPECT_EQ(setup.SetValueEx(CSetupSectionImpl::kCombiASw + 2 * CSetupSectionImpl::kSwitchStride, 0, SVF_FORCE, 0), 0);
  EXPECT_EQ(setup.SetValueEx(CSetupSectionImpl::kProgASw + CSetupSectionImpl::kSwitchStride, 0, SVF_FORCE, 0), 0);
  // The third combination bank is bit 0x04 of byte 0, so 0x0F becomes 0x0B; the second program
  // bank is bit 0x02 of byte 5, so 0x3F becomes 0x3D. The remaining bank bits stay set although
  // CombiSw and ProgSw are off.
  EXPECT_EQ(Selection(), (std::vector<uint8_t>{0x0B, 0, 0, 0xFF, 0, 0x3D, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(host.Link().Calls().empty());
}

TEST_F(SetupSection, AllSwLocksThePartRows) {
  using S = CSetupSectionImpl;
  const int partRows[] = {S::kProgSw,     S::kProgASw,  ids::Setup::kProgFSw, S::kProgNum,     S::kCombiSw,
                          S::kCombiASw,   S::kCombiNum, S::kMultiSw,          S::kMultiNum,    S::kDrumkitSw,
                          S::kDrumkitNum, S::kArpPatSw, S::kArpPatNum,        S::kAutoLoadData};
  ParamInfo row;
  // No write comes first: the factory block has AllSw on, and that alone protects these rows.
  for (int id : partRows) {
    ASSERT_TRUE(setup.GetParamInfoByID(id, &row));
    EXPECT_TRUE(IsProtectedRow(row)) << std::hex << id;
  }
  for (int id : {S::kAllSw, S::kGlobalSw, S::kAutoLocalCtrl, S::kMIDIInName}) {
    ASSERT_TRUE(setup.GetParamInfoByID(id, &row));
    EXPECT_FALSE(IsProtectedRow(row)) << std::hex << id;
  }
  log.notices.clear();
  setup.SetValue(S::kAllSw, 0);
  // AllSw changes the flags of many rows, so one notice for the whole section replaces notices row
  // by row. The exact comparison also rejects an extra SM_PARAMCHANGED.
  EXPECT_EQ(log.notices, (std::vector<Notice>{{&setup, SM_SECTIONCHANGED, 0}}));
  ASSERT_TRUE(setup.GetParamInfoByID(S::kProgNum, &row));
  EXPECT_FALSE(IsProtectedRow(row));
  // With AllSw off, a part switch locks its own part only: the program bank row becomes protected
  // while the combination number stays free.
  setup.SetValue(S::kProgSw, 0);
  ASSERT_TRUE(setup.GetParamInfoByID(ids::Setup::kProgDSw, &row));
  EXPECT_TRUE(IsProtectedRow(row));
  ASSERT_TRUE(setup.GetParamInfoByID(S::kCombiNum, &row));
  EXPECT_FALSE(IsProtectedRow(row));
  // Here -1 is a valid value meaning the whole part, not an error return.
  EXPECT_EQ(setup.SetValue(S::kCombiNum, -1), -1);
  EXPECT_EQ(setup.GetValueText(S::kCombiNum).Long(), "All");
}

TEST_F(SetupSection, PlugInOptionsReachTheModel) {
  log.notices.clear();
  EXPECT_EQ(setup.SetValue(CSetupSectionImpl::kPlugInMIDIOut, 1), 1);
  EXPECT_EQ(setup.SetValue(CSetupSectionImpl::kPrgChgToGUI, 1), 1);
  // The whole byte is compared, so a write that disturbs a neighbouring bit fails too. Bit 0x02 is
  // the one kPlugInMIDIOut owns, read again below.
  EXPECT_EQ(block[16], 0x01 | 0x02 | 0x10);
  EXPECT_EQ(synth.calls, (std::vector<std::string>{"out on", "gui on"}));
  EXPECT_EQ(log.notices, (std::vector<Notice>{{&setup, SM_PARAMCHANGED, CSetupSectionImpl::kPlugInMIDIOut},
                                              {&setup, SM_PARAMCHANGED, CSetupSectionImpl::kPrgChgToGUI}}));
  // Under an RTAS host the output cannot be switched off: SetValue still returns the 0 it was
  // given, but the stored bit stays set. The return value alone therefore doesn't tell what the
  // block holds.
  plugIn.rtas = true;
  EXPECT_EQ(setup.SetValue(CSetupSectionImpl::kPlugInMIDIOut, 0), 0);
  EXPECT_EQ(block[16] & 0x02, 0x02);
}

TEST_F(SetupSection, LoadWithNothingStoredGivesTheFactoryBlock) {
  // Zeroed so that the factory bytes compared below can only have come from the load.
  std::memset(block, 0, sizeof block);
  log.notices.clear();
  ASSERT_TRUE(setup.LoadFromRegistry());
  EXPECT_EQ(std::vector<uint8_t>(block, block + 338),
            std::vector<uint8_t>(SetupFactoryBlock(), SetupFactoryBlock() + 338));
  EXPECT_EQ(log.notices, (std::vector<Notice>{{&setup, SM_SECTIONCHANGED, 0}}));
  EXPECT_EQ(setup.GetValueText(CSetupSectionImpl::kAutoLoadFileName).Long(),
            "(no file. Do \"Select Auto Load File\" menu)");
}

TEST_F(SetupSection, SaveTrimsTextsAndLoadRestoresEveryRow) {
  std::memcpy(block + 274, "Port A  ", 8);  // MIDIInName: a name followed by blanks
  ASSERT_TRUE(setup.SaveParamToRegistry(CSetupSectionImpl::kMIDIInName));
  // An id that no row carries is reported as false.
  EXPECT_FALSE(setup.SaveParamToRegistry(0x1234));
  {
    // Reads the store through a second object, so the check doesn't depend on what the section
    // itself remembers.
    CPvlPreferences preferences;
    ASSERT_TRUE(preferences.Open(CSetupSectionImpl::kRegistryKey));
    char text[40] = {};
    preferences.GetString("MIDIInName", text, sizeof text, "missing");
    EXPECT_STREQ(text, "Port A");
    // The default comes back, which shows that SaveParamToRegistry wrote its one row and no other.
    preferences.GetString("MIDIOutName", text, sizeof text, "missing");
    EXPECT_STREQ(text, "missing");
  }

  // AllSw goes off first because it protects ProgNum, which the next line sets without SVF_FORCE.
  setup.SetValue(CSetupSectionImpl::kAllSw, 0);
  setup.SetValue(CSetupSectionImpl::kProgNum, 17);
  setup.SetValue(CSetupSectionImpl::kGlobalSw, 1);
  setup.SetValueText(CSetupSectionImpl::kAutoLoadFileName, "C:\\Songs\\set.tsk");
  setup.SetValueText(CSetupSectionImpl::kMIDIOutName, "Out 2");
  // The copy ends at byte 274, where the input port's name begins; the port names are compared as
  // texts below.
  std::vector<uint8_t> saved(block, block + 274);
  ASSERT_TRUE(setup.SaveToRegistry());
  // Back to factory values, so 17 and "Out 2" can only return from the store.
  std::memcpy(block, SetupFactoryBlock(), sizeof block);
  ASSERT_TRUE(setup.LoadFromRegistry());
  EXPECT_EQ(std::vector<uint8_t>(block, block + 274), saved);
  EXPECT_EQ(setup.GetValueText(CSetupSectionImpl::kMIDIInName).Long(), "Port A");
  EXPECT_EQ(setup.GetValue(CSetupSectionImpl::kProgNum), 17);
  EXPECT_EQ(setup.GetValueText(CSetupSectionImpl::kMIDIOutName).Long(), "Out 2");
}

// A stored text longer than its field is not taken: the field keeps to its bytes and reads the
// factory text.
TEST_F(SetupSection, OverlongStoredTextsStayOutOfTheBlock) {
  {
    CPvlPreferences preferences;
    ASSERT_TRUE(preferences.Open(CSetupSectionImpl::kRegistryKey));
    // Written straight to the store, past the section, to plant texts its own fields could not
    // hold: 50 characters against the 32 bytes of the input port.
    preferences.SetString("AutoLoadFileName", std::string(400, 'f').c_str());
    preferences.SetString("MIDIInName", std::string(50, 'p').c_str());
  }
  // A marker with two uses: after the load, 'p' would mean the long text ran over the field, and
  // 'X' that the next field was not loaded at all.
  block[274 + 32] = 'X';  // the first byte after the input port's field
  ASSERT_TRUE(setup.LoadFromRegistry());
  EXPECT_EQ(setup.GetValueText(CSetupSectionImpl::kAutoLoadFileName).Long(),
            "(no file. Do \"Select Auto Load File\" menu)");
  EXPECT_EQ(setup.GetValueText(CSetupSectionImpl::kMIDIInName).Long(), "");
  EXPECT_EQ(block[274 + 32], ' ');  // the output port's field, as the factory block has it
}

#ifdef _WIN32
// The values are the current user's, under the product's key, named after the rows.
TEST_F(SetupSection, ValuesLiveInTheUsersRegistryKey) {
  // The factory block has AllSw on, which protects ProgNum, hence SVF_FORCE.
  setup.SetValueEx(CSetupSectionImpl::kProgNum, 42, SVF_FORCE, 0);
  ASSERT_TRUE(setup.SaveToRegistry());
  HKEY key = nullptr;
  // Opened with the Windows calls and not CPvlPreferences, so key path, value names and types are
  // checked independently of the class that wrote them.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\YOVI\\TESKA Editor", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD value = 0, size = sizeof value, type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Filter.ProgNum", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_EQ(value, 42u);
  char text[300] = {};
  // RegQueryValueExA takes the buffer size in this variable and returns the data size in it, so it
  // must be set again before each read.
  size = sizeof text;
  EXPECT_EQ(RegQueryValueExA(key, "AutoLoadFileName", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(text, "(no file. Do \"Select Auto Load File\" menu)");
  for (uint32_t i = 0; i < SetupTable.count; ++i) {
    // Labels carry no value and so are not stored. For the other rows the null buffers ask only
    // whether the value exists.
    if (SetupTable.rows[i].type == PT_LABEL) continue;
    EXPECT_EQ(RegQueryValueExA(key, SetupTable.rows[i].name, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS)
        << SetupTable.rows[i].name;
  }
  // The checks after the open are EXPECTs, which go on after a failure, so the key is closed in
  // that case too.
  RegCloseKey(key);
}
#endif

}  // namespace
}  // namespace N58237
