// What a user waits for when the editor shows a page, under Wine (run by scripts/bench, never by
// CTest):
//  - pages: every main-tab page class of the editor made on a model root over a fake link with
//    the default memory, created as a tab page of an editor-sized window, bound (one tick) and
//    painted once (an immediate update of the shown window), beside an empty tab page layer of
//    the same size made, shown and painted the same way; the median of the rounds per page and
//    the slowest page named;
//  - editor: the plug-in object's effEditOpen, its first idle call (the tick that composes the
//    picture) with the messages it posts, to the end of the first paint of its window (an
//    immediate update of the host's frame and its children), beside opening an empty child window
//    of the same size in the same frame and painting it; the first open (which decodes the skin)
//    and the median of the later ones.
//   pagebench [ROUNDS] [pages|editor]   (both parts when no part is named)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlMouse.h"
#include "gui/framework/PvlWindow.h"
#include "gui/pages/CombiArpLayer.h"
#include "gui/pages/CombiEQLayer.h"
#include "gui/pages/CombiInsertFXLayer.h"
#include "gui/pages/CombiMasterFXLayer.h"
#include "gui/pages/CombiMultiCommonLayer.h"
#include "gui/pages/CombiMultiKeyVelZoneLayer.h"
#include "gui/pages/CombiMultiTrackParamLayer.h"
#include "gui/pages/CombiPlayLayer.h"
#include "gui/pages/MultiArpLayer.h"
#include "gui/pages/MultiEQLayer.h"
#include "gui/pages/MultiInsertFXLayer.h"
#include "gui/pages/MultiMasterFXLayer.h"
#include "gui/pages/MultiPlayLayer.h"
#include "gui/pages/ProgAMSMixKTrkLayer.h"
#include "gui/pages/ProgAmpLayer.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/ProgEasyPages.h"
#include "gui/pages/ProgFilterLayer.h"
#include "gui/pages/ProgInsertFXLayer.h"
#include "gui/pages/ProgLFOsLayer.h"
#include "gui/pages/ProgMasterFXLayer.h"
#include "gui/pages/ProgPitchLayer.h"
#include "gui/pages/ProgPlayLayer.h"
#include "gui/pages/global/GlobalArpeggioPatternLayer.h"
#include "gui/pages/global/GlobalCategoryNameLayer.h"
#include "gui/pages/global/GlobalDrumKitLayer.h"
#include "gui/pages/global/GlobalSoftwareSetupLayer.h"
#include "gui/pages/global/GlobalSystemLayer.h"
#include "gui/pages/global/GlobalUserScaleLayer.h"
#include "link/root/RemoteSynthImpl.h"
#include "platform/MessageBox.h"
#include "plugin/N58237Vst.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tools/testhost/BenchTiming.h"
#include "tools/testhost/EditorWindow.h"

using namespace N58237;

