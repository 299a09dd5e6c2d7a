/*
 * Runs the remote MIDI engine against a simulated instrument, with loopback ports instead of
 * hardware and a virtual clock instead of real time. A message leaves the engine through ProxyOut
 * and the loopback pair, the simulated TESKA records and answers it, and the answer returns
 * through ProxyIn to the engine and its callback. A test sets the instrument's behaviour, calls
 * the engine, then compares result codes, the transcript and the recorded callbacks. Connecting
 * puts messages on the wire too, so tests that check the transcript afterwards clear it first.
 * Tick ends the waits by moving the clock, which makes pauses in the transcript exact numbers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "link/RemoteMIDIImpl.h"
#include "platform/Event.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/RecordingCallback.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"
#include "tests/support/WireTestUtil.h"

namespace N58237 {
namespace {

// The ports share one name and differ in their id bytes, which is how two equal USB devices look.
// Calling this again with the same or a larger count gives equal descriptors at the same index, so
// tests can compare against freshly built lists.
MIDIPortList UsbPorts(int n) {
  MIDIPortList ports;
  for (int i = 0; i < n; ++i) {
    const std::vector<uint8_t> id = MIDIPortIdFromIndex(static_cast<uint32_t>(i));
    ports.emplace_back(kMIDIPortKindWinMM, "USB-MIDI", id.data(), id.size());
  }
  return ports;
}

// An input device offering several ports of which one (live) is the loopback's in side; the
// others open but never deliver. Messages reach the engine with this device as their source.
class ProxyIn : public IMIDIIn, public IMIDIInCallback {
 public:
  ProxyIn(CLoopbackMIDIIn* real, MIDIPortList ports, int live) : m_real(real), m_ports(ports), m_live(live) {}
  ~ProxyIn() override { close(); }
  void enumPorts(MIDIPortList& ports) override { ports = m_ports; }
  bool open(const MIDIPortDesc* port, IMIDIInCallback* callback, int count, int size) override {
    // Closing first releases the loopback's input if the live port was open, so trying one port
    // after another does not leave it held by the earlier attempt.
    close();
    m_callback = callback;
    for (size_t i = 0; i < m_ports.size(); ++i) {
      // The comparison must take in the id, since the names are equal. With the name alone the
      // first port would match whatever was asked for, and a later live port could not be reached.
      if (!(m_ports[i] == *port)) continue;
      m_isLive = static_cast<int>(i) == m_live;
      // The proxy passes itself as the callback, not the engine's, so that it can replace the
      // source with its own pointer before handing messages on. The loopback has its own port
      // list, hence its first default port is opened and not the one asked for.
      if (m_isLive) return m_real->open(&CLoopbackMIDIIn::DefaultPorts()[0], this, count, size);
      m_open = true;
      return true;
    }
    return false;
  }
  void close() override {
    // The loopback is touched just when the live port was the open one. Closing a dead port leaves
    // it alone.
    if (m_isLive) m_real->close();
    m_isLive = m_open = false;
  }
  bool isOpen() override { return m_open || m_isLive; }
  void OnMIDIShort(IMIDIIn*, uint64_t t, const uint8_t* b, int n) override { m_callback->OnMIDIShort(this, t, b, n); }
  void OnMIDILong(IMIDIIn*, uint64_t t, const uint8_t* b, int n) override { m_callback->OnMIDILong(this, t, b, n); }
  void OnMIAddBuffer(IMIDIIn*, uintptr_t h, void* header) override { m_callback->OnMIAddBuffer(this, h, header); }

 private:
  CLoopbackMIDIIn* m_real;
  MIDIPortList m_ports;
  int m_live;
  bool m_isLive = false, m_open = false;
  IMIDIInCallback* m_callback = nullptr;
};

// An output device offering several ports of which one (live) reaches the loopback's out side.
class ProxyOut : public IMIDIOut {
 public:
  ProxyOut(CLoopbackMIDIOut* real, MIDIPortList ports, int live) : m_real(real), m_ports(ports), m_live(live) {}
  void enumPorts(MIDIPortList& ports) override { ports = m_ports; }
  bool open(const MIDIPortDesc* port, int count, int size) override {
    for (size_t i = 0; i < m_ports.size(); ++i) {
      if (!(m_ports[i] == *port)) continue;
      m_isLive = static_cast<int>(i) == m_live;
      m_open = true;
      // A dead port opens successfully, so the engine cannot rule it out here and has to find out
      // by getting no answer.
      return !m_isLive || m_real->open(&CLoopbackMIDIIn::DefaultPorts()[0], count, size);
    }
    return false;
  }
  void close() override { m_open = false; }
  bool isOpen() override { return m_open; }
  // Sending to a dead port reports success although nothing reaches the instrument, as with a
  // cable that leads nowhere. The search then depends on its time-out and not on a send error.
  bool sendShort(const uint8_t* b, int n) override { return !m_isLive || m_real->sendShort(b, n); }
  bool sendSysEx(const uint8_t* b, int n, uint32_t t) override { return !m_isLive || m_real->sendSysEx(b, n, t); }

 private:
  CLoopbackMIDIOut* m_real;
  MIDIPortList m_ports;
  int m_live;
  bool m_isLive = false, m_open = false;
};

// The engine on loopback ports with the simulated TESKA behind one input and one output. The
// test's thread is the GUI thread; time passes only while it waits for an answer.
class EngineTest : public ::testing::Test {
 protected:
  // The defaults give one input and one output, both live. The two live arguments are zero-based
  // port indexes: (2, 3, 0, 2) puts the instrument behind the first of two inputs and the third of
  // three outputs.
  explicit EngineTest(int inputs = 1, int outputs = 1, int liveIn = 0, int liveOut = 0) {
    ui.SetOnModalIdle([this](CFakeProgressUI&) { Tick(); });
    RemoteMIDIEnvironment env;
    env.dispatcher = &dispatch;
    env.progressUI = &ui;
    // The lambdas copy the counts and indexes because these are constructor parameters, gone by
    // the time a later call might run. The proxies point into pair, which therefore has to outlive
    // the engine.
    env.createInput = [this, inputs, liveIn] { return new ProxyIn(&pair.in, UsbPorts(inputs), liveIn); };
    env.createOutput = [this, outputs, liveOut] { return new ProxyOut(&pair.out, UsbPorts(outputs), liveOut); };
    engine = std::make_unique<CRemoteMIDIImpl>(env);
    // Set without the lock, which is fine here because the helper thread, the other user of
    // m_live, starts after this line.
    m_live = engine.get();
    m_ticker = std::thread([this] {
      while (!m_done.load()) {
        // Both conditions are needed: the test must have allowed time to pass, and the GUI thread
        // must be inside a timed wait. Otherwise the helper could add time between two operations
        // and spoil the pauses in the transcript.
        if (timePasses.load() && PvlIsInTimedWait(m_gui)) Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
  // The engine goes first, while the members it was given still exist. The helper may tick during
  // that time and finds m_live null. It must be joined before its std::thread is destroyed, or the
  // program would terminate.
  ~EngineTest() override {
    DestroyEngine();
    m_done.store(true);
    m_ticker.join();
  }
  // Moves time on only while a wait that nothing but time can end is running: once the message
  // has left, every answer of the simulated instrument has arrived, so a wait still running then
  // is one for the time-out (or a pause). Called from the modal loop, inside the session's wait,
  // this is exact; the helper thread (for waits without a window) is on only in tests that check
  // no pauses.
  void Tick() {
    {
      // Held over the whole test and the advance, so that DestroyEngine on the GUI thread cannot
      // take the engine away between the null check and the last use of the pointer.
      std::lock_guard<std::mutex> lock(m_liveLock);
      if (m_live && !m_live->Session().IsSending() && m_live->Session().Progress().IsWaiting()) clock.Advance(10);
    }
    // Work posted to the dispatcher belongs to the GUI thread, so the helper moves time but does
    // not pump. The lock is released before this, because the mutex is not recursive and pumped
    // work that came back to Tick would block on it.
    if (std::this_thread::get_id() == m_gui) dispatch.Pump();
  }
  // The pointer is cleared under the lock, but the engine is destroyed outside it, so a Tick
  // during a long destruction does not block. From then on Tick no longer moves time. A second
  // call does nothing, which lets a test destroy the engine itself before the fixture's destructor
  // runs.
  void DestroyEngine() {
    {
      std::lock_guard<std::mutex> lock(m_liveLock);
      m_live = nullptr;
    }
    engine.reset();
  }
  bool Connect() { return engine->ConnectAutoSearch(&callback, true); }
  std::string Sent() { return teska.TranscriptText(); }

  // Members are destroyed in reverse order, so the clock, the ports and the fakes declared above
  // the engine outlive it. Keep the engine below whatever its environment points to.
  ScopedVirtualClock clock;
  CLoopbackMIDIPair pair;
  CSimulatedTeska teska{&pair.out, &pair.in};
  CManualDispatch dispatch;
  CFakeProgressUI ui;
  RecordingCallback callback;
  std::unique_ptr<CRemoteMIDIImpl> engine;
  // Atomic because the helper thread is already reading it when a test or a derived fixture's
  // constructor sets it.
  std::atomic<bool> timePasses{false};  // waits without a window end by time too

 private:
  std::thread::id m_gui = std::this_thread::get_id();
  std::mutex m_liveLock;
  CRemoteMIDIImpl* m_live = nullptr;
  std::atomic<bool> m_done{false};
  std::thread m_ticker;
};

// Gives at most n bytes, and fewer if the message is shorter, so a short message shows up as a
// text mismatch and not as a read past the end. F0 42 with n = 2 gives "F0 42". The four chars of
// t hold a space, two digits and the terminating zero.
std::string Hex(const std::vector<uint8_t>& b, size_t n) {
  std::string s;
  char t[4];
  for (size_t i = 0; i < n && i < b.size(); ++i) {
    std::snprintf(t, sizeof t, i ? " %02X" : "%02X", b[i]);
    s += t;
  }
  return s;
}

TEST_F(EngineTest, ConnectLearnsIdentityChannelAndMode) {
  // The mask leaves 3, the channel expected below. The instrument is set up before connecting
  // because the test makes no later request: whatever the engine reports must have been learned
  // while connecting.
  teska.SetChannel(0x13 & 0x0F);
  teska.SetMode(MODE_PROGPLAY);
  teska.SetProtect(true);
  ASSERT_TRUE(Connect());
  uint8_t identity[kIdentityBytes], mode[kModeDataBytes];
  MIDIPortDesc out, in;
  EXPECT_TRUE(engine->GetPortInfo(&out, &in, identity, mode));
  EXPECT_EQ(out.name, "USB-MIDI");
  // These are the same two values that stand second and sixth in the message heads of WireTable.
  EXPECT_EQ(identity[0], 0x42);
  EXPECT_EQ(identity[1], 0x15);
  EXPECT_EQ(engine->GetGlobalChannel(), 3);
  EXPECT_EQ(engine->GetMode(), MODE_PROGPLAY);
  EXPECT_EQ(mode[5], 0xAA);
  EXPECT_NE(mode[3], 0);
  EXPECT_EQ(engine->GetOutputDevice(), 1);
}

// Operation, the message on the wire (its first bytes and its size), and the result.
TEST_F(EngineTest, WireTable) {
  ASSERT_TRUE(Connect());
  teska.SetMode(MODE_GLOBAL);
  std::vector<uint8_t> buffer(kDrumKitBank0Bytes + kDrumKitBank40Bytes, 0x11);
  const uint8_t* d = buffer.data();
  // The head is compared as hex text and may cover just the start of the message. A size of 0
  // leaves the length unchecked, as for the two store commands with an open end.
  struct Case {
    const char* name;
    std::function<RemoteResult()> op;
    std::string head;
    size_t size;
  };
  CRemoteMIDIImpl& e = *engine;
  // An index of -1 asks for a whole bank and changes the kind byte: programs go from 00 to 0F,
  // combinations from 01 to 11, kits from 04 to 12. Kits above 31 move to bank 40 and count from 0
  // again, so kit 40 is sent as 40 00 08 and kit 33 as 40 00 01. Numbers above 127 are split into
  // 7-bit parts: pattern 200 = 1 * 128 + 72 is sent as 01 48.
  const std::vector<Case> cases = {
      {"mode request", [&] { return e.RequestMode(); }, "F0 42 30 00 01 15 12 F7", 8},
      {"current program", [&] { return e.RequestCurrentProgram(); }, "F0 42 30 00 01 15 74 00 F7", 9},
      {"program", [&] { return e.RequestProgram(1, 5); }, "F0 42 30 00 01 15 72 00 01 00 05 F7", 12},
      {"program bank", [&] { return e.RequestProgram(2, -1); }, "F0 42 30 00 01 15 72 0F 02 00 00 F7", 12},
      {"combination", [&] { return e.RequestCombi(3, 9); }, "F0 42 30 00 01 15 72 01 03 00 09 F7", 12},
      {"combination bank", [&] { return e.RequestCombi(1, -1); }, "F0 42 30 00 01 15 72 11 01 00 00 F7", 12},
      {"current combination", [&] { return e.RequestCurrentCombi(); }, "F0 42 30 00 01 15 74 01 F7", 9},
      {"song timbre", [&] { return e.RequestSongTimbre(0); }, "F0 42 30 00 01 15 72 02 00 00 00 F7", 12},
      {"global", [&] { return e.RequestGlobal(); }, "F0 42 30 00 01 15 72 03 00 00 00 F7", 12},
      {"kit 40", [&] { return e.RequestDrumKit(0, 40); }, "F0 42 30 00 01 15 72 04 40 00 08 F7", 12},
      {"kit 3 selector -1", [&] { return e.RequestDrumKit(-1, 3); }, "F0 42 30 00 01 15 72 04 00 00 03 F7", 12},
      {"kit 3 selector 1", [&] { return e.RequestDrumKit(1, 3); }, "F0 42 30 00 01 15 72 04 40 00 03 F7", 12},
      {"kit bank 1", [&] { return e.RequestDrumKit(1, -1); }, "F0 42 30 00 01 15 72 12 40 00 00 F7", 12},
      {"arp pattern 200", [&] { return e.RequestArpPattern(200); }, "F0 42 30 00 01 15 72 16 00 01 48 F7", 12},
      {"write program", [&] { return e.WriteProgram(2, 7); }, "F0 42 30 00 01 15 77 00 02 00 07 F7", 12},
      {"store combi bank", [&] { return e.StoreCombiBank(1); }, "F0 42 30 00 01 15 76 01 01", 0},
      {"store kits", [&] { return e.StoreDrumKitBank(); }, "F0 42 30 00 01 15 76 04 00", 0},
      {"program dump", [&] { return e.SendProgram(1, 5, d, kProgramBytes, false); },
       "F0 42 30 00 01 15 73 00 01 00 05 00", ObjectDumpMessageSize(kProgramBytes)},
      {"combination dump", [&] { return e.SendCombi(0, 2, d, kCombiBytes, false); },
       "F0 42 30 00 01 15 73 01 00 00 02 00", ObjectDumpMessageSize(kCombiBytes)},
      {"current program dump", [&] { return e.SendCurrentProgram(d, kProgramBytes); }, "F0 42 30 00 01 15 75 00 00",
       CurrentDumpMessageSize(kProgramBytes)},
      {"global dump", [&] { return e.SendGlobal(d, kGlobalBytes); }, "F0 42 30 00 01 15 73 03 00 00 00 30",
       ObjectDumpMessageSize(kGlobalBytes)},
      {"kit dump 33", [&] { return e.SendDrumKit(-1, 33, d, kDrumKitBytes, false); },
       "F0 42 30 00 01 15 73 04 40 00 01 00", ObjectDumpMessageSize(kDrumKitBytes)},
      {"parameter change", [&] { return e.SendParamChange(0x01, 0x0203, -2); }, "F0 42 30 00 01 15 41 01", 18},
      {"kit parameter change", [&] { return e.SendDrumKitParamChange(3, 60, 2, 5); }, "F0 42 30 00 01 15 53", 18},
      {"arp parameter change", [&] { return e.SendArpPatternParamChange(1, 2, 3, 4, 0xFF); }, "F0 42 30 00 01 15 54",
       20},
      {"GM system on", [&] { return e.SendGMSystemOn(); }, "F0 7E 7F 09 01 F7", 6},
      {"master volume", [&] { return e.SendMasterVolume(0x3FFF); }, "F0 7F 00 04 01 7F 7F F7", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    teska.ClearTranscript();
    // A result that is not a failure is enough here. The exact code is left to the other tests.
    EXPECT_FALSE(RemoteFailed(c.op()));
    const auto sent = teska.Transcript();
    // An assertion that ends the test, because front() on an empty transcript is undefined.
    ASSERT_FALSE(sent.empty());
    const std::vector<uint8_t>& m = sent.front().bytes;
    // A byte takes three characters in the text, but the first has no space before it, so one is
    // added back. The head of the combination bank store has 26 characters: (26 + 1) / 3 = 9
    // bytes.
    const size_t n = (c.head.size() + 1) / 3;
    EXPECT_EQ(Hex(m, n), c.head);
    if (c.size) {
      EXPECT_EQ(m.size(), c.size);
    }
  }
  // The extra byte of the arpeggio change is cut to 7 bits.
  teska.ClearTranscript();
  e.SendArpPatternParamChange(1, 2, 3, 4, 0xFF);
  // Index 7 is the first byte after the head F0 42 30 00 01 15 54. An uncut 0xFF would not be a
  // legal data byte inside a SysEx message.
  EXPECT_EQ(teska.Transcript().front().bytes[7], 0x7F);
}

TEST_F(EngineTest, SampleNameBankCarriesBitSeven) {
  ASSERT_TRUE(Connect());
  teska.ClearTranscript();
  // 130 = 1 * 128 + 2, so it has to travel as the two data bytes 01 02. The count of 16 does not
  // appear in the message.
  engine->RequestSampleNameList(true, 130, 16);
  const std::vector<uint8_t> m = teska.Transcript().front().bytes;
  EXPECT_EQ(Hex(m, 12), "F0 42 30 00 01 15 72 15 40 01 02 F7");
}

TEST_F(EngineTest, ProgramChangeByMode) {
  ASSERT_TRUE(Connect());
  struct Case {
    int mode;
    bool bankMap;
    int bank, program;
    RemoteResult result;
    std::string wire;
    uint8_t current[2];
  };
  // The mode decides the form: a play mode sends two bank select messages and a program change,
  // MODE_MULTI sends a single song select. The two failing cases differ in what they leave behind:
  // in MODE_GLOBAL the current sound stays at zero, while the refused combination bank 4 sets it
  // to FF FF.
  const Case cases[] = {
      {MODE_PROGPLAY, false, 16, 5, RSR_OK, "B0 00 78|B0 20 00|C0 05|", {16, 5}},
      {MODE_PROGPLAY, false, 7, 1, RSR_OK, "B0 00 79|B0 20 01|C0 01|", {7, 1}},
      {MODE_COMBIPLAY, true, 2, 7, RSR_OK, "B0 00 3F|B0 20 02|C0 07|", {2, 7}},
      {MODE_COMBIEDIT, false, 2, 8, RSR_OK, "B0 00 00|B0 20 02|C0 08|", {0, 0}},
      {MODE_MULTI, false, 0, 9, RSR_OK, "F3 09|", {0, 9}},
      {MODE_GLOBAL, false, 0, 1, RSR_FAILED, "", {0, 0}},
      {MODE_COMBIPLAY, false, 4, 1, RSR_FAILED, "", {0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wire);
    engine->State().mode.store(static_cast<uint8_t>(c.mode));
    engine->State().Clear();
    // The connection flag and the mode are set after Clear, so that the case starts from them
    // whatever the reset leaves there.
    engine->State().connected.store(true);
    engine->State().mode.store(static_cast<uint8_t>(c.mode));
    engine->SetBankMapMode(c.bankMap ? 1 : 0);
    teska.ClearTranscript();
    EXPECT_EQ(engine->SendProgramChange(c.bank, c.program), c.result);
    // Messages may arrive after the call has returned, so the test waits for the first one. With
    // no message expected the condition holds at once.
    WaitUntil([&] { return teska.Transcript().size() >= (c.wire.empty() ? 0u : 1u); });
    // The first and last separator differ just when more than one message is expected, and such
    // cases have three. For an empty text both searches give npos, so nothing is waited for.
    if (c.wire.find('|') != c.wire.rfind('|')) WaitUntil([&] { return teska.Transcript().size() >= 3; });
    std::string wire;
    for (const auto& m : teska.Transcript()) wire += Hex(m.bytes, m.bytes.size()) + "|";
    EXPECT_EQ(wire, c.wire);
    uint8_t current[2];
    engine->GetCurrentSound(current);
    // Editing a combination sends the messages but does not record a current sound, so zeros are
    // expected there although the call succeeds.
    if (c.mode != MODE_COMBIEDIT && c.mode != MODE_GLOBAL) {
      EXPECT_EQ(current[0], c.current[0]);
      EXPECT_EQ(current[1], c.current[1]);
    } else {
      EXPECT_EQ(current[0], 0);
      EXPECT_EQ(current[1], 0);
    }
  }
}

TEST_F(EngineTest, NotConnected) {
  std::vector<uint8_t> buffer(kSongCtrlBytes * 2 + 128 * CRemoteMIDIImpl::kSongRecordBytes, 0);
  uint8_t* d = buffer.data();
  CRemoteMIDIImpl& e = *engine;
  // Several arguments are out of range on purpose, such as program bank 7. The result must still
  // be RSR_FAILED, while a connected engine answers a bad program bank with RSR_CANCELLED, so the
  // connection has to be checked before the arguments.
  const std::vector<std::function<RemoteResult()>> ops = {
      [&] { return e.RequestMode(); },
      [&] { return e.RequestCurrentProgram(); },
      [&] { return e.RequestProgram(-1, 0); },
      [&] { return e.RequestCombi(0, -1); },
      [&] { return e.RequestSongTimbre(-1); },
      [&] { return e.RequestSong(-1); },
      [&] { return e.SendEmptySongCtrl(1, d); },
      [&] { return e.RequestGlobal(); },
      [&] { return e.RequestDrumKit(-1, -1); },
      [&] { return e.SendArpPattern(-1, d, 10, true); },
      [&] { return e.RequestArpPattern(3); },
      [&] { return e.RequestSongCtrl(-1); },
      [&] { return e.RequestSongEvent(-1); },
      [&] { return e.RequestOptionPCMInfo(); },
      [&] { return e.RequestPCMBankList(true, 10); },
      [&] { return e.RequestSampleNameList(false, 3, 10); },
      [&] { return e.WriteProgram(0, 0); },
      [&] { return e.WriteCombi(0, 0); },
      [&] { return e.StoreProgramBank(-1); },
      [&] { return e.StoreCombiBank(1); },
      [&] { return e.StoreCurrentSongTimbre(); },
      [&] { return e.StoreDrumKitBank(); },
      [&] { return e.StoreArpPatternBank(); },
      [&] { return e.SendCurrentProgram(d, 10); },
      [&] { return e.SendProgram(7, 0, d, 10, false); },
      [&] { return e.SendCurrentCombi(d, 10); },
      [&] { return e.SendCombi(-1, 0, d, 10, true); },
      [&] { return e.SendCurrentSongTimbre(d, 10); },
      [&] { return e.SendSong(-1, d, 2628, d, kSongCtrlBytes, d, 30, false); },
      [&] { return e.SendSongTimbre(-1, d, 10); },
      [&] { return e.SendSongCtrl(-1, d, 10); },
      [&] { return e.SendSongEvent(2, d, 10); },
      [&] { return e.SendGlobal(d, 10); },
      [&] { return e.SendDrumKit(5, -1, d, 10, false); },
      [&] { return e.SendMasterVolume(1); },
      [&] { return e.SendGMSystemOn(); },
      [&] { return e.SendModeChange(2); },
      [&] { return e.SendParamChange(1, 2, 3); },
      [&] { return e.SendDrumKitParamChange(1, 2, 3, 4); },
      [&] { return e.SendArpPatternParamChange(1, 2, 3, 4, 5); },
      [&] { return e.SendSongSelect(1); },
      [&] {
        const uint8_t b[3] = {0x90, 60, 100};
        return e.SendShortTimed(0, b, 3);
      },
  };
  // The index is printed because the operations carry no names.
  for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(ops[i](), RSR_FAILED) << "operation " << i;
  EXPECT_TRUE(teska.Transcript().empty());
  // A program change is the exception: without a connection it succeeds and still records the
  // current sound. The mode is set by hand, as no instrument has reported one.
  e.State().mode.store(MODE_PROGPLAY);
  EXPECT_EQ(e.SendProgramChange(3, 4), RSR_OK);
  uint8_t current[2];
  e.GetCurrentSound(current);
  EXPECT_EQ(current[0], 3);
  EXPECT_EQ(current[1], 4);
  EXPECT_EQ(e.GetMode(), MODE_PROGPLAY);
}

TEST_F(EngineTest, AllProgramBanksWithWrite) {
  ASSERT_TRUE(Connect());
  // Six banks, 0 to 5, one behind the other, as the bank argument -1 expects them.
  std::vector<uint8_t> data(6 * kProgramBankBytes, 0x22);
  teska.ClearTranscript();
  EXPECT_EQ(engine->SendProgram(-1, 0, data.data(), data.size(), true), RSR_OK);
  // Each bank is a dump, then 100 ms later its store command, and the next bank follows after 50
  // ms. The size follows from the packing of 7 data bytes into 8: 128 programs of 1884 bytes are
  // 241152 bytes, packed 275603, and with 12 head bytes and the closing F7 that makes 275616.
  EXPECT_EQ(Sent(),
            "+0 ms  F0 42 30 00 01 15 73 0F 00 00 00 00 ... (275616 bytes)\n"
            "+100 ms  F0 42 30 00 01 15 76 00 00 F7\n"
            "+50 ms  F0 42 30 00 01 15 73 0F 01 00 00 00 ... (275616 bytes)\n"
            "+100 ms  F0 42 30 00 01 15 76 00 01 F7\n"
            "+50 ms  F0 42 30 00 01 15 73 0F 02 00 00 00 ... (275616 bytes)\n"
            "+100 ms  F0 42 30 00 01 15 76 00 02 F7\n"
            "+50 ms  F0 42 30 00 01 15 73 0F 03 00 00 00 ... (275616 bytes)\n"
            "+100 ms  F0 42 30 00 01 15 76 00 03 F7\n"
            "+50 ms  F0 42 30 00 01 15 73 0F 04 00 00 00 ... (275616 bytes)\n"
            "+100 ms  F0 42 30 00 01 15 76 00 04 F7\n"
            "+50 ms  F0 42 30 00 01 15 73 0F 05 00 00 00 ... (275616 bytes)\n"
            "+100 ms  F0 42 30 00 01 15 76 00 05 F7\n");
  // The last program of the last bank shows that the offset into the data was carried through to
  // the sixth bank.
  EXPECT_EQ(std::vector<uint8_t>(teska.Program(5, 127), teska.Program(5, 127) + 4), std::vector<uint8_t>(4, 0x22));
  // Bank 6 is one past the end.
  EXPECT_EQ(engine->SendProgram(6, 0, data.data(), kProgramBytes, true), RSR_CANCELLED);
}

TEST_F(EngineTest, AllSongsWithEmptyOnes) {
  ASSERT_TRUE(Connect());
  std::vector<uint8_t> records(128 * CRemoteMIDIImpl::kSongRecordBytes, 0);
  for (int s = 0; s < 128; ++s) {
    uint8_t* r = &records[s * CRemoteMIDIImpl::kSongRecordBytes];
    // The byte after the timbre data marks an empty song: 1 for empty, 0 for a song with content.
    r[kSongTimbreBytes] = s != 1;  // only song 1 has content
    r[kSongTimbreBytes + 1] = 0x35;
  }
  SetSongTimbreTempo(&records[CRemoteMIDIImpl::kSongRecordBytes], 9000);
  std::vector<uint8_t> control(kSongCtrlBytes, 0x01), events(30, 0x02);
  teska.ClearTranscript();
  EXPECT_EQ(engine->SendSong(-1, records.data(), kSongTimbreBytes, control.data(), control.size(), events.data(),
                             events.size(), false),
            RSR_OK);
  const auto sent = teska.Transcript();
  // An empty song sends one message, a 1-byte control block, which makes 127. Song 1 sends its
  // control block, timbre set and events.
  ASSERT_EQ(sent.size(), 127u + 3u);
  const std::string text = Sent();
  const std::string head = text.substr(0, text.find('\n', text.find('\n', text.find("F7\n") + 3) + 1));
  // The text is cut where song 2 begins. The sizes show the packing: 30 event bytes are four
  // groups of 7 and a rest of 2, which take 4 * 8 + 3 = 35 bytes, and 12 head bytes and F7 bring
  // that to 48.
  EXPECT_EQ(text.substr(0, text.find("+100 ms  F0 42 30 00 01 15 73 08 00 00 02")),
            "+0 ms  F0 42 30 00 01 15 73 08 00 00 00 30 00 01 F7\n"
            "+200 ms  F0 42 30 00 01 15 73 08 00 00 01 30 ... (6784 bytes)\n"
            "+100 ms  F0 42 30 00 01 15 73 02 00 00 01 30 ... (3017 bytes)\n"
            "+100 ms  F0 42 30 00 01 15 73 09 00 00 01 00 ... (48 bytes)\n");
  // The caller's control block holds 0x01 throughout, so these values show that the engine fills
  // in bytes from the song's record before sending. The 0x35 of the record arrives as 0x05, and
  // 9000 = 0x2328 leaves 0x28 as its low byte.
  EXPECT_EQ(teska.SongCtrl(1)[1], 0x05);
  EXPECT_EQ(teska.SongCtrl(1)[4], 9000 & 0xFF);
}

TEST_F(EngineTest, AllSongTimbresSkipMissingSongs) {
  ASSERT_TRUE(Connect());
  for (int s = 0; s < 128; ++s) teska.SetSongExists(s, s != 5 && s != 127);
  teska.ClearTranscript();
  callback.Clear();
  EXPECT_EQ(engine->RequestSongTimbre(-1), RSR_OK);
  // A request goes out for the two missing songs as well, since their absence is known just from
  // the answer. 128 requests therefore bring 126 dumps, and the result is still RSR_OK although
  // the last song is one of the missing.
  EXPECT_EQ(teska.Transcript().size(), 128u);
  const auto calls = callback.Calls();
  EXPECT_EQ(
      std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("SongTimbreDump", 0) == 0; }),
      126);
  // Another failure stops the loop at once.
  teska.SetErrorResult(0x02);
  teska.ClearTranscript();
  // The instrument's result code ends up in the low bits of the failure value: 0x02 becomes
  // 0xC0000002.
  EXPECT_EQ(engine->RequestSongTimbre(-1), static_cast<RemoteResult>(0xC0000002u));
  EXPECT_EQ(teska.Transcript().size(), 1u);
}

// The song loops pass over a song or stop as their results say: reading all songs passes over a
// song whose timbre set does not come, refused or absent, and stops when a control block fails;
// sending all songs passes over a song whose control block the instrument does not have, and stops
// at any other failure, also of a timbre set.
TEST_F(EngineTest, SongLoopsPassOverASongOrStopAsTheirResultsSay) {
  ASSERT_TRUE(Connect());
  for (int s = 0; s < 4; ++s) teska.SetSongExists(s, true);
  // Refuses one kind of message (function, object kind) for one song with a result code.
  auto refuse = [&](uint8_t function, uint8_t kind, int song, int code) {
    // The length check comes first because short messages, such as the 8-byte mode request, have
    // no song number to read. The number is split into 7-bit parts: byte 10 holds the low part and
    // bit 0 of byte 9 is worth 128. The rule copies its arguments, since it is called long after
    // refuse has returned, and -1 means that the message is not refused.
    teska.SetRefuseRule([=](const std::vector<uint8_t>& m) {
      return m.size() > 10 && m[6] == function && m[7] == kind && (m[10] | (m[9] & 1) << 7) == song ? code : -1;
    });
  };
  // Gives the song numbers of the recorded dumps of one kind, in the order of arrival. The search
  // for the prefix at position 0 is a starts-with test, and stoi stops at the first character
  // after the number.
  auto read = [&](uint8_t kind) {
    std::vector<int> songs;
    const std::string prefix = kind == DK_SONG_TIMBRE ? "SongTimbreDump " : "SongCtrlDump ";
    for (const std::string& c : callback.Calls())
      if (c.rfind(prefix, 0) == 0) songs.push_back(std::stoi(c.substr(prefix.size())));
    return songs;
  };
  struct Case {
    const char* name;
    uint8_t kind;
    int song, code;
    RemoteResult result;
    size_t messages;
    std::vector<int> timbres, controls;
  };
  // A song's timbre set is requested before its control block, which gives the message counts.
  // When the control block of song 1 fails, two songs of two requests make 4. When the timbre set
  // of song 2 gets no answer, those 4 and the unanswered one make 5.
  const Case reads[] = {
      // 128 timbre requests and the control blocks of songs 0, 1 and 3; the last song does not
      // exist, so the answer is 0.
      {"timbre set of song 2 refused", DK_SONG_TIMBRE, 2, 0x02, RSR_OK, 131, {0, 1, 3}, {0, 1, 3}},
      {"control block of song 1 refused",
       DK_SONG_CTRL,
       1,
       0x02,
       static_cast<RemoteResult>(0xC0000002u),
       4,
       {0, 1},
       {0}},
      // An instrument that stops answering ends the loop at once, not after a time-out per song.
      {"timbre set of song 2 unanswered",
       DK_SONG_TIMBRE,
       2,
       CSimulatedTeska::kNoAnswer,
       RSR_TIMEOUT,
       5,
       {0, 1},
       {0, 1}},
  };
  for (const Case& c : reads) {
    SCOPED_TRACE(c.name);
    refuse(0x72, c.kind, c.song, c.code);
    teska.ClearTranscript();
    callback.Clear();
    EXPECT_EQ(engine->RequestSong(-1), c.result);
    EXPECT_EQ(teska.Transcript().size(), c.messages);
    EXPECT_EQ(read(DK_SONG_TIMBRE), c.timbres);
    EXPECT_EQ(read(DK_SONG_CTRL), c.controls);
  }

  // Sending: songs 0 and 1 in use, the others empty (a 1-byte control block each).
  std::vector<uint8_t> records(128 * CRemoteMIDIImpl::kSongRecordBytes, 0);
  // The same mark as in the test above: a nonzero byte after the timbre data means an empty song.
  for (int s = 0; s < 128; ++s) records[s * CRemoteMIDIImpl::kSongRecordBytes + kSongTimbreBytes] = s > 1;
  std::vector<uint8_t> control(kSongCtrlBytes, 0x01), events(30, 0x02);
  // In the first case the refused control block counts as 1, song 1 sends 3 messages and the 126
  // empty songs one each. In the second the control block of song 0 is accepted and its timbre set
  // ends the loop, hence 2. The two lists are left empty because sending does not check them.
  const Case sends[] = {
      // Song 0's control block does not exist: song 0 sends nothing more, the rest goes on.
      {"control block of song 0 absent", DK_SONG_CTRL, 0, 0x03, RSR_OK, 1 + 3 + 126, {}, {}},
      {"timbre set of song 0 absent", DK_SONG_TIMBRE, 0, 0x03, static_cast<RemoteResult>(0xC0000003u), 2, {}, {}},
  };
  for (const Case& c : sends) {
    SCOPED_TRACE(c.name);
    refuse(0x73, c.kind, c.song, c.code);
    teska.ClearTranscript();
    EXPECT_EQ(engine->SendSong(-1, records.data(), kSongTimbreBytes, control.data(), control.size(), events.data(),
                               events.size(), false),
              c.result);
    EXPECT_EQ(teska.Transcript().size(), c.messages);
  }
  teska.SetRefuseRule(nullptr);
}

TEST_F(EngineTest, SlowGlobalDumpSetsLowSpeed) {
  ASSERT_TRUE(Connect());
  std::vector<uint8_t> global(kGlobalBytes, 0), program(kProgramBytes, 0);
  // Low speed is judged by how long the answer to the global dump takes. 2500 ms counts as slow,
  // while the test below gets its answer without the delay and stays at normal speed.
  teska.SetReplyDelayMs(2500);
  EXPECT_EQ(engine->SendGlobal(global.data(), global.size()), RSR_OK);
  EXPECT_TRUE(engine->IsLowSpeed());
  // The delay is removed again so that the window counted below comes from the remembered low
  // speed and not from another slow answer.
  teska.SetReplyDelayMs(0);
  const int opened = ui.OpenCount();
  EXPECT_EQ(engine->SendProgram(0, 1, program.data(), program.size(), false), RSR_OK);
  EXPECT_EQ(ui.OpenCount(), opened + 1);  // the transmit-progress window
}

TEST_F(EngineTest, FastGlobalDumpKeepsNormalSpeed) {
  ASSERT_TRUE(Connect());
  std::vector<uint8_t> global(kGlobalBytes, 0), program(kProgramBytes, 0);
  EXPECT_EQ(engine->SendGlobal(global.data(), global.size()), RSR_OK);
  EXPECT_FALSE(engine->IsLowSpeed());
  // Taken after the global dump, so that windows opened earlier do not count.
  const int opened = ui.OpenCount();
  EXPECT_EQ(engine->SendProgram(0, 1, program.data(), program.size(), false), RSR_OK);
  EXPECT_EQ(ui.OpenCount(), opened);
}

// Destroying the engine while the parameter-change receiver is inside a callback waits for it.
TEST_F(EngineTest, DestroyWaitsForParameterChangeCallback) {
  ASSERT_TRUE(Connect());
  std::atomic<bool> inside{false}, release{false}, returned{false};
  // Runs on the receiver's thread and holds it until released, which is why the flags shared with
  // the test are atomic.
  callback.onParamChange = [&] {
    inside.store(true);
    while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    returned.store(true);
  };
  teska.SendToEditor(MakeParamChange(0, 1, 2, 3));
  // Destruction must not begin before the callback is running, or the test would pass without the
  // overlap it is about.
  ASSERT_TRUE(WaitUntil([&] { return inside.load(); }));
  // DestroyEngine blocks the test's thread, so another thread has to release the callback.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.store(true);
  });
  DestroyEngine();
  // Had the destructor not waited, the callback could still be held here and this would be false.
  EXPECT_TRUE(returned.load());
  releaser.join();
}

// A program cut short, then a time-out: the next request gets its own dump whole, and nothing of
// the cut one reaches the callback. A cancel while the instrument is silent leaves nothing behind.
TEST_F(EngineTest, RequestsAfterTimeOutAndCancel) {
  timePasses = true;
  ASSERT_TRUE(Connect());
  // A whole program dump has 2167 bytes: 1884 data bytes packed into 2154, and 13 for head and F7.
  // The first 1000 therefore end inside the data, without the closing F7.
  const SysExBytes cut = teska.ObjectDump(DK_PROGRAM, 1, 0, 5);
  // Silence is set before the request, so that the cut dump is all the engine receives and the
  // wait can end by time-out alone.
  teska.SetSilent(true);
  callback.Clear();
  teska.SendToEditor(SysExBytes(cut.begin(), cut.begin() + 1000));
  EXPECT_EQ(engine->RequestProgram(1, 5), RSR_TIMEOUT);
  teska.SetSilent(false);
  EXPECT_EQ(engine->RequestProgram(1, 6), RSR_OK);
  // The list must hold the second request's dump and nothing else. A remnant of program 5 would
  // show as another entry or as a damaged payload in the check below.
  EXPECT_EQ(callback.Calls(), std::vector<std::string>{"ProgDump 1 6 size 1884"});
  EXPECT_EQ(callback.LastPayload(), std::vector<uint8_t>(teska.Program(1, 6), teska.Program(1, 6) + kProgramBytes));

  teska.SetSilent(true);
  // Cancels the window as soon as it opens. The hook is removed after the request, or the next
  // window would be cancelled too.
  ui.SetOnModalStart([](CFakeProgressUI& dialog) { dialog.Cancel(); });
  EXPECT_EQ(engine->RequestProgram(2, -1), RSR_CANCELLED);
  ui.SetOnModalStart(nullptr);
  teska.SetSilent(false);
  callback.Clear();
  EXPECT_EQ(engine->RequestProgram(1, 7), RSR_OK);
  EXPECT_EQ(callback.Calls(), std::vector<std::string>{"ProgDump 1 7 size 1884"});
}

class PortSearchTest : public EngineTest {
 protected:
  // Time has to pass here because the dead pairs give no answer, so trying them ends by time-out.
  PortSearchTest() : EngineTest(2, 3, 0, 2) { timePasses = true; }
};

TEST_F(PortSearchTest, AutoSearchTriesFivePairs) {
  TraceCapture trace;
  ASSERT_TRUE(Connect());
  // The outputs form the outer loop. With output and input counted from 0 the pairs are 0/0, 0/1,
  // 1/0, 1/1 and 2/0, and the fifth is the live one. With the inputs outside, the search would
  // have ended after three.
  EXPECT_TRUE(trace.Contains("RemoteMIDI: 5 pairs tried"));
  MIDIPortDesc out, in;
  EXPECT_TRUE(engine->GetPortInfo(&out, &in, nullptr, nullptr));
  EXPECT_EQ(out, UsbPorts(3)[2]);
  EXPECT_EQ(in, UsbPorts(2)[0]);
  // A number is added when several ports in the list share the name, and it counts from 1. A
  // single port keeps its plain name, and a port that is not in the list gives an empty text.
  EXPECT_EQ(GetMIDIPortDisplayName(*engine->GetOutputPortList(), out), "USB-MIDI #3");
  EXPECT_EQ(GetMIDIPortDisplayName(*engine->GetInputPortList(), in), "USB-MIDI #1");
  EXPECT_EQ(GetMIDIPortDisplayName(UsbPorts(1), UsbPorts(1)[0]), "USB-MIDI");
  EXPECT_EQ(GetMIDIPortDisplayName(UsbPorts(1), UsbPorts(2)[1]), "");
  // After Close nothing is left.
  engine->Close();
  uint8_t identity[kIdentityBytes];
  // Without a connection the call fails but still overwrites what it was given: the descriptors
  // become empty and the identity bytes, not initialised here, become zero.
  EXPECT_FALSE(engine->GetPortInfo(&out, &in, identity, nullptr));
  EXPECT_EQ(out.kind, 0);
  EXPECT_TRUE(out.name.empty());
  EXPECT_EQ(in.kind, 0);
  EXPECT_EQ(std::vector<uint8_t>(identity, identity + kIdentityBytes), std::vector<uint8_t>(kIdentityBytes, 0));
  EXPECT_FALSE(pair.in.isOpen());
}

class SecondPairTest : public EngineTest {
 protected:
  // Two inputs and two outputs with the instrument behind the second of each, so a connection made
  // to the first port by mistake would get no answer.
  SecondPairTest() : EngineTest(2, 2, 1, 1) { timePasses = true; }
};

TEST_F(SecondPairTest, ConnectByInputName) {
  EXPECT_FALSE(engine->ConnectByInName(&callback, true, ""));
  // Just the input is named. The engine has to find the matching output itself, and the checks
  // below expect the second one.
  EXPECT_TRUE(engine->ConnectByInName(&callback, true, "USB-MIDI #2"));
  MIDIPortDesc out, in;
  EXPECT_TRUE(engine->GetPortInfo(&out, &in, nullptr, nullptr));
  EXPECT_EQ(out, UsbPorts(2)[1]);
  EXPECT_EQ(in, UsbPorts(2)[1]);
  // There is no third port. The failed attempt also gives up the connection made before, so the
  // loopback's input must be closed afterwards.
  EXPECT_FALSE(engine->ConnectByInName(&callback, true, "USB-MIDI #3"));
  EXPECT_FALSE(pair.in.isOpen());
  EXPECT_FALSE(engine->ConnectByNames(&callback, true, "Nothing", "USB-MIDI"));
  EXPECT_FALSE(pair.in.isOpen());
  // Null is accepted for each of the four outputs, so the call can serve as a plain test for a
  // connection.
  EXPECT_FALSE(engine->GetPortInfo(nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace N58237
