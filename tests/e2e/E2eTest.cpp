// The plug-in as a musician meets it: loaded by a host, connected to the instrument, its editor
// used with the mouse, its parameters automated by the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/SynthMemoryImage.h"
#include "tests/e2e/E2eHost.h"

namespace N58237::e2e {
namespace {

using Image = SynthMemoryImage;

// The parts of the image that the instrument holds and the host chunk carries, by name, for a
// comparison that says where two images part. The host-project form never carries the Global:
// it belongs to the instrument, not to a song of the host's.
struct Region {
  const char* name;
  size_t offset;
  size_t size;
};

std::vector<Region> ChunkRegions(const std::vector<uint8_t>& instrument) {
  std::vector<Region> regions = {
      {"drum kits", Image::kDrumKitsOffset, Image::kDrumKitsSize},
      {"arpeggio patterns", Image::kArpPatternsOffset, Image::kArpPatternsSize},
  };
  static const char* const kProgramBanks[] = {"program bank A", "program bank B", "program bank C",
                                              "program bank D", "program bank E", "program bank F"};
  for (int b = 0; b < Image::kProgramBankCount; ++b)
    regions.push_back(
        {kProgramBanks[b], Image::kProgramsOffset + b * Image::kProgramBankSize, Image::kProgramBankSize});
  static const char* const kCombiBanks[] = {"combination bank A", "combination bank B", "combination bank C",
                                            "combination bank D"};
  for (int b = 0; b < Image::kCombiBankCount; ++b)
    regions.push_back({kCombiBanks[b], Image::kCombisOffset + b * Image::kCombiBankSize, Image::kCombiBankSize});
  // A song record: its empty flag, and the timbre set and the control value of a song in use (the
  // editor asks nothing of an empty song).
  static const std::vector<std::string> kSongs = [] {
    std::vector<std::string> names;
    for (int s = 0; s < Image::kSongCount; ++s) names.push_back("song " + std::to_string(s));
    return names;
  }();
  for (int s = 0; s < Image::kSongCount; ++s) {
    const size_t at = Image::kSongsOffset + size_t(s) * Image::kSongSize;
    static_assert(Image::kSongEmptyFlagOffset == Image::kSongTimbreSize);
    if (instrument[at + Image::kSongEmptyFlagOffset] == 0) {
      regions.push_back({kSongs[size_t(s)].c_str(), at, Image::kSongTimbreSize + 1});
    } else {
      regions.push_back({kSongs[size_t(s)].c_str(), at + Image::kSongEmptyFlagOffset, 1});
    }
  }
  return regions;
}

// The regions in which the two images differ, each with its first differing byte.
std::string Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                        const std::vector<Region>& regions) {
  std::string out;
  for (const Region& r : regions) {
    for (size_t i = 0; i < r.size; ++i) {
      if (a[r.offset + i] != b[r.offset + i]) {
        out += std::string(r.name) + " at +" + std::to_string(i) + "; ";
        break;
      }
    }
  }
  return out;
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    Session& session = SharedSession();
    ASSERT_TRUE(session.loadError.empty()) << session.loadError;
    ASSERT_TRUE(session.synchronised) << E2eHost::StandInLog();
    host = session.host;
  }

  E2eHost* host = nullptr;
};