namespace {

constexpr int kPageWidth = 816, kPageHeight = 405;

// The main window as the Program pages see it: nothing to do for a measurement.
class QuietFrame : public IProgPageFrame {
 public:
  void ShowStatusText(const char*, bool) override {}
  void PostRequest(int) override {}
  void GoToPage(int, int, int) override {}
};

struct PageKind {
  const char* name;
  const char* background;
  std::function<CTabPageLayer*(IRemoteSynth*)> make;
};

template <typename T, typename... Args>
PageKind Page(const char* name, Args... args) {
  return {name, "Background_MainTab_Large", [=](IRemoteSynth* s) { return new T(s, args...); }};
}

// Every page the main window puts on its tab sets, in its order.
std::vector<PageKind> MainTabPages() {
  std::vector<PageKind> pages = {
      Page<ProgPlayLayer>("ProgPlayLayer"),
      Page<ProgBasicLayer>("ProgBasicLayer"),
      Page<ProgPitchLayer>("ProgPitchLayer"),
      Page<ProgFilterLayer>("ProgFilterLayer"),
      Page<ProgAmpLayer>("ProgAmpLayer"),
      Page<ProgLFOsLayer>("ProgLFOsLayer"),
      Page<ProgAMSMixKTrkLayer>("ProgAMSMixKTrkLayer"),
      Page<ProgInsertFXLayer>("ProgInsertFXLayer", 1),
      Page<ProgMasterFXLayer>("ProgMasterFXLayer"),
      Page<ProgEasyLayer>("ProgEasyLayer"),
      Page<ProgEasyPlayLayer>("ProgEasyPlayLayer"),
      Page<CombiPlayLayer>("CombiPlayLayer"),
      Page<CombiEQLayer>("CombiEQLayer"),
      Page<CombiArpLayer>("CombiArpLayer"),
      Page<CombiCommonLayer>("CombiCommonLayer"),
      Page<CombiTimbreParamLayer>("CombiTimbreParamLayer"),
      Page<CombiKeyVelZoneLayer>("CombiKeyVelZoneLayer"),
      Page<CombiInsertFXLayer>("CombiInsertFXLayer"),
      Page<CombiMasterFXLayer>("CombiMasterFXLayer"),
      Page<MultiPlayLayer>("MultiPlayLayer"),
      Page<MultiEQLayer>("MultiEQLayer"),
      Page<MultiArpLayer>("MultiArpLayer"),
      Page<MultiCommonLayer>("MultiCommonLayer"),
      Page<MultiTimbreParamLayer>("MultiTimbreParamLayer"),
      Page<MultiKeyVelZoneLayer>("MultiKeyVelZoneLayer"),
      Page<MultiInsertFXLayer>("MultiInsertFXLayer"),
      Page<MultiMasterFXLayer>("MultiMasterFXLayer"),
      Page<GlobalSoftwareSetupLayer>("GlobalSoftwareSetupLayer"),
      Page<GlobalSystemLayer>("GlobalSystemLayer"),
      Page<GlobalUserScaleLayer>("GlobalUserScaleLayer"),
      Page<GlobalCategoryNameLayer>("GlobalCategoryNameLayer"),
      Page<GlobalDrumKitLayer>("GlobalDrumKitLayer"),
      Page<GlobalArpeggioPatternLayer>("GlobalArpeggioPatternLayer"),
  };
  // The easy edit pages draw on their own picture.
  for (PageKind& p : pages)
    if (std::string(p.name).rfind("ProgEasy", 0) == 0) p.background = "Background_EasyEdit";
  return pages;
}

struct Timing {
  double build = 0.0;  // made, created as a tab page, shown and ticked once
  double paint = 0.0;  // the window's immediate update
};

// One page made, bound and painted in the window, then taken down.
bool Measure(CPvlWindow* window, CManualDispatch* dispatch, IRemoteSynth* synth, QuietFrame* frame,
             const PageKind& kind, Timing* timing) {
  CPvlBmp* picture = ContextBitmap(window->GetEditorContext(), kind.background);
  const double t0 = BenchNowMs();
  std::unique_ptr<CTabPageLayer> page(kind.make(synth));
  if (auto* edit = dynamic_cast<ProgEditLayer*>(page.get())) edit->SetFrame(frame);
  if (auto* play = dynamic_cast<ProgPlayLayer*>(page.get())) play->SetFrame(frame);
  const bool made = page->CreateAsTabPage(TabPageDescription{kPageWidth, kPageHeight, picture}, window);
  if (made) {
    page->Show(false);
    dispatch->PumpAll();
    page->Tick(16);
  }
  const double t1 = BenchNowMs();
  if (made) RedrawWindow(window->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const double t2 = BenchNowMs();
  timing->build = t1 - t0;
  timing->paint = t2 - t1;
  window->RemoveLayer(page.get(), false);
  page->Destroy();
  page.reset();
  dispatch->PumpAll();
  PumpHostMessages();
  return made;
}

int RunPages(int rounds) {
  CEditorContext context;  // the skin caches, as an editor holds them
  const bool caches = context.HasCaches();
  CManualDispatch dispatch;
  RemoteSynthEnvironment env;
  env.dispatcher = &dispatch;
  env.createLink = [](IAsyncDispatch*) { return static_cast<IRemoteMIDI*>(new CFakeRemoteMIDI); };
  std::unique_ptr<CRemoteSynthImpl> root(CreateRemoteSynth(nullptr, env));
  dispatch.PumpAll();
  CPvlWindow window;
  window.SetEditorContext(&context);
  if (!caches || root == nullptr ||
      !window.Create("page bench", 0, 0, kPageWidth, kPageHeight, CPvlWindow::kCaption, nullptr, nullptr)) {
    std::printf("pages: no caches, model root or window\n");
    return 1;
  }
  ShowWindow(window.GetHandle(), SW_SHOWNOACTIVATE);
  PumpHostMessages();
  QuietFrame frame;
  const PageKind empty = {"empty layer", "Background_MainTab_Large",
                          [](IRemoteSynth* s) { return new CTabPageLayer(s, "empty"); }};
  // One pass first, so that every skin and font the pages use is decoded before the rounds.
  std::vector<PageKind> pages = MainTabPages();
  Timing t;
  for (const PageKind& kind : pages) Measure(&window, &dispatch, root.get(), &frame, kind, &t);

  auto measure = [&](const PageKind& kind, double* build, double* paint) {
    std::vector<double> b, p;
    for (int r = 0; r < rounds; ++r) {
      if (!Measure(&window, &dispatch, root.get(), &frame, kind, &t)) return false;
      b.push_back(t.build);
      p.push_back(t.paint);
    }
    *build = BenchMedian(b);
    *paint = BenchMedian(p);
    return true;
  };
  double baseBuild = 0.0, basePaint = 0.0;
  measure(empty, &baseBuild, &basePaint);
  std::printf("pages: median of %d rounds (ms), made+bound / first paint / whole\n", rounds);
  std::printf("  %-28s %8.2f %8.2f %8.2f   (baseline)\n", empty.name, baseBuild, basePaint, baseBuild + basePaint);
  double slowest = 0.0, sum = 0.0;
  const char* slowestName = "";
  int count = 0;
  for (const PageKind& kind : pages) {
    double build = 0.0, paint = 0.0;
    if (!measure(kind, &build, &paint)) {
      std::printf("  %-28s not created\n", kind.name);
      continue;
    }
    ++count;
    sum += build + paint;
    if (build + paint > slowest) {
      slowest = build + paint;
      slowestName = kind.name;
    }
    std::printf("  %-28s %8.2f %8.2f %8.2f   %.1f x baseline\n", kind.name, build, paint, build + paint,
                baseBuild + basePaint > 0 ? (build + paint) / (baseBuild + basePaint) : 0.0);
  }
  std::printf("pages: %d pages, mean %.2f ms, slowest %s %.2f ms; empty layer %.2f ms\n", count,
              count > 0 ? sum / count : 0.0, slowestName, slowest, baseBuild + basePaint);
  window.Destroy();
  root.reset();
  return count == int(pages.size()) ? 0 : 1;
}

// ---- Editor open ----

intptr_t VST_CALL Host(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  return AnswerToolHostCall(opcode, ptr, "Page Bench");
}

// The empty window of the baseline paints its area as a window of the editor would.
LRESULT CALLBACK EmptyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

int RunEditor(int rounds) {
  auto* plugin = new N58237Vst(&Host);
  if (!plugin->Init()) {
    std::printf("editor: the plug-in did not start\n");
    return 1;
  }
  AEffect* effect = plugin->getAeffect();
  ERect* rect = nullptr;
  effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0.0f);
  const int width = rect != nullptr ? rect->right - rect->left : 0;
  const int height = rect != nullptr ? rect->bottom - rect->top : 0;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TeskaPageBenchFrame";
  RegisterClassA(&wc);
  WNDCLASSA ec = wc;
  ec.lpfnWndProc = &EmptyProc;
  ec.lpszClassName = "TeskaPageBenchEmpty";
  RegisterClassA(&ec);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
  RECT frame = {0, 0, width, height};
  AdjustWindowRect(&frame, style, FALSE);
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "TESKA Plug-In Editor", style, 0, 0, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, wc.hInstance, nullptr);
  if (hwnd == nullptr) return 1;
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  // The connection at load runs at the first pumped messages; it settles before the rounds.
  PumpHost(effect, 500);

