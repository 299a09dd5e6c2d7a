// What the instrument sends, as the root takes it: dumps copied only at their exact size and
// valid indexes (the image untouched otherwise), the pending song, song control blocks, mode and
// parameter changes, the expansion lists and the tone-adjust save and restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "platform/MessageBox.h"
#include "sections/FXSection.h"
#include "teska_tables/RowIds.h"
#include "tests/link/root/RootFixture.h"
#include "tests/platform/ThreadCheckCapture.h"

namespace N58237 {
namespace {

using RootReceive = RootFixture;

// One row of the table below. The lambda fixes the bank and number and leaves the buffer length
// open, so the same call can be repeated with a wrong length and then with the right one.
struct DumpCase {
  const char* name;
  size_t size;  // the exact size
  // Decides both expectations at the exact size: the result code, and whether the image must
  // differ afterwards.
  bool valid;   // indexes in range
  std::function<RemoteResult(IRemoteMIDICallback&, IRemoteMIDI*, const uint8_t*, size_t)> call;
};

// Each row is tried one byte short, one byte long and then at its exact size. The image is not
// rebuilt between rows, so a row starts from what the accepted rows before it have written.
TEST_F(RootReceive, DumpsAreTakenAtTheirExactSizeAndValidIndexesOnly) {
  using R = IRemoteMIDICallback;
  using I = SynthMemoryImage;
  // An index of -1 stands for a whole bank or for everything. Limits come in pairs, the last index
  // taken beside the first one refused: song 127 and 128, pattern 1027 and 1028, INT kit 31 and
  // 32, USER kit 15 and 16. A refused row still carries the size its kind of dump needs, so the
  // index alone can cause the failure.
  const DumpCase cases[] = {
      {"program", I::kProgramSize, true, [](R& r, auto l, auto d, auto n) { return r.OnRcvProgDump(l, 5, 127, d, n); }},
      {"program bank", I::kProgramBankSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvProgDump(l, 3, -1, d, n); }},
      {"all programs", I::kProgramsSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvProgDump(l, -1, -1, d, n); }},
      {"program bank 6", I::kProgramSize, false,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvProgDump(l, 6, 0, d, n); }},
      {"program 128", I::kProgramSize, false,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvProgDump(l, 0, 128, d, n); }},
      {"combination", I::kCombiSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvCombiDump(l, 3, 0, d, n); }},
      {"combination bank", I::kCombiBankSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvCombiDump(l, 0, -1, d, n); }},
      {"all combinations", I::kCombisSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvCombiDump(l, -1, 0, d, n); }},
      {"combination bank 4", I::kCombiSize, false,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvCombiDump(l, 4, 0, d, n); }},
      {"song", I::kSongTimbreSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvSongTimbreDump(l, 127, d, n); }},
      {"all songs", I::kSongsSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvSongTimbreDump(l, -1, d, n); }},
      {"song 128", I::kSongTimbreSize, false,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvSongTimbreDump(l, 128, d, n); }},
      {"song control", kSongCtrlSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvSongCtrlDump(l, 9, d, n); }},
      {"song control 128", kSongCtrlSize, false,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvSongCtrlDump(l, 128, d, n); }},
      {"global", I::kGlobalSize, true, [](R& r, auto l, auto d, auto n) { return r.OnRcvGlobalDump(l, d, n); }},
      {"INT kit 31", I::kDrumKitSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvDrumKitDump(l, 0, 31, d, n); }},
      {"USER kit 15", I::kDrumKitSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvDrumKitDump(l, 1, 15, d, n); }},
      {"INT kit 32", I::kDrumKitSize, false,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvDrumKitDump(l, 0, 32, d, n); }},
      {"INT kit 100", I::kDrumKitSize, false,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvDrumKitDump(l, 0, 100, d, n); }},
      {"USER kit 16", I::kDrumKitSize, false,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvDrumKitDump(l, 1, 16, d, n); }},
      {"kit bank 2", I::kDrumKitSize, false,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvDrumKitDump(l, 2, 0, d, n); }},
      {"INT kits", 32 * I::kDrumKitSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvDrumKitDump(l, 0, -1, d, n); }},
      {"USER kits", 16 * I::kDrumKitSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvDrumKitDump(l, 1, -1, d, n); }},
      {"kit bank 2 whole", 16 * I::kDrumKitSize, false,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvDrumKitDump(l, 2, -1, d, n); }},
      {"all kits", I::kDrumKitsSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvDrumKitDump(l, -1, -1, d, n); }},
      {"pattern 1027", I::kArpPatternSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvArpPatternDump(l, 1027, d, n); }},
      {"pattern 1028", I::kArpPatternSize, false,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvArpPatternDump(l, 1028, d, n); }},
      {"all patterns", I::kArpPatternsSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvArpPatternDump(l, -1, d, n); }},
      {"current program", I::kProgramSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvCurrentProgDump(l, d, n); }},
      {"current combination", I::kCombiSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvCurrentCombiDump(l, d, n); }},
      {"current song", I::kSongTimbreSize, true,
       [](R& r, auto l, auto d, auto n) { return r.OnRcvCurrentSongTimbreDump(l, d, n); }},
  };
  // One buffer serves all rows. It is a byte longer than the largest dump, so the call that is one
  // byte too long still describes memory the vector owns.
  size_t largest = 0;
  for (const DumpCase& c : cases) largest = std::max(largest, c.size);
  std::vector<uint8_t> data(largest + 1);
  // The bytes run from 0x41 to 0x57 and repeat every 23. A constant fill would break the "all
  // kits" row: the INT and USER rows before it have already filled those kits, so writing the same
  // byte again would leave the hash as it was. With the repeating pattern, a kit's bytes depend on
  // its offset in the dump.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0x41 + i % 23);
  for (const DumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Adding -1L to a size_t wraps around to size - 1, so one loop covers both neighbours of the
    // exact size.
    for (long delta : {-1L, 1L}) {
      size_t before = Hash(Image());
      EXPECT_EQ(c.call(*root->Receiver(), link, data.data(), c.size + delta), RSR_FAILED) << delta;
      EXPECT_EQ(Hash(Image()), before) << delta;
    }
    // Taken again after the two refused calls, so that the comparison below measures the
    // exact-size call alone.
    size_t before = Hash(Image());
    RemoteResult result = c.call(*root->Receiver(), link, data.data(), c.size);
    EXPECT_EQ(result, c.valid ? RSR_OK : RSR_FAILED);
    // Checked in both directions: an accepted dump must change the image, and a refused one must
    // leave it alone even though its length is right.
    EXPECT_EQ(Hash(Image()) != before, c.valid);
  }
}

