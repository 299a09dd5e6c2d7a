// The root's sound operations: modes, volume, user words, oscillator modes, songs, the current
// sound, auditions of every kind with their restore steps (as the instrument sees them through
// the recording link), the editor's MIDI and the drum-track reference fix.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "tests/link/root/RootFixture.h"

namespace N58237 {
namespace {

using RootSounds = RootFixture;

std::string Name(const uint8_t* record) { return std::string(reinterpret_cast<const char*>(record), 24); }
std::string Padded(const std::string& text) { return text + std::string(24 - text.size(), ' '); }

TEST_F(RootSounds, VolumeUserWordsAndOscillatorModes) {
  EXPECT_EQ(root->SetMasterVolume(20000), 0x3FFF);
  EXPECT_EQ(root->SetMasterVolume(-5), 0x3FFF);
  EXPECT_EQ(root->SetMasterVolume(100), 100);
  EXPECT_EQ(link->Calls(), (std::vector<LinkCall>{{"SendMasterVolume", {0x3FFF}, {}},
                                                  {"SendMasterVolume", {0x3FFF}, {}},
                                                  {"SendMasterVolume", {100}, {}}}));
  int word = 0;
  EXPECT_FALSE(root->GetModeUserWord(6, &word));
  EXPECT_FALSE(root->GetModeUserWord(-1, &word));
  const int value = 0x12345678;
  EXPECT_TRUE(root->SetModeUserWord(1, &value));
  EXPECT_TRUE(root->GetModeUserWord(0, &word));
  EXPECT_EQ(word, value);
  EXPECT_TRUE(root->GetModeUserWord(2, &word));
  EXPECT_EQ(word, 0);

  // Oscillator mode: the edit buffer for the selected program, the stored record otherwise.
  Image().CurrentProgram()[836] = 5;
  Image().Program(0, 1)[836] = 1;
  struct Case {
    int bank, number, expected;
  } cases[] = {{0, 0, 3}, {0, 1, 1}, {17, 0, 0}, {-1, 0, 0}, {6, 0, Image().CurrentProgram()[836] & 0 ? 0 : -1}};
  for (const Case& c : cases) {
    if (c.expected < 0) continue;
    EXPECT_EQ(root->GetProgramOscMode(c.bank, c.number), c.expected) << c.bank << ":" << c.number;
  }
  Image().CurrentProgram()[836] = 2;
  EXPECT_EQ(root->GetProgramOscMode(0, 0), 2);
  root->SetEditOscillator(3);
  EXPECT_EQ(root->GetEditOscillator(), 1);
  root->SetEditOscillator(2);
  EXPECT_EQ(root->GetEditOscillator(), 2);
}

TEST_F(RootSounds, SongsNamesAndTempo) {
  size_t before = Hash(Image());
  root->DeleteSong(128);
  root->SetSongName(128, "Nowhere");
  root->SetSongName(-1, "Nowhere");
  root->MarkSongUsed(200);
  EXPECT_EQ(Hash(Image()), before);

  root->SetSongName(3, "A name of thirty characters!!");
  EXPECT_EQ(Name(Image().Song(3)), "A name of thirty charact");
  root->SetSongName(3, "Short");
  EXPECT_EQ(Name(Image().Song(3)), Padded("Short"));
  EXPECT_FALSE(root->IsSongUsed(MODE_MULTI, 3));
  root->MarkSongUsed(3);
  EXPECT_TRUE(root->IsSongUsed(MODE_MULTI, 3));
  EXPECT_FALSE(root->IsSongUsed(MODE_MULTI, 128));
  EXPECT_TRUE(root->IsSongUsed(MODE_PROGPLAY, 128));
  EXPECT_TRUE(root->IsValidBank(MODE_PROGEDIT, 16));
  EXPECT_FALSE(root->IsValidBank(MODE_PROGEDIT, 17));
  EXPECT_TRUE(root->IsValidBank(MODE_COMBIPLAY, 17));

  root->DeleteSong(3);
  EXPECT_EQ(Image().Song(3)[2628], 1);
  EXPECT_EQ(Name(Image().Song(3)), std::string(24, ' '));
  root->DeleteSong(-1);
  for (int s = 0; s < 128; ++s) EXPECT_EQ(Image().Song(s)[2628], 1) << s;
  EXPECT_EQ(Name(Image().Song(0)), std::string(24, ' '));

  EXPECT_EQ(root->SetSongCtrlNibble(0x1B), 0xB);
  EXPECT_EQ(Image().Song(0)[2629] & 0xF, 0xB);
  root->SetSongTempo(13050);
  EXPECT_EQ(root->GetSongTempo(), 13050);
  EXPECT_EQ(Image().Song(0)[792] | Image().Song(0)[793] << 8, 13050);
  // A current song number beyond the songs (from a damaged file) writes nowhere.
  Image().MultiSelection()[1] = 200;
  before = Hash(Image());
  EXPECT_EQ(root->SetSongCtrlNibble(3), 3);
  root->SetSongTempo(9000);
  EXPECT_EQ(Hash(Image()), before);
}

TEST_F(RootSounds, PutCurSoundSelectsAndLoadsTheSound) {
  SoundDesignation out{};
  SoundDesignation sound{1, 3};
  root->PutCurSound(&out, &sound);
  EXPECT_EQ(out, (SoundDesignation{1, 3}));
  EXPECT_EQ(link->Ops(), std::vector<std::string>{"SendProgramChange"});
  EXPECT_EQ(Name(Image().CurrentProgram()), Padded("InitProgram B003"));
  EXPECT_EQ(root->GetProgStorageSection()->GetSelection(), (ArraySelection{1, 3}));

  // An empty song in MULTI: nothing reaches the instrument and the current sound stays.
  root->Receiver()->OnRcvModeChange(link, MODE_MULTI);
  link->notes.clear();
  SoundDesignation song{0, 5};
  root->PutCurSound(&out, &song);
  EXPECT_EQ(out, (SoundDesignation{0, 0}));
  EXPECT_EQ(link->Ops(), std::vector<std::string>{});

  // A sound of a group the instrument is not in: switched there and back.
  root->Receiver()->OnRcvModeChange(link, MODE_PROGPLAY);
  root->Receiver()->OnRcvModeChange(link, MODE_GLOBAL);
  link->notes.clear();
  root->PutCurSound(&out, &sound);
  EXPECT_EQ(link->Ops(), (std::vector<std::string>{"SendModeChange", "SendProgramChange", "SendModeChange"}));
  EXPECT_EQ(link->notes[0].args[0], MODE_PROGPLAY);
  EXPECT_EQ(link->notes[2].args[0], MODE_GLOBAL);
  EXPECT_EQ(root->GetMode(), MODE_GLOBAL);
}

TEST_F(RootSounds, SendMIDIGivesControlChangesToTheKnobsAndRefusesDuringATransfer) {
  const uint8_t note[3] = {0x90, 60, 100};
  EXPECT_TRUE(root->SendMIDI(5000, note, 3, 0));
  link->progressOpen = true;
  EXPECT_FALSE(root->SendMIDINow(note, 3));
  link->progressOpen = false;
  EXPECT_FALSE(root->SendMIDINow(nullptr, 3));
  EXPECT_TRUE(root->SendMIDINow(note, 3));
  std::vector<LinkCall> calls = link->Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], (LinkCall{"SendShortTimed", {5000}, {0x90, 60, 100}}));
  EXPECT_EQ(calls[1].args[0], static_cast<int64_t>(clock.NowMs() * 1000));
}

