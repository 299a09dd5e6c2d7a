#pragma once
// The page bench: one or more edit pages built as main-tab pages in a hidden editor-sized window
// over a model root on a fake link, with the default memory. A test builds a page, presses, drags
// and types through messages posted to the window, moves the model as the instrument would, ticks
// the pages and reads back rectangles, bindings, flags and overlapping controls. A recording frame
// stands in for the main window.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/frame/TabPageLayer.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/EditorContext.h"
#include "gui/pages/ProgEditLayer.h"
#include "link/root/RemoteSynthImpl.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/ManualDispatch.h"

namespace N58237 {

// The main window as the pages see it: what they ask of it, in order.
class RecordingPageFrame : public IProgPageFrame {
 public:
  void ShowStatusText(const char* text, bool show) override { status.push_back(show ? text : ""); }
  void PostRequest(int type) override { requests.push_back(type); }
  void GoToPage(int mode, int tab, int subTab) override { pages.push_back({mode, tab, subTab}); }
  std::vector<std::string> status;
  std::vector<int> requests;
  std::vector<std::array<int, 3>> pages;
};

class PageBench {
 public:
  // The area below the top bar where the main tab pages sit.
  static constexpr int kWidth = 816, kHeight = 405;
  static constexpr int kTickMs = 16;

  PageBench();
  ~PageBench();
  PageBench(const PageBench&) = delete;
  PageBench& operator=(const PageBench&) = delete;

  // Makes T(args...) and creates it as a tab page on the picture named (the main tab background
  // by default), shows it in place of the page shown before and ticks once. The bench destroys
  // its pages.
  template <typename T, typename... Args>
  T* Build(Args&&... args) {
    return BuildOn<T>("Background_MainTab_Large", std::forward<Args>(args)...);
  }
  template <typename T, typename... Args>
  T* BuildOn(const char* background, Args&&... args) {
    auto page = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = page.get();
    if (!Adopt(std::move(page), background)) return nullptr;
    return raw;
  }
  // Shows one built page and hides the others, as a tab change does.
  void ShowOnly(CTabPageLayer* page);

  CRemoteSynthImpl* Root() const { return m_root.get(); }
  IRemoteSynth* Synth() const;
  CManualDispatch& Dispatch() { return m_dispatch; }
  CPvlWindow& Window() { return m_window; }
  CEditorContext& Context() { return m_context; }
  ISection* Section(int kind, int paramId) const;
  // Writes the model as a message from the instrument would: the pages hear of it.
  bool Set(int kind, int paramId, int value);
  int Get(int kind, int paramId) const;
  // Pumps the dispatcher and ticks every built page and every other visible page layer (sub-tab
  // pages) `count` times.
  void Tick(int count = 1);

  CPvlControl* Control(ZuLayerBase* page, int id, int subId = 0) const;
  // Whether the control's left and top (an edit field's frame's) are at (x, y).
  static ::testing::AssertionResult At(const CPvlControl* control, int x, int y);
  // A press and release at the control's centre, or at (x, y) in the window, through posted
  // messages.
  void Press(const CPvlControl* control);
  void PressAt(int x, int y);
  // A press at the control's centre, a move by (dx, dy) in two steps and a release.
  void Drag(const CPvlControl* control, int dx, int dy);
  // Characters to the control holding the key focus, without Return: a case that confirms the
  // entry with Return says so with Key(VK_RETURN).
  void Type(const std::string& text);
  // One key stroke to the control holding the key focus, as the keyboard sends it: the key down,
  // its character when it has one (the space key's ' '), the key up.
  void Key(unsigned virtualKey, char character = 0);
  // Pairs of visible controls of the page whose rectangles intersect, as "id/sub x id/sub" in hex.
  static std::vector<std::string> Overlaps(ZuLayerBase* page);

  RecordingPageFrame frame;

 private:
  bool Adopt(std::unique_ptr<CTabPageLayer> page, const char* background);
  void Post(UINT message, int x, int y, WPARAM keys);

  CEditorContext m_context;  // the skin caches, handed to the bench's window as the editor does
  CManualDispatch m_dispatch;
  std::unique_ptr<CRemoteSynthImpl> m_root;
  guitest::RecordingWindow m_window;
  std::vector<std::unique_ptr<CTabPageLayer>> m_pages;
  bool m_ready = false;
};

// Presses a control of a sub-page at its centre, in window coordinates.
inline void PressOnSubPage(PageBench& bench, CPvlWindowLayer* sub, const CPvlControl* control) {
  ASSERT_NE(control, nullptr);
  const PvlRect& r = control->GetBounds();
  bench.PressAt(sub->GetRect().left + (r.left + r.right) / 2, sub->GetRect().top + (r.top + r.bottom) / 2);
}

// The first drum program and the first single program of the bench's memory, each as
// bank * 128 + number (-1 where there is none).
inline std::pair<int, int> FirstDrumAndSingleProgram(PageBench& bench) {
  int drum = -1, single = -1;
  for (int index = 0; index < 17 * 128 && (drum < 0 || single < 0); ++index) {
    const int mode = bench.Root()->GetProgramOscMode(index / 128, index % 128);
    if (mode >= 2 && drum < 0) drum = index;
    if (mode == 0 && single < 0) single = index;
  }
  return {drum, single};
}

}  // namespace N58237
