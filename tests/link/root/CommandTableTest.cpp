// Every named command in one table: its arguments and the mode it runs in, what it returns and
// writes to `out`, exactly which bytes of the memory image it changes (everything else stays
// byte-identical), and the messages the simulated TESKA hears; with the instrument answering an
// error or staying silent for the failure paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "link/root/CommandExecutor.h"
#include "platform/Event.h"
#include "tests/link/root/CommandRig.h"
#include "tests/link/root/ImageDiff.h"
#include "tests/support/WireTestUtil.h"

namespace N58237 {
namespace {

using namespace imagediff;

// Check hands each command an `out` that starts at this value, so a row expecting it proves the
// command left the caller's variable alone. It differs from 0, 1, kErrorResult and kTimeOut, the
// other values rows expect.
constexpr int kKeep = 0x1234;     // `out` as it was before the call: not written
constexpr int kErrorCode = 0x02;  // "Dest Memory is protected"; 1 is how the instrument answers a song delete
// The instrument's error number ends up in the low bits of a failure result: 0xC0000000 | 0x02 =
// 0xC0000002. The cast to int is needed because `out` is an int, and it makes the value negative.
const int kErrorResult = static_cast<int>(0xC0000000u | kErrorCode);
const int kTimeOut = static_cast<int>(RSR_TIMEOUT);

// How the instrument behaves during one command: normally, answering with kErrorCode, or not
// answering at all. Either fault also turns on SilentClock, since a wait may then end only when
// time moves.
enum class Fault { kNone, kError, kSilent };

// One command call with all that may follow from it. Rows run in table order on one root and one
// simulated instrument, so songs marked, timbres selected and records filled by one row are still
// there for the next; moving a row can change what later rows see.
struct Row {
  const char* name;
  int code, a, b, c, flags;
  int mode;                       // the sound mode the command runs in
  std::function<void()> arrange;  // sources and selections, before the image is taken
  bool ok;
  // The value expected in `out` afterwards. A failing command may still expect kKeep here: some
  // report the instrument's result through `out`, others only return false.
  int out;
  // The parts of the image that may differ from the snapshot taken just before the call. An empty
  // list demands an identical image, which is how the failure rows show that nothing was kept or
  // that the old contents came back.
  std::vector<Region> changed;
  // The messages the instrument received, in order, with `*n` for a run of n alike: "dump:prog
  // param*16" is one program dump followed by sixteen parameter messages. An empty string means
  // that nothing was sent.
  std::string heard;
  // Last and with a default, so that rows with a working instrument can leave it out.
  Fault fault = Fault::kNone;
};

// Writes a ramp of bytes that wraps at 256: with first 2 and step 3 the data begins 2, 5, 8 and
// byte 85 is 257, stored as 1. Neighbouring bytes differ, so a copy from a shifted offset doesn't
// pass for the right one.
void Fill(uint8_t* data, size_t size, int first, int step = 1) {
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(first + step * static_cast<int>(i));
}

constexpr int kSong = 4;  // the current song
constexpr int kKit = 35;  // the drum kit section's kit
constexpr int kUserPattern = 3;
// Commands and the pattern section count patterns five higher than the image does, so image
// pattern 3 is page 8. In the same way a row's argument 12 reaches ArpPattern(7) and 105 reaches
// ArpPattern(100).
constexpr int kPatternPage = kUserPattern + 5;
// Becomes the current timbre only when the first combination row sets it through combiPlay; the
// later tone adjust reset in combination mode relies on that selection still being in force.
constexpr int kCombiTimbre = 6;  // the combination's current timbre
// Selected through the Multi section by the first Multi tone adjust row, and relied on by the tone
// adjust rows for the Multi after it.
constexpr int kMultiTimbre = 5;  // the Multi's current track
constexpr size_t kToneAdjust = 48;
// Offset of a timbre's 64 tone adjust bytes in a combination or song record. Timbres are 112 bytes
// each from 836, and 48 + 64 = 112, so the block runs to the end of its timbre. Timbre 6 gives 836
// + 672 + 48 = 1556 and timbre 5 gives 1444.
size_t TimbreToneAdjust(int t) { return 836 + 112 * t + kToneAdjust; }

// Puts the root into one known selection and then runs table rows against it. SetUp happens once
// per test, not once per row, so Check renews the parts of that state that rows are most likely to
// disturb.
class CommandCase : public CommandRig {
 protected:
  void SetUp() override {
    CommandRig::SetUp();
    // Empties all 128 songs before marking one, so that kSong is the only used song. The number of
    // song messages in an "all songs" transfer and the refusal to copy from empty song 11 both
    // depend on this.
    for (int s = 0; s < 128; ++s) root->DeleteSong(s);
    root->MarkSongUsed(kSong);
    Image().MultiSelection()[1] = kSong;
    // The current program is bank 0, number 0, which the rows call A000.
    Image().ProgramSelection()[0] = 0;
    Image().ProgramSelection()[1] = 0;
    // The current combination is bank 1, number 12, the B012 that the RSCMD_INITCOMBI rows start
    // from.
    Image().CombiSelection()[0] = 1;
    Image().CombiSelection()[1] = 12;
    root->GetDrumKitSection()->Select(kKit, 0);
    root->GetArpPatternSection()->Select(kPatternPage, 0);
    // Steps are 8 bytes each from offset 40. Step s is filled with s + 1, so all 48 differ and
    // moving, deleting or inserting one shows up in the image.
    for (int s = 0; s < 48; ++s) std::memset(Image().ArpPattern(kUserPattern) + 40 + 8 * s, s + 1, 8);
    // The pattern's length in steps, as RSCMD_ROTATESTEP uses it: with 8 here, that row expects 8
    // * 8 = 64 bytes to change and the remaining 40 steps to stay.
    Image().ArpPattern(kUserPattern)[25] = 8;
    dispatch.Pump();
  }

  void SetMode(int mode) {
    // Staying in the same mode skips the switch, so consecutive rows of one mode keep the section
    // state that earlier rows set up.
    if (root->GetMode() == mode) return;
    root->SetMode(mode);
    dispatch.Pump();
    ASSERT_EQ(root->GetMode(), mode);
  }

