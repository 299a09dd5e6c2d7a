#pragma once
// The link's wire layer wired up for a test: a virtual clock, the loopback MIDI pair, a device in
// front of it that can refuse chosen sends, the MIDI-out scheduler, the session with a fake
// progress window on a hand-pumped dispatcher, the link state, the SysEx receiver with a
// recording callback, and (when asked for) the simulated TESKA on the far side.
//
// The test's own thread is the GUI thread: it constructs the rig, runs sessions and pumps the
// dispatcher. Waits under the virtual clock are deterministic: AdvanceClock and WithTimePassing
// move time only once the sender thread's step is done, and only while the GUI thread is blocked
// in its timed wait; the wait's deadline is decided where time moves.
//
// Typical use:
//   class MyTest : public ::testing::Test, protected LinkTestRig {
//     void SetUp() override { ASSERT_TRUE(Connect()); }
//   };
//   EXPECT_EQ(Ask(MakeModeRequest(0), MakeSysExHeader(SXF_MODE_DATA, 0)), RSR_OK);
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "link/LinkState.h"
#include "link/MIDIOut.h"
#include "link/SysExReceiver.h"
#include "link/TransferSession.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/RecordingCallback.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"
#include "tests/support/WireTestUtil.h"

namespace N58237 {

// An output device in front of another that refuses chosen SysEx sends (1-based count; 0: none).
class CRefusingMIDIOut : public IMIDIOut {
 public:
  explicit CRefusingMIDIOut(IMIDIOut* inner) : m_inner(inner) {}
  void enumPorts(MIDIPortList& ports) override { m_inner->enumPorts(ports); }
  bool open(const MIDIPortDesc* port, int count, int size) override { return m_inner->open(port, count, size); }
  void close() override { m_inner->close(); }
  bool isOpen() override { return m_inner->isOpen(); }
  bool sendShort(const uint8_t* bytes, int length) override { return m_inner->sendShort(bytes, length); }
  bool sendSysEx(const uint8_t* bytes, int length, uint32_t timeoutMs) override {
    if (++m_count == m_refuse) return false;
    return m_inner->sendSysEx(bytes, length, timeoutMs);
  }
  // The send (counted from the first) that is refused.
  std::atomic<int> m_refuse{0};

 private:
  IMIDIOut* m_inner;
  std::atomic<int> m_count{0};
};

struct LinkRigOptions {
  uint64_t startMs = 1000;  // the virtual clock's start
  bool teska = false;       // put the simulated instrument on the far side
  int inputBuffers = 1024;  // input buffers of 2,048 bytes the in side opens with
};

class LinkTestRig {
 public:
  explicit LinkTestRig(LinkRigOptions options = {});
  virtual ~LinkTestRig();
  LinkTestRig(const LinkTestRig&) = delete;
  LinkTestRig& operator=(const LinkTestRig&) = delete;

  // Opens the output (4 x 1,024-byte buffers, 1,024 queue entries) and the in side (into input,
  // the receiver when null), starts the sender and marks the link connected.
  bool Connect(IMIDIInCallback* input = nullptr);
  // The reverse; also done by the destructor.
  void Disconnect();

  // A message that needs no answer.
  RemoteResult Send(const SysExBytes& message, uint8_t flags = SF_SEND);
  // A message answered by a message matching reply (or error).
  RemoteResult Ask(const SysExBytes& message, const SysExBytes& reply, const SysExBytes& error = {},
                   uint8_t flags = SF_SEND | SF_WAIT_REPLY, uint32_t timeoutMs = 0);
  // A header and a payload, answered as Ask.
  RemoteResult SendDump(const SysExBytes& header, const std::vector<uint8_t>& payload, const SysExBytes& reply,
                        const SysExBytes& error, uint8_t flags = SF_SEND | SF_WAIT_REPLY);
  // An object dump request on the link's channel, answered by the dump or a RESULT REPORT.
  RemoteResult RequestDump(const SysExBytes& request, uint8_t flags = SF_SEND | SF_WAIT_REPLY);

  // Moves the virtual clock on once the sender's step is done (the modal loop of a windowed wait
  // calls this from its idle callback), then pumps the dispatcher so its timers see the time.
  void AdvanceClock(uint64_t ms);
  // Runs fn on this thread while a helper moves the clock on in steps of stepMs, each taken only
  // when this thread is blocked in a timed wait and the sender's step is done. For waits that
  // nothing but time ends.
  template <typename F>
  auto WithTimePassing(F fn, uint64_t stepMs = 100) {
    TimePassing passing(this, stepMs);
    return fn();
  }

  ScopedVirtualClock clock;
  CLoopbackMIDIPair pair;
  CRefusingMIDIOut device{&pair.out};
  CMIDIOut output{&device, false};
  CManualDispatch dispatch;
  CFakeProgressUI ui;
  TransferSession session{new ProgressWithUI(&dispatch, &ui, false)};
  LinkState state;
  RecordingCallback callback;
  CSysExReceiver receiver{&state, &session, &dispatch, nullptr};
  std::unique_ptr<CSimulatedTeska> teska;

 private:
  class TimePassing {
   public:
    TimePassing(LinkTestRig* rig, uint64_t stepMs);
    ~TimePassing();

   private:
    std::atomic<bool> m_done{false};
    std::thread m_ticker;
  };
  void WaitForSender();

  LinkRigOptions m_options;
  std::thread::id m_guiThread;
  bool m_connected = false;
};

}  // namespace N58237
