// Measures what a host's start-up scan pays for the plug-in: LoadLibrary, main, effOpen, effClose
// and FreeLibrary of the plug-in, beside the same for a DLL with the same imports that does
// nothing, and beside building the model root alone, all in one run.
//   loadbench PLUGIN.dll EMPTY.dll [ROUNDS]
// With the plug-in's step trace on (an ini file beside it: [TRACE] enable=3 and steps=1), the
// plug-in also writes the time of each step of main and effClose; steps.py sums them up.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "link/root/RemoteSynthImpl.h"
#include "platform/vst/VstAbi.h"
#include "tools/testhost/BenchTiming.h"

namespace {
intptr_t VST_CALL Host(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  if (opcode == audioMasterVersion) return 2400;
  if (opcode == audioMasterGetProductString && ptr) std::snprintf(static_cast<char*>(ptr), 64, "Load Bench");
  return 0;
}

using MainProc = AEffect*(VST_CALL*)(audioMasterCallback);
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: loadbench PLUGIN.dll EMPTY.dll [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
  std::vector<double> plugin, empty, root, load, mainCall, openCall, closeCall, freeCall;
  for (int r = 0; r < rounds; ++r) {
    double t0 = BenchNowMs();
    HMODULE m = LoadLibraryA(argv[2]);
    if (m) {
      GetProcAddress(m, "main_empty");
      FreeLibrary(m);
    }
    empty.push_back(BenchNowMs() - t0);

    t0 = BenchNowMs();
    N58237::IRemoteSynth* synth = N58237::CreateRemoteSynth(nullptr);
    delete synth;
    root.push_back(BenchNowMs() - t0);

    t0 = BenchNowMs();
    m = LoadLibraryA(argv[1]);
    if (!m) {
      std::printf("load: failed (%lu)\n", GetLastError());
      return 1;
    }
    load.push_back(BenchNowMs() - t0);
    auto entry = reinterpret_cast<MainProc>(reinterpret_cast<void*>(GetProcAddress(m, "main")));
    const double t1 = BenchNowMs();
    AEffect* e = entry ? entry(&Host) : nullptr;
    mainCall.push_back(BenchNowMs() - t1);
    double t2 = BenchNowMs();
    if (e) {
      e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
      const double t3 = BenchNowMs();
      openCall.push_back(t3 - t2);
      e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
      t2 = BenchNowMs();
      closeCall.push_back(t2 - t3);
    }
    FreeLibrary(m);
    const double t4 = BenchNowMs();
    freeCall.push_back(t4 - t2);
    plugin.push_back(t4 - t0);
    if (!e) {
      std::printf("main: null\n");
      return 1;
    }
  }
  const double p = BenchMedian(plugin), e = BenchMedian(empty), s = BenchMedian(root);
  std::printf("median of %d rounds (ms): plug-in %.2f, empty DLL %.2f, model root %.2f\n", rounds, p, e, s);
  std::printf("of the plug-in's time: LoadLibrary %.2f, main %.2f, effOpen %.2f, effClose %.2f, FreeLibrary %.2f\n",
              BenchMedian(load), BenchMedian(mainCall), BenchMedian(openCall), BenchMedian(closeCall),
              BenchMedian(freeCall));
  // The baseline's root is built in this process again and again, so its run-time tables and
  // built-in records are made once, in round 1; the plug-in makes them at every load, as its
  // module (and all it built) goes with each FreeLibrary.
  std::printf("model root, first build in this process (tables and built-in records made): %.2f\n", root.front());
  std::printf("plug-in / (empty DLL + model root) = %.2f (goal 1.5 or less)\n", (e + s) > 0 ? p / (e + s) : 0.0);
  return 0;
}
