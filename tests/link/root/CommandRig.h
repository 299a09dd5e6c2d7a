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
#include "tests/support/OwnedLoopbackDevices.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {

inline std::string& CapturedTrace() {
  static std::string text;
  return text;
}

class CommandRig : public FreshPools {
 protected:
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
    env.createInput = [this] { return static_cast<IMIDIIn*>(new OwnedLoopbackIn(&pair.in)); };
    env.createOutput = [this] { return static_cast<IMIDIOut*>(new OwnedLoopbackOut(&pair.out)); };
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
