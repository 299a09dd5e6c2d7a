// Every parameter of the current program, combination and multi that the editor's sections send
// lands in the simulated TESKA where the editor's image has it: a sweep over every row of every
// section (the sound's own rows, its effect slots, timbres, tracks and tone adjusts) edits the row
// as a page does (through the section the page binds to) and then compares the two records, and
// the instrument's bytes at the row's own offset changed with the image's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "link/interfaces/RemoteSynth.h"
#include "model/SynthMemoryImage.h"
#include "teska_tables/RowIds.h"
#include "tests/support/FreshPools.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/RootRig.h"
#include "tests/support/SimulatedProgramRule.h"
#include "tests/support/WireTestUtil.h"

namespace N58237 {
namespace {

class InstrumentKeepsEveryEdit : public FreshPools, protected RootRig<> {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    ASSERT_TRUE(BuildRoot());
    teska.SetParamRule(InstrumentParamRule());
    // The instrument's own rule, and a record of each controller it heard (the link's output
    // thread delivers short messages on its own).
    teska.SetControlRule([this](CSimulatedTeska& t, uint8_t status, uint8_t cc, uint8_t value) {
      m_instrumentRule(t, status, cc, value);
      std::lock_guard<std::mutex> lock(m_heardLock);
      m_heard.push_back({status & 0xF0, cc, value});
      m_heardChanged.notify_all();
    });
    LoadInstrumentImage(teska, Image().Data());  // as after a synchronisation
    ASSERT_TRUE(OpenLink());
  }
  void TearDown() override {
    EndRoot();
    FreshPools::TearDown();
  }
  SynthMemoryImage& Image() { return *root->GetMemoryImage(); }
  // Waits until the instrument has heard controller cc with this value (bounded: a failure
  // reports, it does not hang).
  bool HeardController(int cc, int value) { return Heard(0xB0, cc, value); }
  bool HeardProgramChange(int number) { return Heard(0xC0, number, 0); }
  bool Heard(int kind, int first, int second) {
    std::unique_lock<std::mutex> lock(m_heardLock);
    return m_heardChanged.wait_for(lock, std::chrono::seconds(20), [&] {
      return std::find(m_heard.begin(), m_heard.end(), std::array<int, 3>{kind, first, second}) != m_heard.end();
    });
  }
  // Settles until the instrument is in a mode: a mode change travels as SysEx, which the link's
  // output thread sends on its own (bounded: a failure reports, it does not hang).
  bool InstrumentInMode(int mode) {
    return WaitUntil(
        [&] {
          Settle();
          return teska.Mode() == mode;
        },
        20000);
  }
  size_t SongSelectsHeard() {
    size_t n = 0;
    for (const CSimulatedTeska::Entry& e : teska.Transcript()) n += !e.isLong && !e.bytes.empty() && e.bytes[0] == 0xF3;
    return n;
  }
  void ForgetControllers() {
    std::lock_guard<std::mutex> lock(m_heardLock);
    m_heard.clear();
  }
  CSimulatedTeska::ControlRule m_instrumentRule = InstrumentControlRule();
  std::mutex m_heardLock;
  std::condition_variable m_heardChanged;
  std::vector<std::array<int, 3>> m_heard;  // status kind, first and second data byte

  void Settle() {
    for (int i = 0; i < 4; ++i) {
      clock.Advance(10);
      dispatch.Pump();
    }
  }
};

struct SoundCase {
  const char* name;
  int mode;
  int kind;
  size_t size;
  uint8_t* (*image)(SynthMemoryImage&);
  uint8_t* (*instrument)(CSimulatedTeska&);
  std::vector<int> toneAdjustBases;  // sub-sections reached by GetSubSection only
};

// The sections a page of this sound binds to: the sound's own, its effect slots, its oscillator
// part, its timbres or tracks and its tone adjusts.
std::vector<ISection*> SectionsOf(ISoundSection* sound, const SoundCase& c) {
  std::vector<ISection*> sections{sound,
                                  sound->GetIFX1(),
                                  sound->GetIFX2(),
                                  sound->GetIFX3(),
                                  sound->GetIFX4(),
                                  sound->GetIFX5(),
                                  sound->GetMFX1(),
                                  sound->GetMFX2(),
                                  sound->GetTFX(),
                                  sound->GetOSCSection()};
  if (ISectionList* parts = sound->GetPartList())
    for (int t = 0; t < parts->GetCount(); ++t) sections.push_back(parts->GetAt(t));
  for (int base : c.toneAdjustBases) {
    ISection* sub = nullptr;
    if (sound->GetSubSection(base, &sub) && sub != sound) sections.push_back(sub);
  }
  std::vector<ISection*> unique;
  for (ISection* s : sections)
    if (s != nullptr && std::find(unique.begin(), unique.end(), s) == unique.end()) unique.push_back(s);
  return unique;
}

std::string Hex(int id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(id));
  return text;
}

