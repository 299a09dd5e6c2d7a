/*
 * Opens a WinMM input device, keeps it supplied with pooled buffers and turns driver notifications
 * into callback calls. A long buffer cycles from the pool to the device, through FinishBuffer to
 * the callback, and back through ReturnInputBuffer. The pool's queued mark says who holds a
 * buffer, while m_started and m_callback decide whether a notification is still delivered. Both
 * open and the destructor run close first, so close has to cope with a port that is closed or only
 * half opened.
 */
#include "platform/win32/MIDIInMM.h"

#include <algorithm>
#include <new>

#include "platform/Boundary.h"
#include "platform/Trace.h"
#include "platform/win32/MMTimer.h"

namespace MIDIIO_MM {

CMIDIInMM::CMIDIInMM(IWinMMApi* api) : m_api(api), m_pool(api) { MMTimer::AddRef(api); }

CMIDIInMM* CMIDIInMM::Create(IWinMMApi* api) { return new (std::nothrow) CMIDIInMM(api); }

CMIDIInMM::~CMIDIInMM() {
  close();
  MMTimer::Release();
}

void CMIDIInMM::enumPorts(MIDIPortList& ports) {
  UINT n = m_api->inGetNumDevs();
  ports.resize(n);
  for (UINT i = 0; i < n; ++i) {
    MIDIINCAPSA caps = {};
    // A device whose query fails keeps its place with an empty name, because the list position and
    // the port id both stand for the device index.
    if (m_api->inGetDevCaps(i, &caps) != MMSYSERR_NOERROR) caps.szPname[0] = 0;
    caps.szPname[MAXPNAMELEN - 1] = 0;
    auto id = MIDIPortIdFromIndex(i);
    ports[i] = MIDIPortDesc(kMIDIPortKindWinMM, caps.szPname, id.data(), id.size());
  }
}

bool CMIDIInMM::open(const MIDIPortDesc* port, IMIDIInCallback* callback, int bufferCount, int bufferSize) {
  close();
  uint32_t index = 0;
  if (port == nullptr || !MIDIPortIndexFromId(port->id, &index)) return false;
  MIDIINCAPSA caps = {};
  if (m_api->inGetDevCaps(index, &caps) != MMSYSERR_NOERROR) return false;
  caps.szPname[MAXPNAMELEN - 1] = 0;
  auto id = MIDIPortIdFromIndex(index);
  // Indices can shift when devices are added or removed, so the port is rebuilt from the current
  // capabilities and must match the requested one.
  if (MIDIPortDesc(kMIDIPortKindWinMM, caps.szPname, id.data(), id.size()).Differs(*port)) return false;
  TracePrintf("MIDIInMM: open ID=%u \"%s\"\n", index, caps.szPname);
  HMIDIIN device = nullptr;
  MMRESULT r = m_api->inOpen(&device, index, reinterpret_cast<DWORD_PTR>(&CMIDIInMM::MidiInProc),
                             reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
  if (r != MMSYSERR_NOERROR) {
    TracePrintf("MIDIInMM: midiInOpen(%s) failed, %s\n", caps.szPname, MIDIInErrorText(r, m_api).c_str());
    close();
    return false;
  }
  m_device = device;
  if (!m_pool.commit(reinterpret_cast<uintptr_t>(device), false, bufferCount, bufferSize)) {
    close();
    return false;
  }
  // Gives the whole pool to the device before input starts. A buffer the device refuses loses its
  // mark but stays in use until decommit: released here, it would be the next one alloc returns,
  // and the loop might never end.
  while (MIDIHDR* header = m_pool.alloc()) {
    m_pool.markQueued(header);
    if (m_api->inAddBuffer(device, header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
      m_pool.takeFromDevice(header);
    }
  }
  {
    std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
    m_callback = callback;
  }
  m_started = true;
  MIDIInRegisterBufferOwner(reinterpret_cast<uintptr_t>(device), this);
  // Driver time stamps count from midiInStart, so the base is taken just before that call.
  m_openTimeUs = uint64_t(m_api->timeGetTime()) * 1000;
  if (m_api->inStart(device) != MMSYSERR_NOERROR) {
    close();
    return false;
  }
  return true;
}

void CMIDIInMM::close() {
  TracePrintf("MIDIInMM: close: Start\n");
  // Cleared before anything else, so that buffers returned by the reset below go to the pool
  // instead of the callback.
  m_started = false;
  HMIDIIN device = m_device.load();
  if (device != nullptr) {
    // No buffer goes back to this device from now on, and a return in progress has finished.
    MIDIInUnregisterBufferOwner(reinterpret_cast<uintptr_t>(device));
  }
  {
    // Waits for a callback that is running now; later ones see that input has stopped.
    std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
    m_callback = nullptr;
  }
  if (device != nullptr) {
    TracePrintf("MIDIInMM: close - midiInStop()\n");
    m_api->inStop(device);
    TracePrintf("MIDIInMM: close - midiInReset()\n");
    m_api->inReset(device);  // every buffer comes back and, input being stopped, goes to the pool
    TracePrintf("MIDIInMM: close - m_bufalloc.decommit()\n");
    // Unpreparing the headers needs an open device handle, so the pool is emptied after the reset
    // and before midiInClose.
    m_pool.decommit();
    TracePrintf("MIDIInMM: close - midiInClose():Start\n");
    m_api->inClose(device);
    TracePrintf("MIDIInMM: close - midiInClose():End\n");
    m_device = nullptr;
    TracePrintf("MIDIInMM: close - m_hdev = NULL\n");
  }
  m_openTimeUs = 0;
  TracePrintf("MIDIInMM: close: End\n");
}

bool CMIDIInMM::isOpen() { return m_device.load() != nullptr; }

void CALLBACK CMIDIInMM::MidiInProc(HMIDIIN device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                    DWORD_PTR param2) {
  PvlCallAtBoundary("MidiInProc",
                    [&] { reinterpret_cast<CMIDIInMM*>(instance)->OnMidiInMessage(device, message, param1, param2); });
}

void CMIDIInMM::OnMidiInMessage(HMIDIIN device, UINT message, DWORD_PTR param1, DWORD_PTR param2) {
  // The driver's milliseconds are widened before the multiplication, so it cannot overflow 32
  // bits. With a base of 5,000,000 us, a stamp of 250 gives 5,250,000 us.
  uint64_t timeUs = m_openTimeUs.load() + uint64_t(DWORD(param2)) * 1000;
  switch (message) {
    case MIM_DATA: {
      // The message is packed with the status in the lowest byte: 0x00403C90 unpacks to 90 3C 40.
      uint8_t bytes[4] = {uint8_t(param1), uint8_t(param1 >> 8), uint8_t(param1 >> 16), 0};
      int length = MIDIShortMsgLength(bytes[0]);
      if (length == 0) return;
      std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
      if (m_started && m_callback != nullptr) m_callback->OnMIDIShort(this, timeUs, bytes, length);
      return;
    }
    case MIM_LONGDATA:
      FinishBuffer(device, reinterpret_cast<MIDIHDR*>(param1), true, timeUs);
      return;
    case MIM_ERROR:
      TracePrintf("MIDIInMM: MIM_ERROR\n");
      return;
    case MIM_LONGERROR:
      TracePrintf("MIDIInMM: MIM_LONGERROR\n");
      FinishBuffer(device, reinterpret_cast<MIDIHDR*>(param1), false, timeUs);
      return;
    default:
      return;
  }
}

void CMIDIInMM::FinishBuffer(HMIDIIN device, MIDIHDR* header, bool deliver, uint64_t timeUs) {
  // Only a buffer of this pool that the device held; anything else is not ours to touch.
  if (!m_pool.takeFromDevice(header)) return;
  {
    std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
    if (m_started && m_callback != nullptr) {
      // The recorded length is capped at the buffer length, so the callback is never told of more
      // bytes than the buffer holds.
      DWORD recorded = std::min(header->dwBytesRecorded, header->dwBufferLength);
      if (deliver && recorded != 0) {
        m_callback->OnMIDILong(this, timeUs, reinterpret_cast<const uint8_t*>(header->lpData), int(recorded));
      }
      // Passed on even when the buffer is empty or came with an error, since this is how it gets
      // back to the device.
      m_callback->OnMIAddBuffer(this, reinterpret_cast<uintptr_t>(device), header);
      return;
    }
  }
  m_pool.release(header);
}

bool CMIDIInMM::ReturnInputBuffer(uintptr_t inputHandle, void* header) {
  HMIDIIN device = m_device.load();
  if (device == nullptr || inputHandle != reinterpret_cast<uintptr_t>(device) || !m_started) return false;
  auto* hdr = static_cast<MIDIHDR*>(header);
  // Marked before the device gets it, because the driver may finish the buffer before
  // midiInAddBuffer returns, and FinishBuffer ignores an unmarked one.
  if (!m_pool.markQueued(hdr)) return false;  // not ours, or already at the device
  hdr->dwBytesRecorded = 0;
  if (m_api->inAddBuffer(device, hdr, sizeof(MIDIHDR)) != MMSYSERR_NOERROR) {
    m_pool.takeFromDevice(hdr);
    return false;
  }
  return true;
}

}  // namespace MIDIIO_MM

IMIDIIn* CreateMIDIIn() { return MIDIIO_MM::CMIDIInMM::Create(); }
