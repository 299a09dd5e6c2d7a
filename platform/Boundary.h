#pragma once
// Every entry from a host or from Windows (the plug-in's entry point, the host's calls of the
// effect, window and dialog procedures, the dispatcher's posted work and timers, thread entries)
// runs its work through PvlCallAtBoundary: an exception stops there, is traced with the entry's
// name and reported to the test hook, and the entry answers as a failure. No exception may cross
// into the host or into Windows, which would take the host's process down.
//
// Any thread.
#include <exception>
#include <utility>

// Traces an exception stopped at `where` (what: its message, or null when it carried none) and
// tells the hook. Never throws.
void PvlReportStoppedException(const char* where, const char* what) noexcept;

// Tests install a hook to see each stopped exception; null restores the default (trace only).
using BoundaryHook = void (*)(const char* where, const char* what);
void SetBoundaryHookForTest(BoundaryHook hook);

// Runs body(); true when it returned, false when an exception was stopped and reported.
template <class Body>
bool PvlCallAtBoundary(const char* where, Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (const std::exception& e) {
    PvlReportStoppedException(where, e.what());
  } catch (...) {
    PvlReportStoppedException(where, nullptr);
  }
  return false;
}

// The value of body(), or failure when an exception was stopped.
template <class R, class Body>
R PvlAnswerAtBoundary(const char* where, R failure, Body&& body) noexcept {
  R result = failure;
  if (!PvlCallAtBoundary(where, [&] { result = std::forward<Body>(body)(); })) return failure;
  return result;
}
