/*
 * Blinks by counting: the thread adds one toggle per half beat, and TakeLedValue later folds the
 * count and the pending off request into one LED value.
 */
#include "gui/frame/window/TempoLedTimer.h"

#include "gui/frame/window/MainWindowRules.h"
#include "platform/Clock.h"

namespace N58237 {

bool TempoLedTimer::Start() {
  Stop();
  m_toggles.store(0);
  m_run.store(true);
  if (m_thread.Start(this, ThreadPriority::Normal)) return true;
  m_run.store(false);
  return false;
}

void TempoLedTimer::Stop() {
  m_run.store(false);
  m_thread.Join();
}

int TempoLedTimer::TakeLedValue(int current) {
  const bool off = m_offPending.exchange(false);
  const uint32_t toggles = m_toggles.exchange(0);
  if (!off && toggles == 0) return -1;
  int value = off ? 0 : current;
  // Only the parity counts: 3 toggles on a lit LED give 0, while 2 leave it lit.
  if (toggles % 2 != 0) value = value != 0 ? 0 : 1;
  return value;
}

uint32_t TempoLedTimer::ThreadProc() {
  m_offPending.store(true);
  m_toggles.store(0);
  while (m_run.load()) {
    PvlSleepMs(static_cast<uint32_t>(mainwin::LedHalfPeriodMs(m_bpm.load())));
    if (!m_run.load()) break;
    m_toggles.fetch_add(1);
  }
  return 0;
}

}  // namespace N58237