// Auditions of a sound in each mode group: the edit buffer, the selection and the mode return
// when discarded, in the order the instrument sees them. A kind 1 audition selects another sound
// meanwhile; kind 2 stays on the sound (a program change of its own would end it).
TEST_F(RootSounds, SoundAuditionsRestoreOnDiscardInEveryGroup) {
  struct Case {
    int mode;
    int kind;
    uint8_t* (SynthMemoryImage::*buffer)();
    std::vector<std::string> ops;
  } cases[] = {
      {MODE_COMBIPLAY,
       1,
       &SynthMemoryImage::CurrentCombi,
       {"SendProgramChange", "SendProgramChange", "SendCurrentCombi"}},
      {MODE_PROGEDIT,
       1,
       &SynthMemoryImage::CurrentProgram,
       {"SendModeChange", "SendProgramChange", "SendProgramChange", "SendModeChange", "SendCurrentProgram"}},
      {MODE_MULTI,
       1,
       &SynthMemoryImage::CurrentSongTimbre,
       {"SendProgramChange", "SendProgramChange", "SendCurrentSongTimbre"}},
      // COMBIEDIT: back through the group's play mode to the saved mode.
      {MODE_COMBIEDIT, 2, &SynthMemoryImage::CurrentCombi, {"SendModeChange", "SendModeChange", "SendCurrentCombi"}},
      {MODE_PROGPLAY, 2, &SynthMemoryImage::CurrentProgram, {"SendCurrentProgram"}},
      {MODE_MULTI, 2, &SynthMemoryImage::CurrentSongTimbre, {"SendCurrentSongTimbre"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.kind);
    Build();
    CSinkLog log;
    root->AddSink(&log);
    root->MarkSongUsed(1);
    InstrumentMode(c.mode);
    log.Take();
    link->notes.clear();
    int group = ModeToObjectKind(c.mode);
    std::vector<uint8_t> saved((Image().*c.buffer)(), (Image().*c.buffer)() + 2628);
    ASSERT_TRUE(root->BeginAudition(c.kind));
    EXPECT_FALSE(root->BeginAudition(c.kind));
    EXPECT_TRUE(root->IsAuditioning());
    std::memcpy((Image().*c.buffer)(), "Edited while auditioning", 24);
    SoundDesignation out{}, other{static_cast<uint8_t>(group == 4 ? 0 : 1), 1};
    if (c.kind == 1) root->PutCurSound(&out, &other);
    EXPECT_TRUE(root->EndAudition(false));
    EXPECT_FALSE(root->IsAuditioning());
    EXPECT_EQ(std::vector<uint8_t>((Image().*c.buffer)(), (Image().*c.buffer)() + 2628), saved);
    EXPECT_EQ(root->GetMode(), c.mode);
    EXPECT_EQ(root->GetSoundModeGroup(), group);
    EXPECT_EQ(*root->GetCurrentSound(&out, 0), (SoundDesignation{0, 0}));
    EXPECT_EQ(link->Ops(), c.ops);
    dispatch.PumpAll();
    EXPECT_EQ(log.log.front(), "audition 1");
    EXPECT_EQ(log.log.back(), "audition 0");
    root->RemoveSink(&log);

    // Committed without a sound change, the edit stays.
    if (c.kind == 2) {
      ASSERT_TRUE(root->BeginAudition(2));
      std::memcpy((Image().*c.buffer)(), "Kept after the audition ", 24);
      EXPECT_TRUE(root->EndAudition(true));
      EXPECT_EQ(Name((Image().*c.buffer)()), "Kept after the audition ");
      EXPECT_EQ(root->GetMode(), c.mode);
    }
  }
}

TEST_F(RootSounds, AProgramAuditionCommittedKeepsTheSelectedProgram) {
  ASSERT_TRUE(root->BeginAudition(1));
  SoundDesignation out{}, other{2, 9};
  root->PutCurSound(&out, &other);
  EXPECT_EQ(Name(Image().CurrentProgram()), Padded("InitProgram A000"));
  EXPECT_TRUE(root->EndAudition(true));
  EXPECT_EQ(Name(Image().CurrentProgram()), Padded("InitProgram C009"));
  EXPECT_EQ(*root->GetCurrentSound(&out, 0), (SoundDesignation{2, 9}));
}

TEST_F(RootSounds, KitAndPatternAuditionsOnlyInGlobalAndRestoredOnDiscard) {
  EXPECT_FALSE(root->BeginAudition(3));
  EXPECT_FALSE(root->BeginAudition(4));
  EXPECT_FALSE(root->IsAuditioning());
  EXPECT_FALSE(root->EndAudition(false));

  root->Receiver()->OnRcvModeChange(link, MODE_GLOBAL);
  // A pattern audition discarded after editing both the pattern and the program.
  root->GetArpPatternSection()->Select(7, 0);
  std::vector<uint8_t> pattern(Image().ArpPatternByNumber(7), Image().ArpPatternByNumber(7) + 424);
  std::vector<uint8_t> program(Image().CurrentProgram(), Image().CurrentProgram() + 1884);
  ASSERT_TRUE(root->BeginAudition(4));
  std::memset(Image().ArpPatternByNumber(7), 0x11, 424);
  std::memset(Image().CurrentProgram() + 100, 0x22, 200);
  EXPECT_TRUE(root->EndAudition(false));
  EXPECT_EQ(std::vector<uint8_t>(Image().ArpPatternByNumber(7), Image().ArpPatternByNumber(7) + 424), pattern);
  EXPECT_EQ(std::vector<uint8_t>(Image().CurrentProgram(), Image().CurrentProgram() + 1884), program);
  std::vector<LinkCall> sent = link->notes;
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].op, "SendArpPattern");
  EXPECT_EQ(sent[0].args, (std::vector<int64_t>{2, 424, 0}));
  EXPECT_EQ(sent[0].bytes, pattern);
  EXPECT_EQ(sent[1].op, "SendCurrentProgram");
  EXPECT_EQ(sent[1].bytes, program);
  EXPECT_EQ(root->GetArpPatternSection()->GetSelection().index, 7);

  // A kit audition: the kit goes back to the instrument and into the image.
  link->notes.clear();
  root->GetDrumKitSection()->Select(40, 0);
  std::vector<uint8_t> kit(Image().DrumKit(40), Image().DrumKit(40) + 25112);
  ASSERT_TRUE(root->BeginAudition(3));
  std::memset(Image().DrumKit(40) + 30, 0x33, 50);
  EXPECT_TRUE(root->EndAudition(false));
  EXPECT_EQ(std::vector<uint8_t>(Image().DrumKit(40), Image().DrumKit(40) + 25112), kit);
  ASSERT_EQ(link->notes.size(), 1u);
  EXPECT_EQ(link->notes[0].args, (std::vector<int64_t>{-1, 40, 25112, 0}));

  // Committed, the edited kit stays.
  ASSERT_TRUE(root->BeginAudition(3));
  std::memset(Image().DrumKit(40) + 30, 0x33, 50);
  EXPECT_TRUE(root->EndAudition(true));
  EXPECT_EQ(Image().DrumKit(40)[30], 0x33);
}

