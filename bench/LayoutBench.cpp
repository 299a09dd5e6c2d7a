// Building the layout pages without their windows: Layouts/every_page plans each page of the
// tables (container pictures, keyword codes, section kinds) and resolves every bound row to its
// section and parameter row on a model root, as the page build does before it makes controls;
// Layouts/baseline_row_lookups finds each page and reads as many rows of the generated table.
// items_per_second counts rows. Counters: pages, rows, us_per_page (the mean), and the slowest
// page (slowest_page, slowest_us: its mean time over the iterations).
#include <benchmark/benchmark.h>

#include <chrono>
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

struct PageRef {
  const LayoutRecord* page;
  int kind;
};

// Every page the tables hold, with the section kind its rows bind in by default.
std::vector<PageRef> Pages() {
  const PageLayoutTable& table = LayoutPages();
  std::vector<PageRef> pages;
  for (int i = 0; i < table.count; ++i) {
    const LayoutPageInfo* info = FindLayoutPageInfo(table.pages[i].group);
    pages.push_back({&table.pages[i], info != nullptr ? info->sectionKind : 2});
  }
  return pages;
}

int TotalRows(const std::vector<PageRef>& pages) {
  int rows = 0;
  for (const PageRef& p : pages) rows += p.page->childCount;
  return rows;
}

// Plans one page and resolves its bound rows; returns how many rows found their parameter.
int PlanAndResolve(CRemoteSynthImpl* root, const PageRef& ref, std::vector<LayoutRowPlan>* plan) {
  const LayoutRecord& page = *ref.page;
  if (int(plan->size()) < page.childCount) plan->resize(page.childCount);
  const int count = PlanLayoutRows(page, ref.kind, plan->data(), page.childCount);
  int bound = 0;
  for (int i = 0; i < count; ++i) {
    if ((*plan)[i].bindKind < 0) continue;
    const int id = page.children[i].paramId;
    ISection* section = ResolveSectionKind(root, (*plan)[i].bindKind, id);
    ParamInfo row{};
    if (section != nullptr && section->GetParamIndex(id) != -1 && section->GetParamInfoByID(id, &row)) ++bound;
  }
  return bound;
}

void every_page(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "teska-layout-bench";
  std::filesystem::create_directories(folder);
  setenv("TESKA_PREFS_DIR", folder.c_str(), 1);
  CManualDispatch dispatch;
  RemoteSynthEnvironment env;
  env.dispatcher = &dispatch;
  env.createLink = [](IAsyncDispatch*) { return static_cast<IRemoteMIDI*>(new CFakeRemoteMIDI); };
  std::unique_ptr<CRemoteSynthImpl> root(CreateRemoteSynth(nullptr, env));
  dispatch.PumpAll();
  const std::vector<PageRef> pages = Pages();
  if (pages.empty()) {
    state.SkipWithError("no layout page");
    return;
  }
  std::vector<LayoutRowPlan> plan;
  std::vector<double> spent(pages.size(), 0.0);
  int bound = 0;
  for (auto _ : state) {
    bound = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      const auto t0 = std::chrono::steady_clock::now();
      bound += PlanAndResolve(root.get(), pages[p], &plan);
      spent[p] += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    benchmark::DoNotOptimize(bound);
  }
  size_t slowest = 0;
  double total = 0.0;
  for (size_t p = 0; p < pages.size(); ++p) {
    total += spent[p];
    if (spent[p] > spent[slowest]) slowest = p;
  }
  const double iterations = double(state.iterations());
  const int rows = TotalRows(pages);
  state.counters["pages"] = double(pages.size());
  state.counters["rows"] = rows;
  state.counters["bound"] = bound;
  state.counters["us_per_page"] = total / iterations / double(pages.size());
  state.counters["slowest_page"] = pages[slowest].page->group;
  state.counters["slowest_rows"] = pages[slowest].page->childCount;
  state.counters["slowest_us"] = spent[slowest] / iterations;
  state.SetItemsProcessed(state.iterations() * rows);
  state.SetBytesProcessed(state.iterations() * rows * static_cast<int64_t>(sizeof(LayoutRecord)));
  root.reset();
  unsetenv("TESKA_PREFS_DIR");
  std::filesystem::remove_all(folder);
}

void baseline_row_lookups(benchmark::State& state) {
  const std::vector<PageRef> pages = Pages();
  if (pages.empty()) {
    state.SkipWithError("no layout page");
    return;
  }
  long long sum = 0;
  for (auto _ : state) {
    for (const PageRef& ref : pages) {
      for (int i = 0; i < ref.page->childCount; ++i) {
        const LayoutRecord* found = FindLayoutLayer(ref.page->group);
        sum += found->children[i].paramId;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  const int rows = TotalRows(pages);
  state.counters["rows"] = rows;
  state.SetItemsProcessed(state.iterations() * rows);
  state.SetBytesProcessed(state.iterations() * rows * static_cast<int64_t>(sizeof(LayoutRecord)));
}

BENCHMARK(every_page)->Name("Layouts/every_page")->Unit(benchmark::kMicrosecond);
BENCHMARK(baseline_row_lookups)->Name("Layouts/baseline_row_lookups")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