// Checks the place a dump is written to and the notice it raises, where the test above only asks
// whether the image changed at all.
TEST_F(RootReceive, WholeDumpsLandWhereTheirRecordsLive) {
  std::vector<uint8_t> kit(SynthMemoryImage::kDrumKitSize, 0x5A);
  ASSERT_EQ(root->Receiver()->OnRcvDrumKitDump(link, 1, 3, kit.data(), kit.size()), RSR_OK);
  // The image numbers the kits in one run with the 32 INT kits first, so USER kit 3 is kit 32 + 3
  // = 35. The next line catches a receiver that drops the bank and writes to kit 3.
  EXPECT_EQ(Image().DrumKit(35)[100], 0x5A);
  EXPECT_NE(Image().DrumKit(3)[100], 0x5A);
  std::vector<uint8_t> song(SynthMemoryImage::kSongTimbreSize, 'S');
  ASSERT_EQ(root->Receiver()->OnRcvSongTimbreDump(link, 5, song.data(), song.size()), RSR_OK);
  EXPECT_TRUE(root->IsSongUsed(MODE_MULTI, 5));
  CSinkLog log;
  root->AddSink(&log);
  std::vector<uint8_t> bank(SynthMemoryImage::kProgramBankSize, 1);
  root->Receiver()->OnRcvProgDump(link, 2, -1, bank.data(), bank.size());
  // The program bank's buffer is reused here; the length passed makes it a single combination.
  root->Receiver()->OnRcvCombiDump(link, 1, 7, bank.data(), SynthMemoryImage::kCombiSize);
  // A whole bank is announced with the number 255 where the dump call had -1. The leading figure
  // tells the kinds apart, 2 for programs and 0 for combinations. No pump is needed, because these
  // calls come from the GUI thread and the notices are delivered within them.
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"data 2 2:255", "data 0 1:7"}));
  // The log lives on this test's stack and the root outlives it, so the pointer has to leave the
  // listener list before the function returns.
  root->RemoveSink(&log);
}

// Selecting a song that holds no data fails, but the root remembers the request. The selection
// goes through once both the timbre dump and the control block of that song have arrived.
TEST_F(RootReceive, AProgramChangeToAnEmptySongWaitsForItsData) {
  InstrumentMode(MODE_MULTI);
  EXPECT_EQ(root->Receiver()->OnRcvProgramChange(link, 0, 7), RSR_FAILED);
  EXPECT_EQ(Image().MultiSelection()[1], 0);
  std::vector<uint8_t> song(SynthMemoryImage::kSongTimbreSize, 0);
  std::memcpy(song.data(), "Pending Song            ", 24);
  std::vector<uint8_t> control(kSongCtrlSize, 0);
  // The low four bits carry the value: 0x25 gives 5, which is what the section's row 0x3B00 and
  // the low half of the stored song byte show at the end.
  control[1] = 0x25;  // song-control value 5
  // The tempo is stored in hundredths with the low byte first: 0x3A98 is 58 * 256 + 152 = 15000.
  control[4] = 0x98;  // tempo 150.00
  control[5] = 0x3A;
  // Another song's data completes nothing: the change waits for song 7.
  ASSERT_EQ(root->Receiver()->OnRcvSongTimbreDump(link, 3, song.data(), song.size()), RSR_OK);
  // Song 3 now has both of its blocks. That proves the wait is tied to song 7, and it also fills
  // song 3 so that it can be selected directly further down.
  ASSERT_EQ(root->Receiver()->OnRcvSongCtrlDump(link, 3, control.data(), control.size()), RSR_OK);
  EXPECT_EQ(Image().MultiSelection()[1], 0);
  ASSERT_EQ(root->Receiver()->OnRcvSongTimbreDump(link, 7, song.data(), song.size()), RSR_OK);
  // The timbre dump is half of what the wait needs, so the selection must still be at song 0.
  EXPECT_EQ(Image().MultiSelection()[1], 0);
  // This block completes song 7. The pending change is carried out inside the call: the selection
  // moves and the song is copied into the current song's record.
  ASSERT_EQ(root->Receiver()->OnRcvSongCtrlDump(link, 7, control.data(), control.size()), RSR_OK);
  EXPECT_EQ(Image().MultiSelection()[1], 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Image().CurrentSongTimbre()), 12), "Pending Song");
  EXPECT_EQ(root->GetSoundSection(4)->GetValue(0x3B00), 5);
  EXPECT_EQ(Image().Song(7)[2629] & 0xF, 5);
  // The wait ends with it: song 7's data arriving again while song 3 is selected selects nothing.
  ASSERT_EQ(root->Receiver()->OnRcvProgramChange(link, 0, 3), RSR_OK);
  // Song 3 is accepted at once this time, since its data arrived earlier. The selection must now
  // be something other than 7, or the last check could not tell a forgotten request from a
  // repeated one.
  EXPECT_EQ(Image().MultiSelection()[1], 3);
  ASSERT_EQ(root->Receiver()->OnRcvSongCtrlDump(link, 7, control.data(), control.size()), RSR_OK);
  EXPECT_EQ(Image().MultiSelection()[1], 3);
}

