#pragma once
// The model root on the real link engine over the loopback ports, connected to the simulated
// TESKA, for the command tests: what a command sends is what the instrument hears, byte for byte.
// The trace is captured so that tests can read what the root wrote to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "link/interfaces/RemoteMIDI.h"
#include "link/root/RemoteSynthImpl.h"
#include "platform/Trace.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/FreshPools.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {

inline std::string& CapturedTrace() {
  static std::string text;
  return text;
}

class CommandRig : public FreshPools {
 protected:
  class OwnedIn : public IMIDIIn, public IMIDIInCallback {
   public:
    explicit OwnedIn(CLoopbackMIDIIn* real) : m_real(real) {}
    ~OwnedIn() override { close(); }
    void enumPorts(MIDIPortList& ports) override { ports = OnePort(); }
    bool open(const MIDIPortDesc*, IMIDIInCallback* callback, int count, int size) override {
      m_callback = callback;
      m_open = m_real->open(&CLoopbackMIDIIn::DefaultPorts()[0], this, count, size);
      return m_open;
    }
    void close() override {
      if (m_open) m_real->close();
      m_open = false;
    }
    bool isOpen() override { return m_open; }
    void OnMIDIShort(IMIDIIn*, uint64_t t, const uint8_t* b, int n) override { m_callback->OnMIDIShort(this, t, b, n); }
    void OnMIDILong(IMIDIIn*, uint64_t t, const uint8_t* b, int n) override { m_callback->OnMIDILong(this, t, b, n); }
    void OnMIAddBuffer(IMIDIIn*, uintptr_t h, void* header) override { m_callback->OnMIAddBuffer(this, h, header); }

   private:
    CLoopbackMIDIIn* m_real;
    IMIDIInCallback* m_callback = nullptr;
    bool m_open = false;
  };
  class OwnedOut : public IMIDIOut {
   public:
    explicit OwnedOut(CLoopbackMIDIOut* real) : m_real(real) {}
    void enumPorts(MIDIPortList& ports) override { ports = OnePort(); }
    bool open(const MIDIPortDesc*, int count, int size) override {
      m_open = m_real->open(&CLoopbackMIDIIn::DefaultPorts()[0], count, size);
      return m_open;
    }
    void close() override { m_open = false; }
    bool isOpen() override { return m_open; }
    bool sendShort(const uint8_t* b, int n) override { return m_real->sendShort(b, n); }
    bool sendSysEx(const uint8_t* b, int n, uint32_t t) override { return m_real->sendSysEx(b, n, t); }

   private:
    CLoopbackMIDIOut* m_real;
    bool m_open = false;
  };
  static MIDIPortList OnePort() {
    const std::vector<uint8_t> id = MIDIPortIdFromIndex(0);
    return {MIDIPortDesc(kMIDIPortKindWinMM, "USB-MIDI", id.data(), id.size())};
  }

  void SetUp() override {
    FreshPools::SetUp();
    char pattern[] = "/tmp/teska-cmd-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    setenv("TESKA_PREFS_DIR", pattern, 1);
    ui.SetOnModalIdle([this](CFakeProgressUI&) {
      clock.Advance(1);
      dispatch.Pump();
    });
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.progressUI = &ui;
    env.createInput = [this] { return static_cast<IMIDIIn*>(new OwnedIn(&pair.in)); };
    env.createOutput = [this] { return static_cast<IMIDIOut*>(new OwnedOut(&pair.out)); };
    root.reset(CreateRemoteSynth(nullptr, env));
    ASSERT_NE(root, nullptr);
    link = root->GetRemoteMIDI();
    ASSERT_TRUE(link->ConnectAutoSearch(root.get(), true));
    root->SetConnected(true);
    dispatch.Pump();
    teska.ClearTranscript();
    ui.ClearUpdates();
    CapturedTrace().clear();
    m_traceLevel = TraceLevel;
    TraceLevel = 2;
    TraceSetSinkForTest([](const char* text) { CapturedTrace() += text; });
  }
  void TearDown() override {
    TraceSetSinkForTest(nullptr);
    TraceLevel = m_traceLevel;
    if (link != nullptr) link->Close();
    root.reset();
    unsetenv("TESKA_PREFS_DIR");
    std::filesystem::remove_all(m_dir);
    FreshPools::TearDown();
  }

  SynthMemoryImage& Image() { return *root->GetMemoryImage(); }
  bool Run(int code, int a = 0, int b = 0, int c = 0, int flags = 0, int* out = nullptr) {
    const bool ok = root->ExecuteCommand(code, a, b, c, flags, out);
    dispatch.Pump();
    return ok;
  }
  // The SysEx function byte (after F0 42 3g 00 01 15) of every message the instrument received.
  std::vector<int> Functions() {
    std::vector<int> functions;
    for (const CSimulatedTeska::Entry& entry : teska.Transcript()) {
      if (entry.isLong && entry.bytes.size() > 6) functions.push_back(entry.bytes[6]);
    }
    return functions;
  }
  // The progress texts shown: caption, a line break and the label.
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const CFakeProgressUI::Update& update : ui.Updates()) captions.push_back(update.text);
    return captions;
  }

  ScopedVirtualClock clock;
  CLoopbackMIDIPair pair;
  CSimulatedTeska teska{&pair.out, &pair.in};
  CManualDispatch dispatch;
  CFakeProgressUI ui;
  std::unique_ptr<CRemoteSynthImpl> root;
  IRemoteMIDI* link = nullptr;

 private:
  std::string m_dir;
  int m_traceLevel = 0;
};

}  // namespace N58237
