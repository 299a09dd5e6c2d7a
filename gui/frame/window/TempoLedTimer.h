#pragma once
// The thread that blinks the tempo LED: it sleeps half a beat (through the platform clock, so
// tests run it on virtual time) and posts a toggle, which the main window's idle tick applies to
// the LED on the GUI thread; the thread never touches a control. Its tempo is atomic and at
// least 1 beat per minute. Start, Stop and TakeLedValue: the GUI thread; SetTempo: any thread.
#include <atomic>
#include <cstdint>

#include "platform/XThread.h"

namespace N58237 {

class TempoLedTimer : public IXThreadProc {
 public:
  explicit TempoLedTimer(int bpm = 120) { SetTempo(bpm); }
  // Stops a thread still running.
  ~TempoLedTimer() override { Stop(); }
  TempoLedTimer(const TempoLedTimer&) = delete;
  TempoLedTimer& operator=(const TempoLedTimer&) = delete;

  // Starts the thread (the LED is first switched off); false when it could not be started.
  bool Start();
  // Asks the thread to end and waits for it (at most one half beat). Safe to call twice.
  void Stop();
  // Only asks; any thread (the thread ends after its current sleep).
  void RequestStop() { m_run.store(false); }
  bool IsRunning() const { return m_thread.IsStarted(); }

  void SetTempo(int bpm) { m_bpm.store(bpm < 1 ? 1 : bpm); }
  int GetTempo() const { return m_bpm.load(); }

  // The LED value after the posted changes, given the value it shows; -1 when nothing changed.
  int TakeLedValue(int current);

  uint32_t ThreadProc() override;

 private:
  CXThread m_thread;
  std::atomic<int> m_bpm{120};
  std::atomic<bool> m_run{false};
  std::atomic<bool> m_offPending{false};
  std::atomic<uint32_t> m_toggles{0};
};

}  // namespace N58237
