// The host's chunk calls on the real model root while the start-up synchronisation runs against
// the simulated TESKA: a preset chunk the host hands over in the synchronisation's modal loop
// waits for its end, and a bank chunk the host asks for meanwhile still carries the whole state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "files/FileIO.h"
#include "link/interfaces/SynthMode.h"
#include "link/root/RemoteSynthImpl.h"
#include "plugin/core/HostState.h"
#include "tests/support/FreshPools.h"
#include "tests/support/OfflineRoot.h"
#include "tests/support/RootRig.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TimedWaitTicker.h"

namespace N58237 {
namespace {

constexpr char kPresetName[] = "Host preset";
constexpr char kInstrumentName[] = "On the TESKA";

class HostChunkSync : public FreshPools, protected RootRig<> {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    teska.Global()[kGlobalChannelByte] = teska.Channel();
    ASSERT_TRUE(BuildRoot());
    root->GetSetupSection()->SetValue(CSetupSectionImpl::kAllSw, 1);
  }
  void TearDown() override {
    EndRoot();
    FreshPools::TearDown();
  }
  // Another plug-in instance with no instrument behind it.
  std::unique_ptr<CRemoteSynthImpl> Instance() {
    return std::unique_ptr<CRemoteSynthImpl>(CreateOfflineRoot(&dispatch));
  }
  static std::string Chunk(CHostState& host, IRemoteSynth* synth, bool preset) {
    void* data = nullptr;
    const int32_t size = host.GetChunk(synth, &data, preset);
    return size > 0 ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
  }
  // A preset chunk: the current program of another instance, named kPresetName, in Program mode.
  std::string PresetChunk() {
    auto source = Instance();
    std::memcpy(source->GetMemoryImage()->CurrentProgram(), kPresetName, sizeof kPresetName);
    CHostState sourceHost;
    return Chunk(sourceHost, source.get(), true);
  }
  // The host hands the chunk over once, as the next transfer's progress window opens (a transfer
  // answered at once may close it again before any modal loop); what SetChunk answered goes to
  // taken.
  void HandOverInTheNextTransfer(CHostState& host, const std::string& chunk, int32_t* taken) {
    *taken = -1;
    ui.SetOnOpen([this, &host, chunk, taken](CFakeProgressUI&) {
      if (*taken < 0) *taken = host.SetChunk(root.get(), chunk.data(), static_cast<int32_t>(chunk.size()), true, false);
    });
  }
};

TEST_F(HostChunkSync, ABankSavedWhileAPresetWaitsForTheSynchronisationCarriesThePreset) {
  // The preset: the current program of another instance, in Program mode.
  auto source = Instance();
  ASSERT_EQ(source->GetSoundModeGroup(), MODE_PROGPLAY);
  std::memcpy(source->GetMemoryImage()->CurrentProgram(), kPresetName, sizeof kPresetName);
  CHostState sourceHost;
  const std::string preset = Chunk(sourceHost, source.get(), true);
  ASSERT_FALSE(preset.empty());
  const std::string program(reinterpret_cast<const char*>(source->GetMemoryImage()->CurrentProgram()),
                            SynthMemoryImage::kProgramSize);
  // The instrument holds a program the editor does not know yet.
  std::memcpy(teska.Program(0, 5), kInstrumentName, sizeof kInstrumentName);

  // The host hands the preset over while the synchronisation receives the program banks, and
  // saves its project at once.
  CHostState host;
  std::string bank;
  int32_t taken = -1;
  ui.SetOnModalIdle([&](CFakeProgressUI& progress) {
    clock.Advance(1);
    dispatch.Pump();
    if (taken < 0 && progress.Text().rfind("PROGRAM B", 0) == 0) {
      taken = host.SetChunk(root.get(), preset.data(), static_cast<int32_t>(preset.size()), true, false);
      bank = Chunk(host, root.get(), false);
    }
  });
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  ASSERT_TRUE(root->Connect(false, true));
  dispatch.PumpAll();
  ASSERT_EQ(taken, 1) << "the synchronisation never reached program bank B";
  ASSERT_FALSE(bank.empty());

  // A fresh instance given that bank ends with the preset's sound, in the slot the editor had
  // selected, over the editor's state from before the synchronisation.
  auto fresh = Instance();
  CHostState freshHost;
  ASSERT_EQ(freshHost.SetChunk(fresh.get(), bank.data(), static_cast<int32_t>(bank.size()), false, false), 1);
  const SynthMemoryImage& restored = *fresh->GetMemoryImage();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(restored.CurrentProgram()), SynthMemoryImage::kProgramSize),
            program);
  const uint8_t* selected = restored.ProgramSelection();
  EXPECT_EQ(std::memcmp(restored.Program(selected[0], selected[1]), kPresetName, sizeof kPresetName), 0);
  EXPECT_EQ(fresh->GetSoundModeGroup(), MODE_PROGPLAY);
  EXPECT_NE(std::memcmp(restored.Program(0, 5), kInstrumentName, sizeof kInstrumentName), 0);

  // The synchronisation over, the instance holds the instrument's memory with the preset applied.
  const SynthMemoryImage& live = *root->GetMemoryImage();
  EXPECT_FALSE(root->HasPendingChunk());
  EXPECT_EQ(std::memcmp(live.CurrentProgram(), kPresetName, sizeof kPresetName), 0);
  EXPECT_EQ(std::memcmp(live.Program(0, 5), kInstrumentName, sizeof kInstrumentName), 0);
  root->Disconnect();
}

