/*
 * Drives a CHostMidiRouter against a fake synth root and a recording display, and checks what
 * reaches each of them. Host events go in through Queue and leave when FromMaster runs an audio
 * block; editor messages go through PushFromEditor and FromEditor, and instrument messages through
 * OnRealtimeMIDI and DrainToHost. Queueing and sending are separate steps, so a test has to run a
 * block before it looks at the root. Bank selects are remembered per channel between events, and
 * the current mode decides how a later program change uses them.
 */
#include "plugin/core/HostMidi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/plugincore/PluginFakes.h"

namespace N58237 {
namespace {

// Start time of the first block in microseconds.
constexpr uint64_t T = 5000000;

// One short MIDI message; delta comes last with a default so that most tests can leave it out.
struct Ev {
  uint8_t s, d1, d2;
  int32_t delta = 0;
};

// Hands the events to the router as one VST event block, with a SysEx event added at the end. The
// records are sized up front because pointers into them are collected while they are filled. All
// of these buffers are locals, gone before a test runs its first block.
void Queue(CHostMidiRouter& router, const std::vector<Ev>& events) {
  std::vector<VstMidiEvent> records(events.size());
  std::vector<VstEvent*> pointers;
  for (size_t i = 0; i < events.size(); ++i) {
    records[i].type = kVstMidiType;
    records[i].byteSize = sizeof(VstMidiEvent);
    records[i].deltaFrames = events[i].delta;
    records[i].midiData[0] = static_cast<char>(events[i].s);
    records[i].midiData[1] = static_cast<char>(events[i].d1);
    records[i].midiData[2] = static_cast<char>(events[i].d2);
    pointers.push_back(reinterpret_cast<VstEvent*>(&records[i]));
  }
  VstEvent other{};
  other.type = kVstSysExType;
  pointers.push_back(&other);  // not MIDI: ignored
  // VstEvents declares only a short pointer array at its end, so the block is allocated with extra
  // room for the real number of pointers.
  std::vector<char> block(sizeof(VstEvents) + pointers.size() * sizeof(VstEvent*));
  auto* ve = reinterpret_cast<VstEvents*>(block.data());
  ve->numEvents = static_cast<int32_t>(pointers.size());
  std::memcpy(ve->events, pointers.data(), pointers.size() * sizeof(VstEvent*));
  router.QueueHostEvents(ve);
}

// Audio blocks until the host's events are used up; the number of blocks.
int Blocks(CHostMidiRouter& router, int32_t size = 512) {
  // The limit of 100 ends the loop if the queue never empties. Each block starts one second after
  // the one before.
  int blocks = 0;
  while (router.HostToSynth().Count() > 0 && blocks < 100) {
    router.FromMaster(router.HostToSynth(), -1, T + blocks * 1000000ull, 48000.0, size);
    ++blocks;
  }
  return blocks;
}

class HostMidiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    router.SetSynth(&root);
    router.SetDisplay(&display);
  }
  CPluginFakeRoot root;
  CRecordingDisplay display;
  // Declared last, so it is destroyed before the root and the display it was given.
  CHostMidiRouter router;
};

// At 48000 Hz a delta of 480 is 10 ms, hence T + 10000. A negative delta becomes 0, and one at or
// past the block's 512 samples becomes 511: 511 * 1000000 / 48000 is 10645 once truncated. Late
// deltas are not carried over, so one block sends everything.
TEST_F(HostMidiTest, NotesAreTimedFromTheBlockStartWithLateAndEarlyDeltasClamped) {
  Queue(router,
        {{0x90, 60, 100, 0}, {0x80, 60, 0, 480}, {0x90, 61, 1, -5}, {0x90, 62, 1, 512}, {0x91, 63, 1, 512 * 3600}});
  EXPECT_EQ(Blocks(router), 1);
  ASSERT_EQ(root.sent.size(), 5u);
  EXPECT_EQ(root.sent[0], (SentMIDI{T, {0x90, 60, 100}, 6}));
  EXPECT_EQ(root.sent[1], (SentMIDI{T + 10000, {0x80, 60, 0}, 6}));
  EXPECT_EQ(root.sent[2].timeUs, T);
  EXPECT_EQ(root.sent[3].timeUs, T + 10645);  // one past the block: the last sample, 511
  EXPECT_EQ(root.sent[4], (SentMIDI{T + 10645, {0x91, 63, 1}, 6}));
  EXPECT_EQ(display.shown.size(), 5u);
}

