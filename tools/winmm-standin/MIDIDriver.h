#pragma once
// The MIDI devices of the WinMM stand-in, as a driver behaves: each open device has a driver
// thread that plays its queue (output) or fills the buffers queued at it (input) and sends the
// notifications (MOM_DONE, MIM_DATA, MIM_LONGDATA, and the open and close messages) to a function,
// a window, a thread or an event. Stop, reset and close run on that thread while the caller waits,
// so every buffer is back with the caller when the call returns. With pacing on, bytes take their
// MIDI wire time (31,250 baud, ten bits a byte) in each direction.
#include <windows.h>

#include <mmsystem.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace winmm_standin {

class CPortPair;

uint64_t NowUs();
// Wire time of a byte at 31,250 baud with a start and a stop bit.
constexpr uint64_t kWireUsPerByte = 320;

// Where a device's notifications go.
struct Notify {
  DWORD type = CALLBACK_NULL;
  DWORD_PTR target = 0;
  DWORD_PTR instance = 0;
  void Send(HANDLE device, UINT message, DWORD_PTR param1, DWORD_PTR param2) const;
};
// The open flags' callback, checked as midiOutOpen and midiInOpen check it.
MMRESULT MakeNotify(DWORD_PTR callback, DWORD_PTR instance, DWORD flags, Notify* out);

// A header's size and preparation, checked as the system checks them.
MMRESULT CheckHeader(const MIDIHDR* header, UINT size);

class CDevice {
 public:
  CDevice(HANDLE handle, std::shared_ptr<CPortPair> pair, const Notify& notify, bool pacing);
  virtual ~CDevice();
  CDevice(const CDevice&) = delete;
  CDevice& operator=(const CDevice&) = delete;

  HANDLE Handle() const { return m_handle; }
  CPortPair& Pair() { return *m_pair; }
  // Starts the driver thread and sends the open message from it.
  bool Launch(UINT openMessage);
  // Sends the close message from the driver thread and ends the thread. Not from a callback.
  void Finish(UINT closeMessage);
  bool OnDriverThread() const;
  // Clears the prepared flag; MIDIERR_STILLPLAYING while the header is queued.
  MMRESULT Unprepare(MIDIHDR* header, UINT size);

 protected:
  // Lock held: MMSYSERR_NOERROR when the header may be queued, else why it may not.
  static MMRESULT CanQueue(const MIDIHDR* header);
  // Runs fn on the driver thread (the lock not held) and waits for it; at once on that thread.
  void RunOnDriver(const std::function<void()>& fn);
  virtual bool HasWork() = 0;  // lock held
  virtual void Step() = 0;     // lock held on entry and return
  // Lock held: waits until the deadline, a wake-up, a command or the end.
  void WaitUntil(uint64_t deadlineUs);
  void Wake() { WakeAllConditionVariable(&m_wake); }
  // Lock held: sends a notification with the lock released.
  void NotifyUnlocked(UINT message, DWORD_PTR param1, DWORD_PTR param2);
  // Paces count bytes on the wire: true once their time has passed, else waits and returns false
  // (the step runs again). Lock held.
  bool Paced(size_t count);
  void ResetPacing() { m_timing = false; }

  SRWLOCK m_lock = SRWLOCK_INIT;

 private:
  static DWORD WINAPI ThreadProc(void* self);
  // Ends the driver thread and waits for it.
  void EndThread();
  void Run();

  HANDLE m_handle;
  std::shared_ptr<CPortPair> m_pair;
  Notify m_notify;
  bool m_pacing;
  CONDITION_VARIABLE m_wake = CONDITION_VARIABLE_INIT;
  CONDITION_VARIABLE m_doneCv = CONDITION_VARIABLE_INIT;
  HANDLE m_thread = nullptr;
  DWORD m_threadId = 0;
  std::deque<std::function<void()>> m_commands;
  uint64_t m_posted = 0;
  uint64_t m_done = 0;
  bool m_quit = false;
  bool m_timing = false;
  uint64_t m_deadlineUs = 0;
  uint64_t m_wireFreeUs = 0;
};

class COutDevice final : public CDevice {
 public:
  using CDevice::CDevice;
  MMRESULT ShortMsg(DWORD message);
  MMRESULT LongMsg(MIDIHDR* header, UINT size);
  MMRESULT Reset();
  // MIDIERR_STILLPLAYING while a buffer is queued; else the device ends.
  MMRESULT Close();

 private:
  struct Item {
    MIDIHDR* header;  // null for a short message
    DWORD message;
  };
  bool HasWork() override { return !m_queue.empty(); }
  void Step() override;

  std::deque<Item> m_queue;
};

class CInDevice final : public CDevice {
 public:
  using CDevice::CDevice;
  void SetBufferWait(uint32_t ms) { m_bufferWaitMs = ms; }
  MMRESULT AddBuffer(MIDIHDR* header, UINT size);
  MMRESULT Start();
  MMRESULT Stop();
  MMRESULT Reset();
  MMRESULT Close();
  // Input arriving from the wire (any thread); dropped while input is stopped.
  void Arrive(bool isLong, const uint8_t* bytes, size_t length);
  // Bytes lost because no buffer was queued in time.
  uint64_t LostBytes();

 private:
  struct Event {
    bool isLong;
    std::vector<uint8_t> bytes;
  };
  bool HasWork() override { return m_started && !m_events.empty(); }
  void Step() override;
  void StopLocked();
  void Complete();  // passes the first queued buffer back, lock held
  DWORD Stamp() const;

  std::deque<MIDIHDR*> m_buffers;
  std::deque<Event> m_events;
  size_t m_offset = 0;
  bool m_started = false;
  bool m_closed = false;
  uint64_t m_startUs = 0;
  bool m_waiting = false;
  uint64_t m_waitSinceUs = 0;
  uint32_t m_bufferWaitMs = 2000;
  uint64_t m_lost = 0;
};

}  // namespace winmm_standin
