#pragma once
// Worker threads: CXThread runs the body of an IXThreadProc on a new thread at the priority its
// owner asks for and later waits for it. Only threads that keep MIDI timing (the MIDI-out
// scheduler, the parameter-change receiver) run time-critical; all others run at normal priority.
// Start and Join are called from the owner's thread only; the body object outlives its thread, and
// the owner makes the body return before joining.
#include <cstdint>

class IXThreadProc {
 public:
  virtual ~IXThreadProc() = default;
  // The thread's body; its result is the thread's exit code.
  virtual uint32_t ThreadProc() = 0;
};

enum class ThreadPriority { Normal, TimeCritical };

class CXThread {
 public:
  CXThread() = default;
  CXThread(const CXThread&) = delete;
  CXThread& operator=(const CXThread&) = delete;
  // The owner joins before destruction; a handle still held here is joined as a last resort.
  ~CXThread();

  // Waits for a previous body (without time limit), then starts proc on a new thread created
  // suspended, set to the priority and resumed. True when a thread was created.
  bool Start(IXThreadProc* proc, ThreadPriority priority = ThreadPriority::Normal);
  // Waits for the thread to end and forgets it; does nothing when no thread is held.
  void Join();
  bool IsStarted() const { return m_handle != 0; }

  static uint32_t ThreadEntry(void* proc);

 private:
  uintptr_t m_handle = 0;
};
