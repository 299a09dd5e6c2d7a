// The product's WinMM devices against the stand-in winmm.dll that sits beside this program (see
// tools/winmm-standin): real driver threads, real callbacks, and the simulated TESKA answering on
// "USB-MIDI". The ports come from WinMMStandIn.ini.
#include <gtest/gtest.h>
#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/MIDIInMM.h"
#include "platform/win32/MIDIOutMM.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OwnThreadCount.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"
#include "tools/winmm-standin/StandInConfig.h"

using namespace MIDIIO_MM;

namespace {

using Bytes = std::vector<uint8_t>;

MIDIPortDesc Port(const char* name, uint32_t index) {
  auto id = MIDIPortIdFromIndex(index);
  return MIDIPortDesc(kMIDIPortKindWinMM, name, id.data(), id.size());
}

const Bytes kInquiry = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
// Compared byte for byte with what arrives, so a change in the simulated instrument's answer has
// to be made here too.
const Bytes kInquiryReply = {0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x15, 0x01, 0x00, 0x00, 0x01, 0x02, 0x03, 0x00, 0xF7};

// The kind chooses what comes back: in the tests below 0x0F brings a whole program bank of 275616
// bytes and 0x00 a single program of 2167 bytes. The bank and number select the object.
Bytes DumpRequest(uint8_t kind, uint8_t bank, uint8_t number) {
  return {0xF0, 0x42, 0x30, 0x00, 0x01, 0x15, 0x72, kind, bank, 0x00, number, 0xF7};
}

// What the instrument holds before anything is written to it: the simulator is deterministic, so a
// fresh one here dumps what the one inside the stand-in dumps.
Bytes FactoryDump(uint8_t kind, uint8_t bank, uint8_t number) {
  CLoopbackMIDIPair cable;
  CSimulatedTeska teska(&cable.out, &cable.in);
  return teska.ObjectDump(kind, bank, 0, number);
}

// Collects what the input device delivers; buffers go back through a dispatcher this thread pumps,
// as the editor's dispatcher thread does.
class Collector : public IMIDIInCallback {
 public:
  explicit Collector(CManualDispatch* dispatch) : m_dispatch(dispatch) {}

  // Called on the driver's thread while the test reads on its own, so shorts, parts and times are
  // touched under m_lock as long as the device is open.
  void OnMIDIShort(IMIDIIn*, uint64_t, const uint8_t* bytes, int length) override {
    std::lock_guard<std::mutex> lock(m_lock);
    shorts.emplace_back(bytes, bytes + length);
  }
  void OnMIDILong(IMIDIIn*, uint64_t timeUs, const uint8_t* bytes, int length) override {
    // Taken under the lock and used after it, so that the pause below does not hold the lock and
    // block Await or PartCount on the test thread.
    size_t count;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      parts.emplace_back(bytes, bytes + length);
      times.push_back(timeUs);
      count = parts.size();
    }
    // Zero turns the pause off. The comparison is for equality, so only the part with exactly this
    // number is held up and later ones pass straight through.
    if (holdAt != 0 && count == holdAt) {
      SetEvent(holding);
      Sleep(300);  // still delivering when the test closes the device
    }
  }
  void OnMIAddBuffer(IMIDIIn*, uintptr_t handle, void* header) override { m_dispatch->PostMIAddBuffer(handle, header); }

  // Pumps the dispatcher until the condition holds (bounded: a lost reply fails, never hangs).
  template <typename Pred>
  bool Await(Pred pred) {
    // Up to 20000 rounds of at least about a millisecond each, so a missing reply ends the wait
    // with false after 20 seconds or more.
    for (int i = 0; i < 20000; ++i) {
      // Pumping is part of the wait: it gives used buffers back to the driver, and a reply that
      // needs more buffers than are queued would stop without it. It runs outside the lock.
      m_dispatch->Pump();
      {
        std::lock_guard<std::mutex> lock(m_lock);
        // The condition runs with m_lock held, so it must read the members directly. Calling
        // PartCount or Joined from it would lock the same non-recursive mutex twice.
        if (pred()) return true;
      }
      Sleep(1);
    }
    return false;
  }
  size_t PartCount() {
    std::lock_guard<std::mutex> lock(m_lock);
    return parts.size();
  }
  // Joins the parts in order of arrival, which gives back a long message that the driver split
  // over several buffers.
  Bytes Joined() {
    std::lock_guard<std::mutex> lock(m_lock);
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }

