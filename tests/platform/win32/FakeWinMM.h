/*
 * Answers every IWinMMApi call from settings the test makes beforehand, and records or counts what
 * the device under test asks for. The opens store the device's callback and instance, and
 * completions and input go back through them as direct calls on the thread that triggers them.
 * Headers wait in m_held (output, until FinishHeld) or m_queued (input, until InputLong or
 * inReset). Both lists are guarded by m_lock, which is released before a callback runs, so a
 * callback can enter the fake again without a deadlock.
 */
#pragma once
// A scripted WinMM driver for the MIDI device tests: named ports, failures on demand, long
// messages that finish at once or are held until the test (or a reset) finishes them, and input
// that the test feeds through the device's callback as the driver would.
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/WinMMApi.h"

// Holds raw header pointers and frees none of them: a header must stay alive until its callback
// has handed it back. Only the two header lists are locked; the public records and counters are
// plain members.
class FakeWinMM : public MIDIIO_MM::IWinMMApi {
 public:
  std::vector<std::string> outNames{"USB-MIDI Out"}, inNames{"USB-MIDI In"};
  // Shared by outOpen and inOpen. It is checked before the callback is stored, so a failed open
  // leaves the earlier callback in place.
  MMRESULT openResult = MMSYSERR_NOERROR;
  // Shared by both directions. A failed prepare leaves MHDR_PREPARED clear and is not counted, and
  // inAddBuffer then refuses that header.
  MMRESULT prepareResult = MMSYSERR_NOERROR;
  // When true, MOM_DONE arrives inside outLongMsg, before it returns to the sender. When false,
  // the header waits in m_held.
  bool finishLongAtOnce = true;
  // Milliseconds. The value moves only when a test changes it, so timestamps can be worked out
  // exactly.
  DWORD now = 5000;

  // Messages as packed by the device, first byte lowest: 90 3C 7F is recorded as 0x7F3C90.
  std::vector<DWORD> shortSent;
  std::vector<std::vector<uint8_t>> longSent;
  // prepared counts successful calls only; resets and closes add up both directions.
  int prepared = 0, unprepared = 0, added = 0, timeBegins = 0, timeEnds = 0, resets = 0, closes = 0;

  UINT outGetNumDevs() override { return UINT(outNames.size()); }
  MMRESULT outGetDevCaps(UINT id, MIDIOUTCAPSA* caps) override {
    if (id >= outNames.size()) return MMSYSERR_BADDEVICEID;
    // Copies at most 31 characters and leaves the last byte of szPname alone, so the end of a
    // longer name rests on the caller having zeroed the struct.
    std::strncpy(caps->szPname, outNames[id].c_str(), MAXPNAMELEN - 1);
    return MMSYSERR_NOERROR;
  }
  MMRESULT outOpen(HMIDIOUT* device, UINT, DWORD_PTR callback, DWORD_PTR instance, DWORD) override {
    if (openResult != MMSYSERR_NOERROR) return openResult;
    m_outCallback = callback;
    m_outInstance = instance;
    *device = reinterpret_cast<HMIDIOUT>(uintptr_t(0x1000));
    return MMSYSERR_NOERROR;
  }
  MMRESULT outClose(HMIDIOUT) override {
    ++closes;
    return MMSYSERR_NOERROR;
  }
  MMRESULT outReset(HMIDIOUT device) override {
    ++resets;
    FinishHeld(device);
    return MMSYSERR_NOERROR;
  }
  MMRESULT outShortMsg(HMIDIOUT, DWORD message) override {
    shortSent.push_back(message);
    return MMSYSERR_NOERROR;
  }
  MMRESULT outLongMsg(HMIDIOUT device, MIDIHDR* header, UINT size) override {
    if (size != sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
    // Copied before the completion, because the device may reuse the buffer as soon as MOM_DONE
    // has run.
    longSent.emplace_back(header->lpData, header->lpData + header->dwBufferLength);
    if (finishLongAtOnce) {
      Done(device, header);
    } else {
      std::lock_guard<std::mutex> lock(m_lock);
      m_held.push_back(header);
    }
    return MMSYSERR_NOERROR;
  }
  MMRESULT outPrepareHeader(HMIDIOUT, MIDIHDR* header, UINT size) override { return Prepare(header, size); }
  MMRESULT outUnprepareHeader(HMIDIOUT, MIDIHDR* header, UINT) override { return Unprepare(header); }
  MMRESULT outGetErrorText(MMRESULT result, char* text, UINT size) override { return ErrorText(result, text, size); }

  UINT inGetNumDevs() override { return UINT(inNames.size()); }
  MMRESULT inGetDevCaps(UINT id, MIDIINCAPSA* caps) override {
    if (id >= inNames.size()) return MMSYSERR_BADDEVICEID;
    std::strncpy(caps->szPname, inNames[id].c_str(), MAXPNAMELEN - 1);
    return MMSYSERR_NOERROR;
  }
  MMRESULT inOpen(HMIDIIN* device, UINT, DWORD_PTR callback, DWORD_PTR instance, DWORD) override {
    if (openResult != MMSYSERR_NOERROR) return openResult;
    m_inCallback = callback;
    m_inInstance = instance;
    *device = reinterpret_cast<HMIDIIN>(uintptr_t(0x2000));
    return MMSYSERR_NOERROR;
  }
  MMRESULT inClose(HMIDIIN) override {
    ++closes;
    return MMSYSERR_NOERROR;
  }
  MMRESULT inReset(HMIDIIN device) override {
    // A callback that queued its buffer again at once would keep this loop going, since it runs
    // until the queue is empty.
    ++resets;
    // The driver hands every queued buffer back, empty.
    for (;;) {
      MIDIHDR* header;
      {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_queued.empty()) break;
        header = m_queued.front();
        m_queued.pop_front();
      }
      header->dwFlags = (header->dwFlags & ~DWORD(MHDR_INQUEUE)) | MHDR_DONE;
      // Zero bytes tell the device that the buffer comes back without data.
      header->dwBytesRecorded = 0;
      InCallback(device, MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(header), 0);
    }
    return MMSYSERR_NOERROR;
  }
  MMRESULT inStart(HMIDIIN) override { return MMSYSERR_NOERROR; }
  MMRESULT inStop(HMIDIIN) override { return MMSYSERR_NOERROR; }
  MMRESULT inAddBuffer(HMIDIIN, MIDIHDR* header, UINT size) override {
    // The size is tested first, so a header of the wrong size is not read.
    if (size != sizeof(MIDIHDR) || (header->dwFlags & MHDR_PREPARED) == 0) return MIDIERR_UNPREPARED;
    std::lock_guard<std::mutex> lock(m_lock);
    header->dwFlags |= MHDR_INQUEUE;
    m_queued.push_back(header);
    ++added;
    return MMSYSERR_NOERROR;
  }
  MMRESULT inPrepareHeader(HMIDIIN, MIDIHDR* header, UINT size) override { return Prepare(header, size); }
  MMRESULT inUnprepareHeader(HMIDIIN, MIDIHDR* header, UINT) override { return Unprepare(header); }
  MMRESULT inGetErrorText(MMRESULT result, char* text, UINT size) override { return ErrorText(result, text, size); }

