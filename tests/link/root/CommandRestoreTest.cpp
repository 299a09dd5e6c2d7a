// What a command puts back or leaves alone when one step of it fails, over a link that fails
// exactly that step: the deleted song's name, and the stored sound a refused write would replace.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "link/root/CommandExecutor.h"
#include "tests/link/root/RootFixture.h"

namespace N58237 {
namespace {

constexpr RemoteResult kProtected = static_cast<RemoteResult>(0xC0000002u);

// A link whose song delete and writes answer as the test says.
class StepFailingLink : public CRecordingLink {
 public:
  RemoteResult SendEmptySongCtrl(int song, const uint8_t*) override {
    Note(LinkCall{"SendEmptySongCtrl", {song}, {}});
    return onEmptySongCtrl ? onEmptySongCtrl() : RSR_OK;
  }
  RemoteResult WriteProgram(int bank, int number) override {
    Note(LinkCall{"WriteProgram", {bank, number}, {}});
    return writeResult;
  }
  RemoteResult WriteCombi(int bank, int number) override {
    Note(LinkCall{"WriteCombi", {bank, number}, {}});
    return writeResult;
  }
  std::function<RemoteResult()> onEmptySongCtrl;
  RemoteResult writeResult = RSR_OK;
};

class CommandRestore : public RootFixture {
 protected:
  CRecordingLink* MakeLink() override { return steps = new StepFailingLink; }
  static std::string Name(const uint8_t* record) { return std::string(reinterpret_cast<const char*>(record), 24); }

  StepFailingLink* steps = nullptr;  // the root's link
};

TEST_F(CommandRestore, AFailedSongDeleteGivesTheSongItsNameBack) {
  for (int s = 0; s < 128; ++s) root->DeleteSong(s);
  root->MarkSongUsed(4);
  root->MarkSongUsed(9);
  Image().MultiSelection()[1] = 4;
  std::memcpy(Image().Song(4), "Kept song               ", 24);
  // The name changes while the delete is on its way (as when the instrument's answer reaches the
  // song list first), and the instrument refuses the delete.
  steps->onEmptySongCtrl = [this] {
    std::memcpy(Image().Song(4), "Changed on the way      ", 24);
    return kProtected;
  };
  int out = 0x1234;
  EXPECT_FALSE(root->ExecuteCommand(RSCMD_DELETESONG, 0, 0, 0, 0, &out));
  EXPECT_EQ(out, 0x1234);
  EXPECT_EQ(Name(Image().Song(4)), "Kept song               ");
  EXPECT_TRUE(root->IsSongUsed(MODE_MULTI, 4));
  EXPECT_TRUE(root->IsSongUsed(MODE_MULTI, 9));

  // Accepted: the song goes, since another one is left.
  steps->onEmptySongCtrl = nullptr;
  EXPECT_TRUE(root->ExecuteCommand(RSCMD_DELETESONG, 0, 0, 0, 0, nullptr));
  EXPECT_FALSE(root->IsSongUsed(MODE_MULTI, 4));
  EXPECT_TRUE(root->IsSongUsed(MODE_MULTI, 9));
}

TEST_F(CommandRestore, ARefusedWriteLeavesTheStoredSoundAsItWas) {
  std::memcpy(Image().CurrentProgram(), "Editor's program        ", 24);
  std::memcpy(Image().CurrentCombi(), "Editor's combination    ", 24);
  const std::vector<uint8_t> program(Image().Program(2, 5), Image().Program(2, 5) + 1884);
  const std::vector<uint8_t> combi(Image().Combi(3, 7), Image().Combi(3, 7) + 2628);
  steps->writeResult = kProtected;
  struct Case {
    const char* what;
    int code, a, b, c, flags;
  };
  for (const Case& test :
       {Case{"transmit and write a program", RSCMD_TRANSMIT, 2, 2, 5, 7},
        Case{"transmit and write a combination", RSCMD_TRANSMIT, 0, 3, 7, 7},
        Case{"write a program", RSCMD_WRITE, 2, 2, 5, 0}, Case{"write a combination", RSCMD_WRITE, 0, 3, 7, 0}}) {
    int out = 0;
    EXPECT_FALSE(root->ExecuteCommand(test.code, test.a, test.b, test.c, test.flags, &out)) << test.what;
    EXPECT_EQ(out, static_cast<int>(kProtected)) << test.what;
    EXPECT_EQ(std::vector<uint8_t>(Image().Program(2, 5), Image().Program(2, 5) + 1884), program) << test.what;
    EXPECT_EQ(std::vector<uint8_t>(Image().Combi(3, 7), Image().Combi(3, 7) + 2628), combi) << test.what;
  }
  // Once the instrument takes the write, the image stores what was written.
  steps->writeResult = RSR_OK;
  ASSERT_TRUE(root->ExecuteCommand(RSCMD_TRANSMIT, 2, 2, 5, 7, nullptr));
  EXPECT_EQ(Name(Image().Program(2, 5)), "Editor's program        ");
  ASSERT_TRUE(root->ExecuteCommand(RSCMD_TRANSMIT, 0, 3, 7, 7, nullptr));
  EXPECT_EQ(Name(Image().Combi(3, 7)), "Editor's combination    ");
}

}  // namespace
}  // namespace N58237
