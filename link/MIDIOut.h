#pragma once
// The link's MIDI output: the output device, a queue of short messages each with a due time, and
// a thread that sends each message when it is due. SysEx transfers use the same device directly
// while holding the send mutex, so a short message never goes out in the middle of a transfer.
// Open, Close and destruction: the owner's thread only (the thread that created the object).
// Enqueue, Flush, SendLong, SendDueShort: any thread.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "link/TimedMIDIEventQueue.h"
#include "link/interfaces/RemoteResult.h"
#include "platform/Event.h"
#include "platform/MIDIPort.h"
#include "platform/ThreadCheck.h"
#include "platform/XThread.h"

namespace N58237 {

// The link-speed measurement of the first global dump after an open.
struct TransferLapTimer {
  uint64_t startMs = 0;
  uint64_t endMs = 0;
  uint64_t lapMs = 0;
  bool done = false;
  bool lowSpeed = false;
  bool running = false;
};

class CMIDIOut : private IXThreadProc {
 public:
  // Uses the given device (the engine passes CreateMIDIOut()); owned decides whether the
  // destructor deletes it.
  CMIDIOut(IMIDIOut* device, bool owned);
  ~CMIDIOut() override;
  CMIDIOut(const CMIDIOut&) = delete;
  CMIDIOut& operator=(const CMIDIOut&) = delete;

  // Opens the port (only kind 1 ports open), allocates the queue and starts the thread. The
  // engine uses 4 buffers of 1,024 bytes and 1,024 queue entries.
  bool Open(const MIDIPortDesc& port, int bufferCount, int bufferSize, int capacity);
  // Stops the thread, closes the device and frees the queue.
  void Close();
  bool IsRunning() const { return m_run.load(); }

  // Queues a short message (1..4 bytes) due at timeUs: 0, RSR_FAILED when not running or the
  // length is out of range, RSR_QUEUEFULL (traced) when the queue is full.
  RemoteResult Enqueue(int64_t timeUs, const uint8_t* bytes, int length);
  // Drops every queued event; false when not running.
  bool Flush();
  // One SysEx block through the device; the caller holds the send mutex. RSR_FAILED when not
  // running or refused, else 0. Wakes the thread.
  RemoteResult SendLong(const uint8_t* bytes, int length);
  // Sends every queued short message already due, in order. The caller holds the send mutex: a
  // transfer calls it first, so that a program change queued before it is not overtaken by it.
  void SendDueShort();
  // Sends a lone F7 so that the instrument is not left inside an unterminated SysEx. The caller
  // holds the send mutex.
  void SendLoneEndOfExclusive();

  // Held by whoever sends: the thread for one short message, the SysEx sender for a transfer.
  std::mutex& SendMutex() { return m_sendMutex; }
  IMIDIOut* Device() { return m_device; }
  int PortKind() const { return m_portKind; }
  TransferLapTimer& LapTimer() { return m_lap; }
  int QueuedCount() { return m_queue.Count(); }

 private:
  uint32_t ThreadProc() override;

  CThreadCheck m_ownerCheck;
  int m_portKind = 0;
  IMIDIOut* m_device = nullptr;
  bool m_owned = false;
  TimedMIDIEventQueue m_queue;
  std::mutex m_sendMutex;
  CPvlEvent m_wake;
  CXThread m_thread;
  std::atomic<bool> m_run{false};
  TransferLapTimer m_lap;
};

}  // namespace N58237