// A control block goes into the stored record of the song it names, and it reaches the current
// tempo when that song is the selected one, here song 0.
TEST_F(RootReceive, ASongControlBlockOfAnotherSongKeepsTheCurrentTempo) {
  std::vector<uint8_t> control(kSongCtrlSize, 0);
  control[4] = 0x98;
  control[5] = 0x3A;
  ASSERT_EQ(root->Receiver()->OnRcvSongCtrlDump(link, 3, control.data(), control.size()), RSR_OK);
  EXPECT_EQ(root->GetSoundSection(4)->GetValue(0x3B01), 12000);
  // The shift binds tighter than the bitwise or, so this reads byte 792 as the low half and byte
  // 793 as the high half: 0x98 | 0x3A00 = 15000.
  EXPECT_EQ(Image().Song(3)[792] | Image().Song(3)[793] << 8, 15000);
  ASSERT_EQ(root->Receiver()->OnRcvSongCtrlDump(link, 0, control.data(), control.size()), RSR_OK);
  EXPECT_EQ(root->GetSoundSection(4)->GetValue(0x3B01), 15000);
}

// The mode byte, the last sound mode and the group are tracked separately. Global mode moves the
// byte to 6 but keeps the last sound mode and its group, so the root still knows which sound is
// current.
TEST_F(RootReceive, ModeChangesMoveTheGroupAndFiveIsIgnored) {
  CSinkLog log;
  root->AddSink(&log);
  struct Case {
    int mode;
    int modeByte, lastSound, group;
    // What the listener must hear. It is empty for 5 and 7, which are answered with RSR_OK yet
    // change nothing and raise no notice.
    std::vector<std::string> heard;
  } cases[] = {
      {MODE_COMBIEDIT, 1, 1, 0, {"mode 1"}}, {MODE_GLOBAL, 6, 1, 0, {"mode 6"}},   {5, 6, 1, 0, {}}, {7, 6, 1, 0, {}},
      {MODE_MULTI, 4, 4, 4, {"mode 4"}},     {MODE_PROGEDIT, 3, 3, 2, {"mode 3"}},
  };
  // The rows depend on their order, because each starts from the state the previous one left. The
  // 1 and 0 expected after MODE_GLOBAL come from the MODE_COMBIEDIT row before it.
  for (const Case& c : cases) {
    EXPECT_EQ(root->Receiver()->OnRcvModeChange(link, c.mode), RSR_OK);
    EXPECT_EQ(root->GetMode(), c.modeByte) << c.mode;
    EXPECT_EQ(root->GetLastSoundMode(), c.lastSound) << c.mode;
    EXPECT_EQ(root->GetSoundModeGroup(), c.group) << c.mode;
    EXPECT_EQ(log.Take(), c.heard) << c.mode;
  }
  root->RemoveSink(&log);
  // A mode reported by the instrument must not be sent back to it.
  EXPECT_EQ(link->Calls(), std::vector<LinkCall>{});
}

// The mode decides what a bank and number mean and how far they may go. Programs take bank 16 and
// refuse 17, combinations take bank 3 and refuse 4, and a song is chosen by its number, with 128
// refused.
TEST_F(RootReceive, ProgramChangesSelectByGroupAndRefuseBadSounds) {
  struct Case {
    int mode, bank, number;
    RemoteResult result;
  } cases[] = {{MODE_PROGPLAY, 16, 24, RSR_OK},     {MODE_PROGPLAY, 17, 0, RSR_FAILED},
               {MODE_PROGPLAY, 0, 128, RSR_FAILED}, {MODE_COMBIPLAY, 3, 127, RSR_OK},
               {MODE_COMBIPLAY, 4, 0, RSR_FAILED},  {MODE_MULTI, 0, 0, RSR_OK},
               {MODE_MULTI, 0, 128, RSR_FAILED}};
  for (const Case& c : cases) {
    InstrumentMode(c.mode);
    EXPECT_EQ(root->Receiver()->OnRcvProgramChange(link, c.bank, c.number), c.result) << c.mode << " " << c.bank;
  }
  InstrumentMode(MODE_PROGPLAY);
  // Selected again because the rows above ended in multi mode. It gives the protection check below
  // a known starting selection of 24.
  root->Receiver()->OnRcvProgramChange(link, 16, 24);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Image().CurrentProgram()), 14), "ELECTRONIC Kit");
  // While protected, a program change is answered with RSR_OK but not carried out: program 3 is
  // valid, and the selection stays at 24.
  root->SetDumpProgramProgramChangeProtect(true);
  EXPECT_EQ(root->Receiver()->OnRcvProgramChange(link, 0, 3), RSR_OK);
  EXPECT_EQ(Image().ProgramSelection()[1], 24);
  root->SetDumpProgramProgramChangeProtect(false);
}