std::vector<int> Bases(int first) {
  std::vector<int> bases;
  for (int t = 0; t < 16; ++t) bases.push_back(first + 0x100 * t);
  return bases;
}

TEST_F(InstrumentKeepsEveryEdit, EveryRowOfEverySoundSectionLandsWhereTheImageHasIt) {
  using Img = SynthMemoryImage;
  const SoundCase cases[] = {
      {"program play",
       MODE_PROGPLAY,
       SK_PROGPLAY,
       Img::kProgramSize,
       [](Img& i) { return i.CurrentProgram(); },
       [](CSimulatedTeska& t) { return t.CurrentProgram(); },
       {}},
      {"program edit",
       MODE_PROGEDIT,
       SK_PROGEDIT,
       Img::kProgramSize,
       [](Img& i) { return i.CurrentProgram(); },
       [](CSimulatedTeska& t) { return t.CurrentProgram(); },
       {}},
      {"combination play", MODE_COMBIPLAY, SK_COMBIPLAY, Img::kCombiSize, [](Img& i) { return i.CurrentCombi(); },
       [](CSimulatedTeska& t) { return t.CurrentCombi(); }, Bases(0x1C00)},
      {"combination edit",
       MODE_COMBIEDIT,
       SK_COMBIEDIT,
       Img::kCombiSize,
       [](Img& i) { return i.CurrentCombi(); },
       [](CSimulatedTeska& t) { return t.CurrentCombi(); },
       {}},
      {"multi", MODE_MULTI, SK_MULTI, Img::kSongTimbreSize, [](Img& i) { return i.CurrentSongTimbre(); },
       [](CSimulatedTeska& t) { return t.CurrentSongTimbre(); }, Bases(0x2B00)},
  };
  std::vector<std::string> faults;
  int edits = 0;
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    root->SetMode(c.mode);
    Settle();
    ISoundSection* sound = root->GetSoundSection(c.kind);
    ASSERT_NE(sound, nullptr);
    uint8_t* image = c.image(Image());
    uint8_t* instrument = c.instrument(teska);
    std::memcpy(instrument, image, c.size);
    for (ISection* section : SectionsOf(sound, c)) {
      // An effect type change re-tables its slot: the count is read again after every edit.
      for (int index = 0; index < section->GetParamCount(); ++index) {
        ParamInfo row{};
        if (!section->GetParamInfo(index, &row) || !IsValueType(row.type) || row.id < 0) continue;
        if (row.flags & PF_PROTECTED) continue;
        // The section a page binds the id to (the program's tone adjust for its rows).
        ISection* page = section;
        if (ISection* sub = nullptr; section == sound && sound->GetSubSection(row.id, &sub) && sub != nullptr)
          page = sub;
        const int before = page->GetValue(row.id);
        const int value = before < row.maxValue ? before + 1 : row.minValue;
        std::vector<uint8_t> instrumentBefore(instrument, instrument + c.size);
        std::vector<uint8_t> imageBefore(image, image + c.size);
        page->SetValue(row.id, value);
        Settle();
        ++edits;
        size_t first = c.size;
        for (size_t i = 0; i < c.size; ++i)
          if (image[i] != instrument[i]) {
            first = i;
            break;
          }
        const bool inRecord = row.buffer >= image && row.buffer < image + c.size;
        const size_t at = inRecord ? static_cast<size_t>(row.buffer - image) + row.offset : c.size;
        const bool imageMoved = at < c.size && imageBefore[at] != image[at];
        const bool instrumentMoved = at < c.size && instrumentBefore[at] != instrument[at];
        if (first < c.size || imageMoved != instrumentMoved) {
          if (faults.size() < 40) {
            faults.push_back(std::string(c.name) + " row " + Hex(row.id) + " value " + std::to_string(value) +
                             (first < c.size
                                  ? ": byte " + std::to_string(first) + " image " + std::to_string(image[first]) +
                                        " instrument " + std::to_string(instrument[first])
                                  : ": the row's byte " + std::to_string(at) + " moved only on one side"));
          }
          std::memcpy(instrument, image, c.size);  // one fault is reported once
        }
      }
    }
  }
  std::string text;
  for (const std::string& f : faults) text += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults of " << edits << " edits:\n" << text;
  EXPECT_GT(edits, 3000);
  EXPECT_EQ(teska.UnknownParams(), 0);
  std::map<std::string, int> counts = teska.ParamCounts();
  for (const char* part : {"program play", "program edit", "combination play", "combination edit", "multi"})
    EXPECT_GT(counts[part], 100) << part;
  // The one check covers the whole memory, the current records and every stored object.
  EXPECT_EQ(FirstImageDifference(Image().Data(), InstrumentImage(teska).data()), "");
}

