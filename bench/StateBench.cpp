// Saving and loading the whole image as a state stream through the model root (the snapshot
// under the model lock, the file format, the checked working copy and the refresh of every
// section) beside copying the image once. Figures are image bytes per second.
// Chunk/bank_round_trip is what a host pays to save a project and load it back: the bank chunk
// (the whole editor state) taken through the plug-in's host state and handed back to it, beside
// Chunk/baseline_memcpy of the chunk's bytes both ways.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "files/FileIO.h"
#include "link/root/RemoteSynthImpl.h"
#include "plugin/core/HostState.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/ManualDispatch.h"

namespace {

using N58237::SynthMemoryImage;

constexpr int64_t kBytes = int64_t(SynthMemoryImage::kSize);

// A root over a fake link, with a settings folder of its own.
struct BenchRoot {
  BenchRoot() {
    folder = std::filesystem::temp_directory_path() / "teska-state-bench";
    std::filesystem::create_directories(folder);
    setenv("TESKA_PREFS_DIR", folder.c_str(), 1);
    N58237::RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.createLink = [](IAsyncDispatch*) { return static_cast<N58237::IRemoteMIDI*>(new N58237::CFakeRemoteMIDI); };
    root.reset(N58237::CreateRemoteSynth(nullptr, env));
  }
  ~BenchRoot() {
    root.reset();
    unsetenv("TESKA_PREFS_DIR");
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  CManualDispatch dispatch;
  std::unique_ptr<N58237::CRemoteSynthImpl> root;
};

void State_save_stream(benchmark::State& state) {
  BenchRoot bench;
  for (auto _ : state) {
    std::ostringstream out;
    bench.root->SaveStream(&out, N58237::FT_ALL, 0);
    benchmark::DoNotOptimize(out.tellp());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void State_load_stream(benchmark::State& state) {
  BenchRoot bench;
  std::ostringstream out;
  bench.root->SaveStream(&out, N58237::FT_ALL, 0);
  const std::string file = out.str();
  for (auto _ : state) {
    std::istringstream in(file);
    if (!bench.root->LoadStream(&in, 0, true, false, nullptr)) {
      state.SkipWithError("the load failed");
      break;
    }
    bench.dispatch.Pump();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void State_baseline_memcpy(benchmark::State& state) {
  auto from = std::make_unique<SynthMemoryImage>();
  auto to = std::make_unique<SynthMemoryImage>();
  std::memset(from->Data(), 0x5A, SynthMemoryImage::kSize);
  for (auto _ : state) {
    std::memcpy(to->Data(), from->Data(), SynthMemoryImage::kSize);
    benchmark::DoNotOptimize(to->Data());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void Chunk_bank_round_trip(benchmark::State& state) {
  BenchRoot bench;
  N58237::CHostState host;
  int32_t size = 0;
  for (auto _ : state) {
    void* data = nullptr;
    size = host.GetChunk(bench.root.get(), &data, false);
    if (size <= 0 || host.SetChunk(bench.root.get(), data, size, false, false) != 1) {
      state.SkipWithError("the chunk was not saved or not taken");
      break;
    }
    bench.dispatch.Pump();
  }
  state.counters["chunk_bytes"] = size;
  state.SetBytesProcessed(state.iterations() * int64_t(size));
}

void Chunk_baseline_memcpy(benchmark::State& state) {
  BenchRoot bench;
  N58237::CHostState host;
  void* data = nullptr;
  const int32_t size = host.GetChunk(bench.root.get(), &data, false);
  if (size <= 0) {
    state.SkipWithError("no chunk");
    return;
  }
  std::vector<char> saved(static_cast<size_t>(size)), loaded(static_cast<size_t>(size));
  for (auto _ : state) {
    std::memcpy(saved.data(), data, saved.size());
    std::memcpy(loaded.data(), saved.data(), loaded.size());
    benchmark::DoNotOptimize(loaded.data());
  }
  state.counters["chunk_bytes"] = size;
  state.SetBytesProcessed(state.iterations() * int64_t(size));
}

}  // namespace

BENCHMARK(Chunk_bank_round_trip)->Name("Chunk/bank_round_trip")->Unit(benchmark::kMillisecond);
BENCHMARK(Chunk_baseline_memcpy)->Name("Chunk/baseline_memcpy")->Unit(benchmark::kMillisecond);
BENCHMARK(State_save_stream)->Name("State/save_stream")->Unit(benchmark::kMillisecond);
BENCHMARK(State_load_stream)->Name("State/load_stream")->Unit(benchmark::kMillisecond);
BENCHMARK(State_baseline_memcpy)->Name("State/baseline_memcpy")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
