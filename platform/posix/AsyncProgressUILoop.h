#pragma once
// The progress dialog of the native build: no window, the same states and message flow. Its modal
// loop runs the GUI thread's CPvlEventLoop until EndModal, so dispatcher calls keep running during
// a transfer; the text and position are kept for whoever looks.
#include <mutex>
#include <string>

#include "platform/AsyncProgressUI.h"
#include "platform/ThreadCheck.h"
#include "platform/posix/EventLoop.h"

class CAsyncProgressUILoop : public IAsyncProgressUI {
 public:
  static CAsyncProgressUILoop* Create();
  ~CAsyncProgressUILoop() override;

  bool Open(void* ownerWindow, const char* caption, bool cancelEnabled, IAsyncProgressHandler* handler) override;
  bool RunModal() override;
  void Close() override;
  bool IsOpen() override;
  bool SetTitle(const char* text) override;
  bool EnableCancel(bool enable) override;
  void SetProgress(const char* text, int total, int done) override;
  void EndModal() override;

  // What the Cancel button would do: the handler's OnCancel when open and enabled.
  bool PressCancel();
  std::string Text();
  int Position();
  std::string Caption();

 private:
  CAsyncProgressUILoop() = default;

  // The GUI thread: the one that made the dialog object; the GUI-thread operations are checked.
  CThreadCheck m_guiThread;
  std::mutex m_lock;
  CPvlEventLoop* m_loop = nullptr;
  bool m_open = false;
  bool m_looping = false;
  bool m_endPending = false;
  bool m_cancelEnabled = false;
  std::string m_caption;
  std::string m_text;
  int m_position = 0;
  IAsyncProgressHandler* m_handler = nullptr;
};