// A parameter the instrument has no row for changes nothing there and is counted.
TEST_F(InstrumentKeepsEveryEdit, AChangeWithoutARowIsCountedAndChangesNothing) {
  const std::vector<uint8_t> before = InstrumentImage(teska);
  // Part code 0 with a page no combination section has, and part code 5, which names no part.
  root->GetRemoteMIDI()->SendParamChange(PC_COMBIPLAY, 0x7E7F, 1);
  root->GetRemoteMIDI()->SendParamChange(5, 0x0001, 1);
  Settle();
  EXPECT_EQ(teska.UnknownParams(), 2);
  EXPECT_EQ(FirstImageDifference(before.data(), InstrumentImage(teska).data()), "");
  EXPECT_EQ(teska.Params().size(), 2u);
}

// The current sound's record on both sides, by the mode the arpeggiator and controller cases run in.
struct CurrentSound {
  const char* name;
  int mode;
  int selector;  // the arpeggio-pattern section's A/B selector
  size_t size;
  uint8_t* (*image)(SynthMemoryImage&);
  uint8_t* (*instrument)(CSimulatedTeska&);
};

const CurrentSound kCurrentSounds[] = {
    {"program", MODE_PROGPLAY, 0, SynthMemoryImage::kProgramSize,
     [](SynthMemoryImage& i) { return i.CurrentProgram(); }, [](CSimulatedTeska& t) { return t.CurrentProgram(); }},
    {"combination A", MODE_COMBIPLAY, 0, SynthMemoryImage::kCombiSize,
     [](SynthMemoryImage& i) { return i.CurrentCombi(); }, [](CSimulatedTeska& t) { return t.CurrentCombi(); }},
    {"combination B", MODE_COMBIPLAY, 1, SynthMemoryImage::kCombiSize,
     [](SynthMemoryImage& i) { return i.CurrentCombi(); }, [](CSimulatedTeska& t) { return t.CurrentCombi(); }},
    {"multi A", MODE_MULTI, 0, SynthMemoryImage::kSongTimbreSize,
     [](SynthMemoryImage& i) { return i.CurrentSongTimbre(); },
     [](CSimulatedTeska& t) { return t.CurrentSongTimbre(); }},
    {"multi B", MODE_MULTI, 1, SynthMemoryImage::kSongTimbreSize,
     [](SynthMemoryImage& i) { return i.CurrentSongTimbre(); },
     [](CSimulatedTeska& t) { return t.CurrentSongTimbre(); }},
};

// The first byte at which the two records differ, as a text; empty when they agree.
std::string FirstRecordDifference(const uint8_t* image, const uint8_t* instrument, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (image[i] != instrument[i])
      return "byte " + std::to_string(i) + " image " + std::to_string(image[i]) + " instrument " +
             std::to_string(instrument[i]);
  return "";
}

// The arpeggiator rows of the Global section travel as Global parameter changes: the instrument
// keeps each in the arpeggiator of the sound it plays (the program's, or a combination's or
// multi's A or B, as the pattern page's selector chose), at the same byte as the editor.
TEST_F(InstrumentKeepsEveryEdit, GlobalArpeggiatorRowsLandInTheCurrentSoundsArpeggiator) {
  namespace g = ids::Global;
  const int rows[] = {g::kArpPattern,         g::kArpResolution,   g::kArpOctave,   g::kArpSort,
                      g::kArpLatch,           g::kArpKeySync,      g::kArpKeyboard, g::kArpGateControl,
                      g::kArpVelocityControl, g::kArpSwingControl, g::kArpTempo,    g::kArpOn};
  ISection* global = root->GetGlobalSection();
  ASSERT_NE(global, nullptr);
  for (const CurrentSound& c : kCurrentSounds) {
    SCOPED_TRACE(c.name);
    // The selector is chosen on the Global mode's pattern page, where the instrument hears it too.
    root->SetMode(c.mode);
    Settle();
    root->SetMode(MODE_GLOBAL);
    Settle();
    root->GetArpPatternSection()->SetValue(ids::ArpPattern::kSelector, c.selector);
    Settle();
    ASSERT_EQ(teska.ArpSelector(), c.selector);
    root->SetMode(c.mode);
    Settle();
    uint8_t* image = c.image(Image());
    uint8_t* instrument = c.instrument(teska);
    std::memcpy(instrument, image, c.size);
    for (int id : rows) {
      SCOPED_TRACE(Hex(id));
      ParamInfo row{};
      ASSERT_TRUE(global->GetParamInfoByID(id, &row));
      ASSERT_TRUE(row.buffer >= image && row.buffer < image + c.size) << "the row answers from another record";
      const size_t at = static_cast<size_t>(row.buffer - image) + row.offset;
      const uint8_t before = image[at];
      const int value = global->GetValue(id) < row.maxValue ? global->GetValue(id) + 1 : row.minValue;
      global->SetValue(id, value);
      Settle();
      EXPECT_NE(image[at], before);
      EXPECT_EQ(FirstRecordDifference(image, instrument, c.size), "");
      std::memcpy(instrument, image, c.size);  // one fault is reported once
    }
  }
  EXPECT_EQ(teska.ParamCounts()["Global"], 5 * 12);
  EXPECT_EQ(teska.UnknownParams(), 0);
}

