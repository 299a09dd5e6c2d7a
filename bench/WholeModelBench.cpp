// The whole model as a new plug-in process builds it: every generated parameter table turned into
// its run-time table in the pools, the built-in records, the default memory image, the eleven
// General MIDI banks and the bank lists over them; beside a memcpy of the image. Each build runs
// in a child process of its own (fork), so the pools and the built-in records start empty as they
// do in a new process; the child reports its times through a pipe. The Time column is the whole
// build (wall clock); the counters split it, give its processor time (cpu_ms, what the wall time
// is on an idle machine) and count the run-time tables built and the pages first touched.
// Model/fresh_pages is the floor: as many fresh bytes written once in a fresh child.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/ChildProcess.h"
#include "model/DefaultImage.h"
#include "model/GMProgramBanks.h"
#include "model/ImageBankLists.h"
#include "model/ParamTable.h"
#include "model/ParamTablePool.h"
#include "model/TableRegistry.h"

namespace {

using N58237::GMProgramBanks;
using N58237::SynthMemoryImage;
using Clock = std::chrono::steady_clock;

struct BuildTimes {
  double tables = 0;  // seconds
  double image = 0;
  double gm = 0;
  double total = 0;
  double cpu = 0;          // the build's processor time: what the wall time would be on an idle machine
  double tablesBuilt = 0;  // run-time tables constructed, pooled or not
  double tablesPooled = 0;
  double pageFaults = 0;  // minor faults: first touches of fresh pages
};

double Since(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The build itself, in the child.
double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

using benchchild::MinorFaults;

BuildTimes BuildWholeModel() {
  BuildTimes t;
  const long faultsStart = MinorFaults();
  const double cpuStart = ProcessCpuSeconds();
  const Clock::time_point start = Clock::now();
  for (const N58237::TableRegistryEntry& entry : N58237::GeneratedTables()) {
    benchmark::DoNotOptimize(N58237::CParamTablePool::Get(entry.desc, 0));
  }
  t.tables = Since(start);
  Clock::time_point at = Clock::now();
  // Allocated as the model root holds them (default-initialised members): the builds write them.
  auto image = std::make_unique_for_overwrite<SynthMemoryImage>();
  N58237::BuildDefaultImage(*image);
  t.image = Since(at);
  at = Clock::now();
  auto gm = std::make_unique_for_overwrite<GMProgramBanks>();
  gm->Build();
  N58237::ImageBankLists lists;
  lists.Fill(*image, *gm);
  benchmark::DoNotOptimize(lists.programs.GetBank(16));
  t.gm = Since(at);
  t.total = Since(start);
  t.cpu = ProcessCpuSeconds() - cpuStart;
  t.pageFaults = double(MinorFaults() - faultsStart);
  t.tablesBuilt = double(N58237::CParamTable::ConstructedCount());
  t.tablesPooled = double(N58237::CParamTablePool::Count());
  return t;
}

// The floor under the build in a fresh process: as many bytes of fresh memory as the model's
// image and GM banks, which it must write, each page written once (one malloc, one memset). The
// run-time tables read their rows in place and add only a few bytes a row.
constexpr size_t kFreshBytes = SynthMemoryImage::kSize + GMProgramBanks::kSize;

BuildTimes TouchFreshPages() {
  BuildTimes t;
  const long faultsStart = MinorFaults();
  const double cpuStart = ProcessCpuSeconds();
  const Clock::time_point start = Clock::now();
  auto block = std::make_unique_for_overwrite<uint8_t[]>(kFreshBytes);
  std::memset(block.get(), 0x20, kFreshBytes);
  benchmark::DoNotOptimize(block.get());
  t.total = Since(start);
  t.cpu = ProcessCpuSeconds() - cpuStart;
  t.pageFaults = double(MinorFaults() - faultsStart);
  return t;
}

void Model_whole_model(benchmark::State& state) {
  BuildTimes sum;
  for (auto _ : state) {
    BuildTimes t;
    if (!benchchild::RunInChild(BuildWholeModel, &t)) {
      state.SkipWithError("the build's child process failed");
      break;
    }
    state.SetIterationTime(t.total);
    sum.tables += t.tables;
    sum.image += t.image;
    sum.gm += t.gm;
    sum.cpu += t.cpu;
    sum.pageFaults += t.pageFaults;
    sum.tablesBuilt = t.tablesBuilt;
    sum.tablesPooled = t.tablesPooled;
  }
  const double n = state.iterations() > 0 ? double(state.iterations()) : 1.0;
  state.counters["tables_ms"] = 1000 * sum.tables / n;
  state.counters["image_ms"] = 1000 * sum.image / n;
  state.counters["gm_banks_ms"] = 1000 * sum.gm / n;
  state.counters["cpu_ms"] = 1000 * sum.cpu / n;
  state.counters["page_faults"] = sum.pageFaults / n;
  state.counters["tables_built"] = sum.tablesBuilt;
  state.counters["tables_pooled"] = sum.tablesPooled;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SynthMemoryImage::kSize));
}

void Model_fresh_pages(benchmark::State& state) {
  BuildTimes sum;
  for (auto _ : state) {
    BuildTimes t;
    if (!benchchild::RunInChild(TouchFreshPages, &t)) {
      state.SkipWithError("the child process failed");
      break;
    }
    state.SetIterationTime(t.total);
    sum.cpu += t.cpu;
    sum.pageFaults += t.pageFaults;
  }
  const double n = state.iterations() > 0 ? double(state.iterations()) : 1.0;
  state.counters["cpu_ms"] = 1000 * sum.cpu / n;
  state.counters["page_faults"] = sum.pageFaults / n;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFreshBytes));
}

void Model_baseline_memcpy(benchmark::State& state) {
  std::vector<uint8_t> source(SynthMemoryImage::kSize, 0x20);
  std::vector<uint8_t> target(SynthMemoryImage::kSize);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), target.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SynthMemoryImage::kSize));
}

}  // namespace

BENCHMARK(Model_whole_model)->Name("Model/whole_model")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Model_fresh_pages)->Name("Model/fresh_pages")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Model_baseline_memcpy)->Name("Model/baseline_memcpy")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
