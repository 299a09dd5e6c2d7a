/*
 * Wraps one Win32 menu handle, from Create through item edits and Track to Destroy or the
 * destructor. Methods that need a menu check m_menu first and report failure, zero or an empty
 * list without one. The hook and the test answerer are shared by all menu objects, and Track
 * consults both before it shows anything.
 */
#include "platform/win32/PopupMenu.h"

#include <atomic>

namespace {
std::atomic<CPvlPopupMenu::BeforeTrackHook> g_beforeTrack{nullptr};
}

CPvlPopupMenu::~CPvlPopupMenu() {
  if (m_menu != nullptr) DestroyMenu(m_menu);
}

void CPvlPopupMenu::SetBeforeTrackHook(BeforeTrackHook hook) { g_beforeTrack = hook; }

namespace {
// A function-local static is built on first use, so an answerer can be set even during static
// initialization.
PvlPopupMenuAnswerer& TestAnswerer() {
  static PvlPopupMenuAnswerer answerer;
  return answerer;
}
}  // namespace

void CPvlPopupMenu::SetAnswererForTest(PvlPopupMenuAnswerer answerer) { TestAnswerer() = std::move(answerer); }

std::vector<PvlPopupMenuItem> CPvlPopupMenu::GetItems() {
  std::vector<PvlPopupMenuItem> items;
  if (m_menu == nullptr) return items;
  const int count = GetMenuItemCount(m_menu);
  for (int i = 0; i < count; ++i) {
    char text[512] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text - 1;
    // An item that cannot be read is left out, so the list may be shorter than the menu and its
    // indices then differ from menu positions.
    if (!GetMenuItemInfoA(m_menu, UINT(i), TRUE, &info)) continue;
    std::string shown;
    for (const char* p = text; *p != 0; ++p) {
      shown += *p;
      // Skips the second half of a pair: "A&&B" is reported as "A&B", while a single "&" stays as
      // it is.
      if (p[0] == '&' && p[1] == '&') ++p;
    }
    items.push_back({info.wID, shown, (info.fState & MFS_GRAYED) != 0, (info.fState & MFS_CHECKED) != 0,
                     (info.fType & MFT_SEPARATOR) != 0});
  }
  return items;
}

bool CPvlPopupMenu::Create(int, bool escapeAmpersands) {
  TESKA_THREAD_CHECK(m_guiThread);
  m_escapeAmpersands = escapeAmpersands;
  // A second Create destroys the existing menu as well as failing, so the caller has to call it
  // once more to get a new one.
  if (m_menu != nullptr) {
    Destroy();
    return false;
  }
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return false;
  MENUINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = MIM_MENUDATA;
  info.dwMenuData = reinterpret_cast<ULONG_PTR>(this);
  if (!SetMenuInfo(menu, &info)) {
    DestroyMenu(menu);
    return false;
  }
  m_menu = menu;
  return true;
}

// Needs a non-null text and room for at least the terminator, which the >= test reserves. "A&B"
// gives "A&&" with an outSize of 4 and "A" with 3. The 255-character limit means at most 511 bytes
// with the terminator, so InsertItem's 512-byte buffer always suffices.
void CPvlPopupMenu::EscapeAmpersands(const char* text, char* out, size_t outSize) {
  size_t o = 0;
  for (size_t i = 0; text[i] != 0 && i < 255; ++i) {
    // An ampersand is copied only with its double, never cut in half by a short buffer.
    size_t need = text[i] == '&' ? 2 : 1;
    if (o + need >= outSize) break;
    out[o++] = text[i];
    if (need == 2) out[o++] = '&';
  }
  out[o] = 0;
}

bool CPvlPopupMenu::InsertItem(int position, unsigned commandId, const char* text, unsigned flags) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_menu == nullptr) return false;
  char escaped[512];
  const char* shown = text ? text : "";
  if (m_escapeAmpersands) {
    EscapeAmpersands(shown, escaped, sizeof escaped);
    shown = escaped;
  }
  UINT how = MF_BYPOSITION | ((flags & kSeparator) ? MF_SEPARATOR : MF_STRING) | ((flags & kGreyed) ? MF_GRAYED : 0);
  return InsertMenuA(m_menu, UINT(position), how, commandId, (flags & kSeparator) ? nullptr : shown) != 0;
}

bool CPvlPopupMenu::DeleteItem(int position) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_menu != nullptr && DeleteMenu(m_menu, UINT(position), MF_BYPOSITION) != 0;
}

bool CPvlPopupMenu::SetStateBit(int position, UINT bit, bool set) {
  if (m_menu == nullptr) return false;
  MENUITEMINFOA item = {};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STATE;
  if (!GetMenuItemInfoA(m_menu, UINT(position), TRUE, &item)) return false;
  // Only the given bit changes and the rest of the state is written back, so greying a checked
  // item keeps its check mark.
  item.fState = set ? (item.fState | bit) : (item.fState & ~bit);
  return SetMenuItemInfoA(m_menu, UINT(position), TRUE, &item) != 0;
}

bool CPvlPopupMenu::EnableItem(int position, bool enable) {
  TESKA_THREAD_CHECK(m_guiThread);
  return SetStateBit(position, MFS_GRAYED, !enable);
}

bool CPvlPopupMenu::CheckItem(int position, bool check) {
  TESKA_THREAD_CHECK(m_guiThread);
  return SetStateBit(position, MFS_CHECKED, check);
}

int CPvlPopupMenu::GetItemCount() {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_menu == nullptr) return 0;
  int n = GetMenuItemCount(m_menu);
  // GetMenuItemCount reports failure as -1, which callers see as an empty menu.
  return n < 0 ? 0 : n;
}

unsigned CPvlPopupMenu::Track(int x, int y, HWND window) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_menu == nullptr) return 0;
  POINT point = {x, y};
  // Without a window the point is taken as screen coordinates.
  if (window != nullptr) ClientToScreen(window, &point);
  if (BeforeTrackHook hook = g_beforeTrack.load()) hook();
  // Works on a copy, so the answerer may replace or clear itself while it runs. It receives the
  // caller's coordinates, not the converted ones.
  if (PvlPopupMenuAnswerer answerer = TestAnswerer()) return answerer(GetItems(), x, y);
  BOOL chosen = TrackPopupMenu(m_menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, 0,
                               window, nullptr);
  // An item with command id 0 could not be told from a dismissed menu, so ids should start at 1.
  return chosen > 0 ? unsigned(chosen) : 0;
}

bool CPvlPopupMenu::Destroy() {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_menu == nullptr) return false;
  BOOL ok = DestroyMenu(m_menu);
  // Cleared even if DestroyMenu fails, so the destructor does not destroy the same handle again.
  m_menu = nullptr;
  return ok != 0;
}
