#pragma once
// The tab bar: owns no page but holds the pages of its tabs, shows the selected one and hides
// the others. A click records the new selection and tells the owner; the pages switch on the
// next idle tick, so a click never tears down the page that is routing it. With paging only a
// group of tabs shows, with arrows to the neighbouring groups. GUI thread only.
#include <cstdint>
#include <vector>

#include "gui/controls/TabGeometry.h"
#include "gui/framework/PvlControl.h"

class CPvlWindow;
class CTabPageBase;

struct TabControlParams {
  int32_t x, y;
  int32_t width;   // 0: computed
  int32_t height;  // 0: half the skin's height
  int32_t tabWidth, tabHeight, spacing, firstExtra, lastExtra;
  CPvlBmp* skin;  // every tab: selected look above, normal look below
  CPvlBmp* background;
  int32_t backgroundX, backgroundY;
  uint8_t paging;
  int32_t groupSize;
  int32_t maxWidth;  // 0: none
  CPvlBmp* arrows;   // the paging arrows (the skin's "Switch_TabSw"); paging needs them
};

class CTabControl : public CPvlControl {
 public:
  CTabControl() = default;
  ~CTabControl() override = default;

  bool Create(const TabControlParams* params, int32_t bindingId, int32_t bindingSubId);
  void AddPage(CPvlWindow* window, CTabPageBase* page);
  void RemovePage(CTabPageBase* page);
  void RemovePageAt(int32_t index);
  void SelectTab(int32_t index);
  int32_t GetPageCount() const { return int32_t(m_pages.size()); }
  CTabPageBase* GetPage(int32_t index) const;
  CTabPageBase* GetSelectedPage() const { return GetPage(m_selected); }
  int32_t GetSelectedIndex() const { return m_selected; }
  int32_t GetPreviousIndex() const { return m_previous; }
  int32_t GetGroupIndex() const { return m_geometry.group; }
  int32_t GetGroupCount() const;
  bool HasNextGroup() const;
  // The visible tab under (x, y) relative to the bar; 0 (and -1 in *index) when none.
  int32_t TabFromPoint(int32_t x, int32_t y, int32_t* index) const;
  void ShowSelectedPage();
  void HideAllPages();
  void LayoutPages();

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Idle(uint32_t elapsedMs) override;
  void Show(bool redraw) override;
  void Hide(bool redraw) override;
  void OnShown() override { ShowSelectedPage(); }
  void OnHidden() override { HideAllPages(); }

 private:
  zuctl::TabBarGeometry Geometry() const;
  // Withdraws the window's key focus when its holder lies on page or on a page of a tab bar on it.
  static void DropKeyFocusOn(CTabPageBase* page);
  // Withdraws the window's key focus from a control holding it, wherever it lies: a press on the
  // bar ends an entry open elsewhere (a field of the top bar, or of the page a sub-tab bar lies
  // on) without sending, as a press on another field does.
  void DropControlKeyFocus();
  void MovePage(CTabPageBase* page, bool redraw);
  void Tell(int32_t index);

  std::vector<CTabPageBase*> m_pages;
  int32_t m_selected = -1;
  int32_t m_previous = -1;
  zuctl::TabBarGeometry m_geometry;
  CPvlBmp* m_skin = nullptr;
  CPvlBmp* m_background = nullptr;
  int32_t m_backgroundX = 0, m_backgroundY = 0;
  CPvlBmp* m_arrows = nullptr;
};
