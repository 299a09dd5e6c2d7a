// Code 51 when its file cannot be written: the table goes to a temporary file beside the old one
// and is renamed over it, so a write that fails keeps the previous presets, and a failure of
// either step is reported as one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "link/root/CommandExecutor.h"
#include "sections/HiLvlStorageSection.h"
#include "tests/link/root/RootFixture.h"

namespace N58237 {
namespace {

constexpr size_t kTableSize = 76800;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PresetFileFailure : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    InitHiLvlPresetTable();
    path = HiLvlPresetFilePath();
    ASSERT_FALSE(path.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(path + ".tmp", ignored);
    std::filesystem::remove_all(path, ignored);
    InitHiLvlPresetTable();
    RootFixture::TearDown();
  }
  bool Save() { return root->ExecuteCommand(RSCMD_SAVEPRESET, 0, 0, 0, 0, nullptr); }
  std::string path;
};

TEST_F(PresetFileFailure, AWriteThatFailsKeepsTheOldFile) {
  std::memcpy(HiLvlPresetTable() + 600, "Saved before", 12);
  ASSERT_TRUE(Save());
  const std::vector<uint8_t> old = ReadFile(path);
  ASSERT_EQ(old.size(), kTableSize);

  // The temporary file lands on a full device: opening works, the bytes never get written.
  std::memcpy(HiLvlPresetTable() + 600, "Edited since", 12);
  std::filesystem::create_symlink("/dev/full", path + ".tmp");
  EXPECT_FALSE(Save());
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".tmp")));

  // Once the device has room again the edit is saved.
  ASSERT_TRUE(Save());
  EXPECT_EQ(std::memcmp(ReadFile(path).data() + 600, "Edited since", 12), 0);
}

TEST_F(PresetFileFailure, ARenameThatFailsIsAFailureAndLeavesNoTemporaryFile) {
  // A folder in the file's place, with something in it, cannot be renamed over.
  std::filesystem::create_directories(path);
  std::ofstream(path + "/keep") << "x";
  EXPECT_FALSE(Save());
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

}  // namespace
}  // namespace N58237
