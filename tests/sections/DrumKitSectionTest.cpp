// The drum kit section: key announcements, the rules that enable layer rows, sample banks including
// the optional ones, the bus coding on the wire, resets after a bank change, and changes the
// instrument reports.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>

#include "model/ExBankAccessors.h"
#include "model/ParamTablePool.h"
#include "model/SettingsRecords.h"
#include "model/SynthMemoryImage.h"
#include "sections/DrumKitSection.h"
#include "teska_tables/Tables.h"
#include "tests/sections/SettingsFixture.h"

namespace N58237 {
namespace {

constexpr int kKeyBase = 24;
constexpr int kKeyBytes = 196;

class DrumKitSection : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    for (int k = 0; k < SynthMemoryImage::kDrumKitCount; ++k) {
      std::memcpy(image->DrumKit(k), DrumKitInitRecord(), SynthMemoryImage::kDrumKitSize);
    }
    host.image = image.get();
    kits.Init(&host, image->DrumKit(0), nullptr, &registry, nullptr);
    kits.AddSink(&log);
  }
  void TearDown() override {
    kits.RemoveSink(&log);
    FreshPools::TearDown();
  }
  std::vector<LinkCall> Sends() { return host.Link().TakeCalls(); }
  uint8_t* KeyBytes(int kit, int key) { return image->DrumKit(kit) + kKeyBase + kKeyBytes * key; }
  static int Id(int key, int n) { return (key << 8) | n; }

  std::unique_ptr<SynthMemoryImage> image = std::make_unique<SynthMemoryImage>();
  CFakeHostProxy host;
  CExBankRegistry registry;
  CDrumKitSectionImpl kits;
  CNoticeLog log;
};

TEST_F(DrumKitSection, SelectAnnouncesANewKeyOnce) {
  EXPECT_EQ(kits.Select(47, 127), (ArraySelection{47, 127}));
  EXPECT_EQ(kits.Select(47, 127), (ArraySelection{47, 127}));
  EXPECT_EQ(kits.Select(-1, -1), (ArraySelection{47, 127}));
  EXPECT_EQ(Sends(), std::vector<LinkCall>{LinkCall::DrumKitParam(47, 127, 2, 127)});
  EXPECT_EQ(log.notices.size(), 3u);
  EXPECT_EQ(kits.Select(3, 36), (ArraySelection{3, 36}));
  EXPECT_EQ(Sends(), std::vector<LinkCall>{LinkCall::DrumKitParam(3, 36, 2, 36)});
  EXPECT_EQ(kits.GetValue(Id(36, 1)), 3);
  EXPECT_EQ(kits.GetValue(Id(36, 2)), 36);
  EXPECT_EQ(kits.GetBank()->GetCount(), 48);
  EXPECT_EQ(kits.GetBank()->GetSound(0)->GetName(), "Drumkit00               ");
}

// A kit written into the kit-selector row is the selected kit at once: selecting another key
// keeps it, and the rows address it.
TEST_F(DrumKitSection, AKitWrittenIntoItsRowBecomesTheSelection) {
  kits.Select(0, 60);
  Sends();
  kits.SetValueEx(Id(60, 1), 7, SVF_NOTIFY, 0);
  EXPECT_EQ(kits.GetSelection(), (ArraySelection{7, 60}));
  EXPECT_EQ(kits.Select(kits.GetSelection().index, 36), (ArraySelection{7, 36}));
  EXPECT_EQ(kits.GetValue(Id(36, 1)), 7);
  kits.SetValueEx(Id(36, 10), 30, SVF_NOTIFY, 0);
  EXPECT_EQ(KeyBytes(7, 36)[188], 30);
  EXPECT_EQ(KeyBytes(0, 36)[188], 0);
  EXPECT_EQ(Sends(),
            (std::vector<LinkCall>{LinkCall::DrumKitParam(7, 60, 2, 60), LinkCall::DrumKitParam(7, 36, 2, 36)}));
}