  auto paint = [hwnd] { RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); };
  std::vector<double> opens, empties;
  // The later opens' steps: effEditOpen (the window and its pages made), the first idle call and
  // the messages it posts (the pages bound and the picture composed), the paint.
  std::vector<double> steps[3];
  double first = 0.0, firstSteps[3] = {};
  for (int r = 0; r <= rounds; ++r) {
    double t0 = BenchNowMs();
    HWND child = CreateWindowExA(0, ec.lpszClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, hwnd, nullptr,
                                 ec.hInstance, nullptr);
    paint();
    empties.push_back(BenchNowMs() - t0);
    DestroyWindow(child);
    PumpHost(effect, 50);

    t0 = BenchNowMs();
    if (!effect->dispatcher(effect, effEditOpen, 0, 0, hwnd, 0.0f)) {
      std::printf("editor: not opened\n");
      return 1;
    }
    const double t1 = BenchNowMs();
    // The editor composes its picture at its first tick, then the window paints it.
    effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f);
    PumpHostMessages();
    const double t2 = BenchNowMs();
    paint();
    const double t3 = BenchNowMs();
    const double open = t3 - t0;
    const double step[3] = {t1 - t0, t2 - t1, t3 - t2};
    if (r == 0) {
      first = open;
      std::copy(step, step + 3, firstSteps);
    } else {
      opens.push_back(open);
      for (int i = 0; i < 3; ++i) steps[i].push_back(step[i]);
    }
    PumpHost(effect, 200);
    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    PumpHost(effect, 50);
  }
  std::printf(
      "editor: %d x %d, effEditOpen to first paint done: first %.1f ms, median of %d later opens %.1f ms; "
      "empty window of the same size %.2f ms\n",
      width, height, first, rounds, BenchMedian(opens), BenchMedian(empties));
  std::printf(
      "editor: steps open / first tick / paint (ms): first %.1f / %.1f / %.1f, later (medians) %.1f / %.1f / %.1f\n",
      firstSteps[0], firstSteps[1], firstSteps[2], BenchMedian(steps[0]), BenchMedian(steps[1]), BenchMedian(steps[2]));
  DestroyWindow(hwnd);
  delete plugin;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  PvlSetMessageBoxAnswererForTest([](const PvlMessageBoxRequest& request) {
    std::printf("message box \"%s\" -> cancel\n", request.text.substr(0, request.text.find('\n')).c_str());
    return PvlMessageBoxAnswer::Cancel;
  });
  const std::string part = argc > 2 ? argv[2] : "";
  const int pages = part != "editor" ? RunPages(rounds) : 0;
  const int editor = part != "pages" ? RunEditor(rounds) : 0;
  return pages != 0 ? pages : editor;
}
