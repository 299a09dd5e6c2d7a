#pragma once
// A WinMM MIDI output port: short messages straight to the driver, SysEx through a pool of
// prepared buffers with a bounded wait for the driver's "done". sendShort comes from the output
// scheduler's thread, sendSysEx from the SysEx sender's thread (one long message at a time);
// open and close from one thread at a time.
#include <atomic>

#include "platform/MIDIPort.h"
#include "platform/win32/MIDIBufAlloc.h"

namespace MIDIIO_MM {

class CMIDIOutMM : public IMIDIOut {
 public:
  static CMIDIOutMM* Create(IWinMMApi* api = SystemWinMM());
  ~CMIDIOutMM() override;

  void enumPorts(MIDIPortList& ports) override;
  bool open(const MIDIPortDesc* port, int bufferCount, int bufferSize) override;
  void close() override;
  bool isOpen() override;
  bool sendShort(const uint8_t* bytes, int length) override;
  bool sendSysEx(const uint8_t* bytes, int length, uint32_t timeoutMs) override;

  // The driver's callback: MOM_DONE wakes the sender, or frees a buffer whose send timed out.
  static void CALLBACK DoneProc(HMIDIOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR param2);
  CMIDIBufAlloc& Pool() { return m_pool; }

 private:
  explicit CMIDIOutMM(IWinMMApi* api);

  IWinMMApi* m_api;
  std::atomic<HMIDIOUT> m_device{nullptr};
  CMIDIBufAlloc m_pool;
  HANDLE m_done = nullptr;
};

}  // namespace MIDIIO_MM