TEST_F(DrumKitSection, BankRangeCountsTheOptionalBanks) {
  ParamInfo row;
  ASSERT_TRUE(kits.GetParamInfoByID(Id(0, 14), &row));
  EXPECT_EQ(row.maxValue, 3);
  ASSERT_TRUE(registry.AddBank(0x10, "EXA", "Expansion A", 2));
  ASSERT_TRUE(registry.AddBank(0x11, "EXB", "Expansion B", 0));
  ASSERT_TRUE(kits.GetParamInfoByID(Id(5, 14 + 20 * 7), &row));  // layer 8 of key 5
  EXPECT_EQ(row.maxValue, 5);
  EXPECT_EQ(row.converter->ToString(4).Long(), "Opt.Mono");

  // An optional bank's samples are listed by position and stored by number.
  ASSERT_TRUE(registry.FindBank(0x10)->AddSample(700, 3, false, "Kick"));
  ASSERT_TRUE(registry.FindBank(0x10)->AddSample(900, 0, true, "Snare"));
  kits.SetValueEx(Id(5, 13), 1, SVF_FORCE, 0);
  kits.SetValueEx(Id(5, 14), 4, SVF_FORCE, kExtraReceived);
  EXPECT_EQ(kits.GetValue(Id(5, 14)), 4);
  EXPECT_EQ(KeyBytes(0, 5)[1], 0x10);
  kits.SetValueEx(Id(5, 15), 1, SVF_FORCE, 0);
  EXPECT_EQ(kits.GetValue(Id(5, 15)), 1);
  EXPECT_EQ(KeyBytes(0, 5)[2] | (KeyBytes(0, 5)[3] << 8), 900);
  ASSERT_TRUE(kits.GetParamInfoByID(Id(5, 15), &row));
  EXPECT_EQ(row.maxValue, 1);
  ASSERT_TRUE(kits.GetParamInfoByID(Id(5, 16), &row));  // no start offsets
  EXPECT_TRUE(IsProtectedRow(row));
  ASSERT_TRUE(kits.GetParamInfoByID(Id(5, 17), &row));  // reverse disabled
  EXPECT_TRUE(IsProtectedRow(row));
  kits.SetValueEx(Id(5, 15), 0, SVF_FORCE, 0);
  ASSERT_TRUE(kits.GetParamInfoByID(Id(5, 16), &row));
  EXPECT_FALSE(IsProtectedRow(row));
  EXPECT_EQ(row.maxValue, 3);
}

TEST_F(DrumKitSection, LayerSwitchAndBankDecideWhatIsEditable) {
  const int key = 40;
  ParamInfo row;
  // Layer 2 is off: its sound rows are read-only, its switch and velocity rows are not.
  for (int n = 34; n <= 49; ++n) {
    ASSERT_TRUE(kits.GetParamInfoByID(Id(key, n), &row));
    EXPECT_TRUE(IsProtectedRow(row)) << n;
  }
  for (int n : {33, 50, 51, 52}) {
    ASSERT_TRUE(kits.GetParamInfoByID(Id(key, n), &row));
    EXPECT_FALSE(IsProtectedRow(row)) << n;
  }
  log.notices.clear();
  EXPECT_EQ(kits.SetValue(Id(key, 33), 1), 1);
  EXPECT_TRUE(log.Saw(&kits, SM_PARAMINFOCHANGED, Id(key, 34)));
  EXPECT_TRUE(log.Saw(&kits, SM_PARAMINFOCHANGED, Id(key, 52)));
  ASSERT_TRUE(kits.GetParamInfoByID(Id(key, 38), &row));  // level
  EXPECT_FALSE(IsProtectedRow(row));

  // XL banks have neither start offsets nor reverse.
  EXPECT_EQ(kits.SetValueEx(Id(key, 34), 2, SVF_NOTIFY, kExtraReceived), 2);
  for (int n : {36, 37}) {
    ASSERT_TRUE(kits.GetParamInfoByID(Id(key, n), &row));
    EXPECT_TRUE(IsProtectedRow(row)) << n;
  }

  // A ROM sample without start offsets makes the row read-only; reading it keeps the kit's byte.
  CStringConverterEnumMSDSROMMono rom;
  rom.Init(true);
  int plain = -1;
  for (int s = 0; s < rom.GetCount() && plain < 0; ++s) {
    if (rom.GetStartOffsetCount(s) == 0) plain = s;
  }
  ASSERT_GE(plain, 0);
  KeyBytes(0, key)[20 + 1] = 0;  // ROM mono
  KeyBytes(0, key)[20 + 2] = uint8_t(plain);
  KeyBytes(0, key)[20 + 3] = uint8_t(plain >> 8);
  KeyBytes(0, key)[20 + 5] = 0x83;  // start offset 3, reverse on
  ASSERT_TRUE(kits.GetParamInfoByID(Id(key, 36), &row));
  EXPECT_TRUE(IsProtectedRow(row));
  EXPECT_EQ(KeyBytes(0, key)[20 + 5], 0x83);
}

