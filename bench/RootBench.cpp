// Building and destroying the model root (the default image, the GM banks, every section, the
// bank lists, the dispatcher's timers and the link) beside building the default image alone.
// Figures are bytes of image and GM banks per second; the time per build is in the Time column.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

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

BENCHMARK(Root_create_destroy)->Name("Root/create_destroy")->Unit(benchmark::kMillisecond);
BENCHMARK(Root_baseline_default_image)->Name("Root/baseline_default_image")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