  MMRESULT timeGetDevCaps(TIMECAPS* caps) override {
    caps->wPeriodMin = 1;
    caps->wPeriodMax = 1000;
    return MMSYSERR_NOERROR;
  }
  MMRESULT timeBeginPeriod(UINT) override {
    ++timeBegins;
    return TIMERR_NOERROR;
  }
  MMRESULT timeEndPeriod(UINT) override {
    ++timeEnds;
    return TIMERR_NOERROR;
  }
  DWORD timeGetTime() override { return now; }

  // The driver finishes the long messages it holds.
  void FinishHeld(HMIDIOUT device = reinterpret_cast<HMIDIOUT>(uintptr_t(0x1000))) {
    std::vector<MIDIHDR*> held;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      // Taking the whole list under the lock lets the callbacks run unlocked; messages held
      // meanwhile wait for the next call.
      held.swap(m_held);
    }
    for (MIDIHDR* header : held) Done(device, header);
  }
  // Input as the driver reports it: a short message, or the next queued buffer filled with bytes.
  void InputShort(DWORD message, DWORD timeMs) {
    InCallback(reinterpret_cast<HMIDIIN>(uintptr_t(0x2000)), MIM_DATA, message, timeMs);
  }
  // Uses the oldest queued buffer and returns its header, or nullptr when none is queued, in which
  // case the input is lost. The bytes must fit the buffer, whose length is not checked here.
  // Passing MIM_LONGERROR delivers the same buffer as a damaged message.
  MIDIHDR* InputLong(const std::vector<uint8_t>& bytes, DWORD timeMs, UINT message = MIM_LONGDATA) {
    MIDIHDR* header;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      if (m_queued.empty()) return nullptr;
      header = m_queued.front();
      m_queued.pop_front();
    }
    std::memcpy(header->lpData, bytes.data(), bytes.size());
    header->dwBytesRecorded = DWORD(bytes.size());
    header->dwFlags = (header->dwFlags & ~DWORD(MHDR_INQUEUE)) | MHDR_DONE;
    InCallback(reinterpret_cast<HMIDIIN>(uintptr_t(0x2000)), message, reinterpret_cast<DWORD_PTR>(header), timeMs);
    return header;
  }
  void InCallback(HMIDIIN device, UINT message, DWORD_PTR p1, DWORD_PTR p2) {
    // Before a successful inOpen there is nobody to call. inClose does not clear the callback, so
    // a test can still send input after a close and see whether the device ignores it.
    if (m_inCallback == 0) return;
    reinterpret_cast<void(CALLBACK*)(HMIDIIN, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)>(m_inCallback)(
        device, message, m_inInstance, p1, p2);
  }
  size_t Queued() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_queued.size();
  }
  size_t Held() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_held.size();
  }

 private:
  // Needs a successful outOpen first, because the stored callback is called without a check.
  void Done(HMIDIOUT device, MIDIHDR* header) {
    header->dwFlags |= MHDR_DONE;
    reinterpret_cast<void(CALLBACK*)(HMIDIOUT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)>(m_outCallback)(
        device, MOM_DONE, m_outInstance, reinterpret_cast<DWORD_PTR>(header), 0);
  }
  MMRESULT Prepare(MIDIHDR* header, UINT size) {
    if (size != sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
    if (prepareResult != MMSYSERR_NOERROR) return prepareResult;
    header->dwFlags |= MHDR_PREPARED;
    ++prepared;
    return MMSYSERR_NOERROR;
  }
  MMRESULT Unprepare(MIDIHDR* header) {
    header->dwFlags &= ~DWORD(MHDR_PREPARED);
    ++unprepared;
    return MMSYSERR_NOERROR;
  }
  MMRESULT ErrorText(MMRESULT result, char* text, UINT size) {
    // The blanks, tab and line end around the text give the device's trimming something to remove.
    snprintf(text, size, " \t fake error %u\r\n", unsigned(result));
    return MMSYSERR_NOERROR;
  }

  std::mutex m_lock;
  DWORD_PTR m_outCallback = 0, m_outInstance = 0, m_inCallback = 0, m_inInstance = 0;
  std::vector<MIDIHDR*> m_held;
  std::deque<MIDIHDR*> m_queued;
};
