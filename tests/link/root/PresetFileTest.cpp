// The high-level preset file of code 51: written whole to the per-user folder, read back by the
// first model root of a process, refused when it has another size.
#include <gtest/gtest.h>

#include <cstdlib>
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
constexpr size_t kD00 = 38400;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(RootFixture, SavePresetWritesTheTableAndTheNextProcessReadsItBack) {
  InitHiLvlPresetTable();
  uint8_t* table = HiLvlPresetTable();
  std::memcpy(table + kD00, "My double preset     ", 21);
  int out = 0x1234;
  ASSERT_TRUE(root->ExecuteCommand(RSCMD_SAVEPRESET, 0, 0, 0, 0, &out));
  EXPECT_EQ(out, 0x1234);
  const std::string path = HiLvlPresetFilePath();
  EXPECT_NE(path.find("YOVI"), std::string::npos);
  EXPECT_NE(path.find("TESKA Editor"), std::string::npos);
  const std::vector<uint8_t> file = ReadFile(path);
  ASSERT_EQ(file.size(), kTableSize);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + kD00, file.begin() + kD00 + 21),
            std::vector<uint8_t>(table + kD00, table + kD00 + 21));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // A restart: the table starts afresh and the first root reads the file.
  InitHiLvlPresetTable();
  EXPECT_NE(std::memcmp(table + kD00, "My double preset", 16), 0);
  ASSERT_TRUE(LoadSavedHiLvlPresets());
  EXPECT_EQ(std::memcmp(table + kD00, "My double preset", 16), 0);

  // A file of another size is refused and the table stays.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(kTableSize - 1, 'x');
  InitHiLvlPresetTable();
  const std::vector<uint8_t> fresh(table, table + kTableSize);
  EXPECT_FALSE(LoadSavedHiLvlPresets());
  EXPECT_EQ(std::vector<uint8_t>(table, table + kTableSize), fresh);
}

}  // namespace
}  // namespace N58237
