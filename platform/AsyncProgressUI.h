#pragma once
// The modal progress dialog of long transfers: a line of text, a progress bar and a Cancel
// button. Opened, run and closed on the GUI thread (the thread that made the object: the
// GUI-thread operations are checked against it); fed with progress and ended from any thread.
#include <cstdint>

class IAsyncProgressHandler {
 public:
  virtual ~IAsyncProgressHandler() = default;
  // The user asked to stop (Cancel, Escape or the close box). GUI thread. The dialog stays open:
  // the handler decides when to end it.
  virtual void OnCancel() = 0;
};

// The bar's range is 0..1024.
constexpr int kAsyncProgressRange = 1024;

// done * 1024 / total in integer arithmetic, 0 when total is 0. Computed in 64 bits, so large
// counts do not overflow.
inline int AsyncProgressPosition(int total, int done) {
  if (total == 0) return 0;
  return int(int64_t(done) * kAsyncProgressRange / total);
}

class IAsyncProgressUI {
 public:
  virtual ~IAsyncProgressUI() = default;
  // Opens the dialog modeless with the caption, the Cancel button enabled or not, and disables the
  // owner window (a native window handle, or null: the thread's active window). False when a
  // dialog is open already or it cannot be created. GUI thread.
  virtual bool Open(void* ownerWindow, const char* caption, bool cancelEnabled, IAsyncProgressHandler* handler) = 0;
  // Runs the modal loop until EndModal (or the dialog's destruction). False without a dialog or
  // when the loop already runs. GUI thread.
  virtual bool RunModal() = 0;
  // Hides and destroys the dialog and enables the owner again. GUI thread.
  virtual void Close() = 0;
  virtual bool IsOpen() = 0;
  // False without a dialog. GUI thread.
  virtual bool SetTitle(const char* text) = 0;
  virtual bool EnableCancel(bool enable) = 0;
  // Shows text (null = "") and the position done/total. Any thread; ignored without a dialog.
  virtual void SetProgress(const char* text, int total, int done) = 0;
  // Ends the modal loop (also one that has not started yet). Any thread; ignored without a dialog.
  virtual void EndModal() = 0;
};

// The progress dialog of this platform (natively a headless one whose modal loop runs the
// thread's event loop). Null on failure.
IAsyncProgressUI* CreateAsyncProgressUI();

// The model keeps the editor's window as an opaque pointer to the GUI's window object (it cannot
// see that class); the GUI installs the one function that reads such an object's native handle,
// which is what Open takes as its owner. OwnerOf gives null for a null object and while no
// resolver is installed (Open then falls back to the active window). Any thread.
using WindowObjectResolver = void* (*)(void* windowObject);
void AsyncProgressSetWindowResolver(WindowObjectResolver resolver);
void* AsyncProgressOwnerOf(void* windowObject);

// The native window of the progress dialog that is open, null when none: the model uses it as the
// owner of its message boxes while a transfer runs. Any thread.
void* AsyncProgressCurrentDialog();
void AsyncProgressSetCurrentDialog(void* window);
