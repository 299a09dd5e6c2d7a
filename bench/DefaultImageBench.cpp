// What the model builds at start-up: the default memory image, the eleven General MIDI banks and
// the three bank lists over them, beside a plain copy of the same bytes; and the run-time
// parameter tables of every generated table, built into empty pools. Figures are bytes of image
// and GM banks written per second; the time per build is in the Time column.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/DefaultImage.h"
#include "model/FactoryRecords.h"
#include "model/GMProgramBanks.h"
#include "model/ImageBankLists.h"
#include "model/ParamTablePool.h"
#include "model/TableRegistry.h"

namespace {

using N58237::GMProgramBanks;
using N58237::SynthMemoryImage;

constexpr int64_t kBytes = int64_t(SynthMemoryImage::kSize + GMProgramBanks::kSize);

void Startup_default_image(benchmark::State& state) {
  auto image = std::make_unique<SynthMemoryImage>();
  auto gm = std::make_unique<GMProgramBanks>();
  N58237::GMPrograms();  // the built-in tables are built once per process, before the first image
  for (auto _ : state) {
    N58237::BuildDefaultImage(*image);
    gm->Build();
    N58237::ImageBankLists lists;
    lists.Fill(*image, *gm);
    benchmark::DoNotOptimize(lists.programs.GetBank(16));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}

void Startup_baseline_memcpy(benchmark::State& state) {
  std::vector<uint8_t> source(static_cast<size_t>(kBytes), 0x20);
  std::vector<uint8_t> target(static_cast<size_t>(kBytes));
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), target.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}

// Every generated parameter table turned into its run-time table, from empty pools.
void Tables_param_table_pool(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    N58237::ResetModelPoolsForTest();
    state.ResumeTiming();
    for (const N58237::TableRegistryEntry& entry : N58237::GeneratedTables()) {
      benchmark::DoNotOptimize(N58237::CParamTablePool::Get(entry.desc, 0));
    }
  }
  state.counters["tables"] = double(N58237::GeneratedTables().size());
}

}  // namespace

BENCHMARK(Startup_default_image)->Name("Startup/default_image")->Unit(benchmark::kMillisecond);
BENCHMARK(Startup_baseline_memcpy)->Name("Startup/baseline_memcpy")->Unit(benchmark::kMillisecond);
BENCHMARK(Tables_param_table_pool)->Name("Tables/param_table_pool")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
