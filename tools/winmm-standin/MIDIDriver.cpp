/*
 * Runs each open MIDI device as a thread that works through its queues under one lock. Callers add
 * messages, buffers or commands and wake the thread; Run takes commands first, then lets the
 * device's Step handle one piece, which Paced holds back until its bytes have had their wire time.
 * Notifications and calls to the port pair go out with the lock released, so a callback can call
 * the device again. Launch must succeed before any call that waits on the thread, and Finish ends
 * it.
 */
#include "tools/winmm-standin/MIDIDriver.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "tools/winmm-standin/PortPair.h"

namespace winmm_standin {

uint64_t NowUs() {
  static const uint64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return uint64_t(f.QuadPart);
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  const uint64_t count = uint64_t(c.QuadPart);
  // Whole seconds and the remainder are scaled apart so that the product does not overflow after a
  // long uptime. At 10,000,000 ticks a second, a count of 25,000,000 gives 2,000,000 + 500,000 us.
  return count / frequency * 1000000 + count % frequency * 1000000 / frequency;
}

void Notify::Send(HANDLE device, UINT message, DWORD_PTR param1, DWORD_PTR param2) const {
  switch (type) {
    case CALLBACK_FUNCTION:
      // MakeNotify accepts a null function, so it is skipped here.
      if (target != 0) {
        auto proc = reinterpret_cast<void(CALLBACK*)(HANDLE, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)>(target);
        proc(device, message, instance, param1, param2);
      }
      return;
    case CALLBACK_WINDOW:
      // A posted message has room for two values: the device goes in wParam and param1 in lParam.
      // param2, the time stamp of input, is not delivered.
      PostMessageA(reinterpret_cast<HWND>(target), message, reinterpret_cast<WPARAM>(device), LPARAM(param1));
      return;
    case CALLBACK_THREAD:
      PostThreadMessageA(DWORD(target), message, reinterpret_cast<WPARAM>(device), LPARAM(param1));
      return;
    case CALLBACK_EVENT:
      // An event carries no data; the waiting side learns only that something happened.
      SetEvent(reinterpret_cast<HANDLE>(target));
      return;
    default:
      return;
  }
}

// Fills a local copy first, so *out is unchanged when the flags or the window are refused.
MMRESULT MakeNotify(DWORD_PTR callback, DWORD_PTR instance, DWORD flags, Notify* out) {
  Notify n;
  n.type = flags & CALLBACK_TYPEMASK;
  n.target = callback;
  n.instance = instance;
  switch (n.type) {
    case CALLBACK_NULL:
      n.target = 0;
      break;
    case CALLBACK_WINDOW:
      if (callback != 0 && !IsWindow(reinterpret_cast<HWND>(callback))) return MMSYSERR_INVALPARAM;
      break;
    case CALLBACK_FUNCTION:
    case CALLBACK_THREAD:
    case CALLBACK_EVENT:
      break;
    default:
      return MMSYSERR_INVALFLAG;
  }
  *out = n;
  return MMSYSERR_NOERROR;
}

MMRESULT CheckHeader(const MIDIHDR* header, UINT size) {
  // The fields from dwOffset on are not needed, so a shorter header that ends before them is
  // accepted.
  if (header == nullptr || size < offsetof(MIDIHDR, dwOffset)) return MMSYSERR_INVALPARAM;
  return MMSYSERR_NOERROR;
}

// The device ------------------------------------------------------------------------------------

CDevice::CDevice(HANDLE handle, std::shared_ptr<CPortPair> pair, const Notify& notify, bool pacing)
    : m_handle(handle), m_pair(std::move(pair)), m_notify(notify), m_pacing(pacing) {}

CDevice::~CDevice() {
  // The handle is null when Launch never ran or failed, or when Finish has already ended the
  // thread.
  if (m_thread != nullptr) EndThread();
}

void CDevice::EndThread() {
  AcquireSRWLockExclusive(&m_lock);
  // Set and signalled under the lock: Run tests m_quit with the lock held until it sleeps, so it
  // cannot miss the wake-up.
  m_quit = true;
  Wake();
  ReleaseSRWLockExclusive(&m_lock);
  WaitForSingleObject(m_thread, INFINITE);
  CloseHandle(m_thread);
  m_thread = nullptr;
}

bool CDevice::Launch(UINT openMessage) {
  m_thread = CreateThread(nullptr, 0, &CDevice::ThreadProc, this, 0, &m_threadId);
  if (m_thread == nullptr) return false;
  // RunOnDriver waits, so the open message has been sent by the time Launch returns.
  RunOnDriver([&] { m_notify.Send(m_handle, openMessage, 0, 0); });
  return true;
}

void CDevice::Finish(UINT closeMessage) {
  RunOnDriver([&] { m_notify.Send(m_handle, closeMessage, 0, 0); });
  EndThread();
}

bool CDevice::OnDriverThread() const { return m_thread != nullptr && GetCurrentThreadId() == m_threadId; }

MMRESULT CDevice::CanQueue(const MIDIHDR* header) {
  if ((header->dwFlags & MHDR_PREPARED) == 0) return MIDIERR_UNPREPARED;
  if ((header->dwFlags & MHDR_INQUEUE) != 0) return MIDIERR_STILLPLAYING;
  if (header->lpData == nullptr || header->dwBufferLength == 0) return MMSYSERR_INVALPARAM;
  return MMSYSERR_NOERROR;
}

MMRESULT CDevice::Unprepare(MIDIHDR* header, UINT size) {
  if (MMRESULT r = CheckHeader(header, size)) return r;
  // The driver thread changes dwFlags under this lock, so the test and the clearing must not be
  // split. A header that is not prepared also succeeds.
  AcquireSRWLockExclusive(&m_lock);
  MMRESULT r = MMSYSERR_NOERROR;
  if ((header->dwFlags & MHDR_INQUEUE) != 0) {
    r = MIDIERR_STILLPLAYING;
  } else {
    header->dwFlags &= ~DWORD(MHDR_PREPARED);
  }
  ReleaseSRWLockExclusive(&m_lock);
  return r;
}

DWORD WINAPI CDevice::ThreadProc(void* self) {
  static_cast<CDevice*>(self)->Run();
  return 0;
}

void CDevice::Run() {
  AcquireSRWLockExclusive(&m_lock);
  for (;;) {
    // Commands come before m_quit and before queued work: one already posted still runs when the
    // thread is told to end, and a reset does not wait for the queue to play out.
    if (!m_commands.empty()) {
      std::function<void()> command = std::move(m_commands.front());
      m_commands.pop_front();
      // Commands take m_lock themselves, and an SRW lock cannot be taken twice by one thread.
      ReleaseSRWLockExclusive(&m_lock);
      command();
      AcquireSRWLockExclusive(&m_lock);
      ++m_done;
      WakeAllConditionVariable(&m_doneCv);
      continue;
    }
    // Work still queued at this point is dropped.
    if (m_quit) break;
    if (HasWork()) {
      Step();
      continue;
    }
    SleepConditionVariableSRW(&m_wake, &m_lock, INFINITE, 0);
  }
  ReleaseSRWLockExclusive(&m_lock);
}

void CDevice::RunOnDriver(const std::function<void()>& fn) {
  // Waiting here for the driver thread would be waiting for itself, so a callback's call runs
  // directly.
  if (OnDriverThread()) {
    fn();
    return;
  }
  AcquireSRWLockExclusive(&m_lock);
  m_commands.push_back(fn);
  // Commands run in posting order, so the count of finished ones tells when this one is through:
  // the third posted waits until m_done is 3.
  const uint64_t ticket = ++m_posted;
  Wake();
  while (m_done < ticket) SleepConditionVariableSRW(&m_doneCv, &m_lock, INFINITE, 0);
  ReleaseSRWLockExclusive(&m_lock);
}

void CDevice::WaitUntil(uint64_t deadlineUs) {
  uint64_t now = NowUs();
  // The lock is held from this test until the sleep begins, so a command posted in between cannot
  // be overlooked.
  if (now >= deadlineUs || !m_commands.empty() || m_quit) return;
  // Whole milliseconds, rounded up, so that a wait never ends just short of its deadline.
  const uint64_t ms = (deadlineUs - now + 999) / 1000;
  // The cap keeps the value within a DWORD. Waking early does no harm, since the step measures the
  // time again.
  SleepConditionVariableSRW(&m_wake, &m_lock, DWORD(std::min<uint64_t>(ms, 60000)), 0);
}

// The callback may queue or reset while the lock is free, so callers must not rely on queue
// references or iterators taken before this call.
void CDevice::NotifyUnlocked(UINT message, DWORD_PTR param1, DWORD_PTR param2) {
  ReleaseSRWLockExclusive(&m_lock);
  m_notify.Send(m_handle, message, param1, param2);
  AcquireSRWLockExclusive(&m_lock);
}

bool CDevice::Paced(size_t count) {
  if (!m_pacing) return true;
  if (!m_timing) {
    // Three bytes get 3 * 320 = 960 us. The deadline is set once and kept through m_timing,
    // because the step starts over after each wait and would otherwise begin the time anew.
    m_deadlineUs = std::max(NowUs(), m_wireFreeUs) + count * kWireUsPerByte;
    m_timing = true;
  }
  if (NowUs() < m_deadlineUs) {
    WaitUntil(m_deadlineUs);
    return false;
  }
  m_wireFreeUs = m_deadlineUs;
  m_timing = false;
  return true;
}

// Output ----------------------------------------------------------------------------------------

namespace {
size_t ShortLength(uint8_t status) {
  if (status < 0x80) return 2;  // running status: the data bytes of the previous status
  // 0xC0 to 0xDF carry one data byte, the other channel messages two: 0xC5 gives 2, 0x90 gives 3.
  if (status < 0xF0) return (status & 0xE0) == 0xC0 ? 2 : 3;
  if (status == 0xF1 || status == 0xF3) return 2;
  if (status == 0xF2) return 3;
  return 1;
}
}  // namespace

MMRESULT COutDevice::ShortMsg(DWORD message) {
  AcquireSRWLockExclusive(&m_lock);
  // A null header marks a short message. The call returns before the message is played.
  m_queue.push_back({nullptr, message});
  Wake();
  ReleaseSRWLockExclusive(&m_lock);
  return MMSYSERR_NOERROR;
}

MMRESULT COutDevice::LongMsg(MIDIHDR* header, UINT size) {
  if (MMRESULT r = CheckHeader(header, size)) return r;
  AcquireSRWLockExclusive(&m_lock);
  MMRESULT r = CanQueue(header);
  if (r == MMSYSERR_NOERROR) {
    // Marking the header queued under the lock makes CanQueue refuse it a second time until it is
    // done.
    header->dwFlags = (header->dwFlags & ~DWORD(MHDR_DONE)) | MHDR_INQUEUE;
    m_queue.push_back({header, 0});
    Wake();
  }
  ReleaseSRWLockExclusive(&m_lock);
  return r;
}

void COutDevice::Step() {
  const Item item = m_queue.front();
  const size_t length = item.header ? item.header->dwBufferLength : ShortLength(uint8_t(item.message));
  // The item stays at the front while its time runs, so Close still counts its buffer and Reset
  // can hand it back.
  if (!Paced(length)) return;
  m_queue.pop_front();
  if (item.header == nullptr) {
    // The status is the low byte: 0x00643C90 becomes 90 3C 64.
    uint8_t bytes[3] = {uint8_t(item.message), uint8_t(item.message >> 8), uint8_t(item.message >> 16)};
    ReleaseSRWLockExclusive(&m_lock);
    Pair().FromEditor(false, bytes, length);
    AcquireSRWLockExclusive(&m_lock);
    return;
  }
  // The caller may reuse the buffer once it is done: the instrument gets a copy.
  std::vector<uint8_t> bytes(item.header->lpData, item.header->lpData + length);
  // The flags change before the notification, because the callback may unprepare the header or
  // queue it again at once. The header is not touched after that.
  item.header->dwFlags = (item.header->dwFlags & ~DWORD(MHDR_INQUEUE)) | MHDR_DONE;
  NotifyUnlocked(MOM_DONE, reinterpret_cast<DWORD_PTR>(item.header), 0);
  ReleaseSRWLockExclusive(&m_lock);
  Pair().FromEditor(true, bytes.data(), bytes.size());
  AcquireSRWLockExclusive(&m_lock);
}

MMRESULT COutDevice::Reset() {
  RunOnDriver([this] {
    AcquireSRWLockExclusive(&m_lock);
    std::deque<Item> queue;
    // Emptying the queue before the callbacks means that a buffer queued from one of them stays
    // queued and is not returned by this reset.
    queue.swap(m_queue);
    ResetPacing();
    for (const Item& item : queue) {
      // Short messages are dropped without a notification.
      if (item.header == nullptr) continue;
      item.header->dwFlags = (item.header->dwFlags & ~DWORD(MHDR_INQUEUE)) | MHDR_DONE;
      NotifyUnlocked(MOM_DONE, reinterpret_cast<DWORD_PTR>(item.header), 0);
    }
    ReleaseSRWLockExclusive(&m_lock);
  });
  return MMSYSERR_NOERROR;
}

MMRESULT COutDevice::Close() {
  if (OnDriverThread()) return MMSYSERR_ERROR;  // not from the device's own callback
  AcquireSRWLockExclusive(&m_lock);
  // Only buffers hold a close back; short messages still queued when the thread ends are dropped.
  bool playing = std::any_of(m_queue.begin(), m_queue.end(), [](const Item& i) { return i.header != nullptr; });
  ReleaseSRWLockExclusive(&m_lock);
  if (playing) return MIDIERR_STILLPLAYING;
  Finish(MOM_CLOSE);
  return MMSYSERR_NOERROR;
}

// Input -----------------------------------------------------------------------------------------

DWORD CInDevice::Stamp() const { return DWORD((NowUs() - m_startUs) / 1000); }

MMRESULT CInDevice::AddBuffer(MIDIHDR* header, UINT size) {
  if (MMRESULT r = CheckHeader(header, size)) return r;
  AcquireSRWLockExclusive(&m_lock);
  MMRESULT r = CanQueue(header);
  if (r == MMSYSERR_NOERROR) {
    header->dwBytesRecorded = 0;
    header->dwFlags = (header->dwFlags & ~DWORD(MHDR_DONE)) | MHDR_INQUEUE;
    m_buffers.push_back(header);
    // The step may be waiting for a buffer to continue a long message.
    Wake();
  }
  ReleaseSRWLockExclusive(&m_lock);
  return r;
}

MMRESULT CInDevice::Start() {
  AcquireSRWLockExclusive(&m_lock);
  // A second start while running keeps the clock, so time stamps do not jump back.
  if (!m_started) {
    m_started = true;
    m_startUs = NowUs();
  }
  ReleaseSRWLockExclusive(&m_lock);
  return MMSYSERR_NOERROR;
}

void CInDevice::StopLocked() {
  m_started = false;
  m_events.clear();
  // The offset counts into the front event, so it goes back to 0 with the events.
  m_offset = 0;
  m_waiting = false;
  ResetPacing();
  // A buffer holding part of a message goes back now; empty ones stay queued.
  if (!m_buffers.empty() && m_buffers.front()->dwBytesRecorded != 0) Complete();
}

MMRESULT CInDevice::Stop() {
  RunOnDriver([this] {
    AcquireSRWLockExclusive(&m_lock);
    StopLocked();
    ReleaseSRWLockExclusive(&m_lock);
  });
  return MMSYSERR_NOERROR;
}

MMRESULT CInDevice::Reset() {
  RunOnDriver([this] {
    AcquireSRWLockExclusive(&m_lock);
    // Input stops first; then every remaining buffer goes back, the unused ones with 0 bytes
    // recorded.
    StopLocked();
    while (!m_buffers.empty()) Complete();
    ReleaseSRWLockExclusive(&m_lock);
  });
  return MMSYSERR_NOERROR;
}

MMRESULT CInDevice::Close() {
  if (OnDriverThread()) return MMSYSERR_ERROR;  // not from the device's own callback
  AcquireSRWLockExclusive(&m_lock);
  const bool queued = !m_buffers.empty();
  if (!queued) {
    // Set in the same locked section as the test for buffers; from here on Arrive drops input.
    m_closed = true;
    m_started = false;
    m_events.clear();
  }
  ReleaseSRWLockExclusive(&m_lock);
  if (queued) return MIDIERR_STILLPLAYING;
  Finish(MIM_CLOSE);
  return MMSYSERR_NOERROR;
}

void CInDevice::Arrive(bool isLong, const uint8_t* bytes, size_t length) {
  // Step reads the byte at m_offset of a long event, so an empty event must never be queued.
  if (length == 0) return;
  AcquireSRWLockExclusive(&m_lock);
  if (m_started && !m_closed) {
    m_events.push_back({isLong, std::vector<uint8_t>(bytes, bytes + length)});
    Wake();
  }
  ReleaseSRWLockExclusive(&m_lock);
}

uint64_t CInDevice::LostBytes() {
  AcquireSRWLockExclusive(&m_lock);
  uint64_t lost = m_lost;
  ReleaseSRWLockExclusive(&m_lock);
  return lost;
}

// Needs at least one queued buffer. The lock is released during the notification, so the queues
// may differ afterwards.
void CInDevice::Complete() {
  MIDIHDR* header = m_buffers.front();
  m_buffers.pop_front();
  header->dwFlags = (header->dwFlags & ~DWORD(MHDR_INQUEUE)) | MHDR_DONE;
  NotifyUnlocked(MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(header), Stamp());
}

// Handles the front event: a whole short message, or a long message's next piece up to the end of
// the buffer or its F7. Returning with the event still queued makes Run call again.
void CInDevice::Step() {
  Event& event = m_events.front();
  if (!event.isLong) {
    if (!Paced(event.bytes.size())) return;
    DWORD message = 0;
    for (size_t i = 0; i < std::min<size_t>(event.bytes.size(), 3); ++i) message |= DWORD(event.bytes[i]) << (8 * i);
    // The event reference ends here, which is why the message was built first.
    m_events.pop_front();
    NotifyUnlocked(MIM_DATA, message, Stamp());
    return;
  }
  if (m_buffers.empty()) {
    // No buffer: wait a while for the caller to queue one, then the rest of the message is lost
    // as on a real port.
    const uint64_t now = NowUs();
    // The start of the wait is kept across repeated steps, so waking early does not extend it.
    if (!m_waiting) {
      m_waiting = true;
      m_waitSinceUs = now;
    }
    const uint64_t until = m_waitSinceUs + uint64_t(m_bufferWaitMs) * 1000;
    if (now < until) {
      WaitUntil(until);
      return;
    }
    // Only bytes not yet passed on count: an event of 300 with 256 delivered loses 44.
    m_lost += event.bytes.size() - m_offset;
    m_events.pop_front();
    m_offset = 0;
    m_waiting = false;
    return;
  }
  m_waiting = false;
  MIDIHDR* header = m_buffers.front();
  // A new message begins: a buffer holding part of an unfinished one goes back first.
  if (event.bytes[m_offset] == 0xF0 && header->dwBytesRecorded != 0) {
    Complete();
    // Complete released the lock, so the step starts over and does not go on with the old header
    // and event.
    return;
  }
  // A buffer of 256 holding 200 takes 56 of 100 remaining bytes; the other 44 wait for the next
  // buffer. Full buffers go back below and CanQueue refuses empty ones, so the count is at least
  // 1.
  size_t count = std::min<size_t>(header->dwBufferLength - header->dwBytesRecorded, event.bytes.size() - m_offset);
  const uint8_t* from = event.bytes.data() + m_offset;
  // Cuts after the F7, so that a buffer never runs on into the next message: an F7 at index 9
  // gives 10 bytes.
  if (const void* end = std::memchr(from, 0xF7, count)) count = size_t(static_cast<const uint8_t*>(end) - from) + 1;
  if (!Paced(count)) return;
  std::memcpy(header->lpData + header->dwBytesRecorded, from, count);
  header->dwBytesRecorded += DWORD(count);
  // Read before the pop, because from points into the event's own bytes.
  const bool ended = from[count - 1] == 0xF7;
  m_offset += count;
  if (m_offset == event.bytes.size()) {
    m_events.pop_front();
    m_offset = 0;
  }
  // A piece that neither ends the message nor fills the buffer stays there, and the next event
  // adds to it.
  if (ended || header->dwBytesRecorded == header->dwBufferLength) Complete();
}

}  // namespace winmm_standin