  // Runs one row: mode, common start, the row's own arrangement, snapshot, fault, command,
  // comparison. The arrangement has to come before the snapshot or its bytes would count as
  // changes made by the command. The checks are EXPECTs, so a row that fails doesn't stop those
  // after it.
  void Check(const Row& row) {
    SCOPED_TRACE(row.name);
    SetMode(row.mode);
    // Where every row starts: the kit and pattern under edit, the current song's record holding
    // the current timbre set.
    root->GetDrumKitSection()->Select(kKit, 0);
    root->GetArpPatternSection()->Select(kPatternPage, 0);
    // Commands that store the current timbre set into the song's record would otherwise bring over
    // every earlier difference. With both equal, copying a tone adjust into the Multi changes just
    // its 64 bytes in the record. An arrangement that edits only the set's 24-byte name makes a
    // song transmit show Song(kSong, 0, 24).
    std::memcpy(Image().Song(kSong), Image().CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
    if (row.arrange) row.arrange();
    // Lets messages caused by the selections and the arrangement go out now; the transcript is
    // cleared afterwards, so they aren't taken for the command's own.
    dispatch.Pump();
    const std::vector<uint8_t> before = Snapshot(Image());
    teska.ClearTranscript();
    // Faults begin only here, after mode change and arrangement, so the preparation talks to an
    // instrument that answers normally.
    if (row.fault == Fault::kError) teska.SetErrorResult(kErrorCode);
    if (row.fault == Fault::kSilent) teska.SetSilent(true);
    int out = kKeep;
    bool ok = false;
    {
      // Covers the command alone. The inner scope makes the destructor join the clock thread
      // before the fault is lifted and the results are read, so time no longer moves behind the
      // checks.
      SilentClock ticking(*this, row.fault != Fault::kNone);
      ok = Run(row.code, row.a, row.b, row.c, row.flags, &out);
    }
    // Both faults are lifted whatever the outcome, because the next row uses the same instrument;
    // -1 stands for no error.
    teska.SetErrorResult(-1);
    teska.SetSilent(false);
    EXPECT_EQ(ok, row.ok);
    // The failure text prints `out` in hexadecimal, where a result such as c0000002 can be
    // recognised.
    EXPECT_EQ(out, row.out) << std::hex << out;
    EXPECT_TRUE(ChangedExactly(before, Image(), row.changed));
    // Song selects leave through the output queue's own thread: one due now may still be on its
    // way when the command returns.
    if (row.heard.find("song-select") != std::string::npos)
      WaitUntil([&] { return Heard(teska.Transcript()) == row.heard; });
    EXPECT_EQ(Heard(teska.Transcript()), row.heard);
    // Holds for the failure rows too: a command that gives up on an error or a timeout must still
    // close its progress window.
    EXPECT_FALSE(ui.IsOpen());
  }

  // Nothing but time ends a wait for a silent instrument: while it is on, time moves whenever the
  // GUI thread waits, slowly enough (10 ms a real millisecond) that an instrument answering with
  // an error is heard before the wait runs out, also under the sanitizers.
  class SilentClock {
   public:
    SilentClock(CommandCase& rig, bool on) : m_rig(rig) {
      // With no fault no thread is started, m_thread stays not joinable and the destructor has
      // nothing to wait for.
      if (!on) return;
      // Taken here, on the thread that runs the command. Inside the lambda the same call would
      // give the clock thread's own id and the wait would never be noticed.
      const std::thread::id gui = std::this_thread::get_id();
      m_thread = std::thread([this, gui] {
        while (!m_done.load()) {
          // Time stands still while the command is working and moves only during a timed wait, so
          // a slow machine can't use up a timeout between waits.
          if (PvlIsInTimedWait(gui)) m_rig.clock.Advance(10);
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      });
    }
    ~SilentClock() {
      // The flag has to be set before the join, or the loop would never end and the join would
      // hang. The join itself is needed because destroying a std::thread that is still joinable
      // ends the program.
      m_done.store(true);
      if (m_thread.joinable()) m_thread.join();
    }

   private:
    CommandCase& m_rig;
    // Written by the test's thread and read by the clock thread, hence atomic. It is initialised
    // before the constructor's body starts the thread that reads it.
    std::atomic<bool> m_done{false};
    std::thread m_thread;
  };
};

// Builds the arrangements that several rows share, lists the rows, runs them in order, and finally
// makes sure that no command code was left out of the table.
TEST_F(CommandCase, EveryNamedCommand) {
  SynthMemoryImage& image = Image();
  // The concrete section types are needed for SetValue, with which arrangements choose the current
  // timbre or track the way an edit would.
  auto& combiPlay = static_cast<CCombiPlaySectionImpl&>(*root->GetSoundSection(MODE_COMBIPLAY));
  auto& multi = static_cast<CMultiSectionImpl&>(*root->GetSoundSection(MODE_MULTI));
  const int prog = MODE_PROGPLAY, combi = MODE_COMBIPLAY, song = MODE_MULTI;
  // A used song goes out as these three messages, while an empty one sends only dump:ctrl, which
  // is why an "all songs" transmit ends in a long run of dump:ctrl.
  const std::string songDump = "dump:ctrl dump:song dump:events";

  // Arrangements shared by rows.
  auto songFollowsSet = [&] {
    // For arrangements that change the current set after Check has made the two equal: selecting a
    // Multi track edits the set, so the record must be brought level again before the snapshot.
    std::memcpy(image.Song(kSong), image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
  };
  // Restores distinct steps after rows that blanked or moved them. Copying steps 10-12 to 46 has
  // room for only two of the three, since step 47 is the last, so that row expects 2 * 8 = 16
  // changed bytes.
  auto steps = [&] {
    for (int s = 0; s < 48; ++s) std::memset(image.ArpPattern(kUserPattern) + 40 + 8 * s, s + 1, 8);
  };
  // Gives each key's 196 bytes the key's own number. Copying keys 10-20 to 15 overlaps its source
  // and lands on 15 to 25, eleven keys. The swap of keys 0 and 127 has no arrangement of its own
  // and relies on the contents left from here.
  auto keys = [&] {
    for (int key = 0; key < 128; ++key) std::memset(image.DrumKit(kKit) + 24 + 196 * key, key, 196);
  };
  // Five effect slots of 76 bytes from offset 24, ending at 404 where the master effects begin.
  // Each slot has its own fill, while byte 64 gets the same value in all of them and so has to be
  // written after the fill.
  auto slots = [&] {
    for (int k = 0; k < 5; ++k) {
      std::memset(image.CurrentProgram() + 24 + 76 * k, 0x10 + k, 76);
      image.CurrentProgram()[24 + 76 * k + 64] = 5;
    }
  };
  // Makes the two oscillators' data differ everywhere it is swapped: one byte each at 934 and 935,
  // and 440 bytes each at 1004 and 1444. The ramps 1 + i and 2 + 3i differ by 2i + 1, which is odd
  // and so never a multiple of 256; no byte pair is equal by chance.
  auto doubleProgram = [&] {
    uint8_t* p = image.CurrentProgram();
    // Replaces only the low three bits and keeps the other five as they were.
    p[836] = (p[836] & ~7) | 1;
    p[934] = 11;
    p[935] = 22;
    Fill(p + 1004, 440, 1);
    Fill(p + 1444, 440, 2, 3);
  };
  // The first two master slots have different sizes, 68 and 72 bytes, and only their first 65
  // bytes are exchanged. The bytes after that hold 0x01 in one slot and 0x02 in the other, so
  // swapping too much would show as a change outside the expected regions.
  auto masterSlots = [&] {
    uint8_t* p = image.CurrentProgram();
    std::memset(p + 404, 0x01, 68);
    std::memset(p + 472, 0x02, 72);
    p[404 + 64] = 4;
    p[472 + 64] = 6;
  };
  // Song 9 exists on both sides from here on. The following "all songs" row counts on it: songs
  // 0-4 give five dump:ctrl, the last followed by song 4's data; songs 5-9 give five more, then
  // song 9's data; songs 10-127 give the remaining 118.
  auto songNine = [&] {
    teska.SetSongExists(9, true);
    root->MarkSongUsed(9);
    std::memcpy(image.CurrentSongTimbre(), "Edited song four        ", 24);
  };
  // The instrument first gets the image's own record and then a new name, so receiving it changes
  // only the 24 name bytes. Without the first copy any other difference between the two records
  // would show up as well.
  auto songNineOnTheTeska = [&] {
    std::memcpy(teska.SongTimbre(9), image.Song(9), 2628);
    std::memcpy(teska.SongTimbre(9), "Song nine               ", 24);
    std::memcpy(teska.CurrentSongTimbre(), "Current on the TESKA    ", 24);
  };
  // Writing a program is followed by a request for the current one. Both sides hold the same edit,
  // so what comes back changes nothing and only the stored B003 differs.
  auto editedProgram = [&] {
    std::memcpy(image.CurrentProgram(), "Edited A000             ", 24);
    std::memcpy(teska.CurrentProgram(), image.CurrentProgram(), 1884);
  };
  // Copies the whole kit, 24 + 128 * 196 = 25112 bytes, before renaming it, so that the name is
  // the only thing the receive can change.
  auto kitOnTheTeska = [&] {
    std::memcpy(teska.DrumKit(40), image.DrumKit(40), 25112);
    std::memcpy(teska.DrumKit(40), "Kit from the TESKA      ", 24);
  };
  // An existing song in the place where the next one is to be created. When the instrument
  // refuses, the row expects no change at all, so this record has to come back complete.
  auto oldSongEight = [&] {
    root->MarkSongUsed(8);
    std::memcpy(image.Song(8), "An old song             ", 24);
  };
  // A second used song lets the current one be deleted, also in the row after this one, which has
  // no arrangement. Record and current set carry the same name, so a name put back after the
  // refusal leaves no difference.
  auto twoSongs = [&] {
    root->MarkSongUsed(9);
    std::memcpy(image.Song(kSong), "Kept song               ", 24);
    std::memcpy(image.CurrentSongTimbre(), "Kept song               ", 24);
  };
  // The delete row before this one removed kSong, so it has to be marked again. The byte at 2629
  // lies behind the 2628 bytes of timbre data and tests that the copy takes in the record's tail,
  // as the expected 2632 bytes say.
  auto songTwo = [&] {
    root->MarkSongUsed(kSong);
    root->MarkSongUsed(2);
    Fill(image.Song(2), 2628, 9);
    image.Song(2)[2629] = 5;
  };
  // 1556 and 1444, from the timbres that the rows select.
  const size_t combiTimbre = TimbreToneAdjust(kCombiTimbre), multiTimbre = TimbreToneAdjust(kMultiTimbre);

  // clang-format off
  const Row rows[] = {
    // ---- Transfers ----
    {"RSCMD_TRANSMITALL error", RSCMD_TRANSMITALL, 0, 0, 0, 0, prog, nullptr, false, kErrorResult, {},
     "mode-req dump:global mode", Fault::kError},
    {"RSCMD_RECEIVEALL error", RSCMD_RECEIVEALL, 0, 0, 0, 0, prog, nullptr, false, kErrorResult, {}, "req:global",
     Fault::kError},
    {"RSCMD_TRANSMIT stored B003", RSCMD_TRANSMIT, 2, 1, 3, 2, prog, nullptr, true, 0, {}, "dump:prog param*16"},
    {"RSCMD_TRANSMIT stored program error", RSCMD_TRANSMIT, 2, 1, 3, 2, prog, nullptr, false, kErrorResult, {},
     "dump:prog param*16", Fault::kError},
    {"RSCMD_TRANSMIT stored song 9", RSCMD_TRANSMIT, 4, 0, 9, 2, song, songNine, true, 0, {Song(kSong, 0, 24)},
     songDump},
    {"RSCMD_TRANSMIT all songs", RSCMD_TRANSMIT, 4, 0, -1, 2, song,
     [&] { std::memcpy(image.CurrentSongTimbre(), "Edited again            ", 24); }, true, 0, {Song(kSong, 0, 24)},
     "dump:ctrl*5 dump:song dump:events dump:ctrl*5 dump:song dump:events dump:ctrl*118"},
    {"RSCMD_TRANSMIT current song, stored", RSCMD_TRANSMIT, 4, 0, 0, 5, song, nullptr, true, 0, {},
     "cur:song store:song"},
    {"RSCMD_RECEIVE B003", RSCMD_RECEIVE, 2, 1, 3, 2, prog,
     [&] { std::memcpy(teska.Program(1, 3), "From the TESKA B003     ", 24); }, true, 0, {Program(1, 3, 0, 24)},
     "req:prog"},
    {"RSCMD_RECEIVE song 9 and the current song", RSCMD_RECEIVE, 4, 0, 9, 3, song, songNineOnTheTeska, true, 0,
     {Song(9, 0, 24), CurrentSong(0, 24)}, "req:song req:ctrl cur-req:song"},
    {"RSCMD_WRITE program B003", RSCMD_WRITE, 2, 1, 3, 0, prog, editedProgram, true, 0, {Program(1, 3)},
     "param write:prog cur-req:prog cur:prog write:prog cur-req:prog"},
    {"RSCMD_WRITE program error", RSCMD_WRITE, 2, 1, 4, 0, prog, nullptr, false, kErrorResult, {}, "param write:prog",
     Fault::kError},
    {"RSCMD_WRITE combination B009", RSCMD_WRITE, 0, 1, 9, 0, combi,
     [&] { std::memcpy(image.CurrentCombi(), "Edited combination      ", 24); }, true, 0, {Combi(1, 9)},
     "param cur:combi write:combi cur-req:combi"},
    {"RSCMD_WRITE song 9", RSCMD_WRITE, 4, 0, 9, 0, song,
     [&] { std::memcpy(image.CurrentSongTimbre(), "Written song            ", 24); }, true, 0, {Song(9, 0, 2628)},
     "param cur:song store:song"},
    {"RSCMD_WRITE song error", RSCMD_WRITE, 4, 0, 10, 0, song, nullptr, false, kErrorResult, {}, "param cur:song",
     Fault::kError},
    {"RSCMD_TRANSMITGLOBAL", RSCMD_TRANSMITGLOBAL, 0, 0, 0, 0, prog, nullptr, true, kKeep, {}, "dump:global"},
    {"RSCMD_RECEIVEGLOBAL", RSCMD_RECEIVEGLOBAL, 0, 0, 0, 0, prog,
     [&] { std::memcpy(teska.Global() + 100, "global bytes", 12); }, true, kKeep, {Global(100, 12)}, "req:global"},
    {"RSCMD_RECEIVEARPPATTERN silent", RSCMD_RECEIVEARPPATTERN, 12, 0, 0, 0, prog,
     [&] { std::memcpy(teska.ArpPattern(7), "Never heard             ", 24); }, false, kTimeOut, {}, "req:arp",
     Fault::kSilent},
    {"RSCMD_WRITEDRUMKIT 3", RSCMD_WRITEDRUMKIT, 3, 0, 0, 0, prog, nullptr, true, kKeep, {}, "dump:kit store:kit"},
    {"RSCMD_TRANSMITDRUMKIT 3, stored", RSCMD_TRANSMITDRUMKIT, 3, 4, 0, 0, prog, nullptr, true, 0, {},
     "dump:kit store:kit"},
    {"RSCMD_TRANSMITDRUMKIT silent", RSCMD_TRANSMITDRUMKIT, 3, 0, 0, 0, prog, nullptr, false, kTimeOut, {},
     "dump:kit", Fault::kSilent},
    {"RSCMD_RECEIVEDRUMKIT 40", RSCMD_RECEIVEDRUMKIT, 40, 0, 0, 0, prog, kitOnTheTeska, true, 0, {Kit(40, 0, 24)},
     "req:kit"},
    {"RSCMD_WRITEARPPATTERN 12", RSCMD_WRITEARPPATTERN, 12, 0, 0, 0, prog, nullptr, true, 0, {},
     "dump:arp store:arp-all"},
    {"RSCMD_TRANSMITARPPATTERN 12", RSCMD_TRANSMITARPPATTERN, 12, 0, 0, 0, prog, nullptr, true, 0, {},
     "dump:arp store:arp-all"},
    {"RSCMD_RECEIVEARPPATTERN 12", RSCMD_RECEIVEARPPATTERN, 12, 0, 0, 0, prog,
     [&] { std::memcpy(teska.ArpPattern(7), "Pattern from the TESKA  ", 24); }, true, 0, {Pattern(7, 0, 24)},
     "req:arp"},
    {"RSCMD_SAVEASDEFAULT", RSCMD_SAVEASDEFAULT, 0, 0, 0, 0, prog, nullptr, true, kKeep, {}, ""},
    {"RSCMD_SYNCEXBANKS", RSCMD_SYNCEXBANKS, 0, 0, 0, 0, prog, nullptr, true, 1, {}, "req:pcm-info"},
    {"RSCMD_SAVEPRESET", RSCMD_SAVEPRESET, 0, 0, 0, 0, prog, nullptr, true, kKeep, {}, ""},

    // ---- Program edits: the current program, then its dump ----
    {"RSCMD_COPYOSC A002 OSC1 to OSC2", RSCMD_COPYOSC, 0, 2, 0, 1, prog,
     [&] { Fill(image.Program(0, 2) + 1004, 440, 0x61); image.Program(0, 2)[934] = 0x33; }, true, kKeep,
     {CurrentProgram(935, 1), CurrentProgram(1444, 440)}, "cur:prog"},
    {"RSCMD_COPYOSC from the last General MIDI program", RSCMD_COPYOSC, 16, 127, 0, 0, prog,
     [&] { std::memset(image.CurrentProgram() + 934, 0xEE, 1); std::memset(image.CurrentProgram() + 1004, 0xEE, 440); },
     true, kKeep, {CurrentProgram(934, 1), CurrentProgram(1004, 440)}, "cur:prog"},
    {"RSCMD_COPYOSC error keeps the edit", RSCMD_COPYOSC, 0, 2, 0, 0, prog, nullptr, false, kKeep,
     {CurrentProgram(934, 1), CurrentProgram(1004, 440)}, "cur:prog", Fault::kError},
    {"RSCMD_SWAPOSC", RSCMD_SWAPOSC, 0, 0, 0, 0, prog, doubleProgram, true, kKeep,
     {CurrentProgram(934, 2), CurrentProgram(1004, 880)}, "cur:prog"},
    {"RSCMD_COPYEG A002 pitch to OSC1 filter", RSCMD_COPYEG, 0, 2, 0, 1, prog,
     [&] { Fill(image.Program(0, 2) + 936, 28, 0x21); }, true, kKeep, {CurrentProgram(1004 + 264, 36)}, "cur:prog"},
    {"RSCMD_COPYLFO A002 common to OSC1 LFO1", RSCMD_COPYLFO, 0, 2, 4, 0, prog,
     [&] { Fill(image.Program(0, 2) + 964, 24, 0x41); }, true, kKeep, {CurrentProgram(1100, 28)}, "cur:prog"},
    {"RSCMD_SWAPLFO_OSC1", RSCMD_SWAPLFO_OSC1, 0, 0, 0, 0, prog,
     [&] { std::memset(image.CurrentProgram() + 1100, 0x31, 28); std::memset(image.CurrentProgram() + 1128, 0x32, 28); },
     true, kKeep, {CurrentProgram(1100, 56)}, "cur:prog"},
    {"RSCMD_SWAPLFO_OSC2", RSCMD_SWAPLFO_OSC2, 0, 0, 0, 0, prog,
     [&] { std::memset(image.CurrentProgram() + 1540, 0x33, 28); std::memset(image.CurrentProgram() + 1568, 0x34, 28); },
     true, kKeep, {CurrentProgram(1540, 56)}, "cur:prog"},
    {"RSCMD_COPYARP B002 arpeggiator A", RSCMD_COPYARP, 1, 1, 2, 0, prog,
     [&] { Fill(image.Combi(1, 2) + 792, 32, 0x40); }, true, kKeep,
     {CurrentProgram(792, 2), CurrentProgram(796, 16)}, "cur:prog"},
    {"RSCMD_COPYDRUMTRACK C003", RSCMD_COPYDRUMTRACK, 1, 2, 3, 0, prog,
     [&] { std::memset(image.Combi(2, 3) + 636, 0x0C, 12); }, true, kKeep, {CurrentProgram(636, 12)}, "cur:prog"},
    {"RSCMD_COPYTONEADJUST B002 into the program", RSCMD_COPYTONEADJUST, 0, (1 << 8) | 2, 0, 0, prog,
     [&] { Fill(image.Program(1, 2) + 864, 64, 1); }, true, kKeep, {CurrentProgram(864, 64)}, "cur:prog"},
    {"RSCMD_COPYIFX B001 IFX3 to IFX1", RSCMD_COPYIFX, 0, 1, 1, (3 << 8) | 0, prog,
     [&] { std::memset(image.Program(1, 1) + 24 + 76 * 2, 0x5A, 76); image.Program(1, 1)[24 + 76 * 2 + 64] = 7; },
     true, kKeep, {CurrentProgram(24, 76)}, "cur:prog"},
    {"RSCMD_SWAPIFX 0 and 3", RSCMD_SWAPIFX, 0, 3, 0, 0, prog, slots, true, kKeep,
     {CurrentProgram(24, 76), CurrentProgram(24 + 76 * 3, 76)}, "cur:prog"},
    {"RSCMD_COPYMFX B004 MFX2 to TFX", RSCMD_COPYMFX, 0, 1, 4, (7 << 8) | 2, prog,
     [&] { std::memset(image.Program(1, 4) + 472, 0x77, 72); image.Program(1, 4)[472 + 64] = 9; }, true, kKeep,
     {CurrentProgram(544, 72)}, "cur:prog"},
    {"RSCMD_SWAPMFX MFX1 and MFX2", RSCMD_SWAPMFX, 0, 1, 0, 0, prog, masterSlots, true, kKeep,
     {CurrentProgram(404, 65), CurrentProgram(472, 65)}, "cur:prog"},
    {"RSCMD_RESETTONEADJUST default, program", RSCMD_RESETTONEADJUST, 1, 0, 0, 0, prog,
     [&] { std::memset(image.CurrentProgram() + 864, 0x11, 64); }, true, kKeep, {CurrentProgram(864, 64)},
     "cur:prog"},

    // ---- Combination and Multi destinations ----
    {"RSCMD_COPYTONEADJUST C005 timbre 3 into the combination", RSCMD_COPYTONEADJUST, 1, (2 << 8) | 5, 3, 0, combi,
     [&] { Fill(image.Combi(2, 5) + TimbreToneAdjust(3), 64, 0x80); combiPlay.SetValue(0x0111, kCombiTimbre); },
     true, kKeep, {CurrentCombi(combiTimbre, 64)}, "cur:combi"},
    {"RSCMD_COPYTONEADJUST B002 into the Multi", RSCMD_COPYTONEADJUST, 0, (1 << 8) | 2, 0, 0, song,
     [&] { multi.SetValue(0x000E, kMultiTimbre); songFollowsSet(); }, true, kKeep,
     {CurrentSong(multiTimbre, 64), Song(kSong, multiTimbre, 64)}, songDump + " cur:song"},
    {"RSCMD_COPYTONEADJUST into the Multi, error", RSCMD_COPYTONEADJUST, 0, (1 << 8) | 3, 0, 0, song,
     [&] { Fill(image.Program(1, 3) + 864, 64, 0x30); }, false, kKeep,
     {CurrentSong(multiTimbre, 64), Song(kSong, multiTimbre, 64)}, "dump:ctrl", Fault::kError},
    {"RSCMD_COPYIFX error while connected", RSCMD_COPYIFX, 0, 1, 1, (3 << 8) | 1, combi, nullptr, false, kKeep,
     {CurrentCombi(100, 76)}, "cur:combi", Fault::kError},
    {"RSCMD_RESETTONEADJUST off, combination", RSCMD_RESETTONEADJUST, 0, 0, 0, 0, combi,
     [&] { std::memset(image.CurrentCombi() + combiTimbre, 0x22, 64); }, true, kKeep,
     {CurrentCombi(combiTimbre, 64)}, "cur:combi"},
    {"RSCMD_RESETTONEADJUST default, Multi", RSCMD_RESETTONEADJUST, 1, 0, 0, 0, song,
     [&] { std::memset(image.CurrentSongTimbre() + multiTimbre, 0x23, 64); }, true, kKeep,
     {CurrentSong(multiTimbre, 64)}, "cur:song"},
    {"RSCMD_INITCOMBI B012", RSCMD_INITCOMBI, 0, 0, 0, 0, combi,
     [&] { std::memset(image.CurrentCombi(), 0x55, 2628); }, true, kKeep, {CurrentCombi()}, "cur:combi"},
    {"RSCMD_INITCOMBI error", RSCMD_INITCOMBI, 0, 0, 0, 0, combi,
     [&] { std::memset(image.CurrentCombi(), 0x56, 2628); }, false, kKeep, {CurrentCombi()}, "cur:combi",
     Fault::kError},
    {"RSCMD_COPYFROMPROG B003 into timbre 2", RSCMD_COPYFROMPROG, (1 << 8) | 3, 0x0101, (9 << 8) | 2, (1 << 8) | 1,
     combi, [&] { Fill(image.Program(1, 3) + 24, 1860, 3); }, true, kKeep, {CurrentCombi(24, 2604)}, "cur:combi"},

    // ---- Songs ----
    {"RSCMD_COPYFROMCOMBI C007 without effects", RSCMD_COPYFROMCOMBI, 2, 7, 0, 0, song,
     [&] { Fill(image.Combi(2, 7) + 632, 1996, 7); }, true, kKeep, {CurrentSong(632, 1996), Song(kSong, 632, 1996)},
     songDump + " cur:song | song-select"},
    {"RSCMD_COPYFROMCOMBI error", RSCMD_COPYFROMCOMBI, 2, 7, 1, 0, song, nullptr, false, kKeep,
     {CurrentSong(24, 2604), Song(kSong, 24, 2604)}, "dump:ctrl", Fault::kError},
    {"RSCMD_CREATESONG 7", RSCMD_CREATESONG, 0, 0, 7, 2, song, nullptr, true, 0, {Song(7)}, songDump},
    {"RSCMD_CREATESONG error puts song 8 back", RSCMD_CREATESONG, 0, 0, 8, 2, song, oldSongEight, false,
     kErrorResult, {}, "dump:ctrl", Fault::kError},
    {"RSCMD_DELETESONG error keeps the name", RSCMD_DELETESONG, 0, 0, 0, 0, song, twoSongs, false, kKeep, {},
     "dump:ctrl", Fault::kError},
    {"RSCMD_DELETESONG", RSCMD_DELETESONG, 0, 0, 0, 0, song, nullptr, true, kKeep,
     {Song(kSong, 0, 24), Song(kSong, 2628, 1)}, "dump:ctrl"},
    {"RSCMD_COPYFROMSONG 2", RSCMD_COPYFROMSONG, 2, 0, 0, 0, song, songTwo, true, kKeep,
     {Song(kSong, 0, 2632), CurrentSong()}, songDump + " cur:song param | song-select"},
    {"RSCMD_GMINITIALIZE", RSCMD_GMINITIALIZE, 0, 0, 0, 0, song,
     [&] { std::memcpy(teska.CurrentSongTimbre(), image.CurrentSongTimbre(), 2628); }, true, kKeep,
     {CurrentSong(404, 132), Song(kSong, 404, 132)}, "gm-on param*9 cur-req:song dump:song cur:song"},

    // ---- Global, kits and patterns ----
    {"RSCMD_COPYSCALE pure major key 9", RSCMD_COPYSCALE, 1, 9, 4, 0, prog, nullptr, true, kKeep,
     {Global(9238 + 12 * 4, 12)}, ""},
    {"RSCMD_RESETCCASSIGN", RSCMD_RESETCCASSIGN, 1, 0, 0, 0, prog, nullptr, true, kKeep, {Global(9225, 5)}, ""},
    {"RSCMD_COPYDRUMKIT GM kit 48", RSCMD_COPYDRUMKIT, 48, 0, 0, 0, prog, nullptr, true, kKeep, {Kit(kKit)},
     "dump:kit"},
    {"RSCMD_COPYDRUMKIT the last General MIDI kit", RSCMD_COPYDRUMKIT, 56, 0, 0, 0, prog, nullptr, true, kKeep,
     {Kit(kKit)}, "dump:kit"},
    {"RSCMD_COPYDRUMKIT error keeps the copy", RSCMD_COPYDRUMKIT, 3, 0, 0, 0, prog, nullptr, false, kKeep,
     {Kit(kKit)}, "dump:kit", Fault::kError},
    {"RSCMD_COPYKEYSETUP 10-20 to 15", RSCMD_COPYKEYSETUP, 10, 20, 15, 0, prog, keys, true, kKeep,
     {Kit(kKit, 24 + 196 * 15, 196 * 11)}, "dump:kit"},
    {"RSCMD_SWAPKEYSETUP 0 and 127", RSCMD_SWAPKEYSETUP, 0, 127, 0, 0, prog, nullptr, true, kKeep,
     {Kit(kKit, 24, 196), Kit(kKit, 24 + 196 * 127, 196)}, "dump:kit"},
    {"RSCMD_COPYARPPATTERN 105", RSCMD_COPYARPPATTERN, 105, 0, 0, 0, prog,
     [&] { std::memcpy(image.ArpPattern(100), "Copied pattern          ", 24); }, true, kKeep, {Pattern(kUserPattern)},
     "dump:arp"},
    {"RSCMD_INITSTEPS", RSCMD_INITSTEPS, 1, 0, 0, 0, prog, steps, true, kKeep, {Pattern(kUserPattern, 40, 384)},
     "dump:arp"},
    {"RSCMD_COPYSTEP 10-12 to 46", RSCMD_COPYSTEP, 10, 12, 46, 0, prog, steps, true, kKeep,
     {Pattern(kUserPattern, 40 + 8 * 46, 16)}, "dump:arp"},
    {"RSCMD_DELETESTEP at 45", RSCMD_DELETESTEP, kPatternPage, 0, 0, 0, prog, [&] { root->SetArpPatternStep(45); },
     true, kKeep, {Pattern(kUserPattern, 40 + 8 * 45, 16)}, "dump:arp"},
    {"RSCMD_INSERTSTEP at 40", RSCMD_INSERTSTEP, kPatternPage, 0, 0, 0, prog, [&] { root->SetArpPatternStep(40); },
     true, kKeep, {Pattern(kUserPattern, 40 + 8 * 40, 64)}, "dump:arp"},
    {"RSCMD_ROTATESTEP 8 steps", RSCMD_ROTATESTEP, 0, 0, 0, 0, prog, [&] { steps(); image.ArpPattern(kUserPattern)[25] = 8; },
     true, kKeep, {Pattern(kUserPattern, 40, 64)}, "dump:arp"},
    {"RSCMD_RESTOREDATA", RSCMD_RESTOREDATA, 0, 0, 0, 0, prog, nullptr, true, kKeep, {}, ""},
  };
  // clang-format on

  std::vector<int> codes;
  for (const Row& row : rows) {
    Check(row);
    codes.push_back(row.code);
  }
  // Fails when a code from 1 to 51 has no row, so a command can't drop out of the table unnoticed.
  // Codes 24 and 49 are left out on purpose, and a code above 51 is checked only once this limit
  // is raised.
  for (int code = 1; code <= 51; ++code) {
    if (code == 24 || code == 49) continue;
    EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << "no row for code " << code;
  }
}

// Sources, keys, steps, slots and patterns out of their ranges are refused before anything is read:
// false, the image byte-identical and nothing sent, in every destination mode.
TEST_F(CommandCase, OutOfRangeArgumentsRefuseWithoutReadingOrSending) {
  // The arguments are packed as in the big table. Tone adjust and program sources are bank << 8 |
  // number. Effect copies hold source << 8 | destination in `flags`, with the source counted from
  // 1 and the destination from 0: (3 << 8) | 0 is IFX3 to IFX1, and for master effects source 7 is
  // MFX2.
  struct Refusal {
    const char* what;
    int code, a, b, c, flags;
    int mode;
  };
  const int prog = MODE_PROGPLAY, combi = MODE_COMBIPLAY, song = MODE_MULTI;
  // clang-format off
  const Refusal refusals[] = {
    {"arp: kind -1", RSCMD_COPYARP, -1, 0, 0, 0, prog},
    {"arp: kind 3", RSCMD_COPYARP, 3, 0, 0, 0, combi},
    {"arp: program bank 17", RSCMD_COPYARP, 0, 17, 0, 0, song},
    {"arp: program number -1", RSCMD_COPYARP, 0, 0, -1, 0, prog},
    {"arp: combination bank 4", RSCMD_COPYARP, 1, 4, 0, 0, combi},
    {"arp: combination number 128", RSCMD_COPYARP, 1, 0, 128, 0, song},
    {"arp: song 128", RSCMD_COPYARP, 2, 0, 128, 0, combi},
    {"arp: song -1", RSCMD_COPYARP, 2, 0, -1, 0, song},
    {"arp: destination 5", RSCMD_COPYARP, 1, 0, 1, 5, combi},
    {"drum track: program bank 40000", RSCMD_COPYDRUMTRACK, 0, 40000, 0, 0, prog},
    {"drum track: combination bank -1", RSCMD_COPYDRUMTRACK, 1, -1, 0, 0, combi},
    {"drum track: song 300", RSCMD_COPYDRUMTRACK, 2, 0, 300, 0, song},
    {"drum track: kind 7", RSCMD_COPYDRUMTRACK, 7, 0, 0, 0, prog},
    {"drum track: extra bytes from a combination", RSCMD_COPYDRUMTRACK, 1, 1, 1, 1, prog},
    {"tone adjust: program bank 17", RSCMD_COPYTONEADJUST, 0, 17 << 8, 0, 0, combi},
    {"tone adjust: combination bank 4", RSCMD_COPYTONEADJUST, 1, 4 << 8, 0, 0, song},
    {"tone adjust: kind 3", RSCMD_COPYTONEADJUST, 3, 0, 0, 0, prog},
    {"tone adjust: kind -1", RSCMD_COPYTONEADJUST, -1, 0, 0, 0, combi},
    {"ifx: program number 128", RSCMD_COPYIFX, 0, 0, 128, 0, prog},
    {"ifx: combination bank 4", RSCMD_COPYIFX, 1, 4, 0, 0, combi},
    {"ifx: song -7", RSCMD_COPYIFX, 2, 0, -7, 0, song},
    {"ifx: source slot 6", RSCMD_COPYIFX, 0, 0, 1, 6 << 8, prog},
    {"ifx: destination slot 5", RSCMD_COPYIFX, 0, 0, 1, 5, combi},
    {"mfx: program bank 17", RSCMD_COPYMFX, 0, 17, 0, 0, prog},
    {"mfx: combination number -1", RSCMD_COPYMFX, 1, 0, -1, 0, combi},
    {"mfx: song 128", RSCMD_COPYMFX, 2, 0, 128, 0, song},
    {"mfx: source slot 9", RSCMD_COPYMFX, 0, 0, 1, 9 << 8, prog},
    {"mfx: destination 3", RSCMD_COPYMFX, 0, 0, 1, 3, song},
    {"swap mfx -1", RSCMD_SWAPMFX, -1, 1, 0, 0, prog},
    {"swap mfx 3", RSCMD_SWAPMFX, 0, 3, 0, 0, combi},
    {"from combination bank 4", RSCMD_COPYFROMCOMBI, 4, 0, 0, 0, song},
    {"from combination bank -1", RSCMD_COPYFROMCOMBI, -1, 0, 0, 0, song},
    {"from combination number 128", RSCMD_COPYFROMCOMBI, 0, 128, 0, 0, song},
    {"from program bank 17", RSCMD_COPYFROMPROG, 17 << 8, 0x0101, 2, 0, combi},
    {"from program number 200", RSCMD_COPYFROMPROG, 200, 0x0101, 2, 0, song},
    {"from program -1", RSCMD_COPYFROMPROG, -1, 0x0101, 2, 0, song},
    {"from program in program mode", RSCMD_COPYFROMPROG, 3, 0x0101, 2, 0, prog},
    {"from song 128", RSCMD_COPYFROMSONG, 128, 0, 0, 0, song},
    {"from song -1", RSCMD_COPYFROMSONG, -1, 0, 0, 0, song},
    {"from the current song", RSCMD_COPYFROMSONG, kSong, 0, 0, 0, song},
    {"from an empty song", RSCMD_COPYFROMSONG, 11, 0, 0, 0, song},
    {"create song 128", RSCMD_CREATESONG, 0, 0, 128, 2, song},
    {"create song -1", RSCMD_CREATESONG, 0, 0, -1, 2, song},
    {"kit -1", RSCMD_COPYDRUMKIT, -1, 0, 0, 0, prog},
    {"keys onto -1", RSCMD_COPYKEYSETUP, 3, 5, -1, 0, prog},
    {"swap key 128", RSCMD_SWAPKEYSETUP, 3, 128, 0, 0, prog},
    {"pattern 4", RSCMD_COPYARPPATTERN, 4, 0, 0, 0, prog},
    {"pattern 1033", RSCMD_COPYARPPATTERN, 1033, 0, 0, 0, prog},
    {"steps from -1", RSCMD_COPYSTEP, -1, 3, 9, 0, prog},
    {"steps onto -1", RSCMD_COPYSTEP, 3, 5, -1, 0, prog},
    {"steps up to 48", RSCMD_COPYSTEP, 3, 48, 9, 0, prog},
    {"delete a step of pattern -1", RSCMD_DELETESTEP, -1, 0, 0, 0, prog},
    {"insert a step of pattern 4", RSCMD_INSERTSTEP, 4, 0, 0, 0, prog},
  };
  // clang-format on
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    // Comes before the snapshot and the clearing of the transcript, so that what a mode change
    // alters or sends isn't held against the refusal.
    SetMode(refusal.mode);
    const std::vector<uint8_t> before = Snapshot(Image());
    teska.ClearTranscript();
    EXPECT_FALSE(Run(refusal.code, refusal.a, refusal.b, refusal.c, refusal.flags));
    // No regions are listed, so one changed byte is enough to fail.
    EXPECT_TRUE(ChangedExactly(before, Image(), {}));
    EXPECT_EQ(Heard(teska.Transcript()), "");
  }
}

// The progress window's texts (caption, line break, label) of the transfers that show one.
TEST_F(CommandCase, ProgressCaptionsOfTheTransfers) {
  // In these calls -1 as number means the whole bank or all songs, and -1 as bank as well means
  // every bank, which is why receiving all combinations shows captions for banks A to D.
  struct Case {
    int code, a, b, c, flags;
    int mode;
    std::vector<std::string> shown;
  };
  const int prog = MODE_PROGPLAY, song = MODE_MULTI;
  // Both sides need song 9: transmitting goes by the root's mark, receiving by what the instrument
  // has.
  root->MarkSongUsed(9);
  teska.SetSongExists(9, true);
  // clang-format off
  const Case cases[] = {
    {RSCMD_TRANSMIT, 0, 2, -1, 3, prog, {"COMBI C Transmitting...\nCOMBI BANK", "Current Combi Transmitting...\n "}},
    {RSCMD_RECEIVE, 2, 5, -1, 3, prog, {"PROGRAM F Receiving...\nPROGRAM BANK", "Current Program Receiving...\n "}},
    {RSCMD_TRANSMIT, 4, 0, -1, 2, song, {"All SEQ Transmitting...\nSEQ"}},
    {RSCMD_TRANSMIT, 4, 0, 9, 2, song, {"Transmitting...\nSEQ"}},
    {RSCMD_CREATESONG, 0, 0, 12, 2, song, {"Transmitting...\nSEQ"}},
    {RSCMD_RECEIVE, 4, 0, -1, 2, song, {"SEQ Receiving...\nSEQ"}},
    {RSCMD_RECEIVE, 0, -1, -1, 2, prog,
     {"COMBI A Receiving...\nCOMBI BANK", "COMBI B Receiving...\nCOMBI BANK", "COMBI C Receiving...\nCOMBI BANK",
      "COMBI D Receiving...\nCOMBI BANK"}},
  };
  // clang-format on
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.code) + " " + std::to_string(test.a) + " " + std::to_string(test.c));
    SetMode(test.mode);
    // After the mode change, so that only texts shown by the command itself are compared.
    ui.ClearUpdates();
    EXPECT_TRUE(Run(test.code, test.a, test.b, test.c, test.flags));
    std::vector<std::string> shown;
    for (const std::string& caption : Captions()) {
      // The labels the command sets, without the link's own percentages and blank begins.
      const std::string label = caption.substr(caption.find('\n') + 1);
      // Matches labels like "12 %". The size test comes first because size() - 2 would wrap around
      // for a shorter label and compare would throw.
      const bool percent = label.size() > 2 && label.compare(label.size() - 2, 2, " %") == 0;
      // Only a truly empty label is dropped. The single blank after "Current Combi
      // Transmitting..." is a label of its own and stays in the expected list.
      if (label.empty() || percent) continue;
      // Repeats in a row count once, however often the window was refreshed; a caption that
      // returns after a different one is listed again.
      if (shown.empty() || shown.back() != caption) shown.push_back(caption);
    }
    EXPECT_EQ(shown, test.shown);
    EXPECT_FALSE(ui.IsOpen());
  }
}

// Receiving every song with the progress window open: each request takes its own answer, also
// when an answer comes before the wait enters the progress window's modal loop and leaves an end
// request behind (which used to end the next request's wait with no answer, as a success).
TEST_F(CommandCase, ReceivingAllSongsTakesEachAnswer) {
  SetMode(MODE_MULTI);
  teska.SetSongExists(9, true);
  // Only the instrument has this name, so finding it in the image afterwards proves that song 9's
  // own answer was taken and stored.
  std::memcpy(teska.SongTimbre(9), "Song nine               ", 24);
  teska.ClearTranscript();
  int out = kKeep;
  EXPECT_TRUE(Run(RSCMD_RECEIVE, 4, 0, -1, 2, &out)) << teska.TranscriptText();
  EXPECT_EQ(out, 0);
  // 128 song requests in all, 1 + 9 + 118, with a req:ctrl after each song that exists. The first
  // follows song 0, the second song 9, the last of the nine requests for songs 1 to 9; songs 10 to
  // 127 are empty.
  EXPECT_EQ(Heard(teska.Transcript()), "req:song req:ctrl req:song*9 req:ctrl req:song*118");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Image().Song(9)), 24), "Song nine               ");
  // SetUp left song 9 unused in the root, so the mark can only come from the receive.
  EXPECT_TRUE(root->IsSongUsed(MODE_MULTI, 9));
  // The opposite case: SetUp marked kSong, but the instrument doesn't have it, so receiving all
  // songs has to take the mark away.
  EXPECT_FALSE(root->IsSongUsed(MODE_MULTI, kSong));
}

}  // namespace
}  // namespace N58237