TEST_F(DrumKitSection, Layer4VelocityBytes) {
  const int key = 7;
  struct {
    int n, offset;
  } rows[] = {{90, 172}, {91, 173}, {92, 171}, {30, 160}, {32, 161}, {31, 162}, {150, 184}};
  for (const auto& r : rows) {
    ParamInfo row;
    ASSERT_TRUE(kits.GetParamInfoByID(Id(key, r.n), &row));
    EXPECT_EQ(row.offset, uint32_t(kKeyBase + kKeyBytes * key + r.offset)) << r.n;
  }
  EXPECT_EQ(kits.SetValue(Id(key, 90), 100), 100);
  EXPECT_EQ(KeyBytes(0, key)[172], 100);
  EXPECT_EQ(Sends(), std::vector<LinkCall>{LinkCall::DrumKitParam(0, key, 90, 100)});
  ParamInfo none;
  EXPECT_FALSE(kits.GetParamInfoByID(Id(key, 170), &none));
}

TEST_F(DrumKitSection, BusIsCodedOnTheWire) {
  kits.Select(2, 60);
  Sends();
  kits.OnRcvParamChange(Id(60, 11), 2, 7, kExtraReceived);
  EXPECT_EQ(KeyBytes(2, 60)[189] & 0x1F, 6);
  EXPECT_EQ(kits.GetValueText(Id(60, 11)).Long(), "Off");
  EXPECT_TRUE(Sends().empty());
  EXPECT_EQ(kits.SetValue(Id(60, 11), 3), 3);
  EXPECT_EQ(kits.SetValue(Id(60, 11), 6), 6);
  EXPECT_EQ(Sends(),
            (std::vector<LinkCall>{LinkCall::DrumKitParam(2, 60, 11, 3), LinkCall::DrumKitParam(2, 60, 11, 12)}));
}

TEST_F(DrumKitSection, BankChangeResetsTheSampleOnlyWhenEdited) {
  const int key = 50;
  kits.SetValue(Id(key, 13), 1);
  KeyBytes(0, key)[2] = 5;
  Sends();
  kits.OnRcvParamChange(Id(key, 14), 0, 1, kExtraReceived);
  EXPECT_EQ(KeyBytes(0, key)[1], 1);
  EXPECT_EQ(KeyBytes(0, key)[2], 5);
  EXPECT_TRUE(Sends().empty());

  EXPECT_EQ(kits.SetValue(Id(key, 14), 0), 0);
  EXPECT_EQ(KeyBytes(0, key)[2], 0);
  EXPECT_EQ(Sends(),
            (std::vector<LinkCall>{LinkCall::DrumKitParam(0, key, 14, 0), LinkCall::DrumKitParam(0, key, 15, 0)}));
}