// Load, the deferred connection and the full synchronisation: nothing goes to the instrument
// before the host's message loop runs, no question is asked, and afterwards the plug-in's bank
// chunk carries the instrument's stored records byte for byte.
TEST_F(EndToEnd, TheFullSyncMirrorsTheInstrumentByteForByte) {
  const Session& session = SharedSession();
  EXPECT_EQ(session.bytesBeforePump, 0u) << "the connection ran inside the host's load";
  EXPECT_GE(host->BytesToEditor(), E2eHost::kImageSize);
  EXPECT_TRUE(host->Boxes().empty()) << host->Boxes().front().text;

  const std::vector<uint8_t> instrument = host->InstrumentMemory();
  ASSERT_EQ(instrument.size(), Image::kSize) << "the stand-in gave no memory";
  ProjectSelection selection;
  const std::vector<uint8_t> plugin = host->PluginImage(&selection);
  ASSERT_EQ(plugin.size(), Image::kSize) << "the bank chunk did not decode";
  // The chunk carries every bank, every kit and pattern and every song, as the default setup
  // filter asks.
  EXPECT_EQ(selection[ProjectSelection::kProgBankMask], 0xBF);
  EXPECT_EQ(selection[ProjectSelection::kCombiBankMask], 0x8F);
  EXPECT_EQ(selection[ProjectSelection::kSongCount], 128);
  EXPECT_EQ(selection[ProjectSelection::kDrumKits], 48);
  EXPECT_NE(selection[ProjectSelection::kArpPatterns], 0);
  // The whole image against the instrument's memory, the Global and the edit buffers included, is
  // E2eSync's (E2eCommandsTest.cpp), through a saved file that carries everything.
  EXPECT_EQ(Differences(plugin, instrument, ChunkRegions(instrument)), "");
}

// A parameter change as the instrument sends it when its panel moves a parameter: section, the
// parameter number in two 8-bit halves, the value as five 7-bit groups of its 32 bits.
std::vector<uint8_t> ParameterChange(int section, int parameter, int32_t value, int channel = 0) {
  const auto v = static_cast<uint32_t>(value);
  return {0xF0,
          0x42,
          uint8_t(0x30 | channel),
          0x00,
          0x01,
          0x15,
          0x41,
          uint8_t(section),
          uint8_t((parameter >> 15) & 1),
          uint8_t((parameter >> 8) & 0x7F),
          uint8_t((parameter >> 7) & 1),
          uint8_t(parameter & 0x7F),
          uint8_t((v >> 28) & 0x0F),
          uint8_t((v >> 21) & 0x7F),
          uint8_t((v >> 14) & 0x7F),
          uint8_t((v >> 7) & 0x7F),
          uint8_t(v & 0x7F),
          0xF7};
}

// Program Play's drum-track EQ "Low" knob (kDrumTrackEqLowGain, -36..36, at byte 815 of the
// program), as the editor shows it: its centre and the square its picture fills.
constexpr int kProgPlaySection = 2;
constexpr int kDrumEqLowId = 0x0C07;
constexpr size_t kDrumEqLowOffset = 815;
constexpr POINT kDrumEqLowKnob = {440, 440};
constexpr RECT kDrumEqLowPicture = {426, 426, 454, 454};

// The main tabs' faces: Play, then Basic and Filter.
constexpr POINT kPlayTab = {20, 98};
constexpr POINT kOtherTabs[] = {{100, 98}, {260, 98}};

int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

