// Building a layout page without its window: Layouts/plan_and_resolve plans the largest page of
// the tables (container pictures, keyword codes, section kinds) and resolves every bound row to its
// section and parameter row on a model root, as the page build does before it makes controls;
// Layouts/baseline_row_lookups finds the page and reads as many rows of the generated table.
// items_per_second counts rows; the time per page is the Time column.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "gui/frame/LayoutDatabase.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/Section.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/ManualDispatch.h"

namespace {

using namespace N58237;

// The page with the most rows among those the tables hold, and its section kind.
const LayoutRecord* LargestPage(int* kind) {
  const PageLayoutTable& table = LayoutPages();
  const LayoutRecord* best = nullptr;
  for (int i = 0; i < table.count; ++i) {
    if (best == nullptr || table.pages[i].childCount > best->childCount) best = &table.pages[i];
  }
  const LayoutPageInfo* info = best != nullptr ? FindLayoutPageInfo(best->group) : nullptr;
  *kind = info != nullptr ? info->sectionKind : 2;
  return best;
}

void plan_and_resolve(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "teska-layout-bench";
  std::filesystem::create_directories(folder);
  setenv("TESKA_PREFS_DIR", folder.c_str(), 1);
  CManualDispatch dispatch;
  RemoteSynthEnvironment env;
  env.dispatcher = &dispatch;
  env.createLink = [](IAsyncDispatch*) { return static_cast<IRemoteMIDI*>(new CFakeRemoteMIDI); };
  std::unique_ptr<CRemoteSynthImpl> root(CreateRemoteSynth(nullptr, env));
  dispatch.PumpAll();
  int kind = 0;
  const LayoutRecord* page = LargestPage(&kind);
  if (page == nullptr) {
    state.SkipWithError("no layout page");
    return;
  }
  std::vector<LayoutRowPlan> plan(page->childCount);
  int bound = 0;
  for (auto _ : state) {
    const int count = PlanLayoutRows(*page, kind, plan.data(), page->childCount);
    bound = 0;
    for (int i = 0; i < count; ++i) {
      if (plan[i].bindKind < 0) continue;
      const int id = page->children[i].paramId;
      ISection* section = ResolveSectionKind(root.get(), plan[i].bindKind, id);
      ParamInfo row{};
      if (section != nullptr && section->GetParamIndex(id) != -1 && section->GetParamInfoByID(id, &row)) ++bound;
    }
    benchmark::DoNotOptimize(bound);
  }
  state.counters["page"] = page->group;
  state.counters["rows"] = page->childCount;
  state.counters["bound"] = bound;
  state.SetItemsProcessed(state.iterations() * page->childCount);
  state.SetBytesProcessed(state.iterations() * page->childCount * static_cast<int64_t>(sizeof(LayoutRecord)));
  root.reset();
  unsetenv("TESKA_PREFS_DIR");
  std::filesystem::remove_all(folder);
}

void baseline_row_lookups(benchmark::State& state) {
  int kind = 0;
  const LayoutRecord* page = LargestPage(&kind);
  if (page == nullptr) {
    state.SkipWithError("no layout page");
    return;
  }
  LayoutDatabase::Create();
  const LayoutDatabase* db = LayoutDatabase::GetInstance();
  long long sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < page->childCount; ++i) {
      const LayoutRecord* found = db->FindLayer(page->group);
      sum += found->children[i].paramId;
    }
    benchmark::DoNotOptimize(sum);
  }
  LayoutDatabase::Release();
  state.counters["rows"] = page->childCount;
  state.SetItemsProcessed(state.iterations() * page->childCount);
  state.SetBytesProcessed(state.iterations() * page->childCount * static_cast<int64_t>(sizeof(LayoutRecord)));
}

BENCHMARK(plan_and_resolve)->Name("Layouts/plan_and_resolve")->Unit(benchmark::kMicrosecond);
BENCHMARK(baseline_row_lookups)->Name("Layouts/baseline_row_lookups")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
