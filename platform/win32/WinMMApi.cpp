/*
 * Passes the MIDI and timer calls of IWinMMApi straight to the system's WinMM functions and turns
 * result codes into trimmed text. SystemWinMM hands out one shared object without state of its
 * own. The two error-text functions ask the interface they are given, so a scripted driver
 * supplies its own texts too.
 */
#include "platform/win32/WinMMApi.h"

namespace MIDIIO_MM {

namespace {
class SystemApi final : public IWinMMApi {
 public:
  UINT outGetNumDevs() override { return midiOutGetNumDevs(); }
  MMRESULT outGetDevCaps(UINT id, MIDIOUTCAPSA* caps) override { return midiOutGetDevCapsA(id, caps, sizeof *caps); }
  MMRESULT outOpen(HMIDIOUT* device, UINT id, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) override {
    return midiOutOpen(device, id, callback, instance, flags);
  }
  MMRESULT outClose(HMIDIOUT device) override { return midiOutClose(device); }
  MMRESULT outReset(HMIDIOUT device) override { return midiOutReset(device); }
  MMRESULT outShortMsg(HMIDIOUT device, DWORD message) override { return midiOutShortMsg(device, message); }
  // The header must have gone through outPrepareHeader, and it and its data must stay in place
  // until the driver marks it done; only then may it be unprepared.
  MMRESULT outLongMsg(HMIDIOUT device, MIDIHDR* header, UINT size) override {
    return midiOutLongMsg(device, header, size);
  }
  MMRESULT outPrepareHeader(HMIDIOUT device, MIDIHDR* header, UINT size) override {
    return midiOutPrepareHeader(device, header, size);
  }
  MMRESULT outUnprepareHeader(HMIDIOUT device, MIDIHDR* header, UINT size) override {
    return midiOutUnprepareHeader(device, header, size);
  }
  MMRESULT outGetErrorText(MMRESULT result, char* text, UINT size) override {
    return midiOutGetErrorTextA(result, text, size);
  }

  UINT inGetNumDevs() override { return midiInGetNumDevs(); }
  MMRESULT inGetDevCaps(UINT id, MIDIINCAPSA* caps) override { return midiInGetDevCapsA(id, caps, sizeof *caps); }
  MMRESULT inOpen(HMIDIIN* device, UINT id, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) override {
    return midiInOpen(device, id, callback, instance, flags);
  }
  // WinMM refuses to close an input that still has buffers queued. inReset hands them back first.
  MMRESULT inClose(HMIDIIN device) override { return midiInClose(device); }
  MMRESULT inReset(HMIDIIN device) override { return midiInReset(device); }
  MMRESULT inStart(HMIDIIN device) override { return midiInStart(device); }
  MMRESULT inStop(HMIDIIN device) override { return midiInStop(device); }
  MMRESULT inAddBuffer(HMIDIIN device, MIDIHDR* header, UINT size) override {
    return midiInAddBuffer(device, header, size);
  }
  MMRESULT inPrepareHeader(HMIDIIN device, MIDIHDR* header, UINT size) override {
    return midiInPrepareHeader(device, header, size);
  }
  MMRESULT inUnprepareHeader(HMIDIIN device, MIDIHDR* header, UINT size) override {
    return midiInUnprepareHeader(device, header, size);
  }
  MMRESULT inGetErrorText(MMRESULT result, char* text, UINT size) override {
    return midiInGetErrorTextA(result, text, size);
  }

  MMRESULT timeGetDevCaps(TIMECAPS* caps) override { return ::timeGetDevCaps(caps, sizeof *caps); }
  // The leading :: reaches the system function; without it the method would call itself without
  // end. Each begin needs a timeEndPeriod with the same period.
  MMRESULT timeBeginPeriod(UINT period) override { return ::timeBeginPeriod(period); }
  MMRESULT timeEndPeriod(UINT period) override { return ::timeEndPeriod(period); }
  // Milliseconds in 32 bits, which wrap to 0 after about 49.7 days; take differences unsigned.
  DWORD timeGetTime() override { return ::timeGetTime(); }
};

std::string Trimmed(const char* text) {
  std::string s(text);
  const char* blanks = " \t\r\n";
  size_t b = s.find_first_not_of(blanks);
  // A text of blanks alone must stop here, since substr throws when it starts at npos. Otherwise,
  // " \tport busy\r\n" gives b = 2 and a last index of 10, so 9 characters are kept.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}
}  // namespace

IWinMMApi* SystemWinMM() {
  // Built at the first call and kept until the process ends; callers must not delete it.
  static SystemApi api;
  return &api;
}

std::string MIDIOutErrorText(MMRESULT result, IWinMMApi* api) {
  // One byte more than the driver is told about, so the zeroed last byte still ends a text that
  // fills the whole length.
  char text[MAXERRORLENGTH + 1] = {};
  if (api->outGetErrorText(result, text, MAXERRORLENGTH) != MMSYSERR_NOERROR) text[0] = 0;
  return Trimmed(text);
}

std::string MIDIInErrorText(MMRESULT result, IWinMMApi* api) {
  char text[MAXERRORLENGTH + 1] = {};
  // A code the driver can't explain yields an empty string, not whatever was left in the buffer.
  if (api->inGetErrorText(result, text, MAXERRORLENGTH) != MMSYSERR_NOERROR) text[0] = 0;
  return Trimmed(text);
}

}  // namespace MIDIIO_MM
