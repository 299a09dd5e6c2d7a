// The song commands of the executor against the simulated TESKA.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "link/RecordOps.h"
#include "link/SysExProtocol.h"
#include "link/root/CommandExecutor.h"
#include "tests/link/root/CommandRig.h"

namespace N58237 {
namespace {

// Reads exactly 24 bytes and needs no terminator, so expected names must be padded with spaces to
// that length.
std::string Name(const uint8_t* record) { return std::string(reinterpret_cast<const char*>(record), 24); }

class SongCommands : public CommandRig {
 protected:
  void SetUp() override {
    CommandRig::SetUp();
    // Starts each test with no song in use and song 4 selected; tests mark the songs they need.
    // The rig has to be set up first, because it provides the root.
    for (int s = 0; s < 128; ++s) root->DeleteSong(s);
    Image().MultiSelection()[1] = 4;
  }
  // The object dumps of a kind the instrument received.
  int DumpsOfKind(uint8_t kind) {
    int count = 0;
    for (const auto& entry : teska.Transcript()) {
      // Byte 6 holds the function and byte 7 the object kind. The length test keeps short
      // messages, such as the six bytes of GM On, from being read past their end.
      if (entry.isLong && entry.bytes.size() > 7 && entry.bytes[6] == SXF_OBJECT_DUMP && entry.bytes[7] == kind)
        ++count;
    }
    return count;
  }
};

TEST_F(SongCommands, DeleteSendsTheEmptyControlBlockAndKeepsTheLastSong) {
  EXPECT_FALSE(Run(RSCMD_DELETESONG));  // no song in use
  EXPECT_TRUE(Functions().empty());
  root->MarkSongUsed(4);
  ASSERT_TRUE(Run(RSCMD_DELETESONG));
  EXPECT_EQ(DumpsOfKind(DK_SONG_CTRL), 1) << teska.TranscriptText();
  // Song 4 is the only one in use, so it stays marked although its control block was sent. Once
  // song 9 is in use too, the same command clears the mark of song 4.
  EXPECT_TRUE(root->IsSongUsed(MODE_MULTI, 4));
  root->MarkSongUsed(9);
  ASSERT_TRUE(Run(RSCMD_DELETESONG));
  EXPECT_FALSE(root->IsSongUsed(MODE_MULTI, 4));
  EXPECT_TRUE(root->IsSongUsed(MODE_MULTI, 9));
}

TEST_F(SongCommands, CreateMakesANewSongAndAFailedSendPutsTheOldOneBack) {
  // A value other than 0, so that the 0 expected below shows the command wrote its result.
  int out = 0x1234;
  ASSERT_TRUE(Run(RSCMD_CREATESONG, 0, 0, 7, 3, &out));
  EXPECT_EQ(out, 0);
  EXPECT_EQ(Name(Image().Song(7)), "NEW SONG                ");
  EXPECT_TRUE(root->IsSongUsed(MODE_MULTI, 7));
  EXPECT_EQ(Name(teska.SongTimbre(7)), "NEW SONG                ");
  uint8_t blank[2628];
  BuildBlankSongTimbreSet(blank);
  // The name was checked above; the 2604 bytes after it complete the 2628 of the timbre set.
  EXPECT_EQ(Bytes(Image().Song(7) + 24, 2604), Bytes(blank + 24, 2604));
  // Timbre records are 112 bytes long and start at 836. In byte 2 the low five bits are the
  // channel and the upper three the status, so 64 + 15 is status 2 on channel 15.
  EXPECT_EQ(blank[836 + 112 * 15 + 2], 64 + 15);
  EXPECT_EQ(blank[393], 17);

  root->MarkSongUsed(8);
  std::memcpy(Image().Song(8), "An old song             ", 24);
  // Takes all 2632 bytes of the record, four more than the timbre set, so that the restored tail
  // is compared as well.
  const std::vector<uint8_t> old = Bytes(Image().Song(8), 2632);
  teska.SetErrorResult(0x01);
  out = 0;
  EXPECT_FALSE(Run(RSCMD_CREATESONG, 0, 0, 8, 2, &out));
  EXPECT_LT(out, 0);
  EXPECT_EQ(Bytes(Image().Song(8), 2632), old);
  EXPECT_FALSE(Run(RSCMD_CREATESONG, 0, 0, 128, 2));
  EXPECT_FALSE(Run(RSCMD_CREATESONG, 0, 0, -1, 2));
}

TEST_F(SongCommands, CopyFromSongTakesTheWholeRecord) {
  root->MarkSongUsed(2);
  std::memcpy(Image().Song(2), "Song two                ", 24);
  // Lies beyond the 2628 bytes of the timbre set, so the comparison below fails if only that set
  // is copied.
  Image().Song(2)[2629] = 5;
  EXPECT_FALSE(Run(RSCMD_COPYFROMSONG, 4));    // the current song
  EXPECT_FALSE(Run(RSCMD_COPYFROMSONG, 3));    // empty
  EXPECT_FALSE(Run(RSCMD_COPYFROMSONG, 300));  // no such song
  EXPECT_TRUE(Functions().empty());
  ASSERT_TRUE(Run(RSCMD_COPYFROMSONG, 2));
  EXPECT_EQ(Bytes(Image().Song(4), 2632), Bytes(Image().Song(2), 2632));
  EXPECT_EQ(Name(Image().CurrentSongTimbre()), "Song two                ");
  EXPECT_EQ(Bytes(teska.CurrentSongTimbre(), 2628), Bytes(Image().CurrentSongTimbre(), 2628));
}

TEST_F(SongCommands, CopyFromCombiBuildsTheCurrentSongsTimbreSet) {
  std::memcpy(Image().CurrentSongTimbre(), "Song four               ", 24);
  // These 608 bytes are the effects. The song has 0x3C there and the combi 0x5D, which tells
  // afterwards whose effects the result holds.
  std::memset(Image().CurrentSongTimbre() + 24, 0x3C, 608);
  uint8_t* combi = Image().Combi(2, 7);
  std::memcpy(combi, "Combination C007        ", 24);
  std::memset(combi + 24, 0x5D, 608);
  combi[792] = 0x34;
  combi[793] = 0x12;
  uint8_t* timbre0 = combi + 836;
  // Channel 16 stands for the global channel. The copy must replace it with the channel in the
  // song's control defaults and keep status 3.
  timbre0[2] = (3 << 5) | 16;  // the global channel
  uint8_t* timbre5 = combi + 836 + 112 * 5;
  timbre5[27] |= 0x80;
  // Status 2 on channel 5 is 69; the copy is expected to hold 5, which is status 0 on the same
  // channel.
  timbre5[2] = (2 << 5) | 5;
  EXPECT_FALSE(Run(RSCMD_COPYFROMCOMBI, 4, 0, 0));
  EXPECT_FALSE(Run(RSCMD_COPYFROMCOMBI, 0, -1, 0));
  EXPECT_TRUE(Functions().empty());
  ASSERT_TRUE(Run(RSCMD_COPYFROMCOMBI, 2, 7, 0));  // without effects
  const uint8_t* set = Image().CurrentSongTimbre();
  EXPECT_EQ(Name(set), "Song four               ");
  EXPECT_EQ(set[24], 0x3C);
  EXPECT_EQ(set[792], 0x34);
  EXPECT_EQ(root->GetSongCtrlDefault()[4], 0x34);
  EXPECT_EQ(root->GetSongCtrlDefault()[5], 0x12);
  EXPECT_EQ(set[836 + 2] & 0x1F, root->GetSongCtrlDefault()[1] & 0x1F);  // the song's global channel
  EXPECT_EQ(set[836 + 2] >> 5, 3);
  EXPECT_EQ(set[836 + 112 * 5 + 2], 5);  // status Off, channel kept
  // The result has to agree in three places: the edit buffer, the stored song 4 and the
  // instrument's current song.
  EXPECT_EQ(Bytes(Image().Song(4), 2628), Bytes(set, 2628));
  EXPECT_EQ(Bytes(teska.CurrentSongTimbre(), 2628), Bytes(set, 2628));
  ASSERT_TRUE(Run(RSCMD_COPYFROMCOMBI, 2, 7, 1));  // with effects
  EXPECT_EQ(Image().CurrentSongTimbre()[24], 0x5D);
}

TEST_F(SongCommands, GMInitialisationTranscript) {
  ASSERT_TRUE(Run(RSCMD_GMINITIALIZE));
  const std::vector<CSimulatedTeska::Entry> heard = teska.Transcript();
  std::vector<std::string> kinds;
  std::vector<uint64_t> pauses;
  for (const auto& entry : heard) {
    if (!entry.isLong) continue;
    // This test comes first because the branches after it read byte 6, which a six-byte message
    // does not have.
    if (entry.bytes.size() == 6 && entry.bytes[1] == 0x7E) {
      kinds.push_back("GM On");
    } else if (entry.bytes[6] == SXF_PARAM_CHANGE) {
      kinds.push_back("param");
    } else if (entry.bytes[6] == SXF_CURRENT_OBJECT_DUMP_REQUEST) {
      kinds.push_back("request");
    } else if (entry.bytes[6] == SXF_OBJECT_DUMP) {
      kinds.push_back("song timbre");
    } else if (entry.bytes[6] == SXF_CURRENT_OBJECT_DUMP) {
      kinds.push_back("current song timbre");
    } else {
      // Skips the pause as well, so that kinds and pauses keep the same indexes.
      continue;
    }
    pauses.push_back(entry.pauseMs);
  }
  const std::vector<std::string> expected = {"GM On",
                                             "param",
                                             "param",
                                             "param",
                                             "param",
                                             "param",
                                             "param",
                                             "param",
                                             "param",
                                             "param",
                                             "request",
                                             "song timbre",
                                             "current song timbre"};
  ASSERT_EQ(kinds, expected) << teska.TranscriptText();
  // Index 10 is the request, after GM On and nine parameter changes; index 11 is the song timbre
  // dump. The pauses are lower bounds, so longer waits pass.
  EXPECT_GE(pauses[10], 600u);
  EXPECT_GE(pauses[11], 1000u);
  const uint8_t* set = Image().CurrentSongTimbre();
  EXPECT_EQ(Bytes(set + 404, 64), Bytes(records::kGMInitMFX1Params.data(), 64));
  EXPECT_EQ(Bytes(set + 472, 64), Bytes(records::kGMInitMFX2Params.data(), 64));
  // The received set must end up in song 4 on both sides, not just in the edit buffer.
  EXPECT_EQ(Bytes(Image().Song(4), 2628), Bytes(set, 2628));
  EXPECT_EQ(Bytes(teska.SongTimbre(4), 2628), Bytes(set, 2628));
}

TEST_F(SongCommands, GMInitialisationFailsOnAnErrorAnswer) {
  teska.SetErrorResult(0x01);
  EXPECT_FALSE(Run(RSCMD_GMINITIALIZE));
}

}  // namespace
}  // namespace N58237