// The multi's tempo, edited as the top bar's tempo field (the song tempo) or the arpeggiator
// page (the timbre set's tempo word) does, leaves the instrument's memory as the editor's, and
// stays so when the current song's timbre set is read again, as a fresh editor's
// synchronisation reads it (the editor puts the song tempo into its tempo word): a song has one
// tempo, and an edit of either row sets both on each side, the Global arpeggiator's tempo row
// (which answers from the multi's) and the song tempo's "MIDI" included.
TEST_F(InstrumentKeepsEveryEdit, AMultiTempoEditSurvivesAReadOfTheCurrentSong) {
  namespace mu = ids::Multi;
  root->SetMode(MODE_MULTI);
  ASSERT_TRUE(InstrumentInMode(MODE_MULTI));
  ISection* multi = root->GetSoundSection(MODE_MULTI);
  ISection* global = root->GetGlobalSection();
  ASSERT_NE(multi, nullptr);
  ASSERT_NE(global, nullptr);
  struct Case {
    ISection* section;
    int id, tempo;
  } const cases[] = {{multi, mu::kSongTempo, 13050},
                     {multi, mu::kArpTempo, 9000},
                     {global, ids::Global::kArpTempo, 15025},
                     // "MIDI": the song follows the MIDI clock, on every row that holds its tempo.
                     {multi, mu::kSongTempo, 3999},
                     {multi, mu::kArpTempo, 3999},
                     {global, ids::Global::kArpTempo, 3999}};
  for (const auto& [section, id, tempo] : cases) {
    SCOPED_TRACE(Hex(id));
    LoadInstrumentImage(teska, Image().Data());
    section->SetValue(id, tempo);
    EXPECT_EQ(multi->GetValue(mu::kSongTempo), tempo);
    Settle();
    EXPECT_EQ(FirstImageDifference(Image().Data(), InstrumentImage(teska).data()), "");
    ASSERT_FALSE(RemoteFailed(root->GetRemoteMIDI()->RequestCurrentSongTimbre()));
    Settle();
    EXPECT_EQ(FirstImageDifference(Image().Data(), InstrumentImage(teska).data()), "");
  }
}

