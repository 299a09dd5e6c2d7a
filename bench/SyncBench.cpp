// A whole ReceiveAll of the model root on the loopback ports against the simulated TESKA, its
// pauses on the virtual clock, beside the time the same bytes take on the wire at 31,250 baud
// (the counter wire_ms). The goal is a run well under 1 % of the wire time: a sync with the
// instrument is bound by the wire and the protocol's pauses, not by the editor.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "link/root/RemoteSynthImpl.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OwnedLoopbackDevices.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"

namespace {

using namespace N58237;

void Sync_receive_all(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "teska-sync-bench";
  std::filesystem::create_directories(folder);
  setenv("TESKA_PREFS_DIR", folder.c_str(), 1);
  {
    ScopedVirtualClock clock;
    CLoopbackMIDIPair pair;
    CSimulatedTeska teska{&pair.out, &pair.in};
    teska.Global()[17334] = teska.Channel();
    for (int s = 0; s < 128; ++s) teska.SetSongExists(s, true);
    CManualDispatch dispatch;
    CFakeProgressUI ui;
    ui.SetOnModalIdle([&](CFakeProgressUI&) {
      clock.Advance(1);
      dispatch.Pump();
    });
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.progressUI = &ui;
    env.createInput = [&] { return static_cast<IMIDIIn*>(new OwnedLoopbackIn(&pair.in)); };
    env.createOutput = [&] { return static_cast<IMIDIOut*>(new OwnedLoopbackOut(&pair.out)); };
    std::unique_ptr<CRemoteSynthImpl> root(CreateRemoteSynth(nullptr, env));
    root->GetRemoteMIDI()->ConnectAutoSearch(root.get(), true);
    root->SetConnected(true);
    for (auto _ : state) {
      int position = 0;
      if (RemoteFailed(root->ReceiveAll("Synchronizing...", &position, false))) {
        state.SkipWithError("the receive failed");
        break;
      }
    }
    root->GetRemoteMIDI()->Close();
  }
  // Everything received, 7-bit packed (8 bytes for 7), ten bits a byte at 31,250 baud.
  const double packed = double(SynthMemoryImage::kSize) * 8.0 / 7.0;
  state.counters["wire_ms"] = packed * 10.0 / 31250.0 * 1000.0;
  unsetenv("TESKA_PREFS_DIR");
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(Sync_receive_all)->Name("Sync/receive_all")->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
