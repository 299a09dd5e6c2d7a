// A whole ReceiveAll of the model root on the loopback ports against the simulated TESKA, its
// pauses on the virtual clock, beside the time the same bytes take on the wire at 31,250 baud
// (the counter wire_ms). The goal is a run well under 1 % of the wire time: a sync with the
// instrument is bound by the wire and the protocol's pauses, not by the editor.
#include <benchmark/benchmark.h>

#include "tests/support/RootRig.h"

namespace {

using namespace N58237;

void Sync_receive_all(benchmark::State& state) {
  {
    RootRig<> rig;
    rig.teska.Global()[17334] = rig.teska.Channel();
    for (int s = 0; s < 128; ++s) rig.teska.SetSongExists(s, true);
    if (!rig.BuildRoot() || !rig.OpenLink()) {
      state.SkipWithError("no root on the loopback");
      return;
    }
    for (auto _ : state) {
      int position = 0;
      if (RemoteFailed(rig.root->ReceiveAll("Synchronizing...", &position, false))) {
        state.SkipWithError("the receive failed");
        break;
      }
    }
    rig.root->GetRemoteMIDI()->Close();
  }
  // Everything received, 7-bit packed (8 bytes for 7), ten bits a byte at 31,250 baud.
  const double packed = double(SynthMemoryImage::kSize) * 8.0 / 7.0;
  state.counters["wire_ms"] = packed * 10.0 / 31250.0 * 1000.0;
}

}  // namespace

BENCHMARK(Sync_receive_all)->Name("Sync/receive_all")->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
