#pragma once
// A WinMM MIDI input port. Incoming messages reach the callback from the driver's thread with
// time stamps in microseconds; filled long buffers go back to the driver on the dispatcher's
// thread (IMIDIInCallback::OnMIAddBuffer -> PostMIAddBuffer -> MIDIInReturnBuffer), and only
// while this device is open and the buffer is one of its pool. After close no callback arrives.
#include <atomic>
#include <mutex>

#include "platform/MIDIPort.h"
#include "platform/win32/MIDIBufAlloc.h"

namespace MIDIIO_MM {

class CMIDIInMM : public IMIDIIn, private IMIDIInBufferOwner {
 public:
  static CMIDIInMM* Create(IWinMMApi* api = SystemWinMM());
  ~CMIDIInMM() override;

  void enumPorts(MIDIPortList& ports) override;
  bool open(const MIDIPortDesc* port, IMIDIInCallback* callback, int bufferCount, int bufferSize) override;
  void close() override;
  bool isOpen() override;

  // The driver's callback and what it does with each notification (driver thread).
  static void CALLBACK MidiInProc(HMIDIIN device, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR param2);
  void OnMidiInMessage(HMIDIIN device, UINT message, DWORD_PTR param1, DWORD_PTR param2);

  HMIDIIN Handle() { return m_device.load(); }
  CMIDIBufAlloc& Pool() { return m_pool; }

 private:
  explicit CMIDIInMM(IWinMMApi* api);
  bool ReturnInputBuffer(uintptr_t inputHandle, void* header) override;
  // Passes a finished buffer on, or back to the pool once input has stopped.
  void FinishBuffer(HMIDIIN device, MIDIHDR* header, bool deliver, uint64_t timeUs);

  IWinMMApi* m_api;
  std::atomic<HMIDIIN> m_device{nullptr};
  CMIDIBufAlloc m_pool;
  std::recursive_mutex m_callbackLock;  // held while the link's callback runs, so close can wait for it
  IMIDIInCallback* m_callback = nullptr;
  std::atomic<bool> m_started{false};
  std::atomic<uint64_t> m_openTimeUs{0};
};

}  // namespace MIDIIO_MM