// A chunk held during a transfer that is neither the connect nor a whole-memory transfer is applied
// when that transfer ends, not at some later synchronisation.
TEST_F(HostChunkSync, AChunkHeldDuringACommandsReceiveIsAppliedWhenTheReceiveEnds) {
  const std::string preset = PresetChunk();
  ASSERT_FALSE(preset.empty());
  std::memcpy(teska.Program(1, 5), kInstrumentName, sizeof kInstrumentName);
  ASSERT_TRUE(OpenLink());
  CHostState host;
  int32_t taken = -1;
  HandOverInTheNextTransfer(host, preset, &taken);
  int out = 0;
  ASSERT_TRUE(root->ExecuteCommand(RSCMD_RECEIVE, 2, 1, -1, 2, &out));
  dispatch.PumpAll();
  ASSERT_EQ(taken, 1) << "the receive opened no progress window";

  // The bank landed, then the preset over it; applying it on a connected link sends it.
  const SynthMemoryImage& live = *root->GetMemoryImage();
  EXPECT_FALSE(root->HasPendingChunk());
  EXPECT_EQ(std::memcmp(live.Program(1, 5), kInstrumentName, sizeof kInstrumentName), 0);
  EXPECT_EQ(std::memcmp(live.CurrentProgram(), kPresetName, sizeof kPresetName), 0);
  EXPECT_EQ(std::memcmp(teska.CurrentProgram(), kPresetName, sizeof kPresetName), 0);
  root->Disconnect();
}

TEST_F(HostChunkSync, AChunkHeldDuringAFailedPortSearchIsAppliedWhenTheSearchEnds) {
  const std::string preset = PresetChunk();
  ASSERT_FALSE(preset.empty());
  teska.SetSilent(true);
  CHostState host;
  int32_t taken = -1;
  HandOverInTheNextTransfer(host, preset, &taken);
  bool connected = true;
  {
    TimedWaitTicker ticking(clock);
    CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Cancel);
    connected = root->Connect(false, true);
  }
  ASSERT_FALSE(connected);
  dispatch.PumpAll();
  ASSERT_EQ(taken, 1) << "the search opened no progress window";

  // Applied with no instrument behind the link.
  EXPECT_FALSE(root->HasPendingChunk());
  EXPECT_EQ(std::memcmp(root->GetMemoryImage()->CurrentProgram(), kPresetName, sizeof kPresetName), 0);
}

}  // namespace
}  // namespace N58237
