/*
 * Drives the WinMM output and input devices, their buffer pool, the shared timer resolution and
 * the error texts through FakeWinMM, so that each driver reaction is chosen by the test. Output
 * completes inside the call, late or at a reset, and the pool's free count shows who holds the
 * buffers. Input travels from the fake through the device to Receiver, and its buffers return only
 * when the test pumps CManualDispatch. Pauses run on a virtual clock where one is installed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/win32/MIDIInMM.h"
#include "platform/win32/MIDIOutMM.h"
#include "platform/win32/MMTimer.h"
#include "tests/platform/TraceCapture.h"
#include "tests/platform/win32/FakeWinMM.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/VirtualClock.h"

using namespace MIDIIO_MM;

namespace {
// A port is found by index and name together: the open tests below are refused when the name
// differs from that of the device at the index.
MIDIPortDesc Port(const char* name, uint32_t index) {
  auto id = MIDIPortIdFromIndex(index);
  return MIDIPortDesc(kMIDIPortKindWinMM, name, id.data(), id.size());
}

class Receiver : public IMIDIInCallback {
 public:
  explicit Receiver(IAsyncDispatch* dispatch) : m_dispatch(dispatch) {}
  void OnMIDIShort(IMIDIIn*, uint64_t timeUs, const uint8_t* bytes, int length) override {
    shorts.emplace_back(bytes, bytes + length);
    times.push_back(timeUs);
  }
  void OnMIDILong(IMIDIIn*, uint64_t timeUs, const uint8_t* bytes, int length) override {
    longs.emplace_back(bytes, bytes + length);
    times.push_back(timeUs);
  }
  // Only posts the buffer. It is back in the driver's queue after the next Pump, which lets a test
  // look at the state in between.
  void OnMIAddBuffer(IMIDIIn*, uintptr_t handle, void* header) override {
    ++addBuffers;
    m_dispatch->PostMIAddBuffer(handle, header);
  }
  std::vector<std::vector<uint8_t>> shorts, longs;
  std::vector<uint64_t> times;
  int addBuffers = 0;

 private:
  IAsyncDispatch* m_dispatch;
};
}  // namespace

TEST(MIDIWinMM, SystemPortsEnumerateAndAVanishedPortDoesNotOpen) {
  // Wine has no MIDI ports of its own: the lists match what WinMM reports, and a descriptor that
  // names no current device opens nothing.
  std::unique_ptr<IMIDIOut> out(CreateMIDIOut());
  std::unique_ptr<IMIDIIn> in(CreateMIDIIn());
  // The stale entry shows that enumPorts replaces the list: if it appended, the size would be one
  // more than the device count.
  MIDIPortList outs{Port("stale", 9)}, ins;
  out->enumPorts(outs);
  in->enumPorts(ins);
  EXPECT_EQ(outs.size(), midiOutGetNumDevs());
  EXPECT_EQ(ins.size(), midiInGetNumDevs());
  for (size_t i = 0; i < outs.size(); ++i) EXPECT_EQ(outs[i].id, MIDIPortIdFromIndex(uint32_t(i)));
  ScopedVirtualClock clock;
  TraceCapture trace;
  MIDIPortDesc missing = Port("No Such Port", 0);
  EXPECT_FALSE(out->open(&missing, 4, 1024));
  EXPECT_FALSE(in->open(&missing, nullptr, 4, 1024));
  EXPECT_FALSE(out->isOpen());
  EXPECT_FALSE(in->isOpen());
  // The refusal comes before the line that traces an open.
  EXPECT_FALSE(trace.Has("open ID="));
}

TEST(MIDIWinMM, OutputPacksShortMessagesAndRefusesWhatDoesNotFit) {
  ScopedVirtualClock clock;
  FakeWinMM api;
  // The fake is declared before the device and so destroyed after it, because the device still
  // calls the fake while it is being destroyed.
  std::unique_ptr<CMIDIOutMM> out(CMIDIOutMM::Create(&api));
  MIDIPortList ports;
  out->enumPorts(ports);
  ASSERT_EQ(ports.size(), 1u);
  EXPECT_EQ(ports[0], Port("USB-MIDI Out", 0));
  const uint8_t programChange[] = {0xC0, 0x05};
  EXPECT_FALSE(out->sendShort(programChange, 2));  // closed: false, nothing sent
  EXPECT_TRUE(api.shortSent.empty());

  TraceCapture trace;
  ASSERT_TRUE(out->open(&ports[0], 4, 1024));
  EXPECT_TRUE(trace.Has("MIDIOutMM: open ID=0 \"USB-MIDI Out\"\n"));
  EXPECT_EQ(api.prepared, 4);
  EXPECT_TRUE(out->sendShort(programChange, 2));
  const uint8_t noteOn[] = {0x90, 0x3C, 0x7F};
  EXPECT_TRUE(out->sendShort(noteOn, 3));
  // The first byte goes lowest: C0 05 becomes 0xC0 + (0x05 << 8) = 0x05C0, with nothing in the
  // third byte.
  EXPECT_EQ(api.shortSent, (std::vector<DWORD>{0x05C0, 0x7F3C90}));

  // One byte more than the 1024 given to open. The refused message never reaches the driver, while
  // exactly 1024 bytes pass, so longSent ends with one entry.
  std::vector<uint8_t> sysex(1025, 0x11);
  EXPECT_FALSE(out->sendSysEx(sysex.data(), 1025, kMIDIWaitForever));
  EXPECT_TRUE(trace.Has("MIDIOutMM: SysEx too long (1024 < 1025)\n"));
  EXPECT_TRUE(out->sendSysEx(sysex.data(), 1024, kMIDIWaitForever));
  ASSERT_EQ(api.longSent.size(), 1u);
  EXPECT_EQ(api.longSent[0].size(), 1024u);
  // The fake finished the message inside outLongMsg, so its buffer is already back and all four
  // are free.
  EXPECT_EQ(out->Pool().freeCount(), 4);

  // Forgets earlier pauses, so that the list checked below holds only the one made by close.
  clock.ClearSleeps();
  out->close();
  EXPECT_FALSE(out->isOpen());
  EXPECT_EQ(api.unprepared, 4);
  EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{100}));
  EXPECT_TRUE(trace.Has("MIDIOutMM: close - midiOutClose():End\nMIDIOutMM: close - m_hdev = NULL\n"));
}

TEST(MIDIWinMM, ATimedOutSysExKeepsItsBufferUntilTheDriverReturnsIt) {
  ScopedVirtualClock clock;
  FakeWinMM api;
  api.finishLongAtOnce = false;  // a driver that does not report the end in time
  std::unique_ptr<CMIDIOutMM> out(CMIDIOutMM::Create(&api));
  MIDIPortDesc port = Port("USB-MIDI Out", 0);
  ASSERT_TRUE(out->open(&port, 2, 16));
  const uint8_t sysex[] = {0xF0, 0x42, 0xF7};
  TraceCapture trace;
  // False means that no completion came within 20 ms, not that nothing was sent: the driver has
  // the message and still uses its buffer. Two such sends use up the pool of two.
  EXPECT_FALSE(out->sendSysEx(sysex, 3, 20));
  EXPECT_FALSE(out->sendSysEx(sysex, 3, 20));
  EXPECT_EQ(out->Pool().freeCount(), 0);
  EXPECT_FALSE(out->sendSysEx(sysex, 3, 20));
  EXPECT_TRUE(trace.Has("MIDIOutMM: buffer count limit (2)\n"));
  // The third send found no free buffer and stopped before the driver, so only two messages are
  // recorded.
  EXPECT_EQ(api.longSent.size(), 2u);

  api.FinishHeld();  // late MOM_DONEs free the abandoned buffers, and wake nobody
  EXPECT_EQ(out->Pool().freeCount(), 2);
  api.finishLongAtOnce = true;
  EXPECT_TRUE(out->sendSysEx(sysex, 3, 20));

  // A reset at close returns what the driver still holds.
  api.finishLongAtOnce = false;
  EXPECT_FALSE(out->sendSysEx(sysex, 3, 20));
  out->close();
  // close resets the device, the fake's outReset then finishes the held message, and only after
  // that can both headers be unprepared.
  EXPECT_EQ(api.Held(), 0u);
  EXPECT_EQ(api.unprepared, 2);
}

TEST(MIDIWinMM, OpenFailuresLeaveTheDeviceClosed) {
  ScopedVirtualClock clock;
  FakeWinMM api;
  std::unique_ptr<CMIDIOutMM> out(CMIDIOutMM::Create(&api));
  std::unique_ptr<CMIDIInMM> in(CMIDIInMM::Create(&api));
  TraceCapture trace;
  MIDIPortDesc renamed = Port("Other Name", 0);
  EXPECT_FALSE(out->open(&renamed, 4, 1024));
  EXPECT_FALSE(trace.Has("open ID="));
  // The name is right, but only three bytes of the id are passed, and the open is refused.
  MIDIPortDesc shortId(kMIDIPortKindWinMM, "USB-MIDI Out", MIDIPortIdFromIndex(0).data(), 3);
  EXPECT_FALSE(out->open(&shortId, 4, 1024));
  EXPECT_FALSE(out->open(nullptr, 4, 1024));

  // MMSYSERR_ALLOCATED is 4 and MMSYSERR_NOMEM is 7, which are the numbers in the fake error texts
  // expected below.
  api.openResult = MMSYSERR_ALLOCATED;
  MIDIPortDesc outPort = Port("USB-MIDI Out", 0), inPort = Port("USB-MIDI In", 0);
  EXPECT_FALSE(out->open(&outPort, 4, 1024));
  EXPECT_TRUE(trace.Has("MIDIOutMM: midiOutOpen(USB-MIDI Out) failed, fake error 4\n"));
  EXPECT_FALSE(in->open(&inPort, nullptr, 4, 1024));
  EXPECT_TRUE(trace.Has("MIDIInMM: midiInOpen(USB-MIDI In) failed, fake error 4\n"));
  EXPECT_FALSE(out->isOpen());
  EXPECT_FALSE(in->isOpen());

  // A buffer that cannot be prepared is traced and pooled anyway.
  api.openResult = MMSYSERR_NOERROR;
  api.prepareResult = MMSYSERR_NOMEM;
  EXPECT_TRUE(out->open(&outPort, 2, 64));
  EXPECT_TRUE(trace.Has("midiOutPrepareHeader() failed, fake error 7\n"));
  EXPECT_EQ(out->Pool().freeCount(), 2);
}

TEST(MIDIWinMM, InputDeliversCompleteMessagesAndReturnsBuffersThroughTheDispatcher) {
  ScopedVirtualClock clock;
  FakeWinMM api;
  CManualDispatch dispatch;
  Receiver receiver(&dispatch);
  std::unique_ptr<CMIDIInMM> in(CMIDIInMM::Create(&api));
  MIDIPortDesc port = Port("USB-MIDI In", 0);
  ASSERT_TRUE(in->open(&port, &receiver, 3, 32));
  EXPECT_EQ(api.Queued(), 3u);

  api.InputShort(0xF8, 2);      // clock: one byte
  api.InputShort(0x10F1, 3);    // quarter frame: dropped
  api.InputShort(0x403C90, 4);  // note on
  api.InputShort(0x45, 5);      // no status: dropped
  ASSERT_EQ(receiver.shorts.size(), 2u);
  EXPECT_EQ(receiver.shorts[0], (std::vector<uint8_t>{0xF8}));
  EXPECT_EQ(receiver.shorts[1], (std::vector<uint8_t>{0x90, 0x3C, 0x40}));
  // The input time is the clock at the open plus the driver's milliseconds, in microseconds: 5000
  // ms and 2 ms give 5,002,000.
  EXPECT_EQ(receiver.times[0], 5000u * 1000 + 2000);

  api.InputLong({0xF0, 1, 2, 0xF7}, 6);
  api.InputLong({}, 7);  // an empty buffer goes back without OnMIDILong
  TraceCapture trace;
  // The damaged message is traced and not delivered, but its buffer must still go back, or the
  // driver would run out of buffers.
  api.InputLong({9, 9}, 8, MIM_LONGERROR);
  EXPECT_TRUE(trace.Has("MIDIInMM: MIM_LONGERROR\n"));
  // MIM_ERROR carries no buffer, so addBuffers does not count it.
  api.InCallback(in->Handle(), MIM_ERROR, 0, 0);
  EXPECT_TRUE(trace.Has("MIDIInMM: MIM_ERROR\n"));
  ASSERT_EQ(receiver.longs.size(), 1u);
  EXPECT_EQ(receiver.longs[0], (std::vector<uint8_t>{0xF0, 1, 2, 0xF7}));
  // One each for the good, the empty and the damaged buffer. All three wait in the dispatcher, so
  // the driver's queue is empty.
  EXPECT_EQ(receiver.addBuffers, 3);
  EXPECT_EQ(api.Queued(), 0u);

  // A header that is not one of the pool is ignored; a buffer returned twice goes back once.
  MIDIHDR foreign = {};
  api.InCallback(in->Handle(), MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(&foreign), 0);
  EXPECT_EQ(receiver.addBuffers, 3);
  EXPECT_EQ(dispatch.Pump(), 3);
  EXPECT_EQ(dispatch.BuffersReturned(), 3);
  EXPECT_EQ(api.Queued(), 3u);
  MIDIHDR* header = api.InputLong({0xF0, 0xF7}, 9);
  // The receiver has already posted this header once from its callback. Pump queues it for the
  // first post, making four returned, and drops the second.
  dispatch.PostMIAddBuffer(reinterpret_cast<uintptr_t>(in->Handle()), header);
  dispatch.Pump();
  EXPECT_EQ(dispatch.BuffersReturned(), 4);
  EXPECT_EQ(dispatch.BuffersDropped(), 1);

  // A buffer on its way back while the device closes is dropped; no callback after close.
  api.InputLong({0xF0, 5, 0xF7}, 10);
  size_t longs = receiver.longs.size();
  int adds = api.added;
  in->close();
  EXPECT_FALSE(in->isOpen());
  // All three headers are unprepared, including the one still waiting in the dispatcher, so the
  // Pump below must not hand it to the driver again.
  EXPECT_EQ(api.unprepared, 3);
  EXPECT_FALSE(in->Pool().isCommitted());
  dispatch.Pump();
  EXPECT_EQ(api.added, adds);
  // The fake still knows the callback after the close, so it is the device that has to ignore this
  // message.
  api.InputShort(0x403C90, 11);
  EXPECT_EQ(receiver.longs.size(), longs);
  EXPECT_EQ(receiver.shorts.size(), 2u);
}

TEST(MIDIWinMM, TheFirstDeviceSetsTheTimerResolutionAndTheLastEndsIt) {
  FakeWinMM api;
  TraceCapture trace;
  unsigned before = MMTimer::Count();
  // The count is shared by all devices in the process, so this test needs every device made
  // earlier to be gone.
  ASSERT_EQ(before, 0u);
  std::unique_ptr<CMIDIOutMM> out(CMIDIOutMM::Create(&api));
  std::unique_ptr<CMIDIInMM> in(CMIDIInMM::Create(&api));
  EXPECT_EQ(MMTimer::Count(), 2u);
  // The smallest period the fake reports in timeGetDevCaps.
  EXPECT_EQ(MMTimer::Resolution(), 1u);
  EXPECT_EQ(api.timeBegins, 1);
  EXPECT_TRUE(trace.Has("MMTimer: init, resolution = 1 ms\n"));
  {
    ScopedVirtualClock clock;
    out.reset();
    // The input device still counts as a user, so the period must not end yet.
    EXPECT_EQ(api.timeEnds, 0);
    in.reset();
  }
  EXPECT_EQ(api.timeEnds, 1);
  EXPECT_EQ(MMTimer::Count(), 0u);
  EXPECT_TRUE(trace.Has("MMTimer: term\n"));
}

TEST(MIDIWinMM, ErrorTextsLoseTheirSurroundingBlanks) {
  FakeWinMM api;
  EXPECT_EQ(MIDIOutErrorText(5, &api), "fake error 5");
  EXPECT_EQ(MIDIInErrorText(6, &api), "fake error 6");
}

TEST(MIDIWinMM, PoolHandsOutTheMostRecentlyFreedBufferAndKnowsOnlyItsOwnHeaders) {
  FakeWinMM api;
  CMIDIBufAlloc pool(&api);
  EXPECT_EQ(pool.alloc(), nullptr);
  // A count of zero is refused and leaves the pool uncommitted, so the next commit can succeed.
  // The fake ignores the device handle, so any value serves here.
  EXPECT_FALSE(pool.commit(0x1000, true, 0, 16));
  ASSERT_TRUE(pool.commit(0x1000, true, 3, 10));
  EXPECT_EQ(api.prepared, 3);
  MIDIHDR* a = pool.alloc();
  MIDIHDR* b = pool.alloc();
  MIDIHDR* c = pool.alloc();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(pool.alloc(), nullptr);
  EXPECT_EQ(a->dwBufferLength, 10u);
  EXPECT_NE(a->lpData, b->lpData);
  // Index 9 is the last byte of the first buffer; a write there must not show up in the second.
  a->lpData[9] = 1;  // each buffer's ten bytes are its own
  EXPECT_EQ(b->lpData[0], 0);
  b->dwBytesRecorded = 7;
  pool.release(b);
  EXPECT_EQ(b->dwBytesRecorded, 0u);
  pool.release(a);
  pool.release(a);  // twice: no change
  EXPECT_EQ(pool.freeCount(), 2);
  // b was released before a, so a comes out first: the free buffers work as a stack.
  EXPECT_EQ(pool.alloc(), a);
  EXPECT_EQ(pool.alloc(), b);
  EXPECT_TRUE(pool.owns(c));
  // An address inside a header is not enough; it must be exactly the start of one.
  EXPECT_FALSE(pool.owns(reinterpret_cast<uint8_t*>(c) + 1));
  MIDIHDR outside = {};
  EXPECT_FALSE(pool.owns(&outside));
  pool.release(&outside);  // not ours: ignored
  EXPECT_EQ(pool.freeCount(), 0);

  // Only prepared headers are unprepared; in-use buffers are taken back first.
  c->dwFlags &= ~DWORD(MHDR_PREPARED);
  pool.decommit();
  // Three were prepared and one had its flag cleared by hand, which leaves two. None of the three
  // was released before the decommit.
  EXPECT_EQ(api.unprepared, 2);
  EXPECT_FALSE(pool.isCommitted());
  EXPECT_FALSE(pool.owns(a));
  EXPECT_EQ(pool.alloc(), nullptr);
}
