// The model root as built: every section over the default image, the getters of its parts, the
// listener lists and the deferred calls that carry every notice to the GUI thread, the connection
// timer and the auto-load gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "teska_tables/RowIds.h"
#include "tests/link/root/RootFixture.h"
#include "tests/platform/ThreadCheckCapture.h"
#include "tests/platform/TraceCapture.h"

namespace N58237 {
namespace {

using RootModel = RootFixture;

// Rows whose stored value the default image sets apart from the row's table default, by
// section and id: the names and selections the image builder writes, and the song of the
// default image.
struct Pinned {
  std::string section;
  int id;
};

// Rows the section holds outside the record (read through GetValue below).
bool Skipped(const std::string& name, int id) { return name == "multi" && (id == 0x3B00 || id == 0x3B01); }

// The Global's arpeggiator rows answer the current sound's arpeggiator: their value is read
// through the section, not from the Global record.
bool AnsweredBySound(const std::string& name, int id) {
  return name == "global" && id >= ids::Global::kArpPattern && id <= ids::Global::kArpOn;
}

std::vector<std::string> SweepMismatches(const std::string& name, ISection* section) {
  std::vector<std::string> out;
  int count = section->GetParamCount();
  for (int i = 0; i < count; ++i) {
    ParamInfo row{};
    if (!section->GetParamInfo(i, &row) || row.id < 0 || row.kind == AK_NONE) continue;
    if (!IsValueType(row.type) || Skipped(name, row.id)) continue;
    int stored = AnsweredBySound(name, row.id) ? section->GetValue(row.id) : section->GetStoredValue(row.id);
    if (stored != row.defaultValue) {
      std::ostringstream text;
      text << name << ":" << std::hex << row.id << std::dec << "=" << stored << "/" << row.defaultValue;
      out.push_back(text.str());
    }
  }
  return out;
}

TEST_F(RootModel, EverySectionReadsItsTableDefaultsFromTheFreshImage) {
  std::vector<std::pair<std::string, ISection*>> sections = {
      {"global", root->GetGlobalSection()},
      {"drumkit", root->GetDrumKitSection()},
      {"arp", root->GetArpPatternSection()},
      {"progplay", root->GetSoundSection(2)},
      {"progedit", root->GetSoundSection(3)},
      {"combiplay", root->GetSoundSection(0)},
      {"combiedit", root->GetSoundSection(1)},
      {"multi", root->GetSoundSection(4)},
      {"rtc", root->GetRTCSection()},
      {"hilvl", root->GetHighLevelParamSection()},
      {"progosc", root->GetSoundSection(3)->GetOSCSection()},
  };
  for (int mode : {0, 1, 4}) {
    ISectionList* parts = root->GetSoundSection(mode)->GetPartList();
    for (int p = 0; parts != nullptr && p < parts->GetCount(); ++p) {
      sections.push_back({"part" + std::to_string(mode) + "." + std::to_string(p), parts->GetAt(p)});
    }
  }
  for (int mode : {0, 2, 4}) {
    ISoundSection* sound = root->GetSoundSection(mode);
    ISection* fx[] = {sound->GetIFX1(), sound->GetIFX2(), sound->GetIFX3(), sound->GetIFX4(),
                      sound->GetIFX5(), sound->GetMFX1(), sound->GetMFX2(), sound->GetTFX()};
    for (int s = 0; s < 8; ++s) {
      ASSERT_NE(fx[s], nullptr) << mode << " " << s;
      sections.push_back({"fx" + std::to_string(mode) + "." + std::to_string(s), fx[s]});
    }
  }
  std::vector<std::string> mismatches;
  for (auto& [name, section] : sections) {
    ASSERT_NE(section, nullptr) << name;
    for (const std::string& m : SweepMismatches(name, section)) mismatches.push_back(m);
  }
  // The values pinned apart from the table defaults: each timbre and track on its own MIDI
  // channel, the real-time knobs resting at their centre, the program play section's own switch.
  std::vector<std::string> pinned;
  pinned.push_back("progplay:16=1/0");
  for (int k = 1; k <= 8; ++k) pinned.push_back("rtc:800" + std::to_string(k) + "=64/0");
  // The init drum kit is zeros but for its name and bottom velocities: every key's pan is 0.
  for (int key = 0; key < 128; ++key) {
    std::ostringstream text;
    text << "drumkit:" << std::hex << (key * 0x100 + 0x0A) << std::dec << "=0/64";
    pinned.push_back(text.str());
  }
  for (int mode : {0, 1, 4}) {
    for (int t = 1; t < 16; ++t) {
      std::ostringstream text;
      text << "part" << mode << "." << t << ":" << std::hex << ((mode == 4 ? 0xB04 : 0xC04) + 0x100 * t) << std::dec
           << "=" << t << "/0";
      pinned.push_back(text.str());
    }
  }
  // The init program carries the default tone-adjust block (its knob and switch assignments) in
  // place of the rows' table defaults; the init record's own test pins those bytes.
  std::erase_if(mismatches, [](const std::string& m) {
    unsigned id = 0;
    return std::sscanf(m.c_str(), "progplay:%x=", &id) == 1 &&
           id >= static_cast<unsigned>(ids::ProgPlay::kToneAdjustSwitch1Target) &&
           id <= static_cast<unsigned>(ids::ProgPlay::kToneAdjustKnob8Value);
  });
  std::sort(mismatches.begin(), mismatches.end());
  std::sort(pinned.begin(), pinned.end());
  EXPECT_EQ(mismatches, pinned);
  EXPECT_EQ(root->GetSoundSection(4)->GetValue(0x3B01), 12000);
  EXPECT_EQ(root->GetSoundSection(4)->GetValue(0x3B00), 0);
  EXPECT_EQ(root->GetGlobalSection()->GetValue(0x7313), 12000);
}

TEST_F(RootModel, ABytePutIntoTheImageReadsBackThroughItsSection) {
  ISection* global = root->GetGlobalSection();
  Image().Global()[CGlobalSectionImpl::kGlobalChannelOffset] = 9;
  EXPECT_EQ(global->GetValue(CGlobalSectionImpl::kGlobalChannelId), 9);
  std::memcpy(Image().CurrentSongTimbre(), "Song Read Back          ", 24);
  EXPECT_EQ(root->GetSoundSection(4)->GetValueText(int(0xFFFF0000u)).Long().substr(0, 14), "Song Read Back");
}

TEST_F(RootModel, PartsAreHandedOutByModeAndOthersAreNull) {
  EXPECT_EQ(root->GetSoundSection(5), nullptr);
  EXPECT_EQ(root->GetBankList(6), nullptr);
  EXPECT_EQ(root->GetPlaySection(9), nullptr);
  EXPECT_EQ(root->GetPlaySection(1), root->GetSoundSection(0));
  EXPECT_EQ(root->GetPlaySection(3), root->GetSoundSection(2));
  EXPECT_EQ(root->GetBankList(3)->GetCount(), 17);
  EXPECT_EQ(root->GetBankList(1)->GetCount(), 4);
  EXPECT_EQ(root->GetBankList(4)->GetCount(), 1);
  // A Global binding to an id the Global section does not know binds nothing.
  EXPECT_EQ(ResolveSectionKind(root.get(), SK_GLOBAL, 0x7FFF0000), nullptr);
  EXPECT_EQ(ResolveSectionKind(root.get(), SK_GLOBAL, CGlobalSectionImpl::kGlobalChannelId), root->GetGlobalSection());
  EXPECT_EQ(root->GetProgramRecord(17, 0), nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(root->GetProgramRecord(6, 0)), 14), "Acoustic Piano");
  EXPECT_EQ(root->GetDrumKitNameConverter()->ToString(47).Long(), "047:(USER)Drumkit047" + std::string(14, ' '));
  EXPECT_EQ(root->GetDrumKitNameConverter()->ToString(48).Long(), "048:(GM)STANDARD" + std::string(16, ' '));
  EXPECT_EQ(root->GetDrumKitNameConverter()->ToString(56).Long(), "056:(GM)SFX" + std::string(21, ' '));
  EXPECT_EQ(root->GetMode(), MODE_PROGPLAY);
  EXPECT_EQ(root->GetSoundModeGroup(), 2);
  EXPECT_EQ(root->GetMasterVolume(), 0x3FFF);
  EXPECT_EQ(root->GetEditOscillator(), 1);
  EXPECT_EQ(std::memcmp(root->GetSongCtrlDefault(), SongCtrlDefault(), kSongCtrlSize), 0);
  EXPECT_EQ(dispatch.TimerCount(), 1);
  EXPECT_EQ(dispatch.TimerPeriod(root->ConnectionTimerId()), 0);
  // No song change waits for its data: no song's data arriving selects it.
  std::vector<uint8_t> control(SongCtrlDefault(), SongCtrlDefault() + kSongCtrlSize);
  for (int song = SynthMemoryImage::kSongCount - 1; song >= 0; --song) {
    ASSERT_EQ(root->Receiver()->OnRcvSongCtrlDump(link, song, control.data(), control.size()), RSR_OK);
    ASSERT_EQ(Image().MultiSelection()[1], 0) << song;
  }
}

TEST_F(RootModel, ListenersAreListedOnceAndHearNothingOnceRemoved) {
  CSinkLog a, b;
  EXPECT_TRUE(root->AddSink(&a));
  EXPECT_FALSE(root->AddSink(&a));
  EXPECT_FALSE(root->AddSink(nullptr));
  EXPECT_TRUE(root->AddSink(&b));
  root->NotifyCommandBegin();
  EXPECT_EQ(a.Take(), std::vector<std::string>{"begin"});
  EXPECT_TRUE(root->RemoveSink(&a));
  EXPECT_FALSE(root->RemoveSink(&a));
  root->NotifyCommandEnd(0x101);
  EXPECT_EQ(a.Take(), std::vector<std::string>{});
  EXPECT_EQ(b.Take(), (std::vector<std::string>{"begin", "end 1"}));
  root->RemoveSink(&b);
}

// A listener that removes another and adds a third from inside its callback.
class CReshuffler : public CSinkLog {
 public:
  void OnModeChanged(IRemoteSynth* synth, int mode) override {
    CSinkLog::OnModeChanged(synth, mode);
    synth->RemoveSink(victim);
    synth->AddSink(newcomer);
  }
  IRemoteSynthSink* victim = nullptr;
  IRemoteSynthSink* newcomer = nullptr;
};

TEST_F(RootModel, AListenerMayChangeTheListFromItsCallback) {
  CReshuffler first;
  CSinkLog victim, newcomer;
  first.victim = &victim;
  first.newcomer = &newcomer;
  root->AddSink(&first);
  root->AddSink(&victim);
  root->Receiver()->OnRcvModeChange(link, MODE_COMBIPLAY);
  EXPECT_EQ(first.Take(), std::vector<std::string>{"mode 0"});
  EXPECT_EQ(victim.Take(), std::vector<std::string>{});
  root->Receiver()->OnRcvModeChange(link, MODE_PROGPLAY);
  EXPECT_EQ(newcomer.Take(), std::vector<std::string>{"mode 2"});
  root->RemoveSink(&first);
  root->RemoveSink(&newcomer);
}

TEST_F(RootModel, NoticesFromAReceivingThreadArriveOnTheGUIThread) {
  CSinkLog log;
  root->AddSink(&log);
  root->AddMIDISink(&log);
  root->SetConnected(true);
  std::vector<uint8_t> program(SynthMemoryImage::kProgramSize, 0);
  std::thread receiver([&] {
    root->Receiver()->OnRcvMasterVolume(link, 100);
    for (int i = 0; i < 3; ++i) root->Receiver()->OnRcvProgDump(link, 1, 5, program.data(), program.size());
    root->Receiver()->OnRcvProgDump(link, 1, 6, program.data(), program.size());
    const uint8_t note[3] = {0x90, 60, 100};
    root->Receiver()->OnRcvShortMessage(link, 0, note, 3, 0);
    root->Receiver()->OnRcvShortMessage(link, 0, note, 3, 0);
  });
  receiver.join();
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
  dispatch.PumpAll();
  // Repeats of one program merge; other targets and MIDI messages never do.
  EXPECT_EQ(log.log,
            (std::vector<std::string>{"volume 100", "data 2 1:5", "data 2 1:6", "midi 144 60 100", "midi 144 60 100"}));
  for (std::thread::id id : log.threads) EXPECT_EQ(id, std::this_thread::get_id());
  root->RemoveSink(&log);
  root->RemoveMIDISink(&log);
}

TEST_F(RootModel, TheConnectionTimerAnnouncesOnceUntilTheNextDisconnect) {
  CSinkLog log;
  root->AddSink(&log);
  root->Handler()->OnTimer(root->ConnectionTimerId());
  root->Handler()->OnTimer(root->ConnectionTimerId());
  root->Handler()->OnTimer(12345);
  EXPECT_EQ(log.Take(), std::vector<std::string>{"connection 0 1"});
  root->SetConnected(true);
  root->Disconnect();
  EXPECT_EQ(log.Take(), std::vector<std::string>{"connection 0 0"});
  root->Handler()->OnTimer(root->ConnectionTimerId());
  EXPECT_EQ(log.Take(), std::vector<std::string>{"connection 0 1"});
  root->RemoveSink(&log);
}

TEST_F(RootModel, TheFilterSwitchSkipsTheAutoLoad) {
  ISection* setup = root->GetSetupSection();
  setup->SetValueEx(CSetupSectionImpl::kAutoLoadData, 1, SVF_ALL | SVF_FORCE, 0);
  root->SetAutoLoadPath("/tmp/auto.tsk");
  auto* section = static_cast<CSetupSectionImpl*>(setup);
  for (int allSw : {1, 0}) {
    setup->SetValue(CSetupSectionImpl::kAllSw, allSw);
    ASSERT_TRUE(section->SaveToRegistry());
    ::TraceCapture trace;
    Build();
    setup = root->GetSetupSection();
    section = static_cast<CSetupSectionImpl*>(setup);
    EXPECT_EQ(setup->GetValue(CSetupSectionImpl::kAllSw), allSw);
    EXPECT_EQ(setup->GetValue(CSetupSectionImpl::kAutoLoadData), 1);
    EXPECT_EQ(setup->GetValueText(CSetupSectionImpl::kAutoLoadFileName).Long(), "/tmp/auto.tsk");
    EXPECT_EQ(trace.Has("LoadAutoLoadFile"), allSw == 0) << allSw;
    EXPECT_FALSE(root->IsAutoRestored());
  }
}

// The root's GUI-thread operations report a call from another thread by name, in this build too
// (the native preset compiles without assertions), and the same calls on the GUI thread pass
// silently. Each call is one that returns early, so it changes nothing from either thread.
TEST_F(RootModel, GuiThreadOperationsReportACallFromAnotherThread) {
  struct Case {
    const char* where;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"AddSink", [&] { EXPECT_FALSE(root->AddSink(nullptr)); }},
      {"RemoveSink", [&] { EXPECT_FALSE(root->RemoveSink(nullptr)); }},
      {"AddMIDISink", [&] { EXPECT_FALSE(root->AddMIDISink(nullptr)); }},
      {"RemoveMIDISink", [&] { EXPECT_FALSE(root->RemoveMIDISink(nullptr)); }},
      {"EndAudition", [&] { EXPECT_FALSE(root->EndAudition(false)); }},
      {"SaveStateFile", [&] { EXPECT_FALSE(root->SaveStateFile(nullptr, 0, 0)); }},
      {"LoadStateFile", [&] { EXPECT_FALSE(root->LoadStateFile(nullptr, 0)); }},
      {"ExecuteCommand", [&] { EXPECT_FALSE(root->ExecuteCommand(24, 0, 0, 0, 0, nullptr)); }},
  };
  for (const Case& c : cases) {
    {
      ThreadCheckCapture capture;
      c.call();
      EXPECT_TRUE(capture.Names().empty()) << c.where;
    }
    ThreadCheckCapture capture;
    ::TraceCapture trace;
    std::thread(c.call).join();
    const auto reports = capture.Names();
    ASSERT_EQ(reports.size(), 1u) << c.where;
    EXPECT_EQ(reports.front(), c.where);
    EXPECT_TRUE(trace.Has(std::string("ThreadCheck: ") + c.where + " called off its owner thread")) << c.where;
  }
}

