/*
 * Shows a progress dialog with a text, a bar and a Cancel button. Open builds the template in
 * memory, creates the dialog and disables the owner window; RunModal then pumps messages on the
 * GUI thread, and Close enables the owner again and destroys the dialog. SetProgress and EndModal
 * may come from worker threads: they work under m_lock and post a message, which the dialog
 * procedure handles on the GUI thread. RunModal needs a successful Open first.
 */
#include "platform/win32/AsyncProgressUIWin32.h"

#include <commctrl.h>

#include <cstring>
#include <new>

#include "platform/Boundary.h"

namespace AsyncProgressUIWIN32 {

namespace {
const char kInstProp[] = "inst";

// Looks the module up by the address of DlgProc, so code inside a DLL gets the DLL's handle and
// not the program's. The reference count is untouched, so nothing needs freeing.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&CAsyncProgressUIWin32::DlgProc), &module);
  return module;
}

// Writes the template field by field; items start on DWORD boundaries.
class TemplateWriter {
 public:
  void Word(uint16_t w) {
    m_bytes.push_back(uint8_t(w));
    m_bytes.push_back(uint8_t(w >> 8));
  }
  void Dword(uint32_t d) {
    Word(uint16_t(d));
    Word(uint16_t(d >> 16));
  }
  void Short(int16_t s) { Word(uint16_t(s)); }
  void Byte(uint8_t b) { m_bytes.push_back(b); }
  void Text(const wchar_t* text) {
    for (; *text; ++text) Word(uint16_t(*text));
    Word(0);
  }
  void Align() {
    while (m_bytes.size() % 4) m_bytes.push_back(0);
  }
  void Item(uint32_t style, int16_t x, int16_t y, int16_t cx, int16_t cy, uint32_t id, uint16_t classAtom,
            const wchar_t* className, const wchar_t* title) {
    Align();
    Dword(0);  // help id
    Dword(0);  // extended style
    Dword(style);
    Short(x);
    Short(y);
    Short(cx);
    Short(cy);
    Dword(id);
    if (classAtom != 0) {
      Word(0xFFFF);
      Word(classAtom);
    } else {
      Text(className);
    }
    Text(title);
    Word(0);  // no creation data
  }
  // Copied into DWORDs because a dialog template must start on a DWORD boundary, which a byte
  // vector does not promise. Align runs first so that the size divides evenly: 10 bytes become 12,
  // thus 3 DWORDs.
  std::vector<DWORD> Finish() {
    Align();
    std::vector<DWORD> out(m_bytes.size() / 4);
    std::memcpy(out.data(), m_bytes.data(), m_bytes.size());
    return out;
  }

 private:
  std::vector<uint8_t> m_bytes;
};
}  // namespace

std::vector<DWORD> CAsyncProgressUIWin32::BuildTemplate(const char* caption, bool cancelEnabled) {
  // The caption in the system code page, at most 128 characters with its terminator.
  wchar_t title[128] = {};
  if (caption != nullptr && *caption != 0) {
    int n = MultiByteToWideChar(CP_ACP, 0, caption, -1, title, 128);
    if (n == 0) {
      // Too long: convert what fits and cut it.
      MultiByteToWideChar(CP_ACP, 0, caption, int(strnlen(caption, 127)), title, 127);
    }
    title[127] = 0;
  }
  TemplateWriter w;
  w.Word(1);       // version
  w.Word(0xFFFF);  // extended template
  w.Dword(0);      // help id
  w.Dword(WS_EX_TOPMOST);
  w.Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS);
  // The item count: it must match the number of Item calls below.
  w.Word(3);
  w.Short(32);
  w.Short(32);
  w.Short(216);
  w.Short(40);
  w.Word(0);  // no menu
  w.Word(0);  // standard dialog class
  w.Text(title);
  // The font fields belong here because DS_SETFONT is set; without that style they would be read
  // as part of the first item.
  w.Word(8);  // point size
  w.Word(0);  // weight
  w.Byte(0);  // italic
  w.Byte(0);  // character set
  w.Text(L"MS Shell Dlg");
  w.Item(WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 8, 4, 200, 16, kTextId, 0x82, nullptr, L"");
  w.Item(WS_CHILD | WS_VISIBLE, 8, 24, 156, 8, kBarId, 0, L"msctls_progress32", L"");
  w.Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | (cancelEnabled ? 0 : WS_DISABLED), 168, 24, 40, 12,
         kCancelId, 0x80, nullptr, L"Cancel");
  return w.Finish();
}

CAsyncProgressUIWin32::CAsyncProgressUIWin32() {
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&icc);
}

CAsyncProgressUIWin32* CAsyncProgressUIWin32::Create() { return new (std::nothrow) CAsyncProgressUIWin32(); }