// The knob as the editor's window holds it (read from the window: Wine's display server shows a
// window's new picture only some tens of milliseconds later), and as the screen shows it.
std::vector<uint32_t> KnobPicture(E2eHost* host) {
  const RECT& r = kDrumEqLowPicture;
  return host->WindowPixels(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
std::vector<uint32_t> KnobOnScreen(E2eHost* host) {
  const RECT& r = kDrumEqLowPicture;
  return host->Pixels(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Editor ticks from the model holding an instrument's change to the window showing it: one tick
// may already be queued when the change lands, the dispatcher hands the change to the page's
// queue, and the next tick runs the page's queue, draws the controls it changed and puts them on
// the window.
constexpr int kTicksToShow = 2;

// Waits, without an editor tick, until the plug-in's edit buffer (as the preset chunk shows it)
// holds the gain: from there the ticks are counted.
bool ModelHolds(E2eHost* host, int32_t gain) {
  for (int i = 0; i < 200; ++i) {
    const std::vector<uint8_t> sound = host->PluginSoundImage();
    if (!sound.empty() && int8_t(sound[Image::kCurrentProgramOffset + kDrumEqLowOffset]) == gain) return true;
    Sleep(5);
  }
  return false;
}

// The editor opens on Program Play with the instrument's current program. A drag on a knob of
// that page sends the parameter change, and the instrument's current program holds the new
// value; a change made on the instrument shows on the open page within a few ticks, drawn as the
// editor draws that value itself.
TEST_F(EndToEnd, ProgramPlayKnobsGoToTheInstrumentAndComeBack) {
  ASSERT_TRUE(host->OpenEditor());
  host->Tick(10);
  EXPECT_TRUE(host->SaveScreenshot("program-play"));
  // The selected main tab is drawn lighter than the others: Play is the one.
  const int play = Brightness(host->Pixel(kPlayTab.x, kPlayTab.y));
  for (const POINT& other : kOtherTabs) EXPECT_GT(play, Brightness(host->Pixel(other.x, other.y)) + 60);
  const std::vector<uint32_t> before = KnobPicture(host);

  // Up by 30 pixels: the gain rises.
  host->Drag(kDrumEqLowKnob.x, kDrumEqLowKnob.y, 0, -30);
  int32_t sent = 0;
  ASSERT_TRUE(host->PumpUntil([&] { return host->InstrumentParam(kProgPlaySection, kDrumEqLowId, &sent); }, 2000))
      << "the instrument heard no change of the knob's parameter";
  host->Tick(5);
  host->InstrumentParam(kProgPlaySection, kDrumEqLowId, &sent);
  const int8_t stored = int8_t(host->InstrumentMemory()[Image::kCurrentProgramOffset + kDrumEqLowOffset]);
  EXPECT_EQ(stored, sent);
  const std::vector<uint32_t> dragged = KnobPicture(host);
  EXPECT_NE(dragged, before) << "the knob did not move";

  // The instrument's panel sets another gain: the page shows it within two ticks, and going back
  // to the dragged value draws the knob exactly as the drag left it.
  const int32_t other = sent > 0 ? -20 : 20;
  ASSERT_TRUE(host->SendFromInstrument(ParameterChange(kProgPlaySection, kDrumEqLowId, other)));
  ASSERT_TRUE(ModelHolds(host, other));
  host->Tick(kTicksToShow);
  EXPECT_NE(KnobPicture(host), dragged) << "the instrument's change did not show within " << kTicksToShow << " ticks";
  const std::vector<uint32_t> shown = KnobPicture(host);
  EXPECT_TRUE(host->PumpUntil([&] { return KnobOnScreen(host) == shown; }, 1000)) << "the screen never showed it";
  ASSERT_TRUE(host->SendFromInstrument(ParameterChange(kProgPlaySection, kDrumEqLowId, sent)));
  ASSERT_TRUE(ModelHolds(host, sent));
  host->Tick(kTicksToShow);
  EXPECT_EQ(KnobPicture(host), dragged);
}

// The top bar, as the editor draws it: the mode buttons and the sound arrows.
constexpr POINT kCombiButton = {625, 33};
constexpr POINT kProgButton = {625, 53};
constexpr POINT kSoundUp = {558, 32};
constexpr POINT kSoundDown = {558, 44};
constexpr POINT kCutoffKnob = {90, 62};
constexpr int kCombiPlay = Image::kCombiPlay;
constexpr int kProgPlay = Image::kProgPlay;

int HostProgram(E2eHost* host) { return int(VstDispatch(host->Effect(), effGetProgram)); }

// Whether the instrument heard a program change to number (any channel) since `from`.
bool HeardProgramChange(E2eHost* host, size_t from, int number) {
  const std::vector<Heard> heard = host->HeardShort();
  for (size_t i = from; i < heard.size(); ++i)
    if ((heard[i].status & 0xF0) == 0xC0 && heard[i].data1 == number) return true;
  return false;
}

// The top bar's mode buttons change the instrument's mode, its sound arrows step the program on
// the instrument, and a program change with bank select from the host selects the same sound as
// the editor does.
TEST_F(EndToEnd, ModeButtonsSoundArrowsAndHostProgramChangesSelectOnTheInstrument) {
  ASSERT_TRUE(host->OpenEditor());
  host->Tick(5);

  host->Click(kCombiButton.x, kCombiButton.y);
  EXPECT_TRUE(host->PumpUntil([&] { return host->InstrumentMode() == kCombiPlay; }, 3000))
      << "mode " << host->InstrumentMode();
  host->Click(kProgButton.x, kProgButton.y);
  EXPECT_TRUE(host->PumpUntil([&] { return host->InstrumentMode() == kProgPlay; }, 3000))
      << "mode " << host->InstrumentMode();
  host->Tick(5);

  // The arrows: one up, one down, each heard by the instrument and seen by the host.
  const int start = HostProgram(host);
  struct Step {
    const char* name;
    POINT at;
    int to;
  } const steps[] = {{"up", kSoundUp, (start + 1) % 128}, {"down", kSoundDown, start}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const size_t from = host->HeardShort().size();
    host->Click(step.at.x, step.at.y);
    EXPECT_TRUE(host->PumpUntil([&] { return HeardProgramChange(host, from, step.to); }, 3000));
    EXPECT_TRUE(host->PumpUntil([&] { return HostProgram(host) == step.to; }, 3000)) << HostProgram(host);
  }

  // The host's bank select and program change reach the instrument and select that sound in the
  // editor too.
  const int number = (start + 5) % 128;
  const size_t from = host->HeardShort().size();
  EXPECT_EQ(host->ProcessEvents({{0xB0, 0x00, 0x00}, {0xB0, 0x20, 0x00}, {0xC0, uint8_t(number), 0x00}}), 1);
  EXPECT_TRUE(host->PumpUntil([&] { return HeardProgramChange(host, from, number); }, 3000));
  EXPECT_TRUE(host->PumpUntil([&] { return HostProgram(host) == number; }, 3000)) << HostProgram(host);
  EXPECT_TRUE(host->SaveScreenshot("host-program-change"));
}

// The Global button of the top bar, the check box of the Software Setup page that sends the
// instrument's MIDI to the host, and the on-screen keyboard's middle C.
constexpr POINT kGlobalButton = {298, 33};
constexpr POINT kSendToHostBox = {428, 273};
constexpr RECT kMiddleC = {432, 560, 441, 596};

std::vector<uint32_t> MiddleC(E2eHost* host) {
  return host->WindowPixels(kMiddleC.left, kMiddleC.top, kMiddleC.right - kMiddleC.left,
                            kMiddleC.bottom - kMiddleC.top);
}

// Whether the host got every message of `wanted` through the plug-in's MIDI out, in order; runs
// audio blocks (the plug-in hands its MIDI out over at the end of each) until it did.
bool HostGot(E2eHost* host, const std::vector<Heard>& wanted, int timeoutMs) {
  return host->PumpUntil(
      [&] {
        host->RunAudioBlock();
        return host->MidiOut() == wanted;
      },
      timeoutMs);
}

// A note and a controller the instrument plays reach the host through the plug-in's MIDI out
// while the Software Setup page's switch is on (and never while it is off), and the note lights
// the on-screen keyboard either way.
TEST_F(EndToEnd, NotesAndControllersTheInstrumentPlaysReachTheHostWhenTheSetupSwitchIsOn) {
  ASSERT_TRUE(host->OpenEditor());
  host->Tick(5);
  host->Click(kGlobalButton.x, kGlobalButton.y);
  host->Tick(10);
  EXPECT_TRUE(host->SaveScreenshot("global-software-setup"));
  const std::vector<Heard> played = {{0x90, 0x3C, 0x64}, {0xB0, 0x01, 0x40}};
  const std::vector<uint8_t> noteOff = {0x80, 0x3C, 0x00};
  const std::vector<uint32_t> unlit = MiddleC(host);

  // Off, as the editor starts: the keyboard shows the note, the host hears nothing.
  host->ClearMidiOut();
  for (const Heard& m : played) ASSERT_TRUE(host->SendFromInstrument({m.status, m.data1, m.data2}));
  host->Tick(3);
  EXPECT_TRUE(host->SaveScreenshot("keyboard-lit"));
  EXPECT_NE(MiddleC(host), unlit) << "the note did not light the keyboard";
  ASSERT_TRUE(host->SendFromInstrument(noteOff));
  host->Tick(3);
  EXPECT_FALSE(HostGot(host, played, 300));
  EXPECT_EQ(host->MidiOut(), std::vector<Heard>{});
  EXPECT_EQ(MiddleC(host), unlit);

  // On: the same two messages reach the host as they were played.
  host->Click(kSendToHostBox.x, kSendToHostBox.y);
  host->Tick(3);
  EXPECT_TRUE(host->SaveScreenshot("send-to-host-on"));
  host->ClearMidiOut();
  for (const Heard& m : played) ASSERT_TRUE(host->SendFromInstrument({m.status, m.data1, m.data2}));
  EXPECT_TRUE(HostGot(host, played, 3000)) << host->MidiOut().size() << " messages";
  host->Tick(3);
  EXPECT_NE(MiddleC(host), unlit) << "the note did not light the keyboard";
  ASSERT_TRUE(host->SendFromInstrument(noteOff));
  host->Click(kSendToHostBox.x, kSendToHostBox.y);  // off again, and back to program play
  host->Tick(3);
  host->Click(kProgButton.x, kProgButton.y);
  EXPECT_TRUE(host->PumpUntil([&] { return host->InstrumentMode() == kProgPlay; }, 3000));
}

// Host automation: each of the 16 parameters set by the host reaches the instrument (the editor
// sends to it and reports the new value back); a real-time knob moved on the editor is reported
// to the host as an automated parameter bracketed by begin and end of the edit.
TEST_F(EndToEnd, HostParametersReachTheInstrumentAndKnobMovesAreReported) {
  ASSERT_EQ(host->Effect()->numParams, 16);
  for (int32_t index = 0; index < 16; ++index) {
    SCOPED_TRACE("parameter " + std::to_string(index));
    AEffect* e = host->Effect();
    const float before = e->getParameter(e, index);
    const float wanted = index < 8 ? (before < 0.5f ? 0.75f : 0.25f) : (before < 0.5f ? 1.0f : 0.0f);
    const uint64_t sentBefore = host->BytesFromEditor();
    e->setParameter(e, index, wanted);
    EXPECT_TRUE(host->PumpUntil([&] { return host->BytesFromEditor() > sentBefore; }, 2000))
        << "nothing went to the instrument";
    EXPECT_NEAR(e->getParameter(e, index), wanted, 0.01f);
  }

  // The CUTOFF knob of the top bar's real-time controls is host parameter 0.
  ASSERT_TRUE(host->OpenEditor());
  host->Tick(3);
  host->ClearCalls();
  host->Drag(kCutoffKnob.x, kCutoffKnob.y, 0, -25);
  host->Tick(3);
  std::vector<int32_t> edits;
  for (const HostCall& call : host->Calls()) {
    if (call.opcode == audioMasterBeginEdit || call.opcode == audioMasterEndEdit ||
        call.opcode == audioMasterAutomate) {
      EXPECT_EQ(call.index, 0);
      if (edits.empty() || edits.back() != call.opcode) edits.push_back(call.opcode);
    }
  }
  const std::vector<int32_t> expected = {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit};
  EXPECT_EQ(edits, expected);
}

}  // namespace
}  // namespace N58237::e2e
