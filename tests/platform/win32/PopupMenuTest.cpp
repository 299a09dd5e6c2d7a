/*
 * Tests the popup menu wrapper against real Win32 menus, reading the results back with the
 * system's own menu calls. It covers creation and item positions, the escaping of ampersands, and
 * a tracked menu that is closed without a choice.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win32/PopupMenu.h"

TEST(PopupMenu, CreateTwiceLeavesNoMenuAndItemsWorkByPosition) {
  CPvlPopupMenu menu;
  EXPECT_FALSE(menu.InsertItem(0, 1, "x", 0));
  EXPECT_EQ(menu.GetItemCount(), 0);
  EXPECT_EQ(menu.Track(0, 0, nullptr), 0u);
  ASSERT_TRUE(menu.Create(0, true));
  // A second Create fails and also removes the menu that was there, so the third one starts fresh.
  EXPECT_FALSE(menu.Create(0, true));
  EXPECT_EQ(menu.Handle(), nullptr);
  ASSERT_TRUE(menu.Create(0, true));

  EXPECT_TRUE(menu.InsertItem(0, 10, "Rock & Roll", 0));
  // Inserting at 0 moves "Rock & Roll" to 1, and the separator inserted at 1 moves it on to 2.
  EXPECT_TRUE(menu.InsertItem(0, 11, "first", CPvlPopupMenu::kGreyed));
  EXPECT_TRUE(menu.InsertItem(1, 0, nullptr, CPvlPopupMenu::kSeparator));
  EXPECT_EQ(menu.GetItemCount(), 3);
  char text[64] = {};
  GetMenuStringA(menu.Handle(), 2, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Rock && Roll");
  EXPECT_EQ(GetMenuItemID(menu.Handle(), 0), 11u);
  EXPECT_NE(GetMenuState(menu.Handle(), 0, MF_BYPOSITION) & MF_GRAYED, 0u);
  EXPECT_NE(GetMenuState(menu.Handle(), 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);

  EXPECT_TRUE(menu.EnableItem(0, true));
  EXPECT_EQ(GetMenuState(menu.Handle(), 0, MF_BYPOSITION) & MF_GRAYED, 0u);
  EXPECT_TRUE(menu.CheckItem(2, true));
  EXPECT_NE(GetMenuState(menu.Handle(), 2, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_FALSE(menu.EnableItem(7, true));
  EXPECT_TRUE(menu.DeleteItem(1));
  EXPECT_EQ(menu.GetItemCount(), 2);
  EXPECT_TRUE(menu.Destroy());
  EXPECT_FALSE(menu.Destroy());
}

TEST(PopupMenu, EscapingDoublesAmpersandsAndTakesAtMost255Characters) {
  char out[600];
  CPvlPopupMenu::EscapeAmpersands("a&b&&c", out, sizeof out);
  EXPECT_STREQ(out, "a&&b&&&&c");
  // Only 255 of the 300 characters are taken, and each is doubled: 510.
  std::string longText(300, '&');
  CPvlPopupMenu::EscapeAmpersands(longText.c_str(), out, sizeof out);
  EXPECT_EQ(std::string(out), std::string(510, '&'));
  // Four bytes leave room for three characters and the terminator. A pair is not split, so one
  // pair fits.
  CPvlPopupMenu::EscapeAmpersands("&&&&", out, 4);
  EXPECT_STREQ(out, "&&");
}

TEST(PopupMenu, TrackDismissedWithoutAChoiceReturnsZero) {
  HWND window = CreateWindowExA(0, "STATIC", "menu owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  static int hookCalls = 0;
  CPvlPopupMenu::SetBeforeTrackHook([] { ++hookCalls; });
  CPvlPopupMenu menu;
  ASSERT_TRUE(menu.Create(0, false));
  ASSERT_TRUE(menu.InsertItem(0, 5, "Item", 0));
  // Track blocks in the menu's own message loop, which still delivers timers to the window. After
  // 50 ms this one ends the menu; without it the test would wait for a user.
  SetTimer(window, 1, 50, [](HWND w, UINT, UINT_PTR id, DWORD) {
    KillTimer(w, id);
    EndMenu();
  });
  EXPECT_EQ(menu.Track(10, 10, window), 0u);
  EXPECT_EQ(hookCalls, 1);
  // The hook is static and would otherwise also run for menus of later tests.
  CPvlPopupMenu::SetBeforeTrackHook(nullptr);
  DestroyWindow(window);
}
