/*
 * Enqueue puts a timed message in the queue and wakes the thread, which sleeps until the head is
 * due and sends it under the send mutex. Open starts the thread last and Close joins it before
 * touching the device, so the thread never runs without an open device and a queue.
 */
#include "link/MIDIOut.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {

CMIDIOut::CMIDIOut(IMIDIOut* device, bool owned) : m_device(device), m_owned(owned) {}

CMIDIOut::~CMIDIOut() {
  Close();
  if (m_owned) delete m_device;
}

bool CMIDIOut::Open(const MIDIPortDesc& port, int bufferCount, int bufferSize, int capacity) {
  TESKA_THREAD_CHECK(m_ownerCheck);
  m_lap = TransferLapTimer{};
  if (m_portKind == kMIDIPortKindWinMM || m_run.load()) Close();
  if (port.kind != kMIDIPortKindWinMM || !m_device) return false;
  // Each failure below undoes the steps before it and sets the kind back to 0, so that a later
  // Close does not close the device again.
  m_portKind = port.kind;
  if (!m_device->open(&port, bufferCount, bufferSize)) {
    m_portKind = 0;
    return false;
  }
  if (!m_queue.Allocate(capacity)) {
    m_device->close();
    m_portKind = 0;
    return false;
  }
  m_wake.Reset();
  // Must be set before the thread starts, because ThreadProc leaves at once when it finds the flag
  // false.
  m_run.store(true);
  if (!m_thread.Start(this, ThreadPriority::TimeCritical)) {
    m_run.store(false);
    m_device->close();
    m_queue.Free();
    m_portKind = 0;
    return false;
  }
  return true;
}

void CMIDIOut::Close() {
  TESKA_THREAD_CHECK(m_ownerCheck);
  // The flag is cleared before the wake-up, so a thread in an endless wait wakes, sees it and
  // ends; otherwise Join would not return.
  m_run.store(false);
  m_wake.Set();
  m_thread.Join();
  // What was due by now still goes out (a local-control restore sent just before a disconnect);
  // later events are dropped with the queue.
  if (m_device) {
    std::lock_guard<std::mutex> send(m_sendMutex);
    SendDueShort();
  }
  if (m_portKind == kMIDIPortKindWinMM && m_device) m_device->close();
  m_portKind = 0;
  m_queue.Free();
}

RemoteResult CMIDIOut::Enqueue(int64_t timeUs, const uint8_t* bytes, int length) {
  if (!m_run.load() || !bytes || length < 1 || length > 4) return RSR_FAILED;
  TimedMIDIEvent event;
  event.due = timeUs;
  std::copy_n(bytes, length, event.data);
  event.length = length;
  if (!m_queue.Insert(event)) {
    TracePrintf("CMIDIOut: queue limit\n");
    return RSR_QUEUEFULL;
  }
  // The new event may be due before the one the thread is waiting for, so the thread must work out
  // its wait again.
  m_wake.Set();
  return RSR_OK;
}

bool CMIDIOut::Flush() {
  if (!m_run.load()) return false;
  m_queue.Clear();
  m_wake.Set();
  return true;
}

RemoteResult CMIDIOut::SendLong(const uint8_t* bytes, int length) {
  if (!m_run.load() || !m_device) return RSR_FAILED;
  const bool sent = m_device->sendSysEx(bytes, length, kMIDIWaitForever);
  m_wake.Set();
  return sent ? RSR_OK : RSR_FAILED;
}

void CMIDIOut::SendDueShort() {
  if (!m_device) return;
  TimedMIDIEvent event;
  while (m_queue.PopDue(static_cast<int64_t>(PvlClockUs()), &event)) m_device->sendShort(event.data, event.length);
}

void CMIDIOut::SendLoneEndOfExclusive() {
  // Tests the device and not m_run, so it does not depend on the thread still running.
  if (!m_device || !m_device->isOpen()) return;
  const uint8_t f7 = 0xF7;
  m_device->sendSysEx(&f7, 1, kMIDIWaitForever);
  m_wake.Set();
}

uint32_t CMIDIOut::ThreadProc() {
  uint32_t wait = kWaitForever;
  for (;;) {
    if (!m_run.load()) break;
    if (wait != 0) m_wake.WaitMs(wait);
    if (!m_run.load()) break;
    TimedMIDIEvent head;
    if (!m_queue.PeekHead(&head)) {
      wait = kWaitForever;
      continue;
    }
    // Whole milliseconds only: 2,500 us left gives a wait of 2 ms. With 500 us left the result is
    // 0, and the loop polls without sleeping until PopDue hands the event over.
    const int64_t ms = (head.due - static_cast<int64_t>(PvlClockUs())) / 1000;
    if (ms > 0) {
      // The cap keeps a very distant due time from being taken for kWaitForever.
      wait = static_cast<uint32_t>(std::min<int64_t>(ms, kWaitForever - 1));
      continue;
    }
    {
      // Waits here while a SysEx transfer is on the wire. The head is taken only now, under the
      // queue lock: a Flush meanwhile leaves nothing to take, and an earlier event queued
      // meanwhile is the one that goes.
      std::lock_guard<std::mutex> send(m_sendMutex);
      TimedMIDIEvent event;
      if (m_queue.PopDue(static_cast<int64_t>(PvlClockUs()), &event)) m_device->sendShort(event.data, event.length);
    }
    // Look at the queue again without sleeping, since further events may already be due.
    wait = 0;
  }
  return 0;
}

}  // namespace N58237
