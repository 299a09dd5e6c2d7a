#pragma once
// The notification receiver: a worker thread that takes notifications from a ring of 128 slots
// and hands them to the model root (id 0: the expansion banks changed). It runs from connect to
// close. Start, Stop and destruction: the owner's thread only (the thread that created it); Post:
// any one producer thread.
#include <array>
#include <atomic>
#include <cstdint>

#include "link/interfaces/RemoteMIDICallback.h"
#include "platform/CriticalSection.h"
#include "platform/Event.h"
#include "platform/ThreadCheck.h"
#include "platform/XThread.h"

namespace N58237 {

class CNotifyReceiver : private IXThreadProc {
 public:
  struct Notification {
    int id = -1;  // -1: empty slot
    uint8_t argument = 0;
  };
  static constexpr int kSlots = 128;
  static constexpr int kExBankChanged = 0;

  ~CNotifyReceiver() override;

  // Stores the callback and starts the thread (which runs while the callback is set).
  bool Start(IRemoteMIDICallback* callback, IRemoteMIDI* engine);
  // Clears the callback, wakes the thread and waits for it.
  void Stop();
  // Queues a notification and wakes the thread; false when the ring is full.
  bool Post(int id, uint8_t argument);
  // The first filled slot from the read index up to the write index (skipping empty ones), taken
  // out of the ring; false when none is left.
  bool GotNotify(Notification* out);

 private:
  uint32_t ThreadProc() override;

  CPvlCriticalSection m_lock;
  std::array<Notification, kSlots> m_ring{};
  int m_read = 0;
  int m_write = 0;
  std::atomic<IRemoteMIDICallback*> m_callback{nullptr};
  IRemoteMIDI* m_engine = nullptr;
  CPvlEvent m_event;
  CThreadCheck m_ownerCheck;
  CXThread m_thread;
};

}  // namespace N58237
