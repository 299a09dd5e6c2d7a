#pragma once
// The model root's environment on the real link engine for tests and benchmarks: a virtual clock
// (ScopedVirtualClock, or a clock of the test's own derived from VirtualClock and installed by
// itself), the loopback pair with the simulated TESKA on its far side, a dispatcher pumped by
// hand, the fake progress window (its modal loop advances the clock and pumps the dispatcher),
// the link's devices owned by the engine (OwnedLoopbackDevices.h) and a settings folder of the
// rig's own (TESKA_PREFS_DIR), removed when the rig ends.
//
// Fixtures derive from it beside FreshPools, build the root in SetUp (after the pools were
// reset) and end it in TearDown (before they are reset again):
//
//   class MyTest : public FreshPools, protected RootRig<> {
//     void SetUp() override { FreshPools::SetUp(); ASSERT_TRUE(BuildRoot()); }
//     void TearDown() override { EndRoot(); FreshPools::TearDown(); }
//   };
//
// Thread rule: the owner's thread is the GUI thread; it builds, pumps and ends.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "link/root/RemoteSynthImpl.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OwnedLoopbackDevices.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {

// The image byte that holds the Global MIDI channel.
constexpr size_t kGlobalChannelByte = 17334;

template <class Clock = ScopedVirtualClock>
class RootRig {
 public:
  RootRig() {
    ui.SetOnModalIdle([this](CFakeProgressUI&) {
      clock.Advance(1);
      dispatch.Pump();
    });
  }
  ~RootRig() { EndRoot(); }
  RootRig(const RootRig&) = delete;
  RootRig& operator=(const RootRig&) = delete;

  // The root on this rig, in a settings folder of its own (made on the first build); a second
  // build replaces the root and keeps the folder. False when the folder or the root cannot be made.
  bool BuildRoot() {
    root.reset();
    if (m_folder.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "teska-root-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) return false;
      m_folder = pattern;
      setenv("TESKA_PREFS_DIR", m_folder.c_str(), 1);
    }
    root.reset(CreateRemoteSynth(nullptr, Environment()));
    return root != nullptr;
  }

  // The environment BuildRoot uses: this rig's dispatcher, progress window and loopback devices.
  RemoteSynthEnvironment Environment() {
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.progressUI = &ui;
    env.createInput = [this] { return static_cast<IMIDIIn*>(new OwnedLoopbackIn(&pair.in)); };
    env.createOutput = [this] { return static_cast<IMIDIOut*>(new OwnedLoopbackOut(&pair.out)); };
    return env;
  }

  // The link finds the instrument and the root counts as connected, without Connect's handshake.
  bool OpenLink() {
    if (root == nullptr || !root->GetRemoteMIDI()->ConnectAutoSearch(root->Receiver(), true)) return false;
    root->SetConnected(true);
    dispatch.Pump();
    return true;
  }

  // Ends the root and removes the settings folder; the rig's destructor does it too.
  void EndRoot() {
    root.reset();
    if (m_folder.empty()) return;
    unsetenv("TESKA_PREFS_DIR");
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
    m_folder.clear();
  }

  Clock clock;
  CLoopbackMIDIPair pair;
  CSimulatedTeska teska{&pair.out, &pair.in};
  CManualDispatch dispatch;
  CFakeProgressUI ui;
  std::unique_ptr<CRemoteSynthImpl> root;

 private:
  std::string m_folder;
};

}  // namespace N58237