// What one model instance holds for its drum kits: image, optional-bank registry and section. The
// registry's bank 0x10 lists its samples in the order given.
struct KitModel {
  explicit KitModel(std::initializer_list<uint16_t> samples) {
    for (int k = 0; k < SynthMemoryImage::kDrumKitCount; ++k) {
      std::memcpy(image->DrumKit(k), DrumKitInitRecord(), SynthMemoryImage::kDrumKitSize);
    }
    host.image = image.get();
    registry->AddBank(0x10, "EXA", "Expansion A", int(samples.size()));
    for (uint16_t number : samples) registry->FindBank(0x10)->AddSample(number, 0, false, "Sample");
    kits.Init(&host, image->DrumKit(0), nullptr, registry.get(), nullptr);
  }
  // Key 5's layer 1 plays sample number 900 of the optional bank; its row describes the sample.
  int DescribeOptionalSample() {
    kits.SetValueEx(Id(5, 13), 1, SVF_FORCE, 0);
    kits.SetValueEx(Id(5, 14), 4, SVF_FORCE, kExtraReceived);
    uint8_t* key = image->DrumKit(0) + kKeyBase + kKeyBytes * 5;
    key[2] = 900 & 0xFF;
    key[3] = 900 >> 8;
    ParamInfo row;
    EXPECT_TRUE(kits.GetParamInfoByID(Id(5, 15), &row));
    EXPECT_EQ(row.maxValue, registry->FindBank(0x10)->GetSampleCount() - 1);
    return kits.GetValue(Id(5, 15));
  }
  static int Id(int key, int n) { return (key << 8) | n; }

  std::unique_ptr<SynthMemoryImage> image = std::make_unique<SynthMemoryImage>();
  CFakeHostProxy host;
  std::unique_ptr<CExBankRegistry> registry = std::make_unique<CExBankRegistry>();
  CDrumKitSectionImpl kits;
};

// The pooled accessors live as long as the process and serve every model instance; none of them
// may carry one instance's registry.
bool PooledSampleAccessorIsUnbound() {
  CParamTable* table = CParamTablePool::Get(&DrumKitTable, 0);
  const std::optional<ParamInfo> row = table->GetRow(uint32_t(table->GetIndex(KitModel::Id(5, 15))));
  auto* link = dynamic_cast<CExBankLink*>(row->accessor);
  return link != nullptr && link->GetExBank() == nullptr;
}

TEST_F(DrumKitSection, EachModelReadsOptionalSamplesThroughItsOwnRegistry) {
  auto first = std::make_unique<KitModel>(std::initializer_list<uint16_t>{700, 900});
  EXPECT_EQ(first->DescribeOptionalSample(), 1);
  {
    KitModel second({900, 700, 800});
    EXPECT_EQ(second.DescribeOptionalSample(), 0);
    EXPECT_EQ(first->DescribeOptionalSample(), 1);  // not read through the later registry
  }
  EXPECT_TRUE(PooledSampleAccessorIsUnbound());
  // A model built after the first is gone (its registry freed) reads only its own registry.
  first.reset();
  KitModel third({800, 700, 900});
  EXPECT_EQ(third.DescribeOptionalSample(), 2);
  EXPECT_TRUE(PooledSampleAccessorIsUnbound());
}

TEST_F(DrumKitSection, ReceivedChangeForAnotherKitSelectsIt) {
  log.notices.clear();
  kits.OnRcvParamChange(Id(9, 10), 12, 30, kExtraReceived);
  EXPECT_EQ(kits.GetSelection(), (ArraySelection{12, 0}));
  EXPECT_EQ(KeyBytes(12, 9)[188], 30);
  EXPECT_EQ(log.notices, (std::vector<Notice>{{&kits, SM_SECTIONCHANGED, 0}}));
  log.notices.clear();
  kits.OnRcvParamChange(Id(9, 10), 12, 31, kExtraReceived);
  EXPECT_EQ(log.notices, (std::vector<Notice>{{&kits, SM_PARAMCHANGED, Id(9, 10)}}));
  // Read-only rows (a layer that is off) and kits beyond the image are dropped.
  kits.OnRcvParamChange(Id(9, 18), 12, 40, kExtraReceived);
  kits.OnRcvParamChange(Id(9, 10), 48, 1, kExtraReceived);
  EXPECT_EQ(KeyBytes(12, 9)[4], 0);
  EXPECT_EQ(kits.GetCurrentIndex(), 12);
  EXPECT_TRUE(Sends().empty());
}

}  // namespace
}  // namespace N58237