// The dump has the right size, so the protection alone can keep it out. It is reported as taken,
// not as failed, and the same bytes are accepted once the protection is lifted.
TEST_F(RootReceive, AProtectedCurrentProgramDumpIsIgnored) {
  std::vector<uint8_t> program(SynthMemoryImage::kProgramSize, 0x44);
  size_t before = Hash(Image());
  root->SetDumpProgramProgramChangeProtect(true);
  // The protection is a count and not a plain flag, so each call with true needs its matching call
  // with false before dumps are taken again.
  EXPECT_EQ(root->GetProtectCount(), 1);
  EXPECT_EQ(root->Receiver()->OnRcvCurrentProgDump(link, program.data(), program.size()), RSR_OK);
  EXPECT_EQ(Hash(Image()), before);
  root->SetDumpProgramProgramChangeProtect(false);
  EXPECT_EQ(root->Receiver()->OnRcvCurrentProgDump(link, program.data(), program.size()), RSR_OK);
  EXPECT_NE(Hash(Image()), before);
}

// The instrument does not keep the tone-adjust values, so its dump arrives with zeros there. The
// root keeps its own value wherever the dump's entry still names the same parameter, and takes the
// dump's value where the parameter differs.
TEST_F(RootReceive, TheToneAdjustBlockSurvivesADumpOfTheSameSettings) {
  // This points into the image itself. The dump is copied into the same record, so the pointer can
  // be used for the checks after it.
  uint8_t* p = Image().CurrentProgram();
  for (int i = 0; i < 8; ++i) {
    // There are two runs of eight 4-byte entries. The first starts at 864 with the parameter, and
    // its value lies in the third and fourth bytes. The second starts at 896 with the switch's
    // parameter, followed directly by its value. Entry 2 of the first run therefore has its
    // parameter at 872 and its value at 874 and 875.
    p[864 + 4 * i] = static_cast<uint8_t>(10 + i);  // parameter
    p[866 + 4 * i] = 0x70;                          // value the instrument does not keep
    p[867 + 4 * i] = 0x71;
    p[896 + 4 * i] = static_cast<uint8_t>(20 + i);
    p[897 + 4 * i] = 1;
  }
  // Copied after the block is filled in, so the dump agrees with the current program except for
  // the bytes changed below.
  std::vector<uint8_t> dump(p, p + SynthMemoryImage::kProgramSize);
  for (int i = 0; i < 8; ++i) {
    dump[866 + 4 * i] = dump[867 + 4 * i] = 0;
    dump[897 + 4 * i] = 0;
  }
  // 99 and 98 lie outside the parameters set above (10 to 17 and 20 to 27), so they match no
  // entry's old parameter.
  dump[864 + 4 * 2] = 99;  // entry 2 now adjusts another parameter: its value is the dump's
  dump[896 + 4 * 5] = 98;  // so does the switch of entry 5
  ASSERT_EQ(root->Receiver()->OnRcvCurrentProgDump(link, dump.data(), dump.size()), RSR_OK);
  for (int i = 0; i < 8; ++i) {
    // Entry 2 lost its match and shows the dump's 0; the others keep 0x70. The two runs are judged
    // separately: entry 5 changes its switch alone and keeps its value bytes.
    EXPECT_EQ(p[866 + 4 * i], i == 2 ? 0 : 0x70) << i;
    EXPECT_EQ(p[867 + 4 * i], i == 2 ? 0 : 0x71) << i;
    EXPECT_EQ(p[897 + 4 * i], i == 5 ? 0 : 1) << i;
  }
  EXPECT_EQ(link->Calls(), std::vector<LinkCall>{});
}

// A program transmission puts the current program's tone-adjust block back when it ends, and
// sends its switches and values; with nothing chosen to transmit, that is all it sends.
TEST_F(RootReceive, RestoringWithSendTransmitsTheSwitchesAndValues) {
  ASSERT_TRUE(root->ExecuteCommand(RSCMD_TRANSMIT, 2, -1, -1, 0, nullptr));
  std::vector<LinkCall> calls = link->Calls();
  // Eight entries with two messages each. They alternate, so entry i sends 0x101 + 3 * i and then
  // 0x119 + 2 * i. Entry 7 ends at 0x116 and 0x127, and the two ranges do not overlap.
  ASSERT_EQ(calls.size(), 16u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(calls[2 * i].args[1], 0x101 + 3 * i) << i;
    EXPECT_EQ(calls[2 * i + 1].args[1], 0x119 + 2 * i) << i;
  }
}

