#pragma once
// The progress dialog on Win32: a modeless dialog from an in-memory template (text, progress bar,
// Cancel) whose own modal loop runs on the GUI thread while workers feed it by posted messages.
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/AsyncProgressUI.h"
#include "platform/CriticalSection.h"
#include "platform/ThreadCheck.h"

namespace AsyncProgressUIWIN32 {

constexpr UINT WM_PROGRESSUPDATE = WM_USER + 128;
constexpr UINT WM_PROGRESSEND = WM_USER + 129;
constexpr int kTextId = 128;
constexpr int kBarId = 129;
constexpr int kCancelId = 2;

class CAsyncProgressUIWin32 : public IAsyncProgressUI {
 public:
  static CAsyncProgressUIWin32* Create();
  ~CAsyncProgressUIWin32() override;

  bool Open(void* ownerWindow, const char* caption, bool cancelEnabled, IAsyncProgressHandler* handler) override;
  bool RunModal() override;
  void Close() override;
  bool IsOpen() override;
  bool SetTitle(const char* text) override;
  bool EnableCancel(bool enable) override;
  void SetProgress(const char* text, int total, int done) override;
  void EndModal() override;

  HWND Dialog();
  // The dialog that is open in the process, null when none.
  static HWND CurrentDialog();
  // The first visible, unowned, non-tool window of the calling thread; null when none.
  static HWND FindOwnerWindow();
  // The extended dialog template in memory (DWORD aligned), as Open builds it.
  static std::vector<DWORD> BuildTemplate(const char* caption, bool cancelEnabled);
  static INT_PTR CALLBACK DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  CAsyncProgressUIWin32();

  // The GUI thread: the one that made the dialog object; the GUI-thread operations are checked.
  CThreadCheck m_guiThread;
  CPvlCriticalSection m_lock;
  HWND m_dialog = nullptr;
  HWND m_owner = nullptr;
  bool m_ownerWasEnabled = false;
  std::string m_pendingText;
  int m_pendingPosition = 0;
  IAsyncProgressHandler* m_handler = nullptr;
  std::atomic<bool> m_modal{false};
};

}  // namespace AsyncProgressUIWIN32
