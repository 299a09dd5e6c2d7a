#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/PlatformOs.h"
#include "platform/Preferences.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {
const char* const kKey = "Software\\YOVI\\TESKA Editor";

class Preferences : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(_WIN32)
    // Natively the store is a file; keep it in a folder of the test's own.
    m_dir = std::filesystem::temp_directory_path() / ("teska-prefs-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_dir);
    setenv("TESKA_PREFS_DIR", m_dir.c_str(), 1);
#endif
  }
  void TearDown() override {
    CPvlPreferences prefs;
    if (prefs.Open(kKey)) {
      for (const char* name : {"TestInt", "TestString", "TestRaw", "TestLong"}) prefs.DeleteValue(name);
    }
#if !defined(_WIN32)
    unsetenv("TESKA_PREFS_DIR");
    std::filesystem::remove_all(m_dir);
#endif
  }
  std::filesystem::path m_dir;
};
}  // namespace

TEST_F(Preferences, WithoutAnOpenKeyReadsGiveDefaultsAndLeaveTheBuffer) {
  CPvlPreferences prefs;
  EXPECT_EQ(prefs.GetInt("TestInt", 42), 42);
  char buffer[8] = "keep";
  prefs.GetString("TestString", buffer, sizeof buffer, "default");
  EXPECT_STREQ(buffer, "keep");
  EXPECT_FALSE(prefs.SetInt("TestInt", 1));
}

TEST_F(Preferences, IntsAndStringsRoundTripAcrossReopen) {
  {
    CPvlPreferences prefs;
    ASSERT_TRUE(prefs.Open(kKey));
    EXPECT_TRUE(prefs.SetInt("TestInt", -123456));
    EXPECT_TRUE(prefs.SetString("TestString", "USB-MIDI #2"));
  }
  CPvlPreferences prefs;
  ASSERT_TRUE(prefs.Open(kKey));
  EXPECT_EQ(prefs.GetInt("TestInt", 0), -123456);
  char buffer[257];
  prefs.GetString("TestString", buffer, sizeof buffer, "none");
  EXPECT_STREQ(buffer, "USB-MIDI #2");
}

TEST_F(Preferences, MissingOrUnreadableValuesGiveTheDefault) {
  CPvlPreferences prefs;
  ASSERT_TRUE(prefs.Open(kKey));
  EXPECT_EQ(prefs.GetInt("TestMissing", 17), 17);
  char buffer[33];
  prefs.GetString("TestMissing", buffer, sizeof buffer, "fallback");
  EXPECT_STREQ(buffer, "fallback");

  // A string longer than 4 bytes cannot be read as an int; one longer than the buffer cannot be read.
  prefs.SetString("TestLong", "0123456789");
  EXPECT_EQ(prefs.GetInt("TestLong", 5), 5);
  char small[8];
  prefs.GetString("TestLong", small, sizeof small, "dflt");
  EXPECT_STREQ(small, "dflt");
  // A default longer than the buffer is cut, terminator inside the buffer.
  prefs.GetString("TestMissing", small, sizeof small, "a-very-long-default");
  EXPECT_STREQ(small, "a-very-");
}

TEST_F(Preferences, AStringStoredWithoutItsTerminatorEndsInsideTheBuffer) {
  CPvlPreferences prefs;
  ASSERT_TRUE(prefs.Open(kKey));
  uintptr_t key = pvl_os::PrefsOpen(kKey);
  ASSERT_NE(key, 0u);
  ASSERT_TRUE(pvl_os::PrefsSet(key, "TestRaw", pvl_os::PrefsType::String, "abcd", 4));
  pvl_os::PrefsClose(key);
  prefs.Close();
  ASSERT_TRUE(prefs.Open(kKey));

  char roomy[8];
  std::memset(roomy, 'Z', sizeof roomy);
  prefs.GetString("TestRaw", roomy, sizeof roomy, "dflt");
  EXPECT_STREQ(roomy, "abcd");
  char exact[4];
  std::memset(exact, 'Z', sizeof exact);
  prefs.GetString("TestRaw", exact, sizeof exact, "dflt");
  // The registry may refuse a value that leaves no room for its terminator (then the default
  // applies); either way the copy ends inside the buffer.
  ASSERT_LT(strnlen(exact, sizeof exact), sizeof exact);
  EXPECT_TRUE(std::string(exact) == "abc" || std::string(exact) == "dfl") << exact;
}
