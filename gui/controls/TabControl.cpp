/*
 * Runs a row of tabs and the window layers behind them. A selection is made in two steps:
 * SelectTab records the new index and takes the keys from the page being left, and the next Idle
 * hides the old page, shows the new one and calls the old page's hooks. Until then m_previous
 * holds the index being left, and -1 means no switch is waiting. Drawing and hit tests both work
 * from a fresh Geometry() copy, so they agree on the group shown. The pages are layers of the
 * window, so the bar has to move, show and hide them itself.
 */
#include "gui/controls/TabControl.h"

#include <algorithm>

#include "gui/controls/TabPageBase.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlWindow.h"

bool CTabControl::Create(const TabControlParams* p, int32_t bindingId, int32_t bindingSubId) {
  if (p == nullptr || p->skin == nullptr) return false;
  m_bindingId = bindingId;
  m_bindingSubId = bindingSubId;
  m_geometry.tabWidth = p->tabWidth;
  m_geometry.tabHeight = p->tabHeight;
  m_geometry.spacing = p->spacing;
  m_geometry.firstExtra = p->firstExtra;
  m_geometry.lastExtra = p->lastExtra;
  if (p->paging != 0) {
    m_arrows = p->arrows;
    // Paging without an arrow picture fails here, before the base Create has given the control its
    // bounds.
    if (m_arrows == nullptr) return false;
    m_geometry.paging = true;
    m_geometry.groupSize = std::max(1, p->groupSize);
  }
  m_skin = p->skin;
  int32_t width = p->width;
  if (width == 0) {
    // Four tabs of 55 with spacing 3 give 58 * 4 + 64 = 296. The maxWidth cap applies only to a
    // computed width, not to one the caller gave.
    width = m_geometry.paging ? (p->tabWidth + p->spacing) * m_geometry.groupSize + 64 : m_skin->GetWidth();
    if (p->maxWidth > 0 && p->maxWidth < width) width = p->maxWidth;
  }
  const int32_t height = p->height != 0 ? p->height : m_skin->GetHeight() / 2;
  m_background = p->background;
  m_backgroundX = p->backgroundX;
  m_backgroundY = p->backgroundY;
  CPvlControl::Create(p->x, p->y, width, height, bindingId);
  m_bindingSubId = bindingSubId;
  Enable(false);
  m_dirty = false;
  return true;
}

// The count is filled in only on this copy. m_geometry.count stays 0, so asking m_geometry
// directly would report no tabs.
zuctl::TabBarGeometry CTabControl::Geometry() const {
  zuctl::TabBarGeometry g = m_geometry;
  g.count = int32_t(m_pages.size());
  return g;
}

int32_t CTabControl::GetGroupCount() const { return Geometry().GroupCount(); }

bool CTabControl::HasNextGroup() const { return Geometry().HasNextGroup(); }

CTabPageBase* CTabControl::GetPage(int32_t index) const {
  return index >= 0 && index < int32_t(m_pages.size()) ? m_pages[size_t(index)] : nullptr;
}

// Puts the page directly under the tabs, in window coordinates. With the layer at (100, 50), the
// bar at (10, 20) and tabs 29 high, the page goes to (110, 99). The result isn't kept up to date:
// after the layer or the bar moves, LayoutPages has to run again.
void CTabControl::MovePage(CTabPageBase* page, bool redraw) {
  int32_t lx = 0, ly = 0;
  if (m_parentLayer != nullptr) {
    lx = m_parentLayer->GetRect().left;
    ly = m_parentLayer->GetRect().top;
  }
  page->MoveTo(lx + m_bounds.left, ly + m_geometry.tabHeight + m_bounds.top, redraw);
}

// Only the page that finds the bar empty becomes the selection; later ones start hidden.
// Visibility is settled before the page joins the window.
void CTabControl::AddPage(CPvlWindow* window, CTabPageBase* page) {
  if (page == nullptr) return;
  if (!m_pages.empty()) {
    page->Hide(false);
  } else {
    m_selected = 0;
    // A page of a bar on a hidden page (a mode page's sub-tabs while the editor builds its pages)
    // waits for its page's Show, which shows the bar's selected page.
    const bool onHiddenLayer = m_parentLayer != nullptr && !m_parentLayer->IsVisible();
    if (m_visible && !onHiddenLayer) {
      page->Show(false);
    } else {
      page->Hide(false);
    }
    page->SetRepaint(true);
  }
  m_pages.push_back(page);
  if (window != nullptr) window->AddLayer(page, false);
  page->SetParentTabControl(this);
  MovePage(page, true);
}

// Detaches the page without deleting it. A page that isn't in the list is still taken off its
// window and loses its link to a bar.
void CTabControl::RemovePage(CTabPageBase* page) {
  if (page == nullptr) return;
  auto it = std::find(m_pages.begin(), m_pages.end(), page);
  if (it != m_pages.end()) m_pages.erase(it);
  if (page->GetWindow() != nullptr) page->GetWindow()->RemoveLayer(page, false);
  page->SetParentTabControl(nullptr);
}

