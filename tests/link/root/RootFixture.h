#pragma once
// A model root for tests: a dispatcher pumped by hand (the test's thread is the GUI thread), a
// virtual clock, a settings folder of the test's own, and a link that records what the root asks
// of the instrument in order (mode changes, program changes, edit-buffer and kit sends) and keeps
// the mode and current sound as the instrument would report them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "link/root/RemoteSynthImpl.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/FreshPools.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {

// A hash of the whole image, to tell whether anything in it changed.
inline size_t Hash(const SynthMemoryImage& image) {
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(image.Data()), image.kSize));
}

class CRecordingLink : public CFakeRemoteMIDI {
 public:
  RemoteResult SendModeChange(int mode) override {
    Note(LinkCall{"SendModeChange", {mode}, {}});
    return CFakeRemoteMIDI::SendModeChange(mode);
  }
  RemoteResult SendProgramChange(int bank, int number) override {
    current[0] = static_cast<uint8_t>(bank);
    current[1] = static_cast<uint8_t>(number);
    Note(LinkCall{"SendProgramChange", {bank, number}, {}});
    return RSR_OK;
  }
  void GetCurrentSound(uint8_t* out) override {
    out[0] = current[0];
    out[1] = current[1];
  }
  RemoteResult SendCurrentProgram(const uint8_t* data, size_t size) override {
    return Note(LinkCall{"SendCurrentProgram", {static_cast<int64_t>(size)}, {data, data + size}});
  }
  RemoteResult SendCurrentCombi(const uint8_t* data, size_t size) override {
    return Note(LinkCall{"SendCurrentCombi", {static_cast<int64_t>(size)}, {data, data + size}});
  }
  RemoteResult SendDrumKit(int bank, int kit, const uint8_t* data, size_t size, bool store) override {
    return Note(LinkCall{"SendDrumKit", {bank, kit, static_cast<int64_t>(size), store}, {data, data + size}});
  }
  RemoteResult SendArpPattern(int pattern, const uint8_t* data, size_t size, bool store) override {
    return Note(LinkCall{"SendArpPattern", {pattern, static_cast<int64_t>(size), store}, {data, data + size}});
  }
  RemoteResult SendCurrentSongTimbre(const uint8_t* data, size_t size) override {
    Note(LinkCall{"SendCurrentSongTimbre", {static_cast<int64_t>(size)}, {data, data + size}});
    return CFakeRemoteMIDI::SendCurrentSongTimbre(data, size);
  }
  bool IsProgressOpen() override { return progressOpen; }
  // The names of the calls noted so far, in order (also those CFakeRemoteMIDI records).
  std::vector<std::string> Ops() {
    std::vector<std::string> ops;
    for (const LinkCall& call : Transcript()) ops.push_back(call.op);
    return ops;
  }
  std::vector<LinkCall> Transcript() {
    std::vector<LinkCall> all = notes;
    return all;
  }
  RemoteResult Note(LinkCall call) {
    notes.push_back(std::move(call));
    return RSR_OK;
  }

  std::vector<LinkCall> notes;
  uint8_t current[2] = {0, 0};
  bool progressOpen = false;
};

class RootFixture : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    char pattern[] = "/tmp/teska-root-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    setenv("TESKA_PREFS_DIR", pattern, 1);
    Build();
  }
  void TearDown() override {
    root.reset();
    unsetenv("TESKA_PREFS_DIR");
    std::filesystem::remove_all(m_dir);
    FreshPools::TearDown();
  }
  void Build() {
    root.reset();
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.createLink = [this](IAsyncDispatch*) {
      link = MakeLink();
      return static_cast<IRemoteMIDI*>(link);
    };
    root.reset(CreateRemoteSynth(nullptr, env));
    ASSERT_NE(root, nullptr);
  }
  // The link the root is built with; a fixture whose link answers some calls its own way gives
  // its own (the root owns it).
  virtual CRecordingLink* MakeLink() { return new CRecordingLink; }
  SynthMemoryImage& Image() { return *root->GetMemoryImage(); }
  // The instrument switches to a mode and says so.
  void InstrumentMode(int mode) {
    link->SetMode(mode);
    root->Receiver()->OnRcvModeChange(link, mode);
  }

  ScopedVirtualClock clock;
  CManualDispatch dispatch;
  CRecordingLink* link = nullptr;  // owned by the root
  std::unique_ptr<CRemoteSynthImpl> root;

 private:
  std::string m_dir;
};

// A listener that writes what it hears as text, with the thread it heard it on.
class CSinkLog : public IRemoteSynthSink, public IRemoteSynthMIDISink {
 public:
  void OnConnectionChanged(IRemoteSynth*, bool connected, bool ready) override {
    Add("connection " + std::to_string(connected) + " " + std::to_string(ready));
  }
  void OnAsyncMessage5(IRemoteSynth*, const uint8_t*) override { Add("message5"); }
  void OnMasterVolumeChanged(IRemoteSynth*, int volume) override { Add("volume " + std::to_string(volume)); }
  void OnModeChanged(IRemoteSynth*, int mode) override { Add("mode " + std::to_string(mode)); }
  void OnCurrentSoundChanged(IRemoteSynth*, SoundDesignation s) override {
    Add("sound " + std::to_string(s.bank) + ":" + std::to_string(s.number));
  }
  void OnSoundDataChanged(IRemoteSynth*, int mode, SoundDesignation s) override {
    Add("data " + std::to_string(mode) + " " + std::to_string(s.bank) + ":" + std::to_string(s.number));
  }
  void OnAuditionChanged(IRemoteSynth*, bool on) override { Add("audition " + std::to_string(on)); }
  void OnAsyncMessage12(IRemoteSynth*, int) override { Add("message12"); }
  void OnCommandBegin(IRemoteSynth*) override { Add("begin"); }
  void OnCommandEnd(IRemoteSynth*, bool flag) override { Add("end " + std::to_string(flag)); }
  void OnSequencerRunChanged(IRemoteSynth*, bool running) override { Add("run " + std::to_string(running)); }
  void OnMIDIMessage(IRemoteSynth*, const uint8_t* bytes, int length) override {
    std::string text = "midi";
    for (int i = 0; i < length && i < 3; ++i) text += " " + std::to_string(bytes[i]);
    Add(text);
  }
  void Add(const std::string& text) {
    log.push_back(text);
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  std::vector<std::string> log;
  std::vector<std::thread::id> threads;
};

}  // namespace N58237
