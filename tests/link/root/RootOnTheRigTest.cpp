// The model root on the real link engine, over the loopback ports with the simulated TESKA on the
// far side: what the root sends is what the instrument hears, and what the instrument sends lands
// in the image through the receiver.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "link/root/RemoteSynthImpl.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/FreshPools.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {
namespace {

MIDIPortList OneUsbPort() {
  const std::vector<uint8_t> id = MIDIPortIdFromIndex(0);
  return {MIDIPortDesc(kMIDIPortKindWinMM, "USB-MIDI", id.data(), id.size())};
}

// The loopback's in side as a device the engine owns (the loopback stays the test's).
class OwnedIn : public IMIDIIn, public IMIDIInCallback {
 public:
  explicit OwnedIn(CLoopbackMIDIIn* real) : m_real(real) {}
  ~OwnedIn() override { close(); }
  void enumPorts(MIDIPortList& ports) override { ports = OneUsbPort(); }
  bool open(const MIDIPortDesc*, IMIDIInCallback* callback, int count, int size) override {
    m_callback = callback;
    m_open = m_real->open(&CLoopbackMIDIIn::DefaultPorts()[0], this, count, size);
    return m_open;
  }
  void close() override {
    if (m_open) m_real->close();
    m_open = false;
  }
  bool isOpen() override { return m_open; }
  void OnMIDIShort(IMIDIIn*, uint64_t t, const uint8_t* b, int n) override { m_callback->OnMIDIShort(this, t, b, n); }
  void OnMIDILong(IMIDIIn*, uint64_t t, const uint8_t* b, int n) override { m_callback->OnMIDILong(this, t, b, n); }
  void OnMIAddBuffer(IMIDIIn*, uintptr_t h, void* header) override { m_callback->OnMIAddBuffer(this, h, header); }

 private:
  CLoopbackMIDIIn* m_real;
  IMIDIInCallback* m_callback = nullptr;
  bool m_open = false;
};

class OwnedOut : public IMIDIOut {
 public:
  explicit OwnedOut(CLoopbackMIDIOut* real) : m_real(real) {}
  void enumPorts(MIDIPortList& ports) override { ports = OneUsbPort(); }
  bool open(const MIDIPortDesc*, int count, int size) override {
    m_open = m_real->open(&CLoopbackMIDIIn::DefaultPorts()[0], count, size);
    return m_open;
  }
  void close() override { m_open = false; }
  bool isOpen() override { return m_open; }
  bool sendShort(const uint8_t* b, int n) override { return m_real->sendShort(b, n); }
  bool sendSysEx(const uint8_t* b, int n, uint32_t t) override { return m_real->sendSysEx(b, n, t); }

 private:
  CLoopbackMIDIOut* m_real;
  bool m_open = false;
};

class RootOnTheRig : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    char pattern[] = "/tmp/teska-rig-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    setenv("TESKA_PREFS_DIR", pattern, 1);
    ui.SetOnModalIdle([this](CFakeProgressUI&) {
      clock.Advance(1);
      dispatch.Pump();
    });
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.progressUI = &ui;
    env.createInput = [this] { return static_cast<IMIDIIn*>(new OwnedIn(&pair.in)); };
    env.createOutput = [this] { return static_cast<IMIDIOut*>(new OwnedOut(&pair.out)); };
    root.reset(CreateRemoteSynth(nullptr, env));
    ASSERT_NE(root, nullptr);
  }
  void TearDown() override {
    root.reset();
    unsetenv("TESKA_PREFS_DIR");
    std::filesystem::remove_all(m_dir);
    FreshPools::TearDown();
  }

  ScopedVirtualClock clock;
  CLoopbackMIDIPair pair;
  CSimulatedTeska teska{&pair.out, &pair.in};
  CManualDispatch dispatch;
  CFakeProgressUI ui;
  std::unique_ptr<CRemoteSynthImpl> root;

 private:
  std::string m_dir;
};

TEST_F(RootOnTheRig, TheInstrumentHearsTheRootAndTheImageTakesItsDumps) {
  IRemoteMIDI* link = root->GetRemoteMIDI();
  ASSERT_TRUE(link->ConnectAutoSearch(root.get(), true));
  root->SetConnected(true);
  teska.ClearTranscript();

  EXPECT_EQ(root->SetMasterVolume(20000), 0x3FFF);
  for (int i = 0; i < 100 && teska.Transcript().empty(); ++i) clock.Advance(10);
  EXPECT_NE(teska.TranscriptText().find("F0 7F"), std::string::npos) << teska.TranscriptText();
  EXPECT_NE(teska.TranscriptText().find("04 01 7F 7F F7"), std::string::npos) << teska.TranscriptText();

  std::memcpy(teska.Program(1, 5), "From the instrument     ", 24);
  teska.Program(1, 5)[846] = 15;
  EXPECT_EQ(link->RequestProgram(1, 5), RSR_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(root->GetMemoryImage()->Program(1, 5)), 19), "From the instrument");
  EXPECT_EQ(root->GetMemoryImage()->Program(1, 5)[846], 15);
  link->Close();
}

}  // namespace
}  // namespace N58237