  std::vector<Bytes> shorts, parts;
  std::vector<uint64_t> times;
  // Number of the long part, counted from 1, during which the callback pauses; it must be set
  // before the delivery begins.
  size_t holdAt = 0;
  // Event created and closed by the test. It is signalled only when holdAt is reached, so it may
  // stay null while holdAt is zero.
  HANDLE holding = nullptr;

 private:
  std::mutex m_lock;
  CManualDispatch* m_dispatch;
};

// The instrument's port pair opened through the product's classes.
struct Connection {
  // The order of the members matters: they are destroyed from the last to the first, so the
  // devices go before the collector and dispatcher that their callbacks use.
  CManualDispatch dispatch;
  Collector collector{&dispatch};
  std::unique_ptr<CMIDIOutMM> out{CMIDIOutMM::Create()};
  std::unique_ptr<CMIDIInMM> in{CMIDIInMM::Create()};

  // Opens the output first. If the input then fails, the output stays open until the connection is
  // destroyed.
  bool Open(const char* name, uint32_t index, int outSize = 1024, int inCount = 4, int inSize = 2048) {
    MIDIPortDesc outPort = Port(name, index), inPort = Port(name, index);
    return out->open(&outPort, 4, outSize) && in->open(&inPort, &collector, inCount, inSize);
  }
  // Waits up to 5000 ms for the driver to finish with the buffer. The message must fit the outSize
  // given to Open, 1024 bytes by default.
  bool Send(const Bytes& m) { return out->sendSysEx(m.data(), int(m.size()), 5000); }
};

DWORD HandleCount() {
  // Stays 0 if the call fails.
  DWORD n = 0;
  GetProcessHandleCount(GetCurrentProcess(), &n);
  return n;
}

// Raw notifications of a callback function.
struct Note {
  // The thread that ran the callback, kept so that a test can tell the driver's thread from its
  // own.
  DWORD thread;
  UINT message;
  DWORD_PTR param1;
};
std::mutex g_notesLock;
// Global because the callback is registered with an instance of 0 and has no object to write to.
// Notes add up over a test, so a test using them clears them first.
std::vector<Note> g_notes;
void CALLBACK RecordNote(HANDLE, UINT message, DWORD_PTR, DWORD_PTR param1, DWORD_PTR) {
  std::lock_guard<std::mutex> lock(g_notesLock);
  g_notes.push_back({GetCurrentThreadId(), message, param1});
}
// Returns a copy, so a test can index it while the driver thread goes on adding notes.
std::vector<Note> Notes() {
  std::lock_guard<std::mutex> lock(g_notesLock);
  return g_notes;
}
// The condition gets its own copy of the notes and runs without the lock, unlike the one in
// Collector::Await.
template <typename Pred>
bool AwaitNotes(Pred pred) {
  for (int i = 0; i < 10000; ++i) {
    if (pred(Notes())) return true;
    Sleep(1);
  }
  return false;
}
size_t CountOf(const std::vector<Note>& notes, UINT message) {
  return size_t(std::count_if(notes.begin(), notes.end(), [&](const Note& n) { return n.message == message; }));
}

}  // namespace

TEST(WinMMStandIn, TheConfiguredPortsEnumerateOpenAndCloseAndAreNotShared) {
  std::unique_ptr<CMIDIOutMM> out(CMIDIOutMM::Create()), other(CMIDIOutMM::Create());
  std::unique_ptr<CMIDIInMM> in(CMIDIInMM::Create());
  MIDIPortList outs, ins;
  out->enumPorts(outs);
  in->enumPorts(ins);
  const MIDIPortList want = {Port("USB-MIDI", 0), Port("Spare Port", 1), Port("Loop Cable", 2)};
  EXPECT_EQ(outs, want);
  EXPECT_EQ(ins, want);

  for (const MIDIPortDesc& port : want) {
    ASSERT_TRUE(out->open(&port, 4, 1024)) << port.name;
    // Tried while the first device has the same port open, so the refusal comes from the port
    // being in use and not from a wrong descriptor.
    EXPECT_FALSE(other->open(&port, 4, 1024)) << port.name;  // one client per port, as the driver allows
    // A null receiver is accepted; the device then opens with nobody to deliver to.
    ASSERT_TRUE(in->open(&port, nullptr, 4, 256)) << port.name;
    EXPECT_TRUE(out->isOpen() && in->isOpen());
    out->close();
    in->close();
    EXPECT_FALSE(out->isOpen() || in->isOpen());
  }
  // The name exists, but index 3 is past the last of the three ports, so nothing is opened.
  MIDIPortDesc missing = Port("USB-MIDI", 3);
  EXPECT_FALSE(out->open(&missing, 4, 1024));
}