CAsyncProgressUIWin32::~CAsyncProgressUIWin32() { Close(); }

HWND CAsyncProgressUIWin32::CurrentDialog() { return static_cast<HWND>(AsyncProgressCurrentDialog()); }

HWND CAsyncProgressUIWin32::Dialog() {
  CPvlScopedLock lock(&m_lock);
  return m_dialog;
}

namespace {
BOOL CALLBACK TakeOwnerCandidate(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr &&
      (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

HWND CAsyncProgressUIWin32::FindOwnerWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &TakeOwnerCandidate, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Returns false when a dialog is already open or cannot be created. The owner is the given window,
// else the active one, else the result of FindOwnerWindow; with none the dialog opens unowned.
bool CAsyncProgressUIWin32::Open(void* ownerWindow, const char* caption, bool cancelEnabled,
                                 IAsyncProgressHandler* handler) {
  TESKA_THREAD_CHECK(m_guiThread);
  {
    CPvlScopedLock lock(&m_lock);
    if (m_dialog != nullptr) return false;
    m_pendingText.clear();
    m_pendingPosition = 0;
  }
  HWND owner = static_cast<HWND>(ownerWindow);
  // A handle that names no window (one destroyed meanwhile) would make the dialog fail to open.
  if (owner != nullptr && !IsWindow(owner)) owner = nullptr;
  if (owner == nullptr) owner = GetActiveWindow();
  if (owner == nullptr) owner = FindOwnerWindow();
  // A child or owned window is replaced by the root of its owner chain, since disabling only an
  // inner window would leave the main one open to input.
  if (owner != nullptr &&
      ((GetWindowLongPtrA(owner, GWL_STYLE) & WS_CHILD) != 0 || GetWindow(owner, GW_OWNER) != nullptr)) {
    if (HWND root = GetAncestor(owner, GA_ROOTOWNER)) owner = root;
  }
  m_owner = owner;
  // Remembers whether Open is the one that disables the owner. An owner already disabled, say by
  // another modal dialog, is then left disabled by Close.
  m_ownerWasEnabled = owner != nullptr && owner != GetDesktopWindow() && IsWindowEnabled(owner);
  m_handler = handler;
  std::vector<DWORD> dialogTemplate = BuildTemplate(caption, cancelEnabled);
  HWND dialog = CreateDialogIndirectParamA(ThisModule(), reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()),
                                           owner, &CAsyncProgressUIWin32::DlgProc, reinterpret_cast<LPARAM>(this));
  if (dialog == nullptr) {
    m_owner = nullptr;
    m_ownerWasEnabled = false;
    m_handler = nullptr;
    return false;
  }
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
  if (m_ownerWasEnabled) EnableWindow(owner, FALSE);
  return true;
}

// Blocks until WM_PROGRESSEND clears m_modal or WM_QUIT arrives, and returns true in both cases.
// The exchange refuses a second loop while one runs. An EndModal posted earlier still ends the
// loop if its message is waiting in the queue.
bool CAsyncProgressUIWin32::RunModal() {
  TESKA_THREAD_CHECK(m_guiThread);
  if (Dialog() == nullptr || m_modal.exchange(true)) return false;
  MSG msg;
  while (m_modal.load()) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;  // WM_QUIT ends the loop and is not passed on
    // Fetched anew each round, because a handled message may have closed the dialog.
    // IsDialogMessageA does the keyboard handling and dispatches what it takes, so such a message
    // must not be dispatched again.
    HWND dialog = Dialog();
    if (dialog != nullptr && IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  m_modal = false;
  return true;
}

void CAsyncProgressUIWin32::Close() {
  TESKA_THREAD_CHECK(m_guiThread);
  HWND dialog = Dialog();
  if (dialog == nullptr) {
    m_handler = nullptr;
    return;
  }
  bool wasActive = GetActiveWindow() == dialog;
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  // The owner must be enabled before the dialog is destroyed: Windows does not activate a disabled
  // window and could bring another program's window forward.
  if (m_ownerWasEnabled && m_owner != nullptr) EnableWindow(m_owner, TRUE);
  if (wasActive && m_owner != nullptr) SetActiveWindow(m_owner);
  m_owner = nullptr;
  m_ownerWasEnabled = false;
  DestroyWindow(dialog);
  m_handler = nullptr;
}

bool CAsyncProgressUIWin32::IsOpen() { return Dialog() != nullptr; }

bool CAsyncProgressUIWin32::SetTitle(const char* text) {
  TESKA_THREAD_CHECK(m_guiThread);
  HWND dialog = Dialog();
  if (dialog == nullptr) return false;
  SetWindowTextA(dialog, text ? text : "");
  return true;
}

bool CAsyncProgressUIWin32::EnableCancel(bool enable) {
  TESKA_THREAD_CHECK(m_guiThread);
  HWND dialog = Dialog();
  if (dialog == nullptr) return false;
  EnableWindow(GetDlgItem(dialog, kCancelId), enable);
  return true;
}

// Just the latest values are kept: after two quick calls both messages show the second text and
// position. The lock spans the post so that WM_DESTROY cannot clear m_dialog in between. It has to
// be a post, since a send would wait for the GUI thread, which may itself be waiting for m_lock.
void CAsyncProgressUIWin32::SetProgress(const char* text, int total, int done) {
  CPvlScopedLock lock(&m_lock);
  if (m_dialog == nullptr) return;
  m_pendingText = text ? text : "";
  m_pendingPosition = AsyncProgressPosition(total, done);
  PostMessageA(m_dialog, WM_PROGRESSUPDATE, 0, 0);
}

void CAsyncProgressUIWin32::EndModal() {
  CPvlScopedLock lock(&m_lock);
  if (m_dialog != nullptr) PostMessageA(m_dialog, WM_PROGRESSEND, 0, 0);
}

INT_PTR CALLBACK CAsyncProgressUIWin32::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // FALSE: the dialog's default handling, also for a handler that threw.
  return PvlAnswerAtBoundary("CAsyncProgressUIWin32::DlgProc", INT_PTR(FALSE),
                             [&] { return HandleDialogMessage(dialog, message, wParam, lParam); });
}

INT_PTR CAsyncProgressUIWin32::HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = message == WM_INITDIALOG ? reinterpret_cast<CAsyncProgressUIWin32*>(lParam)
                                        : static_cast<CAsyncProgressUIWin32*>(GetPropA(dialog, kInstProp));
  // Messages that arrive before WM_INITDIALOG or after WM_DESTROY find no property and get the
  // default handling.
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      CPvlScopedLock lock(&self->m_lock);
      SetPropA(dialog, kInstProp, self);
      AsyncProgressSetCurrentDialog(dialog);
      self->m_dialog = dialog;
      SendDlgItemMessageA(dialog, kBarId, PBM_SETRANGE32, 0, kAsyncProgressRange);
      return TRUE;
    }
    case WM_DESTROY: {
      CPvlScopedLock lock(&self->m_lock);
      // Must come before the property is removed, or the message would find no object. Its case
      // takes m_lock again on this thread, so the lock has to be re-enterable.
      SendMessageA(dialog, WM_PROGRESSEND, 0, 0);  // ends a running modal loop
      self->m_dialog = nullptr;
      RemovePropA(dialog, kInstProp);
      AsyncProgressSetCurrentDialog(nullptr);
      return TRUE;
    }
    case WM_CLOSE:
      SendMessageA(dialog, WM_COMMAND, 8, 0);
      return TRUE;
    case WM_COMMAND:
      // The high word holds the notification code, which is 0 for a click, so a click on Cancel
      // gives exactly 2.
      if (wParam >= 1 && wParam <= 8) {
        // Cancel (2), Escape (2) and the close box (8): the handler decides what happens.
        if (self->m_handler != nullptr) self->m_handler->OnCancel();
        return TRUE;
      }
      return FALSE;
    case WM_PROGRESSUPDATE: {
      {
        CPvlScopedLock lock(&self->m_lock);
        char current[128] = {};
        GetDlgItemTextA(dialog, kTextId, current, 128);
        // An unchanged text is not set again, which spares a repaint. The comparison sees at most
        // 127 characters, so a longer text is set each time.
        if (self->m_pendingText != current) SetDlgItemTextA(dialog, kTextId, self->m_pendingText.c_str());
        SendDlgItemMessageA(dialog, kBarId, PBM_SETPOS, WPARAM(self->m_pendingPosition), 0);
      }
      // Drawn at once: a transfer of many short messages leaves the loop as soon as each answer
      // has come, before the loop would get round to painting the window.
      RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      return TRUE;
    }
    case WM_PROGRESSEND: {
      CPvlScopedLock lock(&self->m_lock);
      // An open menu runs a message loop of its own; it must end before RunModal can see that
      // m_modal is false.
      EndMenu();
      SendMessageA(dialog, WM_CANCELMODE, 0, 0);
      self->m_modal = false;
      PostMessageA(dialog, WM_NULL, 0, 0);  // wakes the waiting loop
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace AsyncProgressUIWIN32

IAsyncProgressUI* CreateAsyncProgressUI() { return AsyncProgressUIWIN32::CAsyncProgressUIWin32::Create(); }