// Builds a bank list as the instrument sends it, with 40 bytes per bank: the id in byte 0, a short
// name from byte 2, a long name from byte 6 and the sample count in the last two bytes, high byte
// first. The entry starts zeroed, so the gaps are 0.
std::vector<uint8_t> BankEntries(const std::vector<std::pair<int, int>>& banks) {
  std::vector<uint8_t> out;
  for (auto [id, count] : banks) {
    uint8_t entry[40] = {};
    entry[0] = static_cast<uint8_t>(id);
    std::memcpy(entry + 2, "EXB", 3);
    std::memcpy(entry + 6, "Expansion bank", 14);
    entry[38] = static_cast<uint8_t>(count >> 8);
    entry[39] = static_cast<uint8_t>(count);
    out.insert(out.end(), entry, entry + 40);
  }
  return out;
}

// A list may be taken and still register nothing: banks 0 to 3 and a bank with no samples are
// passed over with RSR_OK. A list whose length is not a multiple of 40 is refused as a whole.
TEST_F(RootReceive, BankListsRegisterWholeEntriesOnly) {
  struct Case {
    std::vector<std::pair<int, int>> banks;
    int registered;
  } cases[] = {
      {{{4, 1}}, 1},
      {{{4, 1}, {5, 2}, {6, 3}, {7, 4}}, 4},
      {{{4, 1}, {5, 2}, {6, 3}, {7, 4}, {8, 5}, {9, 6}}, 6},
      {{{0, 9}, {1, 9}, {2, 9}, {3, 9}}, 0},
      {{{4, 0}}, 0},
  };
  for (const Case& c : cases) {
    // A fresh root for each row, or banks registered by an earlier row would be counted again.
    Build();
    std::vector<uint8_t> data = BankEntries(c.banks);
    // The boolean chooses the registry: true fills the multisamples, false the drum samples.
    EXPECT_EQ(root->Receiver()->OnRcvPCMBankInfoBankListDump(link, true, nullptr, data.data(), data.size()), RSR_OK);
    EXPECT_EQ(root->GetExBankRegistries()->multiSamples->GetBankCount(), c.registered);
    EXPECT_EQ(root->GetExBankRegistries()->drumSamples->GetBankCount(), 0);
  }
  Build();
  std::vector<uint8_t> data = BankEntries({{4, 0x0102}});
  ASSERT_EQ(root->Receiver()->OnRcvPCMBankInfoBankListDump(link, false, nullptr, data.data(), data.size()), RSR_OK);
  // The bytes 01 02 read high byte first give 258; read the other way round they would give 513.
  EXPECT_EQ(root->GetExBankRegistries()->drumSamples->FindBank(4)->GetSampleCount(), 258);
  // 41 bytes now. The first 40 still form a valid entry for bank 4, yet nothing of it may be
  // registered.
  data.push_back(0);
  EXPECT_EQ(root->Receiver()->OnRcvPCMBankInfoBankListDump(link, true, nullptr, data.data(), data.size()), RSR_FAILED);
  EXPECT_EQ(root->GetExBankRegistries()->multiSamples->GetBankCount(), 0);
}

// A name list is matched against the count the bank list announced, so the bank has to be
// registered first. Here bank 5 has two samples, which makes 2 * 28 = 56 bytes.
TEST_F(RootReceive, SampleNameListsTakeExactlyTheBanksCount) {
  std::vector<uint8_t> banks = BankEntries({{5, 2}});
  ASSERT_EQ(root->Receiver()->OnRcvPCMBankInfoBankListDump(link, true, nullptr, banks.data(), banks.size()), RSR_OK);
  std::vector<uint8_t> names(2 * 28, 0);
  // Each 28-byte entry holds the sample number high byte first, then 24 characters of name, then
  // two bytes of settings. The second entry starts at 28, so its number 7 is in byte 29 and its
  // name starts at byte 30.
  names[0] = 0x01;  // sample 0x0102
  names[1] = 0x02;
  std::memset(names.data() + 2, ' ', 24);  // a blank name
  names[26] = 1;                           // reverse not disabled
  names[27] = 0x0D;                        // start offsets 5
  names[29] = 7;
  std::memcpy(names.data() + 28 + 2, "Grand Piano", 11);
  // 55 bytes cut the last entry short. 84 bytes are three whole entries but one more than the bank
  // announced, so a length check for whole entries would not be enough.
  for (size_t n : {names.size() - 1, names.size() + 28}) {
    std::vector<uint8_t> wrong(n, 0);
    EXPECT_EQ(root->Receiver()->OnRcvPCMBankInfoSampleNameListDump(link, true, 5, nullptr, wrong.data(), n),
              RSR_FAILED);
  }
  // Two failures with a good buffer: bank 9 was never registered, and bank 5 is known as a
  // multisample bank but not as a drum sample bank.
  EXPECT_EQ(root->Receiver()->OnRcvPCMBankInfoSampleNameListDump(link, true, 9, nullptr, names.data(), names.size()),
            RSR_FAILED);
  EXPECT_EQ(root->Receiver()->OnRcvPCMBankInfoSampleNameListDump(link, false, 5, nullptr, names.data(), names.size()),
            RSR_FAILED);
  // Bank 3 lies in the range the bank list passes over. Its names are answered with RSR_OK and
  // dropped, and the check on bank 5 shows they did not land there.
  EXPECT_EQ(root->Receiver()->OnRcvPCMBankInfoSampleNameListDump(link, true, 3, nullptr, names.data(), names.size()),
            RSR_OK);
  CExBankInfo* bank = root->GetExBankRegistries()->multiSamples->FindBank(5);
  EXPECT_EQ(bank->GetLoadedSampleCount(), 0);
  ASSERT_EQ(root->Receiver()->OnRcvPCMBankInfoSampleNameListDump(link, true, 5, nullptr, names.data(), names.size()),
            RSR_OK);
  ASSERT_EQ(bank->GetLoadedSampleCount(), 2);
  EXPECT_EQ(bank->GetSample(0)->number, 0x0102);
  // A name of spaces is replaced by four dashes. Both names come out padded with spaces to 24
  // characters: 4 + 20 here, 11 + 13 for the next, whose tail was zeros in the dump.
  EXPECT_EQ(std::string(bank->GetSample(0)->name), "----" + std::string(20, ' '));
  EXPECT_EQ(std::string(bank->GetSample(1)->name), "Grand Piano" + std::string(13, ' '));
}