void CTabControl::RemovePageAt(int32_t index) {
  CTabPageBase* page = GetPage(index);
  if (page == nullptr) return;
  // The page is fetched before the erase, since the index names another page afterwards.
  page->SetParentTabControl(nullptr);
  if (page->GetWindow() != nullptr) page->GetWindow()->RemoveLayer(page, false);
  m_pages.erase(m_pages.begin() + index);
}

namespace {

// The layer a key focus holder lives in: a control's layer, or the holder itself when it is one.
const CPvlWindowLayer* LayerOf(CPvlKeyFocusListener* holder) {
  if (auto* control = dynamic_cast<CPvlControl*>(holder)) return control->GetParentLayer();
  return dynamic_cast<const CPvlWindowLayer*>(holder);
}

// Whether layer is page, or a page of a tab bar on it, at any depth.
bool LiesOn(const CPvlWindowLayer* layer, const CTabPageBase* page) {
  // Climbs from a tab page to its bar, then to the layer that bar lies on. A field on a sub-tab's
  // page is thus found to lie on the outer page too. The climb ends at a layer that is no tab
  // page, or at a page without a bar.
  while (layer != nullptr) {
    if (layer == page) return true;
    const auto* tabPage = dynamic_cast<const CTabPageBase*>(layer);
    const CTabControl* bar = tabPage != nullptr ? tabPage->GetParentTabControl() : nullptr;
    layer = bar != nullptr ? bar->GetParentLayer() : nullptr;
  }
  return false;
}

}  // namespace

void CTabControl::DropKeyFocusOn(CTabPageBase* page) {
  CPvlWindow* window = page != nullptr ? page->GetWindow() : nullptr;
  CPvlKeyFocus* keys = window != nullptr ? window->GetKeyFocus() : nullptr;
  CPvlKeyFocusListener* holder = keys != nullptr ? keys->GetListener() : nullptr;
  // A holder on some other page keeps the keys; a missing window, focus or holder leaves nothing
  // to do.
  if (holder != nullptr && LiesOn(LayerOf(holder), page)) window->WithdrawKeyFocus(holder);
}

void CTabControl::DropControlKeyFocus() {
  CPvlWindowLayer* layer = GetParentLayer();
  CPvlWindow* window = layer != nullptr ? layer->GetWindow() : nullptr;
  CPvlKeyFocus* keys = window != nullptr ? window->GetKeyFocus() : nullptr;
  // A page listening for keys itself (a browser's list) keeps them.
  if (auto* holder = dynamic_cast<CPvlControl*>(keys != nullptr ? keys->GetListener() : nullptr))
    window->WithdrawKeyFocus(holder);
}

// Doesn't tell the owner and ignores the current or an out-of-range index, so OnLButtonDown
// compares m_selected before and after to learn whether anything changed.
void CTabControl::SelectTab(int32_t index) {
  if (index == m_selected || index < 0 || index >= int32_t(m_pages.size())) return;
  // The page left gives up the keys at once, though it stays on screen until the tick: a field
  // open on it closes without sending, and a later Return no longer reaches it.
  DropKeyFocusOn(GetPage(m_selected));
  m_previous = m_selected;
  m_selected = index;
  // Brings the tab's group into view when the call doesn't come from a click: index 7 in groups of
  // 3 is group 2.
  if (m_geometry.paging) m_geometry.group = index / m_geometry.groupSize;
  m_dirty = true;
}

int32_t CTabControl::TabFromPoint(int32_t x, int32_t y, int32_t* index) const {
  const int32_t tab = Geometry().TabAt(x, y);
  if (index != nullptr) *index = tab;
  return tab >= 0 ? 1 : 0;
}

void CTabControl::Tell(int32_t index) {
  if (m_owner != nullptr) m_owner->OnControlValueChanged(this, index);
}

