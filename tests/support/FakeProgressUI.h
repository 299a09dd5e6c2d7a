#pragma once
// A progress window without a window. It records what the code under test shows and lets the test
// act as the user and the GUI thread: Open runs the open callback once the dialog shows, RunModal
// runs the modal-start callback once, then calls the idle callback (for example a CManualDispatch
// pump, or a host call arriving meanwhile) until EndModal, waiting a millisecond of real time
// between rounds. Cancel() presses the button.
// A wait that its answer ended before it began runs no modal loop at all: what must happen while
// the dialog shows, whatever the timing, belongs in the open callback.
// SetProgress and EndModal may come from any thread; the rest from the test's (GUI) thread.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AsyncProgressUI.h"

class CFakeProgressUI : public IAsyncProgressUI {
 public:
  struct Update {
    std::string text;
    int position;
  };

  CFakeProgressUI() = default;
  ~CFakeProgressUI() override;

  bool Open(void* ownerWindow, const char* caption, bool cancelEnabled, IAsyncProgressHandler* handler) override;
  bool RunModal() override;
  void Close() override;
  bool IsOpen() override;
  bool SetTitle(const char* text) override;
  bool EnableCancel(bool enable) override;
  void SetProgress(const char* text, int total, int done) override;
  void EndModal() override;

  // Runs after each Open that opened the dialog, on the opening thread, with the dialog open.
  void SetOnOpen(std::function<void(CFakeProgressUI&)> callback);
  // Runs once when the modal loop starts, on the loop's thread.
  void SetOnModalStart(std::function<void(CFakeProgressUI&)> callback);
  // Runs in every round of the modal loop until it ends.
  void SetOnModalIdle(std::function<void(CFakeProgressUI&)> callback);
  // Makes Open fail, as a dialog that cannot be created.
  void SetFailOpen(bool fail);
  // The user presses Cancel: OnCancel of the handler when the dialog is open and Cancel enabled.
  // False when nothing was called.
  bool Cancel();
  // The user clicks the caption's close box (or presses Alt+F4): OnCancel as for Cancel, also while
  // the Cancel button is disabled, as the real dialog does.
  bool PressCloseBox();

  std::string Caption();
  // The owner window the last Open was given.
  void* Owner();
  bool CancelEnabled();
  bool ModalRunning();
  int OpenCount();
  int ModalRuns();
  // Every SetProgress of the current or last dialog, with its computed position.
  std::vector<Update> Updates();
  void ClearUpdates();
  std::string Text();
  int Position();

 private:
  std::mutex m_lock;
  std::condition_variable m_wake;
  bool m_open = false;
  bool m_failOpen = false;
  bool m_looping = false;
  bool m_endPending = false;
  bool m_cancelEnabled = false;
  std::string m_caption;
  void* m_owner = nullptr;
  IAsyncProgressHandler* m_handler = nullptr;
  std::vector<Update> m_updates;
  int m_openCount = 0;
  int m_modalRuns = 0;
  std::function<void(CFakeProgressUI&)> m_onOpen;
  std::function<void(CFakeProgressUI&)> m_onStart;
  std::function<void(CFakeProgressUI&)> m_onIdle;
};