// Each kind of change must end up in its own section. Kind 3 is checked through the oscillator
// view and kind 1 through the first track, since these are the sections their row ids belong to.
TEST_F(RootReceive, ParameterChangesReachTheirSectionAndAreNeverSentBack) {
  struct Case {
    int kind;
    ISection* section;
  } cases[] = {{0, root->GetSoundSection(0)}, {1, root->GetSoundSection(1)}, {2, root->GetSoundSection(2)},
               {3, root->GetSoundSection(3)}, {4, root->GetSoundSection(4)}, {6, root->GetGlobalSection()}};
  for (const Case& c : cases) {
    // The first plain one-byte row of the section (of the oscillator view, of the first track).
    ISection* section = c.section;
    if (c.kind == 3) section = root->GetSoundSection(3)->GetOSCSection();
    if (c.kind == 1) section = root->GetSoundSection(1)->GetPartList()->GetAt(0);
    ParamInfo row{};
    bool found = false;
    // The loop stops at the first match, which leaves that row's description in place for the code
    // below. A range from 0 to at least 3 makes both candidate values legal.
    for (int i = 0; i < section->GetParamCount() && !found; ++i) {
      found = section->GetParamInfo(i, &row) && row.id >= 0 && row.kind == AK_UBF8 && row.minValue == 0 &&
              row.maxValue >= 3 && (row.flags & 0x3) == 0 && IsValueType(row.type) && row.startBit == 0;
    }
    ASSERT_TRUE(found) << c.kind;
    // Picks a value the row does not hold yet, 2 or else 3. Writing the present value would pass
    // even if the change were lost.
    int value = section->GetValue(row.id) == 2 ? 3 : 2;
    EXPECT_EQ(root->Receiver()->OnRcvParamChange(link, 0x100 | c.kind, row.id, value), RSR_OK);
    EXPECT_EQ(section->GetValue(row.id), value) << c.kind << " " << std::hex << row.id;
  }
  EXPECT_EQ(root->Receiver()->OnRcvParamChange(link, 5, 0, 1), RSR_OK);
  EXPECT_EQ(link->Calls(), std::vector<LinkCall>{});
  // The first indexes past the end: kits run from 0 to 47 and patterns from 0 to 1027.
  EXPECT_EQ(root->Receiver()->OnRcvDrumKitParamChange(link, 48, 0, 1, 1), RSR_FAILED);
  EXPECT_EQ(root->Receiver()->OnRcvArpPatternParamChange(link, 1028, 1, 0, 1, 0), RSR_FAILED);
}

// The link's thread queues the question and returns without waiting for an answer; the box appears
// when the GUI thread pumps.
TEST_F(RootReceive, AChangedExpansionBankIsAskedAboutOnTheGUIThread) {
  std::vector<std::thread::id> asked;
  std::vector<std::string> texts;
  PvlSetMessageBoxAnswererForTest([&](const PvlMessageBoxRequest& request) {
    asked.push_back(std::this_thread::get_id());
    texts.push_back(request.caption + "|" + request.text);
    return PvlMessageBoxAnswer::Cancel;
  });
  std::thread([&] { EXPECT_EQ(root->Receiver()->OnExBankChanged(link), RSR_OK); }).join();
  EXPECT_TRUE(asked.empty());
  dispatch.PumpAll();
  // The answerer refers to this test's local vectors. It is removed before the ASSERT below, which
  // could otherwise leave the function with the answerer still installed.
  PvlSetMessageBoxAnswererForTest(nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::this_thread::get_id());
  EXPECT_EQ(texts[0],
            "TESKA Plug-In Editor|QV-LNK Bank was changed.\nSync QV-LNK Bank infomations to TESKA Plug-In Editor?");
}

// The same state object passes through both calls. With 1 the call returns 1 and leaves the step
// at 0; with 3 it sets the step and the count.
TEST_F(RootReceive, OptionInfoSetsUpTheBankListExchange) {
  PCMInfoState state;
  EXPECT_EQ(root->Receiver()->OnRcvOptionPCMInfo(link, 1, &state), 1);
  EXPECT_EQ(state.step.load(), 0);
  EXPECT_EQ(root->Receiver()->OnRcvOptionPCMInfo(link, 3, &state), RSR_OK);
  EXPECT_EQ(state.step.load(), 20);
  EXPECT_EQ(state.count.load(), 276);
}

