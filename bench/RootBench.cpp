// Building and destroying the model root (the default image, the GM banks, every section, the
// bank lists, the dispatcher's timers and the link) beside building the default image alone; and
// the first root of a fresh process (Root/cold_create).
// Figures are bytes of image and GM banks per second; the time per build is in the Time column.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/ChildProcess.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/DefaultImage.h"
#include "model/FactoryRecords.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/ManualDispatch.h"

namespace {

using N58237::GMProgramBanks;
using N58237::SynthMemoryImage;

constexpr int64_t kBytes = int64_t(SynthMemoryImage::kSize + GMProgramBanks::kSize);

void Root_create_destroy(benchmark::State& state) {
  // An empty settings folder of its own, so no stored setting changes what is built.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "teska-root-bench";
  std::filesystem::create_directories(folder);
  setenv("TESKA_PREFS_DIR", folder.c_str(), 1);
  CManualDispatch dispatch;
  N58237::RemoteSynthEnvironment env;
  env.dispatcher = &dispatch;
  env.createLink = [](IAsyncDispatch*) { return static_cast<N58237::IRemoteMIDI*>(new N58237::CFakeRemoteMIDI); };
  N58237::GMPrograms();
  for (auto _ : state) {
    std::unique_ptr<N58237::CRemoteSynthImpl> root(N58237::CreateRemoteSynth(nullptr, env));
    benchmark::DoNotOptimize(root->GetMemoryImage());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
  unsetenv("TESKA_PREFS_DIR");
  std::filesystem::remove_all(folder);
}

// The first model root of a fresh process (a forked child, so the pools, the built-in records
// and the factory tables start empty), then a second root in the same child; the child reports
// both build times through a pipe. The Time column is the first; second_ms and page_faults
// (of the first) are counters.
struct ColdTimes {
  double first = 0;  // seconds
  double second = 0;
  double faults = 0;
};

double SecondsSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

using benchchild::MinorFaults;

ColdTimes BuildTwoRoots(N58237::RemoteSynthEnvironment env) {
  ColdTimes t;
  const long faults = MinorFaults();
  auto at = std::chrono::steady_clock::now();
  std::unique_ptr<N58237::CRemoteSynthImpl> first(N58237::CreateRemoteSynth(nullptr, env));
  t.first = SecondsSince(at);
  t.faults = double(MinorFaults() - faults);
  first.reset();
  at = std::chrono::steady_clock::now();
  std::unique_ptr<N58237::CRemoteSynthImpl> second(N58237::CreateRemoteSynth(nullptr, env));
  t.second = SecondsSince(at);
  return t;
}

void Root_cold_create(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "teska-root-cold-bench";
  std::filesystem::create_directories(folder);
  setenv("TESKA_PREFS_DIR", folder.c_str(), 1);
  ColdTimes sum;
  for (auto _ : state) {
    ColdTimes t;
    const bool ran = benchchild::RunInChild(
        [] {
          CManualDispatch dispatch;
          N58237::RemoteSynthEnvironment env;
          env.dispatcher = &dispatch;
          env.createLink = [](IAsyncDispatch*) {
            return static_cast<N58237::IRemoteMIDI*>(new N58237::CFakeRemoteMIDI);
          };
          return BuildTwoRoots(env);
        },
        &t);
    if (!ran) {
      state.SkipWithError("the root's child process failed");
      break;
    }
    state.SetIterationTime(t.first);
    sum.second += t.second;
    sum.faults += t.faults;
  }
  const double n = state.iterations() > 0 ? double(state.iterations()) : 1.0;
  state.counters["second_ms"] = 1000 * sum.second / n;
  state.counters["page_faults"] = sum.faults / n;
  state.SetBytesProcessed(state.iterations() * kBytes);
  unsetenv("TESKA_PREFS_DIR");
  std::filesystem::remove_all(folder);
}

void Root_baseline_default_image(benchmark::State& state) {
  auto image = std::make_unique<SynthMemoryImage>();
  auto gm = std::make_unique<GMProgramBanks>();
  N58237::GMPrograms();
  for (auto _ : state) {
    N58237::BuildDefaultImage(*image);
    gm->Build();
    benchmark::DoNotOptimize(image->Data());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

}  // namespace

// First, while this process has built nothing: its children must start cold.
BENCHMARK(Root_cold_create)->Name("Root/cold_create")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Root_create_destroy)->Name("Root/create_destroy")->Unit(benchmark::kMillisecond);
BENCHMARK(Root_baseline_default_image)->Name("Root/baseline_default_image")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
