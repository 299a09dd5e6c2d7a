/*
 * Counts references under one lock and holds the system timer period for as long as the count is
 * above zero. Only the steps from 0 to 1 and from 1 to 0 touch the system. A request that fails
 * leaves the resolution at 0, and the last Release then has nothing to end.
 */
#include "platform/win32/MMTimer.h"

#include <mutex>

#include "platform/Trace.h"

namespace MIDIIO_MM {

namespace {
std::mutex g_lock;
unsigned g_count = 0;
unsigned g_resolution = 0;
IWinMMApi* g_api = nullptr;  // the one that set the resolution ends it

// Warns at process exit about device objects that were never destroyed.
struct ExitCheck {
  ~ExitCheck() {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_count != 0) TracePrintf("MMTimer: warning - references still remain (%u)\n", g_count);
  }
} g_exitCheck;
}  // namespace

void MMTimer::AddRef(IWinMMApi* api) {
  std::lock_guard<std::mutex> lock(g_lock);
  if (g_count++ != 0) return;
  TIMECAPS caps = {};
  unsigned period = api->timeGetDevCaps(&caps) == MMSYSERR_NOERROR ? caps.wPeriodMin : 1;
  if (period == 0) period = 1;
  if (api->timeBeginPeriod(period) == TIMERR_NOERROR) {
    g_resolution = period;
    g_api = api;
  }
  TracePrintf("MMTimer: init, resolution = %d ms\n", int(period));
}

void MMTimer::Release() {
  std::lock_guard<std::mutex> lock(g_lock);
  if (g_count == 0 || --g_count != 0) return;
  // Windows expects each timeBeginPeriod to be matched by a timeEndPeriod with the same value,
  // hence the stored period.
  if (g_resolution != 0 && g_api != nullptr) g_api->timeEndPeriod(g_resolution);
  g_resolution = 0;
  g_api = nullptr;
  TracePrintf("MMTimer: term\n");
}

unsigned MMTimer::Count() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_count;
}

unsigned MMTimer::Resolution() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_resolution;
}

}  // namespace MIDIIO_MM