// A short message meets two gates. Without a connection it fails; while program changes are
// protected it is answered with RSR_OK but not passed on. Once neither applies, the listener hears
// it, with the status byte 0x90 shown as 144.
TEST_F(RootReceive, ShortMessagesNeedAConnectionAndReachTheMIDIListeners) {
  CSinkLog log;
  root->AddMIDISink(&log);
  const uint8_t note[3] = {0x90, 64, 1};
  EXPECT_EQ(root->Receiver()->OnRcvShortMessage(link, 0, note, 3, 0), RSR_FAILED);
  root->SetConnected(true);
  root->SetDumpProgramProgramChangeProtect(true);
  EXPECT_EQ(root->Receiver()->OnRcvShortMessage(link, 0, note, 3, 0), RSR_OK);
  root->SetDumpProgramProgramChangeProtect(false);
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
  EXPECT_EQ(root->Receiver()->OnRcvShortMessage(link, 0, note, 3, 0), RSR_OK);
  EXPECT_EQ(log.Take(), std::vector<std::string>{"midi 144 64 1"});
  root->RemoveMIDISink(&log);
  CSinkLog run;
  root->AddSink(&run);
  // Two Start messages (0xFA) that differ in the last flag give the listener a single notice
  // between them.
  root->Receiver()->OnRcvRealtime(link, 0xFA, true, false);
  root->Receiver()->OnRcvRealtime(link, 0xFA, true, true);
  EXPECT_EQ(run.Take(), std::vector<std::string>{"run 1"});
  root->RemoveSink(&run);
}

}  // namespace
}  // namespace N58237

namespace N58237 {
namespace {

// Dumps arrive on the link's thread while the GUI thread reads the sections and pumps the
// notices: every copy runs under the model lock (the thread sanitizer build checks it). The link's
// thread waits at a few points until the GUI thread has read once more, so that reads fall between
// the dumps however the two threads are scheduled.
TEST_F(RootReceive, DumpsOnTheLinkThreadWhileTheGUIReadsSections) {
  CSinkLog log;
  root->AddSink(&log);
  std::atomic<bool> done{false};
  std::atomic<int> rounds{0};
  std::thread receiver([&] {
    std::vector<uint8_t> program(SynthMemoryImage::kProgramSize);
    std::vector<uint8_t> kit(SynthMemoryImage::kDrumKitSize);
    for (int i = 0; i < 200; ++i) {
      // Five waits, at 0, 40, 80, 120 and 160. The GUI thread may be in the middle of a round when
      // the count is read, so one more round could have begun earlier; two more guarantee a full
      // round of reads after this point. The GUI loop runs until done is set, so the wait always
      // ends.
      if (i % 40 == 0) {
        const int seen = rounds.load();
        while (rounds.load() < seen + 2) std::this_thread::yield();
      }
      std::memcpy(program.data(), InitProgramRecord(), program.size());
      program[846] = static_cast<uint8_t>(i % 15);
      root->Receiver()->OnRcvProgDump(link, i % 6, i % 128, program.data(), program.size());
      root->Receiver()->OnRcvCurrentProgDump(link, program.data(), program.size());
      kit[100] = static_cast<uint8_t>(i);
      root->Receiver()->OnRcvDrumKitDump(link, 0, i % 32, kit.data(), kit.size());
      root->Receiver()->OnRcvParamChange(link, 2, 0x0000, i % 15);
    }
    // Set after the last dump. Until then the reading loop keeps going, which the waits above rely
    // on.
    done = true;
  });
  ISection* play = root->GetSoundSection(2);
  IBankList* programs = root->GetBankList(2);
  int reads = 0;
  // Each round reads a section value, a stored program, a drum kit text (key 5, row 0x0A) and a
  // bank list, so the reads touch records the other thread is writing. The running total also
  // varies the program and bank being read.
  while (!done) {
    reads += play->GetValue(0x0000) >= 0;
    reads += root->GetProgramOscMode(0, reads % 128) >= 0;
    reads += !root->GetDrumKitSection()->GetValueText((5 << 8) | 10).Empty();
    reads += programs->GetBank(reads % 6) != nullptr;
    dispatch.Pump();
    ++rounds;
  }
  receiver.join();
  // Notices queued after the loop's last pump are still waiting and are delivered here.
  dispatch.PumpAll();
  // Follows from the five waits of two rounds each, whatever the scheduling.
  EXPECT_GE(rounds.load(), 10);
  EXPECT_GT(reads, 0);
  EXPECT_FALSE(log.log.empty());
  root->RemoveSink(&log);
}

}  // namespace
}  // namespace N58237

