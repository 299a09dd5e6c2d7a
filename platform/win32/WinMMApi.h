#pragma once
// The WinMM calls the MIDI devices make, behind one interface, so that the buffer pool, the send
// path and the input dispatch can be tested against a scripted driver (Wine has no MIDI ports).
// SystemWinMM() is the real one.
#include <windows.h>

#include <mmsystem.h>

#include <string>

namespace MIDIIO_MM {

class IWinMMApi {
 public:
  virtual ~IWinMMApi() = default;
  virtual UINT outGetNumDevs() = 0;
  virtual MMRESULT outGetDevCaps(UINT id, MIDIOUTCAPSA* caps) = 0;
  virtual MMRESULT outOpen(HMIDIOUT* device, UINT id, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) = 0;
  virtual MMRESULT outClose(HMIDIOUT device) = 0;
  virtual MMRESULT outReset(HMIDIOUT device) = 0;
  virtual MMRESULT outShortMsg(HMIDIOUT device, DWORD message) = 0;
  virtual MMRESULT outLongMsg(HMIDIOUT device, MIDIHDR* header, UINT size) = 0;
  virtual MMRESULT outPrepareHeader(HMIDIOUT device, MIDIHDR* header, UINT size) = 0;
  virtual MMRESULT outUnprepareHeader(HMIDIOUT device, MIDIHDR* header, UINT size) = 0;
  virtual MMRESULT outGetErrorText(MMRESULT result, char* text, UINT size) = 0;

  virtual UINT inGetNumDevs() = 0;
  virtual MMRESULT inGetDevCaps(UINT id, MIDIINCAPSA* caps) = 0;
  virtual MMRESULT inOpen(HMIDIIN* device, UINT id, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) = 0;
  virtual MMRESULT inClose(HMIDIIN device) = 0;
  virtual MMRESULT inReset(HMIDIIN device) = 0;
  virtual MMRESULT inStart(HMIDIIN device) = 0;
  virtual MMRESULT inStop(HMIDIIN device) = 0;
  virtual MMRESULT inAddBuffer(HMIDIIN device, MIDIHDR* header, UINT size) = 0;
  virtual MMRESULT inPrepareHeader(HMIDIIN device, MIDIHDR* header, UINT size) = 0;
  virtual MMRESULT inUnprepareHeader(HMIDIIN device, MIDIHDR* header, UINT size) = 0;
  virtual MMRESULT inGetErrorText(MMRESULT result, char* text, UINT size) = 0;

  virtual MMRESULT timeGetDevCaps(TIMECAPS* caps) = 0;
  virtual MMRESULT timeBeginPeriod(UINT period) = 0;
  virtual MMRESULT timeEndPeriod(UINT period) = 0;
  virtual DWORD timeGetTime() = 0;
};

IWinMMApi* SystemWinMM();

// The system's text for a result code (up to 256 characters), without blanks, tabs, carriage
// returns and line feeds at either end.
std::string MIDIOutErrorText(MMRESULT result, IWinMMApi* api = SystemWinMM());
std::string MIDIInErrorText(MMRESULT result, IWinMMApi* api = SystemWinMM());

}  // namespace MIDIIO_MM
