// The high-level section between the real program sections: a knob moves a parameter of the
// program being edited from its value in the stored program, the change goes to the instrument,
// and a refresh of the program brings the stored value back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/SynthMemoryImage.h"
#include "sections/HiLvlStorageSection.h"
#include "sections/HighLevelParamSection.h"
#include "sections/ProgEditSection.h"
#include "sections/ProgPlaySection.h"
#include "sections/ProgStorageSection.h"
#include "sections/ProgramRecord.h"
#include "tests/sections/HiLvlFakes.h"
#include "tests/support/FakeHostProxy.h"
#include "tests/support/FreshPools.h"

namespace N58237 {
namespace {

using namespace hilvl;

struct NoSlot : IProgEffectSlot {
  ISection* Section() override { return nullptr; }
  void SetEffectType(int) override {}
  void Refresh(const ModeTransition*) override {}
  void OnRcvParamChange(int, int, int) override {}
  void GetDefaultParams(int, uint8_t* params) override { std::memset(params, 0, 64); }
};

struct NoRTC : IProgRTCLink {
  void RefreshAll(const ModeTransition*) override {}
  void ResetKnob(int, int, int) override {}
};

class HighLevelOverPrograms : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    InitHiLvlPresetTable();
    image = std::make_unique<SynthMemoryImage>();
    std::memcpy(image->CurrentProgram(), InitProgramRecord(), kProgramRecordSize);
    std::memcpy(image->Program(0, 0), InitProgramRecord(), kProgramRecordSize);
    host.image = image.get();
    IProgEffectSlot* effects[CProgPlaySectionImpl::kSlotCount];
    for (auto*& e : effects) e = &slot;
    edit.Init(&host, &rtc, &play, &hl, image->CurrentProgram());
    play.Init(&host, &rtc, nullptr, &edit, image.get(), effects);
    storage.Init(&host, image.get(), gm.data());
    storage.Select(0, 0);
    root.highLevel = &hl;
    hl.Init(&host, &play, &edit, &storage, nullptr, nullptr, nullptr, nullptr, &root);
  }

  CFakeHostProxy host;
  std::unique_ptr<SynthMemoryImage> image;
  std::vector<uint8_t> gm = std::vector<uint8_t>(11 * 128 * SynthMemoryImage::kProgramSize, 0);
  NoSlot slot;
  NoRTC rtc;
  FakeRoot root;
  CHighLevelParamSectionImpl hl;
  CProgEditSectionImpl edit;
  CProgPlaySectionImpl play;
  CProgStorageSectionImpl storage;
};

TEST_F(HighLevelOverPrograms, KnobMovesTheEditedProgramFromTheStoredOne) {
  constexpr int kLevel = 0x0C00;  // "[OSC1][Amp] Level", 0..127
  ASSERT_EQ(kHiLvlTargetMap[317], kLevel);
  ASSERT_EQ(storage.SetValueEx(kLevel, 0, SVF_FORCE, 0), 0);  // the stored view is read-only
  int before = storage.GetValue(kLevel);
  hl.SetValue(SubTargetID(1, 0), 317);
  host.Link().TakeCalls();
  hl.SetValue(KnobValueID(1), 50);
  int expected = before + (127 - before) / 2;  // LinearA 0..127, step 1.0
  EXPECT_EQ(edit.GetValue(kLevel), expected);
  std::vector<LinkCall> calls = host.Link().TakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].op, "SendParamChange");
  EXPECT_EQ(calls[0].args, (std::vector<int64_t>{PC_PROGEDIT, kLevel, expected}));

  // A refresh of the program being edited resets the knobs: the stored value comes back.
  edit.RefreshAll(nullptr);
  EXPECT_EQ(hl.GetValue(KnobValueID(1)), 0);
  EXPECT_EQ(edit.GetValue(kLevel), before);
}

}  // namespace
}  // namespace N58237