// Notices queued from a receiving thread for the root and its sections die with the root: a
// dispatcher that outlives it runs none of them.
TEST_F(RootModel, ADestroyedRootLeavesNoCallWaiting) {
  std::thread([&] {
    root->Receiver()->OnRcvCurrentProgDump(link, InitProgramRecord(), SynthMemoryImage::kProgramSize);
    root->Receiver()->OnRcvCurrentCombiDump(link, InitCombiRecord(), SynthMemoryImage::kCombiSize);
    root->Receiver()->OnRcvCurrentSongTimbreDump(link, InitSongTimbreRecord(), SynthMemoryImage::kSongTimbreSize);
    root->Receiver()->OnRcvModeChange(link, MODE_GLOBAL);
    root->Receiver()->OnRcvMasterVolume(link, 5);
  }).join();
  EXPECT_GT(dispatch.QueuedCount(), 0u);
  root.reset();
  EXPECT_EQ(dispatch.QueuedCount(), 0u);
  EXPECT_EQ(dispatch.PumpAll(), 0);
}

TEST(RootProcess, ASecondRootKeepsTheHighLevelPresets) {
  char pattern[] = "/tmp/teska-root2-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  setenv("TESKA_PREFS_DIR", pattern, 1);
  {
    CManualDispatch dispatch;
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.createLink = [](IAsyncDispatch*) { return static_cast<IRemoteMIDI*>(new CRecordingLink); };
    std::unique_ptr<CRemoteSynthImpl> first(CreateRemoteSynth(nullptr, env));
    std::memcpy(HiLvlPresetTable(), "Edited", 6);
    std::unique_ptr<CRemoteSynthImpl> second(CreateRemoteSynth(nullptr, env));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(HiLvlPresetTable()), 6), "Edited");
  }
  InitHiLvlPresetTable();
  unsetenv("TESKA_PREFS_DIR");
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace N58237
