#pragma once
// The one lock type of the system, re-entrant: the holding thread may enter again, and each
// entry needs its own leave. Embedded by value in what it guards, never copied.
#include <mutex>

class CPvlCriticalSection {
 public:
  CPvlCriticalSection() = default;
  virtual ~CPvlCriticalSection() = default;
  CPvlCriticalSection(const CPvlCriticalSection&) = delete;
  CPvlCriticalSection& operator=(const CPvlCriticalSection&) = delete;

  void Enter() { m_lock.lock(); }
  // Enters when no other thread holds the lock; false (without waiting) otherwise.
  bool TryEnter() { return m_lock.try_lock(); }
  void Leave() { m_lock.unlock(); }

 private:
  std::recursive_mutex m_lock;
};

// Holds a CPvlCriticalSection for a scope, released also when an exception leaves the scope.
class CPvlScopedLock {
 public:
  explicit CPvlScopedLock(CPvlCriticalSection* cs) : m_cs(cs) { m_cs->Enter(); }
  ~CPvlScopedLock() { m_cs->Leave(); }
  CPvlScopedLock(const CPvlScopedLock&) = delete;
  CPvlScopedLock& operator=(const CPvlScopedLock&) = delete;

 private:
  CPvlCriticalSection* m_cs;
};
