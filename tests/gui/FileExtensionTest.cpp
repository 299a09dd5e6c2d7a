// File-name extension helpers and the filter list of the file dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/framework/PvlFileExtension.h"

namespace {

// The extension runs from the last dot in the whole string, dot included, and a dot in first place
// does not count. PvlReplaceExtension, tested below, treats folders differently.
TEST(FileExtensionTest, GetFileExtension) {
  struct Case {
    const char* path;
    bool ok;
    const char* ext;
  } const cases[] = {
      {"C:\\Banks\\Studio.TSKall", true, ".TSKall"},
      {"bank.old.TSKpcg", true, ".TSKpcg"},
      {".hidden", false, ""},  // the only dot is the first character
      {"noext", false, ""},
      {"C:\\my.folder\\noext", true, ".folder\\noext"},  // the search crosses folder separators
  };
  for (const Case& c : cases) {
    char out[32] = "unchanged";
    EXPECT_EQ(PvlGetFileExtension(c.path, out, sizeof out), c.ok) << c.path;
    // The buffer's content is compared on success alone; what it holds after a failure is not
    // pinned.
    if (c.ok) {
      EXPECT_STREQ(out, c.ext) << c.path;
    }
  }
  char small[4];
  // A short buffer still counts as success: three characters and the terminating zero fill the 4
  // bytes.
  EXPECT_TRUE(PvlGetFileExtension("a.TSKall", small, sizeof small));
  EXPECT_STREQ(small, ".TS");
}

TEST(FileExtensionTest, ReplaceExtensionLooksOnlyInTheFileName) {
  struct Case {
    const char* path;
    const char* ext;
    const char* expected;
  } const cases[] = {
      {"C:\\x\\bank.old.TSKall", ".TSKpcg", "C:\\x\\bank.old.TSKpcg"},  // only after the last dot
      {"C:\\my.folder\\noext", ".TSKall", "C:\\my.folder\\noext.TSKall"},
      {"C:/my.folder/noext", ".b", "C:/my.folder/noext.b"},
      {"plain", ".txt", "plain.txt"},
  };
  for (const Case& c : cases) {
    // The helper edits in place, so each literal is first copied into a buffer with room for the
    // longer extension.
    char path[64];
    std::strcpy(path, c.path);
    EXPECT_TRUE(PvlReplaceExtension(path, sizeof path, c.ext));
    EXPECT_STREQ(path, c.expected);
  }
  // Two characters kept, five of the new extension and the zero make 8 bytes.
  char tight[8] = "ab.c";
  PvlReplaceExtension(tight, sizeof tight, ".TSKall");
  EXPECT_STREQ(tight, "ab.TSKa");  // truncated to the buffer
  char s[8] = "abc";
  PvlAppendString(s, sizeof s, "defghij");
  EXPECT_STREQ(s, "abcdefg");
}

TEST(FileExtensionTest, FilterPairsFitOrLeaveTheListUnchanged) {
  // Zeroed, because the helper gets no length in use and has to find the end of the list from its
  // content.
  char list[16] = {};
  EXPECT_TRUE(PvlAppendFilterPair(list, sizeof list, "A", "*.a"));
  EXPECT_TRUE(PvlAppendFilterPair(list, sizeof list, "B", "*.b"));
  // Two pairs of 6 bytes and the closing zero make 13. The next pair starts on that closing zero,
  // so 16 - 12 = 4 bytes are left for it.
  EXPECT_EQ(std::memcmp(list, "A\0*.a\0B\0*.b\0\0", 13), 0);
  const std::string before(list, sizeof list);
  EXPECT_FALSE(PvlAppendFilterPair(list, sizeof list, "C", "*.c"));  // needs 7 bytes, 4 are left
  EXPECT_EQ(std::string(list, sizeof list), before);
  char exact[7] = {};
  EXPECT_TRUE(PvlAppendFilterPair(exact, sizeof exact, "A", "*.a"));  // 1 + 1 + 3 + 1 + 1 bytes
}

}  // namespace