namespace N58237 {
namespace {

// The current program, combination and song arrive on the link's thread: the record is copied
// there, but the sections switch their tables (effect types, oscillator view) only on the GUI
// thread when the dispatcher runs, so the pool of tables is never asked from the link's thread.
TEST_F(RootReceive, EditBufferDumpsRefreshTheSectionsOnTheGUIThread) {
  using R = IRemoteMIDICallback;
  // The two member pointers pair an edit buffer with the callback that fills it, so one loop body
  // covers all three kinds of record.
  struct Case {
    const char* name;
    int mode;
    int mfx1Type;
    uint8_t* (SynthMemoryImage::*record)();
    size_t size;
    RemoteResult (R::*receive)(IRemoteMIDI*, const uint8_t*, size_t);
  };
  const Case cases[] = {
      {"program", 2, ids::ProgPlay::kMfx1Type, &SynthMemoryImage::CurrentProgram, SynthMemoryImage::kProgramSize,
       &R::OnRcvCurrentProgDump},
      {"combination", 0, ids::CombiPlay::kMfx1Type, &SynthMemoryImage::CurrentCombi, SynthMemoryImage::kCombiSize,
       &R::OnRcvCurrentCombiDump},
      {"song", 4, ids::Multi::kMfx1Type, &SynthMemoryImage::CurrentSongTimbre, SynthMemoryImage::kSongTimbreSize,
       &R::OnRcvCurrentSongTimbreDump},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ISoundSection* sound = root->GetSoundSection(c.mode);
    auto* mfx1 = dynamic_cast<CFXSectionImpl*>(sound->GetMFX1());
    ASSERT_NE(mfx1, nullptr);
    // The dump: the current record with another effect type in MFX1 (the stored bits only).
    const int before = sound->GetValue(c.mfx1Type);
    // Either of two types, whichever is not in use, so that a refresh can be seen.
    const int type = before == 12 ? 13 : 12;
    // The new type is written into the record, the record is copied as the dump, and the old type
    // is put back. Pumping then clears what these edits may have queued, so the later pump shows
    // the effect of the dump alone.
    sound->SetValueEx(c.mfx1Type, type, 0, 0);
    std::vector<uint8_t> dump((Image().*c.record)(), (Image().*c.record)() + c.size);
    sound->SetValueEx(c.mfx1Type, before, 0, 0);
    dispatch.PumpAll();
    ASSERT_EQ(mfx1->GetEffectType(), before);

    // In place before the thread starts, so that a section refreshed from the link's thread would
    // be reported by name.
    ThreadCheckCapture reports;
    std::thread([&] { EXPECT_EQ(((*root->Receiver()).*c.receive)(link, dump.data(), dump.size()), RSR_OK); }).join();
    EXPECT_EQ(std::memcmp((Image().*c.record)(), dump.data(), 32), 0);
    // The dump has been received, but the effect section must keep its old type until the queue
    // runs.
    EXPECT_EQ(mfx1->GetEffectType(), before);
    dispatch.PumpAll();
    EXPECT_EQ(mfx1->GetEffectType(), type);
    EXPECT_EQ(reports.Names(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace N58237

namespace N58237 {
namespace {

// A program change and a mode change the instrument reports on the link's thread: the selection
// and the mode byte move there, the sections follow on the GUI thread, and the listeners hear of
// the new sound and mode after that refresh.
TEST_F(RootReceive, SelectionsAndModesFromTheLinkThreadRefreshTheSectionsOnTheGUIThread) {
  InstrumentMode(2);
  ISoundSection* program = root->GetSoundSection(2);
  auto* mfx1 = dynamic_cast<CFXSectionImpl*>(program->GetMFX1());
  ASSERT_NE(mfx1, nullptr);
  // Program A03 of bank 1 holds another MFX1 type than the current program.
  const int before = program->GetValue(ids::ProgPlay::kMfx1Type);
  const int type = before == 12 ? 13 : 12;
  // The current program is borrowed to build the stored one: set the type, copy the record to bank
  // 1 number 3, restore the type. Selecting that program must then switch the effect section.
  program->SetValueEx(ids::ProgPlay::kMfx1Type, type, 0, 0);
  std::memcpy(Image().Program(1, 3), Image().CurrentProgram(), SynthMemoryImage::kProgramSize);
  program->SetValueEx(ids::ProgPlay::kMfx1Type, before, 0, 0);
  dispatch.PumpAll();
  CSinkLog log;
  root->AddSink(&log);

  ThreadCheckCapture reports;
  std::thread([&] { EXPECT_EQ(root->Receiver()->OnRcvProgramChange(link, 1, 3), RSR_OK); }).join();
  // The selection has moved by the time the thread ends, while the effect section and the
  // listeners still show the state before the change.
  EXPECT_EQ(Image().ProgramSelection()[1], 3);
  EXPECT_EQ(mfx1->GetEffectType(), before);
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
  dispatch.PumpAll();
  EXPECT_EQ(mfx1->GetEffectType(), type);
  EXPECT_EQ(log.Take(), std::vector<std::string>{"sound 1:3"});

  std::thread([&] { EXPECT_EQ(root->Receiver()->OnRcvModeChange(link, 0), RSR_OK); }).join();
  EXPECT_EQ(root->GetMode(), 0);
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
  dispatch.PumpAll();
  EXPECT_EQ(log.Take(), std::vector<std::string>{"mode 0"});
  // The capture has been active since before the first thread, so this covers the program change
  // as well as the mode change.
  EXPECT_EQ(reports.Names(), std::vector<std::string>{});
  root->RemoveSink(&log);
}

}  // namespace
}  // namespace N58237
