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
#include "tests/support/OwnedLoopbackDevices.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {
namespace {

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
    env.createInput = [this] { return static_cast<IMIDIIn*>(new OwnedLoopbackIn(&pair.in)); };
    env.createOutput = [this] { return static_cast<IMIDIOut*>(new OwnedLoopbackOut(&pair.out)); };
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