// A song chosen as a user chooses it (from the top bar, or auditioned in the browser and kept or
// left with Cancel) is what the instrument holds too, after an edit of the current song: the
// instrument answers each Song Select of another song by loading it, and keeps the edit buffer
// when the song it names is already current. Choosing the current song again keeps its edits on
// both sides, whichever songs were auditioned on the way; another song kept is that song as stored.
TEST_F(InstrumentKeepsEveryEdit, AChosenSongIsTheOneTheInstrumentHolds) {
  namespace mu = ids::Multi;
  constexpr int kOther = 5, kEdited = 45, kStored = 1;
  root->SetMode(MODE_MULTI);
  ASSERT_TRUE(InstrumentInMode(MODE_MULTI));
  ISection* multi = root->GetSoundSection(MODE_MULTI);
  ASSERT_NE(multi, nullptr);
  const int current = Image().MultiSelection()[1];
  ASSERT_NE(current, kOther);
  enum Step { kChoose, kBegin, kAudition, kKeep, kCancel };
  struct Case {
    const char* name;
    std::vector<std::pair<Step, int>> steps;
    int velocity;  // the current song's arpeggiator A bottom velocity afterwards
  };
  const Case cases[] = {
      {"the current song chosen again", {{kChoose, current}}, kEdited},
      {"the current song auditioned and kept", {{kBegin, 0}, {kAudition, current}, {kKeep, current}}, kEdited},
      {"another song auditioned, then the current one kept",
       {{kBegin, 0}, {kAudition, kOther}, {kAudition, current}, {kKeep, current}},
       kEdited},
      {"another song auditioned and left", {{kBegin, 0}, {kAudition, kOther}, {kCancel, 0}}, kEdited},
      {"another song auditioned and kept", {{kBegin, 0}, {kAudition, kOther}, {kKeep, kOther}}, kStored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both songs in use and stored with a bottom velocity of 1; the current song edited to 45.
    SoundDesignation now{};
    const SoundDesignation first{0, uint8_t(current)};
    root->PutCurSound(&now, &first);
    for (int song : {current, kOther}) {
      Image().Song(song)[SynthMemoryImage::kSongEmptyFlagOffset] = 0;
      std::memcpy(Image().Song(song), Image().CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
    }
    multi->SetValueEx(mu::kArpABottomVelocity, kStored, SVF_FORCE, 0);
    for (int song : {current, kOther})
      std::memcpy(Image().Song(song), Image().CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
    Settle();
    LoadInstrumentImage(teska, Image().Data());
    ASSERT_EQ(multi->SetValue(mu::kArpABottomVelocity, kEdited), kEdited);
    // Each choice sends a Song Select, and so does a Cancel that goes back from another song.
    size_t selects = SongSelectsHeard();
    int onInstrument = current;
    for (const auto& [step, song] : c.steps) {
      const SoundDesignation sound{0, uint8_t(song)};
      switch (step) {
        case kBegin:
          ASSERT_TRUE(root->BeginAudition(AUDITION_SOUND));
          break;
        case kChoose:
        case kAudition:
          root->PutCurSound(&now, &sound);
          ++selects;
          break;
        case kKeep:  // as the browser's OK does
          root->EndAudition(true);
          root->PutCurSound(&now, &sound);
          ++selects;
          break;
        case kCancel:
          root->EndAudition(false);
          selects += onInstrument != current;
          break;
      }
      if (step != kBegin && step != kCancel) onInstrument = song;
      // The Song Select goes out on the link's output thread: it has landed before what follows.
      ASSERT_TRUE(WaitUntil(
          [&] {
            Settle();
            return SongSelectsHeard() >= selects;
          },
          20000));
    }
    Settle();
    EXPECT_EQ(multi->GetValue(mu::kArpABottomVelocity), c.velocity);
    EXPECT_EQ(FirstImageDifference(Image().Data(), InstrumentImage(teska).data()), "");
  }
}

// A knob that sends a controller the instrument acts on leaves both memories equal: a controller
// that a Global assignment names moves the sound's arpeggiator control, CC 8 an insert effect's
// pan, and CC 5, 7, 10, 91 and 93 the portamento, volume, pan and sends of the combination timbres
// and multi tracks that play on the knobs' channel and receive the controller. A controller played
// on the instrument moves the same rows on both sides.
TEST_F(InstrumentKeepsEveryEdit, KnobControllersMoveTheSameRowsOnTheInstrument) {
  namespace g = ids::Global;
  namespace tb = ids::CombiTimbre;
  constexpr int kGateCc = 22, kSwingCc = 24, kIfxPanCc = 8;
  // A knob function sends CC n from function n + 29 (CC 0-95); functions 6, 7, 8, 9, 27 and 28
  // are CC 5, 7, 8, 10, 93 and 91.
  constexpr int kGateFunction = kGateCc + 29, kSwingFunction = kSwingCc + 29, kIfxPanFunction = 8;
  constexpr int kPortamentoFunction = 6, kVolumeFunction = 7, kPanFunction = 9, kSend1Function = 27,
                kSend2Function = 28;
  constexpr int kGlobalChannelCode = 16, kTrackChannel = 2, kMark = 1;
  ISection* global = root->GetGlobalSection();
  global->SetValue(g::kArpKnob1GateCc, kGateCc);
  global->SetValue(g::kArpKnob3SwingCc, kSwingCc);
  // The Global settings reach the instrument as a whole dump.
  std::memcpy(teska.Global(), Image().Data() + SynthMemoryImage::kGlobalOffset, SynthMemoryImage::kGlobalSize);
  ISection* rtc = root->GetRTCSection();
  const CurrentSound& program = kCurrentSounds[0];
  const CurrentSound& combi = kCurrentSounds[1];
  const CurrentSound& multi = kCurrentSounds[3];
  const CurrentSound combiEdit{"combination edit",
                               MODE_COMBIEDIT,
                               0,
                               SynthMemoryImage::kCombiSize,
                               [](SynthMemoryImage& i) { return i.CurrentCombi(); },
                               [](CSimulatedTeska& t) { return t.CurrentCombi(); }};
  using Rows = std::vector<std::pair<int, int>>;
  // The first timbre plays on the global channel, the first track on its own; both are internal,
  // take no portamento from their program and receive knob 5's controller.
  const Rows timbre{
      {tb::kStatus, 1}, {tb::kMidiChannel, kGlobalChannelCode}, {tb::kPortamento, 0}, {tb::kReceiveRtcUser1, 1}};
  const Rows track{
      {tb::kStatus, 1}, {tb::kMidiChannel, kTrackChannel}, {tb::kPortamento, 0}, {tb::kReceiveRtcUser1, 1}};
  Rows deaf = timbre;  // does not receive knob 5's controller
  deaf.back().second = 0;
  Rows fromProgram = timbre;  // takes its portamento from its program
  fromProgram[2].second = -1;
  struct Case {
    const CurrentSound& sound;
    int knobFunctionRow;  // knob 5's
    int function;
    int ifxChannelRow;    // 0: none set
    int cc;               // the controller the knob sends
    Rows firstPart;       // rows of the first timbre or track, set before
    bool moves = true;    // whether the controller changes the sound
    bool played = false;  // played on the instrument, not sent by the knob
  };
  const Case cases[] = {
      {program, ids::ProgPlay::kKnob5Function, kGateFunction, 0, kGateCc, {}},
      {program, ids::ProgPlay::kKnob5Function, kSwingFunction, 0, kSwingCc, {}},
      {combi, ids::CombiPlay::kKnob5Function, kGateFunction, 0, kGateCc, {}},
      {combi, ids::CombiPlay::kKnob5Function, kIfxPanFunction, ids::CombiPlay::kIfx1ControlChannel, kIfxPanCc, {}},
      {combi, ids::CombiPlay::kKnob5Function, kPortamentoFunction, 0, 5, timbre},
      {combi, ids::CombiPlay::kKnob5Function, kPanFunction, 0, 10, timbre},
      {combi, ids::CombiPlay::kKnob5Function, kSend1Function, 0, 93, timbre},
      {combi, ids::CombiPlay::kKnob5Function, kSend2Function, 0, 91, timbre},
      {combi, ids::CombiPlay::kKnob5Function, kPanFunction, 0, 10, deaf, false},
      {combi, ids::CombiPlay::kKnob5Function, kPortamentoFunction, 0, 5, fromProgram, false},
      {combi, ids::CombiPlay::kKnob5Function, kSend2Function, 0, 91, timbre, true, true},
      {combiEdit, ids::CombiPlay::kKnob5Function, kPanFunction, 0, 10, timbre},
      {multi, ids::Multi::kKnob5Function, kSwingFunction, 0, kSwingCc, {}},
      {multi, ids::Multi::kKnob5Function, kIfxPanFunction, ids::Multi::kIfx1ControlChannel + 2, kIfxPanCc, {}},
      {multi, ids::Multi::kKnob5Function, kPortamentoFunction, 0, 5, track},
      {multi, ids::Multi::kKnob5Function, kVolumeFunction, 0, 7, track},
      {multi, ids::Multi::kKnob5Function, kPanFunction, 0, 10, track},
      {multi, ids::Multi::kKnob5Function, kSend1Function, 0, 93, track},
      {multi, ids::Multi::kKnob5Function, kSend2Function, 0, 91, track},
      {multi, ids::Multi::kKnob5Function, kPanFunction, 0, 10, track, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sound.name) + " CC " + std::to_string(c.cc) + (c.played ? " played" : "") +
                 (c.moves ? "" : " unmoved"));
    root->SetMode(c.sound.mode);
    Settle();
    // Combination edit plays the combination's own rows: its knobs and timbres are the play part's.
    ISoundSection* sound = root->GetSoundSection(c.sound.mode == MODE_COMBIEDIT ? MODE_COMBIPLAY : c.sound.mode);
    uint8_t* image = c.sound.image(Image());
    uint8_t* instrument = c.sound.instrument(teska);
    std::memcpy(instrument, image, c.sound.size);
    ASSERT_TRUE(sound->SetValue(c.knobFunctionRow, c.function) == c.function);
    if (c.ifxChannelRow != 0) sound->SetValue(c.ifxChannelRow, kGlobalChannelCode);
    if (!c.firstPart.empty()) {
      ISectionList* parts = sound->GetPartList();
      ASSERT_TRUE(parts != nullptr && parts->GetCount() > 0);
      const int page = c.sound.mode == MODE_MULTI ? 0x0B00 : 0x0C00;
      for (const auto& [row, value] : c.firstPart) parts->GetAt(0)->SetValue(page + row, value);
    }
    Settle();
    // What the set-up sent (a knob whose function changes sends its default) reaches the
    // instrument before the knob's own controller, in order: once that is heard, nothing is on
    // its way and the two records are made equal, so the controller alone makes a difference.
    ForgetControllers();
    rtc->SetValue(ids::RTC::kKnob5, kMark);
    Settle();
    ASSERT_TRUE(HeardController(c.cc, kMark));
    std::memcpy(instrument, image, c.sound.size);
    const std::vector<uint8_t> imageBefore(image, image + c.sound.size);
    ForgetControllers();
    // The knobs' channel: the global one, a multi's current (first) track's.
    const int channel =
        c.sound.mode == MODE_MULTI ? kTrackChannel : teska.Global()[CSimulatedTeska::kGlobalChannelOffset] & 0x0F;
    for (int value : {100, 30}) {
      if (c.played)
        teska.SendToEditor(
            {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(c.cc), static_cast<uint8_t>(value)});
      else
        rtc->SetValue(ids::RTC::kKnob5, value);
      Settle();
    }
    // A played controller reaches the editor on the calling thread; a knob's goes out through the
    // link's output thread first.
    if (!c.played) {
      ASSERT_TRUE(HeardController(c.cc, 30));
    }
    if (c.moves)
      EXPECT_NE(FirstRecordDifference(imageBefore.data(), image, c.sound.size), "") << "the editor moved nothing";
    else
      EXPECT_EQ(FirstRecordDifference(imageBefore.data(), image, c.sound.size), "") << "the editor moved a row";
    EXPECT_EQ(FirstRecordDifference(image, instrument, c.sound.size), "");
  }
  EXPECT_EQ(teska.UnknownParams(), 0);
}

// Choosing a sound in the editor sends a bank select and a program change; the instrument then
// plays the stored sound they name, so its current record is the one the editor took from its
// image: a program of the memory, a GM program, a GM drum program, a stored combination. It
// records that sound as its selection, as the editor does: the whole memories agree.
TEST_F(InstrumentKeepsEveryEdit, ASoundTheEditorChoosesIsTheOneTheInstrumentPlays) {
  struct Case {
    const CurrentSound& sound;
    uint8_t bank, number;
  };
  const CurrentSound& program = kCurrentSounds[0];
  const CurrentSound& combi = kCurrentSounds[1];
  const Case cases[] = {{program, 2, 17}, {program, 5, 127}, {program, 6, 40}, {program, 15, 3},
                        {program, 16, 0}, {combi, 1, 5},     {combi, 3, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sound.name) + " " + std::to_string(c.bank) + ":" + std::to_string(c.number));
    root->SetMode(c.sound.mode);
    Settle();
    ASSERT_TRUE(InstrumentInMode(c.sound.mode));
    uint8_t* image = c.sound.image(Image());
    uint8_t* instrument = c.sound.instrument(teska);
    const std::vector<uint8_t> before(image, image + c.sound.size);
    ForgetControllers();
    const SoundDesignation chosen{c.bank, c.number};
    SoundDesignation now{};
    root->PutCurSound(&now, &chosen);
    Settle();
    // The program change is the last of the selection's short messages.
    ASSERT_TRUE(HeardProgramChange(c.number));
    EXPECT_NE(FirstRecordDifference(before.data(), image, c.sound.size), "") << "the editor kept its sound";
    EXPECT_EQ(FirstRecordDifference(image, instrument, c.sound.size), "");
    EXPECT_EQ(FirstImageDifference(Image().Data(), InstrumentImage(teska).data()), "");
  }
}

// A sound chosen on the instrument's panel: it plays the bank select and program change, the
// editor follows, and the two memories, the sound each mode plays included, stay equal.
TEST_F(InstrumentKeepsEveryEdit, ASoundChosenOnTheInstrumentIsTheEditorsToo) {
  struct Case {
    int mode;
    uint8_t bank, number;
  };
  for (const Case& c : {Case{MODE_PROGPLAY, 3, 20}, Case{MODE_COMBIPLAY, 2, 64}}) {
    SCOPED_TRACE(c.mode);
    root->SetMode(c.mode);
    ASSERT_TRUE(InstrumentInMode(c.mode));
    const uint8_t channel = teska.Global()[CSimulatedTeska::kGlobalChannelOffset] & 0x0F;
    teska.SendToEditor({static_cast<uint8_t>(0xB0 | channel), 0, 0});
    teska.SendToEditor({static_cast<uint8_t>(0xB0 | channel), 32, c.bank});
    teska.SendToEditor({static_cast<uint8_t>(0xC0 | channel), c.number});
    const SoundDesignation chosen{c.bank, c.number};
    EXPECT_TRUE(WaitUntil(
        [&] {
          Settle();
          SoundDesignation now{};
          root->GetCurrentSound(&now, 0);
          return now == chosen;
        },
        20000))
        << "the editor did not follow";
    EXPECT_EQ(FirstImageDifference(Image().Data(), InstrumentImage(teska).data()), "");
  }
}

// The image check names the object and the row of the first difference, region by region.
TEST(FirstImageDifference, NamesTheFirstDifferingObjectAndRow) {
  using Img = SynthMemoryImage;
  auto image = std::make_unique<Img>();
  struct Case {
    size_t byte;
    uint8_t bits;
    const char* expected;
  };
  const Case cases[] = {
      {Img::kCombisOffset + (128 + 12) * Img::kCombiSize + 836 + 2 * 112 + 1, 0x01,
       "combination B012 timbre 3 row 0x0E00"},
      {Img::kProgramsOffset + 5 * Img::kProgramSize + 100 + 3, 0x10, "program A005 IFX2 parameter byte 3"},
      {Img::kCurrentSongTimbreOffset + 836 + 112 + 48 + 32, 0x01, "current multi track 2 tone adjust row 0x2C00"},
      {Img::kDrumKitsOffset + 3 * Img::kDrumKitSize, 0x01, "drum kit 3 row"},
      {Img::kCurrentProgramOffset + 864 + 18, 0x01, "current program tone adjust row 0x0121"},
      {Img::kCombiSelectionOffset + 1, 0x01, "combination selection number (record byte 0)"},
      {Img::kMultiSelectionOffset + 1, 0x01, "multi selection song"},
      {Img::kModeOffset, 0x01, "mode (record byte 0)"},
      {Img::kSongsOffset + Img::kSongEmptyFlagOffset, 0x01, "song 0 empty flag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto other = std::make_unique<Img>(*image);
    other->bytes[c.byte] ^= c.bits;
    const std::string found = FirstImageDifference(image->Data(), other->Data());
    EXPECT_EQ(found.rfind(c.expected, 0), 0u) << found;
  }
  EXPECT_EQ(FirstImageDifference(image->Data(), image->Data()), "");
  // What no message of the instrument carries is left out: the timbre set and control value of a
  // song not in use, a song's reserved bytes, the editor's own bytes of the mode selections (a
  // reserved byte, a user word, the multi's bank byte and its noted song-control value) and the
  // spare byte.
  image->Song(1)[Img::kSongEmptyFlagOffset] = 1;
  for (const size_t byte :
       {Img::kSongsOffset + Img::kSongSize + 836, Img::kSongsOffset + Img::kSongSize + Img::kSongCtrlOffset,
        Img::kSongsOffset + Img::kSongSize - 1, Img::kProgramSelectionOffset + 2, Img::kCombiSelectionOffset + 7,
        Img::kMultiSelectionOffset, Img::kMultiSelectionOffset + 2, Img::kMultiSelectionOffset + 4,
        Img::kReservedOffset}) {
    auto other = std::make_unique<Img>(*image);
    other->bytes[byte] ^= 0x01;
    EXPECT_EQ(FirstImageDifference(image->Data(), other->Data()), "") << byte;
  }
}

// The instrument's factory memory is one a musician recognises: named programs in every bank,
// combinations and songs that play them, the General MIDI kits, 120.00 BPM and the category names.
TEST(FactoryMemory, HoldsNamedSoundsThatTheCombinationsAndSongsPlay) {
  CLoopbackMIDIPair pair;
  CSimulatedTeska teska{&pair.out, &pair.in};
  teska.SetChannel(3);
  LoadFactoryMemory(teska);
  auto name = [](const uint8_t* record) { return std::string(reinterpret_cast<const char*>(record), 24); };
  auto readable = [](const std::string& text) {
    return text.find_first_not_of(' ') != std::string::npos &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  };
  for (int bank = 0; bank < CSimulatedTeska::kProgramBanks; ++bank)
    for (int n = 0; n < 128; ++n) ASSERT_TRUE(readable(name(teska.Program(bank, n)))) << bank << " " << n;
  EXPECT_NE(name(teska.Program(0, 0)), name(teska.Program(1, 5)));
  // Combination B012 plays program B012 on its first timbre and carries its name.
  EXPECT_EQ(name(teska.Combi(1, 12)), name(teska.Program(1, 12)));
  EXPECT_EQ(teska.Combi(1, 12)[836], 12);
  EXPECT_EQ(teska.Combi(1, 12)[837], 1);
  // A song not in use holds the init timbre set (the instrument's cleared song), its name and the
  // program of its first track included; only its tempo is the song-control record's.
  EXPECT_EQ(std::memcmp(teska.SongTimbre(7), InitSongTimbreRecord(), kSongTempoOffset), 0);
  EXPECT_EQ(std::memcmp(teska.SongTimbre(7) + kSongTempoOffset + 2, InitSongTimbreRecord() + kSongTempoOffset + 2,
                        CSimulatedTeska::kSongTimbreSize - kSongTempoOffset - 2),
            0);
  EXPECT_EQ(std::memcmp(teska.CurrentProgram(), teska.Program(0, 0), CSimulatedTeska::kProgramSize), 0);
  const uint8_t* ctrl = teska.SongCtrl(0);
  EXPECT_EQ(ctrl[4] | ctrl[5] << 8, 12000);
  EXPECT_TRUE(teska.SongExists(0));
  EXPECT_FALSE(teska.SongExists(1));
  EXPECT_EQ(name(teska.DrumKit(0)).rfind("STANDARD", 0), 0u);
  // Every drum kit and every song in use carries a name of its own.
  std::set<std::string> kits;
  for (int kit = 0; kit < CSimulatedTeska::kDrumKits; ++kit) kits.insert(name(teska.DrumKit(kit)));
  EXPECT_EQ(kits.size(), size_t(CSimulatedTeska::kDrumKits));
  for (int song = 0; song < CSimulatedTeska::kSongs; ++song) {
    if (!teska.SongExists(song)) continue;
    EXPECT_TRUE(readable(name(teska.SongTimbre(song)))) << song;
  }
  EXPECT_TRUE(readable(name(teska.ArpPattern(1027))));
  EXPECT_EQ(teska.Global()[CSimulatedTeska::kGlobalChannelOffset], 3);
  // The image check sees the song's tempo where the editor keeps it, and the mode the instrument
  // is in (program play).
  const std::vector<uint8_t> image = InstrumentImage(teska);
  const uint8_t* song = image.data() + SynthMemoryImage::kSongsOffset;
  EXPECT_EQ(song[kSongTempoOffset] | song[kSongTempoOffset + 1] << 8, 12000);
  EXPECT_EQ(image[SynthMemoryImage::kModeOffset], SynthMemoryImage::kProgPlay);
}

}  // namespace
}  // namespace N58237
