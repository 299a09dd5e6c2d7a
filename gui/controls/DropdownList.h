#pragma once
// The drop-down list: a skinned box showing the current choice of an enumerated parameter; a
// click opens a popup menu of every item and reports the chosen index. The page fills the
// items and sets the value back. GUI thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "gui/controls/PvlCtrlSwitch.h"

#include <windows.h>

class CPvlPopupMenu;

struct DropdownListParams : TextSwitchParams {
  int32_t rightMargin;
};

struct DropdownItem {
  std::string label;  // shown in the menu
  std::string text;   // shown in the closed box
};

class ZuDropdownList : public CPvlCtrlTextSwitch {
 public:
  static constexpr int32_t kNoItem = int32_t(0x80000000u);

  // Tracks a filled menu at (x, y) in the window's client coordinates and answers the chosen
  // command id (0: nothing). Tests install their own to read the menu and script the choice;
  // null restores the real one.
  using MenuTracker = unsigned (*)(CPvlPopupMenu* menu, int x, int y, HWND window);
  static void SetMenuTracker(MenuTracker tracker);

  ZuDropdownList();
  ~ZuDropdownList() override = default;

  bool Create(const DropdownListParams* params, int32_t bindingId, int32_t bindingSubId);
  void AddItem(const char* label, bool redraw) { AddItemWithText(label, nullptr, redraw); }
  void AddItemWithText(const char* label, const char* text, bool redraw);
  void ClearItems();
  bool GetItemText(std::string* out, int32_t index) const;
  void SetItemEnableFlags(const uint8_t* flags, int32_t count);
  int32_t GetItemCount() const { return int32_t(m_items.size()); }

  void SetValue(int32_t value, bool redraw) override;
  int32_t GetMax() override { return int32_t(m_items.size()); }
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override {
    return OnLButtonDown(mouse, x, y, mods);
  }
  void Draw(CPvlDrawContext* context) override;
  void DrawLabel(CPvlDrawContext* context) override { DrawItemText(context); }
  void DrawItemText(CPvlDrawContext* context);
  // Where the closed box draws item `index`'s text; the current item's for GetTextPlace.
  PvlTextPlace GetItemTextPlace(int32_t index) const;
  PvlTextPlace GetTextPlace() const override { return GetItemTextPlace(CurrentIndex()); }

 protected:
  int32_t LineTop() const override;

 private:
  int32_t CurrentIndex() const;

  int32_t m_rightMargin = 10;
  std::vector<DropdownItem> m_items;
  const uint8_t* m_enableFlags = nullptr;
  int32_t m_enableCount = 0;
};