// The instrument's ports report the maker's driver (manufacturer 55, product 5 in, 6 out); the
// others the system's generic one; a device that does not exist reports nothing.
TEST(WinMMStandIn, TheInstrumentsPortsReportTheMakersDriverIds) {
  struct Case {
    uint32_t index;
    bool input;
    bool answers;
    uint16_t manufacturer, product;
  } cases[] = {{0, true, true, 55, 5},
               {0, false, true, 55, 6},
               {1, true, true, 1, 9},
               {2, false, true, 1, 10},
               {3, false, false, 0, 0}};
  for (const Case& c : cases) {
    // Set to zero again for each case, so that the row for the missing device also shows that a
    // call without an answer leaves both values alone.
    uint16_t manufacturer = 0, product = 0;
    EXPECT_EQ(MIDIDeviceDriverIds(c.index, c.input, &manufacturer, &product), c.answers) << c.index << c.input;
    EXPECT_EQ(manufacturer, c.manufacturer) << c.index << c.input;
    EXPECT_EQ(product, c.product) << c.index << c.input;
  }
}

TEST(WinMMStandIn, TheDriverRefusesWhatARealDriverRefuses) {
  const HMIDIOUT badOut = reinterpret_cast<HMIDIOUT>(uintptr_t(0x1234));
  const HMIDIIN badIn = reinterpret_cast<HMIDIIN>(uintptr_t(0x1234));
  HMIDIOUT out = nullptr;
  HMIDIIN in = nullptr;
  // Both handles use port 1, so a second open of that port in the table has something to collide
  // with.
  ASSERT_EQ(midiOutOpen(&out, 1, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  ASSERT_EQ(midiInOpen(&in, 1, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  char data[16] = {};
  MIDIHDR fresh = {};
  // This header is never prepared successfully, which the rows expecting MIDIERR_UNPREPARED rely
  // on.
  fresh.lpData = data;
  fresh.dwBufferLength = sizeof data;
  MIDIHDR queued = fresh;
  MIDIOUTCAPSA caps = {};
  HMIDIOUT busy = nullptr;
  char text[MAXERRORLENGTH];
  // The calls run while the table is being filled, in the order of its rows, as a braced list
  // guarantees. The input rows build on that: the header is prepared, then queued, and then the
  // second add, the unprepare and the close are all refused because it is still queued. Moving a
  // row changes what later rows meet.
  struct Case {
    const char* what;
    MMRESULT got, want;
  } cases[] = {
      {"out: close a bad handle", midiOutClose(badOut), MMSYSERR_INVALHANDLE},
      {"out: short to a bad handle", midiOutShortMsg(badOut, 0x90), MMSYSERR_INVALHANDLE},
      {"out: long to a bad handle", midiOutLongMsg(badOut, &fresh, sizeof fresh), MMSYSERR_INVALHANDLE},
      {"out: prepare at a bad handle", midiOutPrepareHeader(badOut, &fresh, sizeof fresh), MMSYSERR_INVALHANDLE},
      {"out: reset a bad handle", midiOutReset(badOut), MMSYSERR_INVALHANDLE},
      {"out: long, unprepared", midiOutLongMsg(out, &fresh, sizeof fresh), MIDIERR_UNPREPARED},
      {"out: prepare, no header", midiOutPrepareHeader(out, nullptr, sizeof fresh), MMSYSERR_INVALPARAM},
      {"out: prepare, short size", midiOutPrepareHeader(out, &fresh, 8), MMSYSERR_INVALPARAM},
      {"out: open a bad id", midiOutOpen(&busy, 3, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID},
      {"out: open an open port", midiOutOpen(&busy, 1, 0, 0, CALLBACK_NULL), MMSYSERR_ALLOCATED},
      {"out: open, bad flag", midiOutOpen(&busy, 0, 0, 0, 0x70000), MMSYSERR_INVALFLAG},
      {"out: caps of a bad id", midiOutGetDevCapsA(3, &caps, sizeof caps), MMSYSERR_BADDEVICEID},
      {"out: text of no error number", midiOutGetErrorTextA(999, text, sizeof text), MMSYSERR_BADERRNUM},
      {"in: close a bad handle", midiInClose(badIn), MMSYSERR_INVALHANDLE},
      {"in: add at a bad handle", midiInAddBuffer(badIn, &fresh, sizeof fresh), MMSYSERR_INVALHANDLE},
      {"in: start a bad handle", midiInStart(badIn), MMSYSERR_INVALHANDLE},
      {"in: add, unprepared", midiInAddBuffer(in, &fresh, sizeof fresh), MIDIERR_UNPREPARED},
      {"in: prepare", midiInPrepareHeader(in, &queued, sizeof queued), MMSYSERR_NOERROR},
      {"in: add", midiInAddBuffer(in, &queued, sizeof queued), MMSYSERR_NOERROR},
      {"in: add twice", midiInAddBuffer(in, &queued, sizeof queued), MIDIERR_STILLPLAYING},
      {"in: unprepare while queued", midiInUnprepareHeader(in, &queued, sizeof queued), MIDIERR_STILLPLAYING},
      {"in: close while queued", midiInClose(in), MIDIERR_STILLPLAYING},
      {"time: end a period never begun", timeEndPeriod(7), MMRESULT(TIMERR_NOCANDO)},
      {"time: begin period 0", timeBeginPeriod(0), MMRESULT(TIMERR_NOCANDO)},
  };
  // All results are already collected here, so one mismatch does not keep the other rows from
  // being checked.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_STREQ(caps.szPname, "") << "caps untouched";
  EXPECT_EQ(midiOutGetErrorTextA(MIDIERR_UNPREPARED, text, sizeof text), MMSYSERR_NOERROR);
  EXPECT_NE(text[0], 0);

  // A reset gives the queued buffer back, done; then the device closes and its handle is dead.
  EXPECT_EQ(midiInReset(in), MMSYSERR_NOERROR);
  EXPECT_EQ(queued.dwFlags & (MHDR_DONE | MHDR_INQUEUE), DWORD(MHDR_DONE));
  EXPECT_EQ(midiInUnprepareHeader(in, &queued, sizeof queued), MMSYSERR_NOERROR);
  EXPECT_EQ(midiInClose(in), MMSYSERR_NOERROR);
  // The old handle value is used on purpose, to show that the driver no longer accepts it after
  // the close.
  EXPECT_EQ(midiInStart(in), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
  EXPECT_EQ(midiOutShortMsg(out, 0x90), MMSYSERR_INVALHANDLE);
  TIMECAPS tc;
  ASSERT_EQ(timeGetDevCaps(&tc, sizeof tc), MMSYSERR_NOERROR);
  EXPECT_EQ(timeBeginPeriod(tc.wPeriodMin), MMSYSERR_NOERROR);
  EXPECT_EQ(timeEndPeriod(tc.wPeriodMin), MMSYSERR_NOERROR);
}

TEST(WinMMStandIn, NotificationsComeFromTheDriverThreadToFunctionsAndWindows) {
  // Output notifies a window, input a function; the cable loops the output back to the input.
  HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // No lock is needed, because no device with this callback is open yet.
  g_notes.clear();
  HMIDIOUT out = nullptr;
  HMIDIIN in = nullptr;
  ASSERT_EQ(midiOutOpen(&out, 2, reinterpret_cast<DWORD_PTR>(window), 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
  ASSERT_EQ(midiInOpen(&in, 2, reinterpret_cast<DWORD_PTR>(&RecordNote), 0, CALLBACK_FUNCTION), MMSYSERR_NOERROR);
  ASSERT_EQ(Notes().size(), 1u);
  EXPECT_EQ(Notes()[0].message, UINT(MIM_OPEN));  // sent before the open returned

  char data[3][16];
  MIDIHDR buffers[3] = {};
  for (int i = 0; i < 3; ++i) {
    buffers[i].lpData = data[i];
    buffers[i].dwBufferLength = 16;
    ASSERT_EQ(midiInPrepareHeader(in, &buffers[i], sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(midiInAddBuffer(in, &buffers[i], sizeof(MIDIHDR)), MMSYSERR_NOERROR);
  }
  ASSERT_EQ(midiInStart(in), MMSYSERR_NOERROR);

  // A 40-byte message fills the 16-byte buffers in turn; a short message arrives as MIM_DATA.
  char message[40];
  message[0] = char(0xF0);
  for (int i = 1; i < 39; ++i) message[i] = char(i);
  message[39] = char(0xF7);
  MIDIHDR header = {};
  header.lpData = message;
  header.dwBufferLength = sizeof message;
  ASSERT_EQ(midiOutPrepareHeader(out, &header, sizeof header), MMSYSERR_NOERROR);
  ASSERT_EQ(midiOutLongMsg(out, &header, sizeof header), MMSYSERR_NOERROR);
  ASSERT_EQ(midiOutShortMsg(out, 0x403C90), MMSYSERR_NOERROR);
  // The short message was sent last, so once it has arrived the three buffers of the long one have
  // been reported too.
  ASSERT_TRUE(AwaitNotes([](const std::vector<Note>& n) { return CountOf(n, MIM_DATA) == 1; }));
  std::vector<Note> notes = Notes();
  // One MIM_OPEN, three MIM_LONGDATA and one MIM_DATA.
  ASSERT_EQ(notes.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(notes[1 + i].message, UINT(MIM_LONGDATA));
    EXPECT_EQ(notes[1 + i].param1, reinterpret_cast<DWORD_PTR>(&buffers[i]));
    // 40 bytes over buffers of 16: the first two are full and the third returns with 8, because
    // the end of the message closes it early.
    EXPECT_EQ(buffers[i].dwBytesRecorded, i < 2 ? 16u : 8u);
    EXPECT_EQ(buffers[i].dwFlags & (MHDR_DONE | MHDR_INQUEUE), DWORD(MHDR_DONE));
  }
  EXPECT_EQ(std::string(data[0], 16) + std::string(data[1], 16) + std::string(data[2], 8), std::string(message, 40));
  EXPECT_EQ(notes[4].param1, 0x403C90u);
  // This includes the MIM_OPEN note, although that one was recorded while the open call was still
  // waiting on this thread.
  for (const Note& n : notes) EXPECT_NE(n.thread, GetCurrentThreadId());
  EXPECT_EQ(header.dwFlags & (MHDR_DONE | MHDR_INQUEUE), DWORD(MHDR_DONE));

  // Stop returns the buffer holding part of a message; the empty one stays until the reset.
  ASSERT_EQ(midiInAddBuffer(in, &buffers[0], sizeof(MIDIHDR)), MMSYSERR_NOERROR);
  ASSERT_EQ(midiInAddBuffer(in, &buffers[1], sizeof(MIDIHDR)), MMSYSERR_NOERROR);
  header.dwBufferLength = 4;  // F0 01 02 03: no end yet
  ASSERT_EQ(midiOutLongMsg(out, &header, sizeof header), MMSYSERR_NOERROR);
  // The bytes recorded are watched directly, because a partly filled buffer causes no
  // notification. Stopping before all four have arrived would make the count below uncertain.
  for (int i = 0; i < 5000 && buffers[0].dwBytesRecorded < 4; ++i) Sleep(1);
  ASSERT_EQ(midiInStop(in), MMSYSERR_NOERROR);
  notes = Notes();
  // The stop added one note, for the buffer with the four bytes; the reset below adds the seventh,
  // for the empty buffer.
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_EQ(notes[5].param1, reinterpret_cast<DWORD_PTR>(&buffers[0]));
  EXPECT_EQ(buffers[0].dwBytesRecorded, 4u);
  EXPECT_EQ(buffers[1].dwFlags & MHDR_INQUEUE, DWORD(MHDR_INQUEUE));
  ASSERT_EQ(midiInReset(in), MMSYSERR_NOERROR);
  EXPECT_EQ(Notes().size(), 7u);
  EXPECT_EQ(buffers[1].dwFlags & (MHDR_DONE | MHDR_INQUEUE), DWORD(MHDR_DONE));
  EXPECT_EQ(midiInClose(in), MMSYSERR_NOERROR);
  EXPECT_EQ(Notes().back().message, UINT(MIM_CLOSE));
  EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);

  std::vector<UINT> posted;
  MSG msg;
  while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) posted.push_back(msg.message);
  // The two MM_MOM_DONE belong to the two long messages, of 40 and 4 bytes. The short message
  // produces no notification on the output side.
  EXPECT_EQ(posted, (std::vector<UINT>{MM_MOM_OPEN, MM_MOM_DONE, MM_MOM_DONE, MM_MOM_CLOSE}));
  DestroyWindow(window);
}

TEST(WinMMStandIn, TheInstrumentAnswersADeviceInquiry) {
  Connection c;
  ASSERT_TRUE(c.Open("USB-MIDI", 0));
  const uint64_t before = uint64_t(timeGetTime()) * 1000;
  ASSERT_TRUE(c.Send(kInquiry));
  ASSERT_TRUE(c.collector.Await([&] { return !c.collector.parts.empty(); }));
  EXPECT_EQ(c.collector.parts, std::vector<Bytes>{kInquiryReply});
  // Stamped on the system clock: the open's time plus the driver's milliseconds since the start,
  // each rounded down.
  EXPECT_GE(c.collector.times[0] + 5000, before);
  // The 5000 microseconds on either side allow for the rounding to whole milliseconds of the times
  // being compared.
  EXPECT_LE(c.collector.times[0], uint64_t(timeGetTime()) * 1000 + 5000);

  // The spare port's far end is silent.
  Connection spare;
  ASSERT_TRUE(spare.Open("Spare Port", 1));
  ASSERT_TRUE(spare.Send(kInquiry));
  // Silence can only be shown by waiting, so this is real time and not the virtual clock.
  Sleep(200);
  spare.dispatch.Pump();
  EXPECT_TRUE(spare.collector.parts.empty());
}

TEST(WinMMStandIn, AProgramBankArrivesIn2048ByteBuffersAndReassemblesOnce) {
  Connection c;
  ASSERT_TRUE(c.Open("USB-MIDI", 0));
  ASSERT_TRUE(c.Send(DumpRequest(0x0F, 0, 0)));
  const Bytes want = FactoryDump(0x0F, 0, 0);
  ASSERT_EQ(want.size(), 275616u);
  // The size of the reply is not used to find its end: the wait is over when the newest part ends
  // in F7. The check for an empty list must come first, since back() needs an element.
  ASSERT_TRUE(c.collector.Await([&] { return !c.collector.parts.empty() && c.collector.parts.back().back() == 0xF7; }));
  ASSERT_EQ(c.collector.PartCount(), 135u);
  // 134 full buffers hold 274432 bytes, which leaves 1184 for the last part.
  for (size_t i = 0; i < 134; ++i) ASSERT_EQ(c.collector.parts[i].size(), 2048u) << i;
  EXPECT_EQ(c.collector.parts[134].size(), 275616u - 134 * 2048);
  const Bytes all = c.collector.Joined();
  EXPECT_EQ(all, want);
  // Exactly one start and one end byte show that the parts are one message, with no buffer
  // delivered twice.
  EXPECT_EQ(std::count(all.begin(), all.end(), 0xF0), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), 0xF7), 1);
  // The 135 parts went through only four input buffers, so each was returned and used many times
  // without one being refused.
  EXPECT_EQ(c.dispatch.BuffersDropped(), 0);
}

TEST(WinMMStandIn, ADumpSentIn1024ByteBlocksIsDoneForEachAndStored) {
  Connection c;
  ASSERT_TRUE(c.Open("USB-MIDI", 0));
  // Program F128 (bank 5, number 127) with a pattern of our own, as the editor sends it.
  CLoopbackMIDIPair cable;
  CSimulatedTeska local(&cable.out, &cable.in);
  // The pattern also yields values above 0x7F, such as 19 * 7 = 133, which cannot travel as plain
  // SysEx data bytes, so the dump's encoding is tested along with the transport.
  for (size_t i = 0; i < CSimulatedTeska::kProgramSize; ++i) local.Program(5, 127)[i] = uint8_t(i * 7);
  const Bytes dump = local.ObjectDump(0x00, 5, 0, 127);
  ASSERT_EQ(dump.size(), 2167u);
  std::vector<int> blocks;
  // 2167 bytes make two blocks of 1024 and a last one of 119. Only the first block starts with F0
  // and only the last ends with F7; the receiver has to join them.
  for (size_t i = 0; i < dump.size(); i += 1024) {
    const int n = int(std::min<size_t>(1024, dump.size() - i));
    blocks.push_back(n);
    // True only when the driver's MOM_DONE for this block woke the sender.
    ASSERT_TRUE(c.out->sendSysEx(dump.data() + i, n, 5000)) << i;
    // Every buffer is free again after each block, so the driver had finished with it before the
    // next one was sent.
    EXPECT_EQ(c.out->Pool().freeCount(), 4);
  }
  EXPECT_EQ(blocks, (std::vector<int>{1024, 1024, 119}));
  const Bytes stored = {0xF0, 0x42, 0x30, 0x00, 0x01, 0x15, 0x24, 0x00, 0xF7};
  ASSERT_TRUE(c.collector.Await([&] { return !c.collector.parts.empty(); }));
  EXPECT_EQ(c.collector.parts[0], stored);

  ASSERT_TRUE(c.Send(DumpRequest(0x00, 5, 127)));
  // Part 0 is the answer to the stored dump. The program read back follows in two parts, 2048 and
  // 119 bytes with the default input buffers.
  ASSERT_TRUE(c.collector.Await([&] { return c.collector.parts.size() == 3; }));
  Bytes back = c.collector.parts[1];
  back.insert(back.end(), c.collector.parts[2].begin(), c.collector.parts[2].end());
  EXPECT_EQ(back, dump);
}

TEST(WinMMStandIn, ClosingDuringADeliveryStopsCallbacksAndALateBufferIsDropped) {
  Connection c;
  // A manual-reset event: once set it stays set, so the wait below cannot miss it between two
  // polls.
  c.collector.holding = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // The input has four buffers, so the fifth part can arrive only after Await has pumped at least
  // one of them back to the driver.
  c.collector.holdAt = 5;
  ASSERT_TRUE(c.Open("USB-MIDI", 0));
  const uintptr_t handle = reinterpret_cast<uintptr_t>(c.in->Handle());
  ASSERT_TRUE(c.Send(DumpRequest(0x0F, 1, 0)));
  // Polls with a zero timeout, because the condition runs under the collector's lock and must not
  // block there. The callback sets the event after releasing that lock.
  ASSERT_TRUE(c.collector.Await([&] { return WaitForSingleObject(c.collector.holding, 0) == WAIT_OBJECT_0; }));
  c.in->close();  // while the fifth buffer is still with the callback
  EXPECT_FALSE(c.in->isOpen());
  EXPECT_EQ(c.collector.PartCount(), 5u);
  // Its buffer was posted to the dispatcher before the close finished: returned now, it is dropped.
  const int dropped = c.dispatch.BuffersDropped();
  c.dispatch.Pump();
  // At least one more, since other buffers may also have been waiting in the dispatcher when the
  // device closed.
  EXPECT_GE(c.dispatch.BuffersDropped(), dropped + 1);
  MIDIHDR stray = {};
  // The handle belongs to a device that has closed, so the call finds no device to return the
  // header to and reports false.
  EXPECT_FALSE(MIDIInReturnBuffer(handle, &stray));
  Sleep(200);
  EXPECT_EQ(c.collector.PartCount(), 5u);  // nothing after the close
  CloseHandle(c.collector.holding);

  // The port opens again and the instrument answers.
  c.collector.holdAt = 0;
  c.collector.parts.clear();
  MIDIPortDesc port = Port("USB-MIDI", 0);
  // Only the input was closed; the output has stayed open and is used again for the inquiry.
  ASSERT_TRUE(c.in->open(&port, &c.collector, 4, 2048));
  ASSERT_TRUE(c.Send(kInquiry));
  ASSERT_TRUE(c.collector.Await([&] { return !c.collector.parts.empty(); }));
  EXPECT_EQ(c.collector.parts[0], kInquiryReply);
}

TEST(WinMMStandIn, AHundredOpenAndCloseCyclesLeaveNoThreadOrHandleBehind) {
  ScopedVirtualClock clock;  // the output's close pauses on the installed clock
  std::unique_ptr<CMIDIOutMM> out(CMIDIOutMM::Create());
  std::unique_ptr<CMIDIInMM> in(CMIDIInMM::Create());
  CManualDispatch dispatch;
  Collector collector(&dispatch);
  MIDIPortDesc port = Port("USB-MIDI", 0);
  // Measured after both devices exist, so what they set up once is part of the starting point. A
  // leak of one thread or handle per cycle would show as a difference of 100.
  const int threads = N58237::OwnThreadCount();
  const DWORD handles = HandleCount();
  ASSERT_GT(threads, 0);
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(out->open(&port, 4, 1024)) << i;
    ASSERT_TRUE(in->open(&port, &collector, 4, 2048)) << i;
    out->close();
    in->close();
  }
  EXPECT_EQ(N58237::OwnThreadCount(), threads);
  EXPECT_EQ(HandleCount(), handles);
}

TEST(WinMMStandIn, TheConfigurationReadsPortsWireAndFaultsAndNamesBadLines) {
  using winmm_standin::PortPair;
  std::vector<std::string> errors;
  // Good and bad lines are mixed to show that a bad one is reported with its number, counted from
  // 1, and skipped while reading goes on. Blanks around names and text after a semicolon are not
  // part of the value, and a pair without a far end gets the instrument.
  const winmm_standin::Config c = winmm_standin::ParseConfig(
      "; ports\n[ports]\npair = Interface A, silent\npair = Interface B ; teska by default\n"
      "pair = Loop, loopback\npair = , teska\npair = X, piano\n"
      "[wire]\npacing = on\nbuffer_wait_ms = 250\n"
      "[teska]\nchannel = 16\nsilent = yes\nreply_delay_ms = 40\ntruncate_dumps = on\nwrong_channel = true\n"
      "error_result = 3\nchannel = 17\n[log]\nfile = -\nshort = on\n[teska\nunknown = 1\n",
      &errors);
  ASSERT_EQ(c.pairs.size(), 3u);  // the first pair line replaced the default "USB-MIDI"
  EXPECT_EQ(c.pairs[0].name, "Interface A");
  EXPECT_EQ(c.pairs[0].farEnd, PortPair::FarEnd::Silent);
  EXPECT_EQ(c.pairs[1].name, "Interface B");
  EXPECT_EQ(c.pairs[1].farEnd, PortPair::FarEnd::Teska);
  EXPECT_EQ(c.pairs[2].farEnd, PortPair::FarEnd::Loopback);
  EXPECT_TRUE(c.pacing);
  EXPECT_EQ(c.bufferWaitMs, 250u);
  EXPECT_EQ(c.channel, 16);  // 17 is refused
  // Written as yes, on and true in the text above; all three count as true.
  EXPECT_TRUE(c.silent && c.truncateDumps && c.wrongChannel);
  EXPECT_EQ(c.replyDelayMs, 40u);
  EXPECT_EQ(c.errorResult, 3);
  EXPECT_EQ(c.logFile, "-");
  EXPECT_TRUE(c.logShort);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "line 6: pair = NAME (1..31 characters), teska|silent|loopback",
                        "line 7: pair = NAME (1..31 characters), teska|silent|loopback",
                        "line 18: unknown key or bad value: teska.channel = 17", "line 22: unclosed section name",
                        "line 23: unknown key or bad value: log.unknown = 1"  // still in [log],
                    }));
  // The error list may be null. An empty text gives one default pair, while a single pair line is
  // enough to replace it, as the first check above shows.
  const winmm_standin::Config defaults = winmm_standin::ParseConfig("", nullptr);
  ASSERT_EQ(defaults.pairs.size(), 1u);
  EXPECT_EQ(defaults.pairs[0].name, "USB-MIDI");
  EXPECT_FALSE(defaults.pacing || defaults.logShort);
  EXPECT_EQ(defaults.errorResult, -1);
  EXPECT_FALSE(defaults.protect);
  EXPECT_TRUE(winmm_standin::ParseConfig("[teska]\nprotect = on\n", nullptr).protect);
}
