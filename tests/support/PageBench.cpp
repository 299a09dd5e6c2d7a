/*
 * Runs edit pages in a real window over an offline model root, so a test can drive them with
 * window messages and manual ticks. The constructor prepares the root and the window and records
 * in m_ready whether all of it worked; Adopt refuses pages otherwise. Mouse input enters through
 * the bench window, while typed characters go to the key window of the focused control. Model
 * reads and writes resolve a section from the root first. Tick moves everything on: dispatcher,
 * pages, then window messages.
 */
#include "tests/support/PageBench.h"

#include <algorithm>
#include <cstdio>

#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlMouse.h"
#include "link/interfaces/RemoteSynth.h"
#include "tests/support/OfflineRoot.h"

namespace N58237 {

PageBench::PageBench() {
  // Failures here are recorded with EXPECT, since a fatal ASSERT cannot return out of a
  // constructor; m_ready carries the outcome on to Adopt.
  const bool caches = m_context.HasCaches();
  EXPECT_TRUE(caches);
  m_root.reset(CreateOfflineRoot(&m_dispatch));
  EXPECT_NE(m_root, nullptr);
  m_dispatch.PumpAll();
  m_window.SetEditorContext(&m_context);
  const bool window = m_window.Create("page bench", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr);
  EXPECT_TRUE(window);
  m_ready = caches && m_root != nullptr && window;
}

PageBench::~PageBench() {
  // Teardown order matters: pages leave the window while it still exists, the window goes next,
  // and the root last, because pages read the model through it.
  for (auto& page : m_pages) {
    m_window.RemoveLayer(page.get(), false);
    page->Destroy();
  }
  m_pages.clear();
  m_window.Destroy();
  m_root.reset();
}

bool PageBench::Adopt(std::unique_ptr<CTabPageLayer> page, const char* background) {
  if (!m_ready) return false;
  CPvlBmp* picture = ContextBitmap(&m_context, background);
  CTabPageLayer* raw = page.get();
  // The bench owns the page before creation is tried, so a page that fails to create is still
  // removed and destroyed by the destructor; raw stays valid across the move.
  m_pages.push_back(std::move(page));
  const bool made = raw->CreateAsTabPage(TabPageDescription{kWidth, kHeight, picture}, &m_window);
  EXPECT_TRUE(made) << "page on " << (background != nullptr ? background : "no background");
  if (!made) return false;
  ShowOnly(raw);
  Tick();
  return true;
}

void PageBench::ShowOnly(CTabPageLayer* page) {
  for (auto& built : m_pages)
    if (built.get() != page) built->Hide(false);
  page->Show(false);
}

IRemoteSynth* PageBench::Synth() const { return m_root.get(); }

ISection* PageBench::Section(int kind, int paramId) const { return ResolveSectionKind(m_root.get(), kind, paramId); }

bool PageBench::Set(int kind, int paramId, int value) {
  ISection* section = Section(kind, paramId);
  if (section == nullptr) return false;
  // The return value comes from reading back, so it is also false when the section keeps a
  // different value from the one written.
  section->SetValueEx(paramId, value, SVF_NOTIFY | SVF_FORCE, 0);
  return section->GetValue(paramId) == value;
}

// A result of -1 means no section was found, but a parameter whose own value is -1 looks the same.
int PageBench::Get(int kind, int paramId) const {
  ISection* section = Section(kind, paramId);
  return section != nullptr ? section->GetValue(paramId) : -1;
}

void PageBench::Tick(int count) {
  for (int i = 0; i < count; ++i) {
    // Pumping first lets queued model notices arrive before the pages tick. The clock behind the
    // dispatcher's timers is not advanced here.
    m_dispatch.PumpAll();
    for (auto& page : m_pages) page->Tick(kTickMs);
    // Sub-tab pages are layers of their own: the visible ones tick as the editor ticks them.
    for (int l = 0; l < m_window.GetLayerCount(); ++l) {
      auto* layer = dynamic_cast<ZuLayerBase*>(m_window.GetLayer(l));
      if (layer == nullptr || !layer->IsVisible()) continue;
      // Adopted pages were ticked above, even hidden ones; without this check a visible one would
      // get 32 ms per round instead of 16.
      const bool built = std::any_of(m_pages.begin(), m_pages.end(), [&](const auto& p) { return p.get() == layer; });
      if (!built) layer->Tick(kTickMs);
    }
    guitest::PumpMessages();
  }
}

CPvlControl* PageBench::Control(ZuLayerBase* page, int id, int subId) const {
  return page != nullptr ? page->FindControl(id, subId) : nullptr;
}

::testing::AssertionResult PageBench::At(const CPvlControl* control, int x, int y) {
  if (control == nullptr) return ::testing::AssertionFailure() << "no control";
  // The frame counts only when it has a width; otherwise an empty frame at 0,0 would match a check
  // for that position.
  const PvlRect& frame = control->GetFrameBounds();
  if (frame.left == x && frame.top == y && frame.right > frame.left) return ::testing::AssertionSuccess();
  const PvlRect& r = control->GetBounds();
  if (r.left == x && r.top == y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at " << r.left << "," << r.top << ", not " << x << "," << y;
}

void PageBench::Post(UINT message, int x, int y, WPARAM keys) {
  guitest::PostAt(m_window.GetHandle(), message, x, y, keys);
}

namespace {
PvlPoint Centre(const CPvlControl* control) {
  const PvlRect& r = control->GetBounds();
  return PvlPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
}  // namespace

void PageBench::Press(const CPvlControl* control) {
  ASSERT_NE(control, nullptr);
  const PvlPoint at = Centre(control);
  PressAt(at.x, at.y);
}

void PageBench::PressAt(int x, int y) {
  Post(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  Post(WM_LBUTTONUP, x, y, 0);
}

void PageBench::Drag(const CPvlControl* control, int dx, int dy) {
  ASSERT_NE(control, nullptr);
  const PvlPoint at = Centre(control);
  Post(WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
  // Halving truncates toward zero: a dx of 5 moves by 2 first, then to the full 5, where the
  // button is released.
  Post(WM_MOUSEMOVE, at.x + dx / 2, at.y + dy / 2, MK_LBUTTON);
  Post(WM_MOUSEMOVE, at.x + dx, at.y + dy, MK_LBUTTON);
  Post(WM_LBUTTONUP, at.x + dx, at.y + dy, 0);
}

void PageBench::Type(const std::string& text) {
  CPvlKeyFocus* focus = m_window.GetKeyFocus();
  ASSERT_NE(focus, nullptr) << "no control holds the key focus";
  HWND keys = focus->GetKeyWindow();
  ASSERT_NE(keys, nullptr);
  // Each character is handled before the next is sent, all to the window found at the start, even
  // if one of them moves the focus. The cast keeps characters above 0x7F from being sign-extended.
  for (char c : text) ::SendMessageA(keys, WM_CHAR, static_cast<unsigned char>(c), 1);
  guitest::PumpMessages();
}

void PageBench::Key(unsigned virtualKey, char character) {
  CPvlKeyFocus* focus = m_window.GetKeyFocus();
  ASSERT_NE(focus, nullptr) << "no control holds the key focus";
  HWND keys = focus->GetKeyWindow();
  ASSERT_NE(keys, nullptr) << "no control holds the key focus";
  ::SendMessageA(keys, WM_KEYDOWN, virtualKey, 1);
  if (character != 0) ::SendMessageA(keys, WM_CHAR, static_cast<unsigned char>(character), 1);
  ::SendMessageA(keys, WM_KEYUP, virtualKey, 0xC0000001);
  guitest::PumpMessages();
}

std::vector<std::string> PageBench::Overlaps(ZuLayerBase* page) {
  std::vector<std::string> pairs;
  if (page == nullptr) return pairs;
  std::vector<CPvlControl*> controls;
  page->GetControls(controls);
  auto name = [](const CPvlControl* c) {
    char text[40];
    std::snprintf(text, sizeof text, "%x/%x", static_cast<unsigned>(c->GetBindingId()),
                  static_cast<unsigned>(c->GetBindingSubId()));
    return std::string(text);
  };
  // Starting j after i reports each pair once and never compares a control with itself. Hidden
  // controls and empty rectangles are skipped.
  for (size_t i = 0; i < controls.size(); ++i) {
    const CPvlControl* a = controls[i];
    const PvlRect& ra = a->GetBounds();
    if (!a->IsVisible() || ra.right <= ra.left || ra.bottom <= ra.top) continue;
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const CPvlControl* b = controls[j];
      const PvlRect& rb = b->GetBounds();
      if (!b->IsVisible() || rb.right <= rb.left || rb.bottom <= rb.top) continue;
      // Strict comparisons let neighbours touch: spans 0 to 10 and 10 to 20 do not overlap, while
      // 0 to 11 and 10 to 20 do.
      if (ra.left < rb.right && rb.left < ra.right && ra.top < rb.bottom && rb.top < ra.bottom)
        pairs.push_back(name(a) + " x " + name(b));
    }
  }
  return pairs;
}

}  // namespace N58237