TEST_F(HostMidiTest, BankSelectAndProgramChangeInSoundModes) {
  struct Case {
    const char* what;
    int mode;
    std::vector<Ev> events;
    SoundDesignation expected;
  };
  // The current bank is 2 throughout, so an expected bank 2 means the select was incomplete or
  // unusable. In the program modes MSB 0x79 adds 6 to the LSB (2 gives 8), while MSB 0 takes the
  // LSB as it is. The combination modes ignore the MSB.
  const Case cases[] = {
      {"PROG CC0 0x79 CC32 2 PC 5", MODE_PROGPLAY, {{0xB0, 0, 0x79}, {0xB0, 32, 2}, {0xC0, 5, 0}}, {8, 5}},
      {"PROG without bank select", MODE_PROGPLAY, {{0xC0, 9, 0}}, {2, 9}},
      {"PROG MSB only", MODE_PROGPLAY, {{0xB0, 0, 0x79}, {0xC0, 9, 0}}, {2, 9}},
      {"PROG MSB 0x78", MODE_PROGEDIT, {{0xB0, 0, 0x78}, {0xB0, 32, 0}, {0xC0, 1, 0}}, {16, 1}},
      {"PROG MSB 0 LSB 5", MODE_PROGEDIT, {{0xB0, 0, 0}, {0xB0, 32, 5}, {0xC0, 1, 0}}, {5, 1}},
      {"PROG MSB 0x79 LSB 20 leaves the list", MODE_PROGPLAY, {{0xB0, 0, 0x79}, {0xB0, 32, 20}, {0xC0, 1, 0}}, {2, 1}},
      {"PROG unknown MSB gives bank 0", MODE_PROGPLAY, {{0xB0, 0, 0x10}, {0xB0, 32, 1}, {0xC0, 2, 0}}, {0, 2}},
      {"COMBI CC32 9 keeps the bank", MODE_COMBIPLAY, {{0xB0, 0, 0x55}, {0xB0, 32, 9}, {0xC0, 4, 0}}, {2, 4}},
      {"COMBI CC32 3", MODE_COMBIPLAY, {{0xB0, 0, 0x55}, {0xB0, 32, 3}, {0xC0, 4, 0}}, {3, 4}},
      {"COMBI CC32 7 keeps the bank", MODE_COMBIEDIT, {{0xB0, 0, 0}, {0xB0, 32, 7}, {0xC0, 7, 0}}, {2, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new root and router for each case, so that no bank select survives into the next one.
    CPluginFakeRoot r;
    r.mode = c.mode;
    r.current = {2, 0};
    CHostMidiRouter rt;
    rt.SetSynth(&r);
    Queue(rt, c.events);
    Blocks(rt);
    ASSERT_EQ(r.selected.size(), 1u);
    EXPECT_EQ(r.selected[0].bank, c.expected.bank);
    EXPECT_EQ(r.selected[0].number, c.expected.number);
    EXPECT_TRUE(r.sent.empty());  // bank selects and program changes on the global channel stay here
  }
}

// With global channel 2, the bank select and program change on channel 0 select nothing and are
// sent on. Controller 7 is on the global channel but is no bank select, so it is sent too.
TEST_F(HostMidiTest, OtherChannelsAndControllersArePassedOn) {
  root.globalChannel = 2;
  Queue(router, {{0xB0, 0, 5}, {0xC0, 3, 0}, {0xB2, 7, 100}});
  Blocks(router);
  EXPECT_TRUE(root.selected.empty());
  ASSERT_EQ(root.sent.size(), 3u);
  EXPECT_EQ(root.sent[1].bytes, (std::vector<uint8_t>{0xC0, 3}));
  EXPECT_EQ(root.sent[2].bytes, (std::vector<uint8_t>{0xB2, 7, 100}));
}

TEST_F(HostMidiTest, MultiProgramChangeSetsEveryTrackOfTheChannelAndIsPassedOnOnce) {
  root.mode = MODE_MULTI;
  // Pairs of track and channel: tracks 3 and 7 share channel 4, track 9 listens on channel 5.
  root.trackChannels = {{3, 4}, {7, 4}, {9, 5}};
  Queue(router, {{0xC4, 10, 0}});
  Blocks(router);
  EXPECT_EQ(root.trackCalls, (std::vector<std::string>{"N3=10", "N7=10"}));
  ASSERT_EQ(root.sent.size(), 1u);
  EXPECT_EQ(root.sent[0].bytes, (std::vector<uint8_t>{0xC4, 10}));

  root.trackCalls.clear();
  root.sent.clear();
  // A bank select on the channel: both tracks get the bank, and the controllers are passed on.
  Queue(router, {{0xB4, 0, 0x79}, {0xB4, 32, 2}, {0xC4, 11, 0}, {0xB5, 0, 0x79}, {0xB5, 32, 11}, {0xC5, 1, 0}});
  Blocks(router);
  EXPECT_EQ(root.trackCalls, (std::vector<std::string>{"T3=8:11", "T7=8:11", "N9=1"}));  // bank 17: not given
  EXPECT_EQ(root.sent.size(), 6u);

  router.OnModeChanged(MODE_MULTI);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(router.BankSelect(i), CHostMidiRouter::kNoSelect);
}

TEST_F(HostMidiTest, ModeChangesResetTheBankSelects) {
  root.mode = MODE_MULTI;
  root.trackChannels = {{0, 0}, {1, 1}};
  Queue(router, {{0xB0, 0, 1}, {0xB1, 0, 1}});
  Blocks(router);
  router.OnModeChanged(MODE_PROGPLAY);
  EXPECT_EQ(router.BankSelect(0), CHostMidiRouter::kNoSelect);
  // The MSB 1 sits in the high byte; 0xFF in the low byte marks that no CC32 has come. Entering
  // Program Play cleared channel 0 only, and of the modes tried here only Multi clears channel 1.
  EXPECT_EQ(router.BankSelect(1), 0x01FF);
  router.OnModeChanged(MODE_GLOBAL);
  EXPECT_EQ(router.BankSelect(1), 0x01FF);
  router.OnModeChanged(MODE_COMBIPLAY);
  EXPECT_EQ(router.BankSelect(1), 0x01FF);
  router.OnModeChanged(MODE_MULTI);
  EXPECT_EQ(router.BankSelect(1), CHostMidiRouter::kNoSelect);
}

// FromMaster is called directly to look at the root after each block. The stop is used up by the
// first block, which therefore sends nothing, and the next block resumes behind it.
TEST_F(HostMidiTest, TransportAndSongPositionEndTheBlockAndAreNotSent) {
  Queue(router, {{0xFC, 0, 0}, {0x90, 60, 1}, {0xF2, 0, 0}, {0x80, 60, 0}, {0x80, 61, 0}, {0xF8, 0, 0}, {0xF4, 0, 0}});
  router.FromMaster(router.HostToSynth(), -1, T, 48000.0, 512);
  EXPECT_TRUE(root.sent.empty());
  router.FromMaster(router.HostToSynth(), -1, T, 48000.0, 512);
  ASSERT_EQ(root.sent.size(), 1u);  // the note, next block; then the song position ends this one
  router.FromMaster(router.HostToSynth(), -1, T, 48000.0, 512);
  // Both note-offs after the song position are sent; clock passes; an undefined status is dropped.
  ASSERT_EQ(root.sent.size(), 4u);
  EXPECT_EQ(root.sent[1].bytes, (std::vector<uint8_t>{0x80, 60, 0}));
  EXPECT_EQ(root.sent[2].bytes, (std::vector<uint8_t>{0x80, 61, 0}));
  EXPECT_EQ(root.sent[3].bytes, (std::vector<uint8_t>{0xF8}));
  EXPECT_EQ(router.HostToSynth().Count(), 0);
}

TEST_F(HostMidiTest, BypassQueuesNothing) {
  router.SetBypass(true);
  // Output to the host is switched on so that the empty queue at the end is due to the bypass
  // alone.
  router.SetPlugInMIDIOut(true);
  Queue(router, {{0x90, 60, 1}});
  EXPECT_FALSE(router.PushFromEditor(0x90, 60, 1));
  const uint8_t note[3] = {0x90, 60, 1};
  router.OnRealtimeMIDI(note, 3);
  EXPECT_EQ(router.HostToSynth().Count(), 0);
  EXPECT_EQ(router.EditorToSynth().Count(), 0);
  EXPECT_EQ(router.SynthToHost().Count(), 0);
  EXPECT_TRUE(display.shown.empty());
}

TEST_F(HostMidiTest, EditorMessagesAreSentNowWithOrigin4) {
  EXPECT_TRUE(router.PushFromEditor(0x93, 64, 90));
  EXPECT_TRUE(router.PushFromEditor(0xE3, 0, 64));
  router.FromEditor(router.EditorToSynth(), 1, 777);
  ASSERT_EQ(root.sent.size(), 2u);
  // The channel given to FromEditor replaces the message's own, so 0x93 goes out as 0x91, while
  // the display keeps the bytes as pushed.
  EXPECT_EQ(root.sent[0], (SentMIDI{777, {0x91, 64, 90}, 4}));
  EXPECT_EQ(root.sent[1].bytes, (std::vector<uint8_t>{0xE1, 0, 64}));
  EXPECT_EQ(display.shown[0], (std::vector<uint8_t>{0x93, 64, 90}));
}

TEST_F(HostMidiTest, InstrumentMessagesBecomeOneRealTimeRecordForTheHost) {
  const uint8_t note[3] = {0x90, 0x3C, 0x64};
  const uint8_t clock[1] = {0xF8};
  router.OnRealtimeMIDI(note, 3);  // PlugInMIDIOut off: shown only
  EXPECT_EQ(router.SynthToHost().Count(), 0);
  router.SetPlugInMIDIOut(true);
  router.OnRealtimeMIDI(note, 3);
  router.OnRealtimeMIDI(clock, 1);
  router.OnRealtimeMIDI(nullptr, 3);
  router.OnRealtimeMIDI(note, 0);
  // The first note, the second note and the clock; the null pointer and the zero length add
  // nothing.
  EXPECT_EQ(display.shown.size(), 3u);
  EXPECT_EQ(display.shown[2], (std::vector<uint8_t>{0xF8, 0, 0}));

  std::vector<VstMidiEvent> records;
  // Only the second note reaches the host: the clock is shown but not handed over.
  ASSERT_EQ(router.DrainToHost(records), 1);
  const uint8_t expected[32] = {0x01, 0, 0, 0, 0x20, 0, 0, 0, 0,    0,    0,    0, 0x01, 0, 0, 0,
                                0,    0, 0, 0, 0,    0, 0, 0, 0x90, 0x3C, 0x64, 0, 0,    0, 0, 0};
  static_assert(sizeof(VstMidiEvent) == 32);
  // Compares the whole record, so fields the router does not use must be zero as well.
  EXPECT_EQ(std::memcmp(&records[0], expected, 32), 0);
  EXPECT_EQ(router.DrainToHost(records), 0);
}

}  // namespace
}  // namespace N58237