// Tests the arrows first, then the tabs, and takes the press even when it hits neither. g is a
// snapshot from before the group changes.
bool CTabControl::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t) {
  DropControlKeyFocus();
  const zuctl::TabBarGeometry g = Geometry();
  auto inside = [&](const PvlRect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  if (g.HasLeftArrow() && inside(g.LeftArrowRect())) {
    const int32_t group = g.group - 1;
    // Set here as well because SelectTab returns early, leaving the group alone, when the target
    // is already selected.
    m_geometry.group = group;
    const int32_t before = m_selected;
    SelectTab(g.groupSize * group);
    m_dirty = true;
    // The owner hears only an index the bar selected.
    if (m_selected != before) Tell(m_selected);
    return true;
  }
  if (g.HasNextGroup() && inside(g.RightArrowRect())) {
    const int32_t group = g.group + 1;
    m_geometry.group = group;
    const int32_t before = m_selected;
    // HasNextGroup ensures this index exists: with 7 tabs in groups of 3, going from group 1 to 2
    // selects tab 6, the last.
    SelectTab(g.groupSize * group);
    m_dirty = true;
    if (m_selected != before) Tell(m_selected);
    return true;
  }
  int32_t index = -1;
  if (TabFromPoint(x, y, &index) != 0) {
    const int32_t before = m_selected;
    SelectTab(index);
    if (m_selected != before) Tell(m_selected);
  }
  return true;
}

// Carries out the waiting switch. The old page hears OnTabHidden while the new one has yet to be
// shown, and OnTabSwitched once it has been.
void CTabControl::Idle(uint32_t elapsedMs) {
  CPvlControl::Idle(elapsedMs);
  if (m_previous < 0) return;
  CTabPageBase* old = GetPage(m_previous);
  CTabPageBase* selected = GetPage(m_selected);
  if (old != nullptr) {
    old->Hide(false);
    old->OnTabHidden();
  }
  if (selected != nullptr) selected->Show(false);
  if (old != nullptr) {
    old->OnTabSwitched();
    old->SetRepaint(true);
  }
  if (selected != nullptr) selected->SetRepaint(true);
  m_previous = -1;
  // Reads m_selected again, so if a hook above selected another tab, that page is the one shown.
  ShowSelectedPage();
  // Two selections before one tick leave only the later one in m_previous; this loop also hides
  // the page that was on screen before both.
  for (int32_t i = 0; i < int32_t(m_pages.size()); ++i) {
    if (i != m_selected) m_pages[size_t(i)]->Hide(false);
  }
}

void CTabControl::ShowSelectedPage() {
  if (CTabPageBase* page = GetSelectedPage()) page->Show(false);
}

void CTabControl::HideAllPages() {
  for (CTabPageBase* page : m_pages) page->Hide(false);
}

void CTabControl::LayoutPages() {
  for (CTabPageBase* page : m_pages) MovePage(page, true);
}

// Shows the page at once, without waiting for the tick and without calling the page hooks.
void CTabControl::Show(bool redraw) {
  CPvlControl::Show(redraw);
  ShowSelectedPage();
}

void CTabControl::Hide(bool redraw) {
  CPvlControl::Hide(redraw);
  HideAllPages();
}

// Each RemovePageAt(0) shortens the list, and AddPage admits no null page, so the loop ends. The
// pages outlive the bar's hold on them.
void CTabControl::Destroy() {
  while (!m_pages.empty()) RemovePageAt(0);
  m_selected = -1;
  m_previous = -1;
  CPvlControl::Destroy();
}

void CTabControl::Draw(CPvlDrawContext* context) {
  if (context == nullptr) return;
  const int L = m_bounds.left, T = m_bounds.top;
  if (m_background != nullptr) {
    context->DrawBmp(L, T, m_bounds.Width(), m_bounds.Height(), m_background, m_backgroundX, m_backgroundY);
  }
  // Tested after the background is drawn, so a hidden bar still paints its background over its old
  // tabs.
  if (!m_visible) return;
  const zuctl::TabBarGeometry g = Geometry();
  if (m_arrows != nullptr) {
    constexpr int kArrow = zuctl::TabBarGeometry::kArrowSize;
    if (g.HasLeftArrow()) {
      const PvlRect r = g.LeftArrowRect();
      context->DrawBmp(L + r.left, T + r.top, kArrow, kArrow, m_arrows, 0, 0);
    }
    if (g.HasNextGroup()) {
      const PvlRect r = g.RightArrowRect();
      context->DrawBmp(L + r.left, T + r.top, kArrow, kArrow, m_arrows, kArrow, 0);
    }
  }
  // The source x follows the tab's own index, not its place in the group, so later groups show
  // their own part of the skin.
  for (int32_t i = g.First(); i < g.End(); ++i) {
    const PvlRect r = g.TabRect(i);
    context->DrawBmp(L + r.left, T + r.top, r.Width(), r.Height(), m_skin, g.TabSourceX(i),
                     i == m_selected ? 0 : g.tabHeight);
  }
  // A bar of one page names it over its tab; with more tabs the skin carries the labels.
  if (g.End() == 1 && !m_pages.empty()) {
    const BitmapFont* font = ContextFont(GetEditorContext(), "FontHelvB11_Shadow");
    if (font != nullptr) {
      const char* name = m_pages[0]->GetName().c_str();
      // Centres the name: a 31 wide text in a 55 wide tab starts 12 in, after firstExtra.
      const int x = L + g.firstExtra + (g.tabWidth - context->GetTextWidth(font, name)) / 2;
      const int y = T + 3 + (g.tabHeight - font->cellHeight) / 2;
      context->DrawFontText(x, y, name, g.tabWidth, font, 0xFFE5E5E5, false);
    }
  }
}