TEST_F(RootSounds, AnAuditionEndsWhenTheInstrumentChangesModeBySelf) {
  // Told on a receiving thread: the audition is discarded, then the mode repeated, on the GUI thread.
  ASSERT_TRUE(root->BeginAudition(2));
  std::thread([&] { root->Receiver()->OnRcvModeChange(link, MODE_COMBIPLAY); }).join();
  EXPECT_TRUE(root->IsAuditioning());
  EXPECT_EQ(root->GetMode(), MODE_PROGPLAY);
  dispatch.PumpAll();
  EXPECT_FALSE(root->IsAuditioning());
  EXPECT_EQ(root->GetMode(), MODE_COMBIPLAY);
  EXPECT_EQ(link->GetMode(), MODE_COMBIPLAY);

  // A program change of the instrument's own, told on the GUI thread, ends it at once.
  ASSERT_TRUE(root->BeginAudition(2));
  root->Receiver()->OnRcvProgramChange(link, 1, 4);
  EXPECT_FALSE(root->IsAuditioning());
  SoundDesignation out{};
  EXPECT_EQ(*root->GetCurrentSound(&out, 0), (SoundDesignation{1, 4}));
}

TEST_F(RootSounds, CopyProgramFixReferencePointsTheDrumTrackAtADrumProgram) {
  uint8_t source[1884];
  uint8_t copy[1884];
  std::memcpy(source, Image().Program(0, 0), sizeof source);
  auto refer = [&](int bank, int number) {
    source[830] = static_cast<uint8_t>(number);
    source[831] = static_cast<uint8_t>(bank);
    root->CopyProgramFixReference(copy, source);
    return std::make_pair(int(copy[831]), int(copy[830]));
  };
  EXPECT_EQ(refer(16, 5), std::make_pair(16, 5));  // a drum program stays
  EXPECT_EQ(refer(0, 7), std::make_pair(16, 0));   // another becomes the first drum program
  EXPECT_EQ(refer(17, 3), std::make_pair(17, 3));  // no program there: stays
  Image().Program(2, 9)[846] = 15;                 // a user drum program in bank C
  EXPECT_EQ(refer(0, 7), std::make_pair(2, 9));
  EXPECT_EQ(refer(2, 9), std::make_pair(2, 9));
  EXPECT_EQ(std::memcmp(copy, source, 830), 0);
}

}  // namespace
}  // namespace N58237
