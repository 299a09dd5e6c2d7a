// The model root on the real link engine, over the loopback ports with the simulated TESKA on the
// far side: what the root sends is what the instrument hears, and what the instrument sends lands
// in the image through the receiver.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/FreshPools.h"
#include "tests/support/RootRig.h"

namespace N58237 {
namespace {

class RootOnTheRig : public FreshPools, protected RootRig<> {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    ASSERT_TRUE(BuildRoot());
  }
  void TearDown() override {
    EndRoot();
    FreshPools::TearDown();
  }
};

TEST_F(RootOnTheRig, TheInstrumentHearsTheRootAndTheImageTakesItsDumps) {
  IRemoteMIDI* link = root->GetRemoteMIDI();
  ASSERT_TRUE(link->ConnectAutoSearch(root->Receiver(), true));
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
