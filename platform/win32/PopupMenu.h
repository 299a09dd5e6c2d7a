#pragma once
// A Win32 popup menu: the drop-down lists, the Utility menu and the logo menu build one, track it
// at a point of their window and act on the command id it returns. GUI thread only: the thread
// that made the object, against which every operation on the menu is checked.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ThreadCheck.h"

// An item as a test answerer of Track sees it: command id, text (a doubled "&" shown once), greyed
// and checked state, separator.
struct PvlPopupMenuItem {
  unsigned id;
  std::string text;
  bool greyed;
  bool checked;
  bool separator;
};
// Answers Track in place of the user: the command id to return (0 for nothing chosen). It may run
// the window's tick itself, as the menu's modal loop would.
using PvlPopupMenuAnswerer = std::function<unsigned(const std::vector<PvlPopupMenuItem>& items, int x, int y)>;

class CPvlPopupMenu {
 public:
  // Item flags of InsertItem.
  enum : unsigned { kSeparator = 1, kGreyed = 2 };

  CPvlPopupMenu() = default;
  virtual ~CPvlPopupMenu();
  CPvlPopupMenu(const CPvlPopupMenu&) = delete;
  CPvlPopupMenu& operator=(const CPvlPopupMenu&) = delete;

  // Makes the menu; with escapeAmpersands item texts show "&" literally. False (and no menu left)
  // when a menu exists already or the platform refuses.
  bool Create(int reserved, bool escapeAmpersands);
  // Inserts before the item at position (by position). False without a menu.
  bool InsertItem(int position, unsigned commandId, const char* text, unsigned flags);
  bool DeleteItem(int position);
  bool EnableItem(int position, bool enable);
  bool CheckItem(int position, bool check);
  int GetItemCount();
  // Tracks the menu modally at a point in the window's client coordinates and returns the chosen
  // command id, 0 when nothing was chosen (or without a menu). No menu messages reach the window.
  unsigned Track(int x, int y, HWND window);
  bool Destroy();

  HMENU Handle() const { return m_menu; }

  // Runs before every Track: the GUI framework releases its mouse capture here (its holder is told).
  using BeforeTrackHook = void (*)();
  static void SetBeforeTrackHook(BeforeTrackHook hook);
  // Tests: while an answerer is set, Track shows no menu and returns the answerer's choice.
  static void SetAnswererForTest(PvlPopupMenuAnswerer answerer);
  // The items of the menu, in order.
  std::vector<PvlPopupMenuItem> GetItems();

  // The escaped text: every "&" doubled, at most the first 255 characters of the text; a buffer too
  // short for the whole result ends before an ampersand rather than keeping half of its pair.
  static void EscapeAmpersands(const char* text, char* out, size_t outSize);

 private:
  bool SetStateBit(int position, UINT bit, bool set);

  CThreadCheck m_guiThread;
  HMENU m_menu = nullptr;
  bool m_escapeAmpersands = false;
};
