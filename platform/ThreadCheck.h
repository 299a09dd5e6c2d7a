#pragma once
// Thread rules that headers state ("GUI thread only", "owner thread only") are checked at each
// entry by a CThreadCheck. The check stays on in every build, release included: a call from the
// wrong thread is reported through the trace and through a hook that tests install; it never
// aborts the process, since a host must not be taken down by a diagnostic.
//
// The owner is the thread that constructed the checker, or the thread that last called Rebind;
// a detached checker binds to the first thread that checks it.
#include <atomic>
#include <thread>

class CThreadCheck {
 public:
  CThreadCheck();
  CThreadCheck(const CThreadCheck&) = delete;
  CThreadCheck& operator=(const CThreadCheck&) = delete;

  // True on the owner thread. Otherwise reports `where` (a function name) and answers false; the
  // caller goes on as before, so the report changes no behaviour.
  bool Check(const char* where) const;
  // The calling thread becomes the owner.
  void Rebind();
  // No owner: the next Check binds the calling thread.
  void Detach();
  // True when the calling thread is the owner (no report).
  bool IsOwner() const;

 private:
  mutable std::atomic<std::thread::id> m_owner;
};

// Tests install a hook to see reports; null restores the default (trace only). Any thread.
using ThreadCheckHook = void (*)(const char* where);
void SetThreadCheckHook(ThreadCheckHook hook);

// At the top of a checked entry: TESKA_THREAD_CHECK(m_threadCheck);
#define TESKA_THREAD_CHECK(checker) ((void)(checker).Check(__func__))
