// The pages' model notification queue. FrameQueue/post_and_drain posts a batch of parameter
// changes (as a bank edit or a dump announces them) and drains it through the handlers;
// FrameQueue/baseline_locked_deque pushes and pops as many records through a bare std::deque under
// a std::mutex, the least such a queue can cost. items_per_second counts records, MB/s
// the records' bytes.
#include <benchmark/benchmark.h>

#include <deque>
#include <mutex>

#include "gui/frame/RemoteSynthEventHandler.h"

namespace {

using namespace N58237;

class CountingHandler : public ZuRemoteSynthEventHandler {
 public:
  long long sum = 0;
  void HandleParamChanged(ISection*, int id) override { sum += id; }
};

ISection* const kSection = reinterpret_cast<ISection*>(uintptr_t{0x2000});

void post_and_drain(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  CountingHandler handler;
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) handler.OnParamChanged(kSection, i);
    handler.ProcessEvents();
  }
  benchmark::DoNotOptimize(handler.sum);
  state.SetItemsProcessed(state.iterations() * batch);
  state.SetBytesProcessed(state.iterations() * batch * static_cast<int64_t>(sizeof(RemoteSynthEvent)));
}

void baseline_locked_deque(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  std::deque<RemoteSynthEvent> queue;
  std::mutex lock;
  long long sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) {
      std::lock_guard<std::mutex> hold(lock);
      queue.push_back(RemoteSynthEvent{RSE_PARAMCHANGED, kSection, i, 0, 0});
    }
    for (;;) {
      RemoteSynthEvent event;
      {
        std::lock_guard<std::mutex> hold(lock);
        if (queue.empty()) break;
        event = queue.front();
        queue.pop_front();
      }
      sum += event.a;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * batch);
  state.SetBytesProcessed(state.iterations() * batch * static_cast<int64_t>(sizeof(RemoteSynthEvent)));
}

BENCHMARK(post_and_drain)->Name("FrameQueue/post_and_drain")->Arg(4096);
BENCHMARK(baseline_locked_deque)->Name("FrameQueue/baseline_locked_deque")->Arg(4096);

}  // namespace

BENCHMARK_MAIN();
