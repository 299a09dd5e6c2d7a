/*
 * Sends MIDI to a WinMM output device, packing short messages into one integer and copying SysEx
 * into a pooled buffer. For SysEx the sender then sleeps on the event m_done, which DoneProc sets
 * from the driver's callback. If the wait runs out, the pool settles under its lock whether the
 * sender or the driver still owns the buffer. Each open begins with close, which also clears up
 * after an open that failed midway.
 */
#include "platform/win32/MIDIOutMM.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/Boundary.h"
#include "platform/Clock.h"
#include "platform/Trace.h"
#include "platform/win32/MMTimer.h"

namespace MIDIIO_MM {

CMIDIOutMM::CMIDIOutMM(IWinMMApi* api) : m_api(api), m_pool(api) { MMTimer::AddRef(api); }

CMIDIOutMM* CMIDIOutMM::Create(IWinMMApi* api) { return new (std::nothrow) CMIDIOutMM(api); }

CMIDIOutMM::~CMIDIOutMM() {
  close();
  MMTimer::Release();
}

void CMIDIOutMM::enumPorts(MIDIPortList& ports) {
  UINT n = m_api->outGetNumDevs();
  ports.resize(n);
  for (UINT i = 0; i < n; ++i) {
    MIDIOUTCAPSA caps = {};
    if (m_api->outGetDevCaps(i, &caps) != MMSYSERR_NOERROR) caps.szPname[0] = 0;
    caps.szPname[MAXPNAMELEN - 1] = 0;
    auto id = MIDIPortIdFromIndex(i);
    ports[i] = MIDIPortDesc(kMIDIPortKindWinMM, caps.szPname, id.data(), id.size());
  }
}

bool CMIDIOutMM::open(const MIDIPortDesc* port, int bufferCount, int bufferSize) {
  close();
  uint32_t index = 0;
  if (port == nullptr || !MIDIPortIndexFromId(port->id, &index)) return false;
  // The device at that index now must still be the one that was enumerated.
  MIDIOUTCAPSA caps = {};
  if (m_api->outGetDevCaps(index, &caps) != MMSYSERR_NOERROR) return false;
  caps.szPname[MAXPNAMELEN - 1] = 0;
  auto id = MIDIPortIdFromIndex(index);
  if (MIDIPortDesc(kMIDIPortKindWinMM, caps.szPname, id.data(), id.size()).Differs(*port)) return false;
  TracePrintf("MIDIOutMM: open ID=%u \"%s\"\n", index, caps.szPname);
  // Created before the device is opened, since DoneProc uses it; an auto-reset event, so one
  // signal ends one wait.
  m_done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HMIDIOUT device = nullptr;
  MMRESULT r = m_api->outOpen(&device, index, reinterpret_cast<DWORD_PTR>(&CMIDIOutMM::DoneProc),
                              reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
  if (r != MMSYSERR_NOERROR) {
    TracePrintf("MIDIOutMM: midiOutOpen(%s) failed, %s\n", caps.szPname, MIDIOutErrorText(r, m_api).c_str());
    close();
    return false;
  }
  m_device = device;
  if (!m_pool.commit(reinterpret_cast<uintptr_t>(device), true, bufferCount, bufferSize)) {
    close();
    return false;
  }
  return true;
}

void CMIDIOutMM::close() {
  TracePrintf("MIDIOutMM: close: Start\n");
  HMIDIOUT device = m_device.load();
  // The reset returns every long message still queued (MOM_DONE frees abandoned buffers).
  if (device != nullptr) m_api->outReset(device);
  // Runs even with no device open, so every open, which starts with close, includes this pause.
  PvlSleepMs(100);
  if (device != nullptr) {
    // Comes after the reset, which makes the driver give up its buffers, and before midiOutClose,
    // as unpreparing needs the open handle.
    m_pool.decommit();
    TracePrintf("MIDIOutMM: close - midiOutClose():Start\n");
    m_api->outClose(device);
    TracePrintf("MIDIOutMM: close - midiOutClose():End\n");
    m_device = nullptr;
    TracePrintf("MIDIOutMM: close - m_hdev = NULL\n");
  }
  if (m_done != nullptr) {
    // Closed only after the device, because DoneProc may signal the event while the device is
    // open.
    CloseHandle(m_done);
    m_done = nullptr;
  }
  TracePrintf("MIDIOutMM: close: End\n");
}

bool CMIDIOutMM::isOpen() { return m_device.load() != nullptr; }

bool CMIDIOutMM::sendShort(const uint8_t* bytes, int length) {
  HMIDIOUT device = m_device.load();
  if (device == nullptr || bytes == nullptr || length <= 0) return false;
  DWORD message = 0;
  // The first byte goes lowest: 90 3C 40 becomes 0x00403C90. Bytes after the fourth are ignored.
  for (int i = 0; i < std::min(length, 4); ++i) message |= DWORD(bytes[i]) << (8 * i);
  return m_api->outShortMsg(device, message) == MMSYSERR_NOERROR;
}

bool CMIDIOutMM::sendSysEx(const uint8_t* bytes, int length, uint32_t timeoutMs) {
  HMIDIOUT device = m_device.load();
  if (device == nullptr || bytes == nullptr || length <= 0) return false;
  if (m_pool.freeCount() == 0) {
    TracePrintf("MIDIOutMM: buffer count limit (%d)\n", m_pool.bufferCount());
    return false;
  }
  if (length > m_pool.bufferSize()) {
    TracePrintf("MIDIOutMM: SysEx too long (%d < %d)\n", m_pool.bufferSize(), length);
    return false;
  }
  MIDIHDR* header = m_pool.alloc();
  // The pool's lock is not held between freeCount and alloc, so the earlier check does not
  // guarantee a buffer here.
  if (header == nullptr) {
    TracePrintf("MIDIOutMM: buffer count limit (%d)\n", m_pool.bufferCount());
    return false;
  }
  std::memcpy(header->lpData, bytes, size_t(length));
  // The header now carries the length of this message, not the capacity, which is why the size
  // check above asks the pool.
  header->dwBufferLength = DWORD(length);
  header->dwBytesRecorded = DWORD(length);
  // Clears a signal left from an earlier send, which would end the wait below too soon. It has to
  // precede the send, as the driver may finish before midiOutLongMsg returns.
  ResetEvent(m_done);
  if (m_api->outLongMsg(device, header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    // The driver refused the buffer and will not report it done, so it can be reused at once.
    m_pool.release(header);
    return false;
  }
  // Never wait without limit: a driver that never reports the end must not hang the sender.
  DWORD wait = DWORD(std::min(timeoutMs, kMIDISysExMaxWaitMs));
  if (WaitForSingleObject(m_done, wait) == WAIT_OBJECT_0) {
    m_pool.release(header);
    return true;
  }
  if (!m_pool.abandon(header)) {
    // The driver finished just as the wait ended.
    m_pool.release(header);
    return true;
  }
  // The driver still holds the buffer: it stays out of the pool until MOM_DONE or the reset.
  TracePrintf("MIDIOutMM: SysEx send timed out (%u ms)\n", unsigned(wait));
  return false;
}

void CALLBACK CMIDIOutMM::DoneProc(HMIDIOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
  if (message != MOM_DONE) return;
  auto* self = reinterpret_cast<CMIDIOutMM*>(instance);
  PvlCallAtBoundary("MidiOutDoneProc", [&] {
    // An abandoned buffer that finishes late yields false here, so it does not wake a sender
    // waiting for a newer message.
    if (self->m_pool.onDeviceDone(reinterpret_cast<MIDIHDR*>(param1)) && self->m_done != nullptr) {
      SetEvent(self->m_done);
    }
  });
}

}  // namespace MIDIIO_MM

IMIDIOut* CreateMIDIOut() { return MIDIIO_MM::CMIDIOutMM::Create(); }
