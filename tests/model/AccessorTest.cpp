// Bit-field, remapping, list, sparse, expansion-bank and text accessors.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/AccessorPool.h"
#include "model/CodedAccessors.h"
#include "model/ExBankAccessors.h"
#include "model/SparseAccessor.h"
#include "model/StringAccessors.h"
#include "tests/support/FreshPools.h"

namespace N58237 {
namespace {

using Bytes = std::array<uint8_t, 4>;
constexpr uint32_t kAt = 1;  // every case works at byte 1 of a 5-byte buffer, so strays show

// Asks the pool for a plain number accessor over bits s to e, both included. The result is null if
// the pool has none for the kind or if it isn't an integer accessor, so callers check it before
// use.
IAccessorI* Numeric(uint32_t kind, unsigned s, unsigned e) {
  return dynamic_cast<IAccessorI*>(CAccessorPool::Get(0, PT_NUMBER, kind, s, e, ""));
}

// One read or write with the bytes before and after it. Bytes left out of a row's braces are zero:
// {0x7F} stands for 7F 00 00 00, so a row also checks that the bytes behind its field stay as they
// were.
struct FieldCase {
  const char* what;
  uint32_t kind;
  // Bit numbers count from the lowest bit and include both ends. Writing 7 to bits 4 to 5 of 0x0F
  // keeps only 3, which is 0x30 in place, and gives 0x3F.
  unsigned start, end;
  Bytes before;
  bool write;  // false: Get; true: Set(value)
  int value;
  int result;  // Get's value, or what Set returns
  Bytes after;
};

// Joins the pool fixture with the row parameter, so each row runs as a test of its own with a new
// fixture object.
class FieldAccessors : public FreshPools, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldAccessors, ReadAndWriteTheFieldBitsOnly) {
  const FieldCase& c = GetParam();
  IAccessorI* accessor = Numeric(c.kind, c.start, c.end);
  ASSERT_NE(accessor, nullptr);
  // The 0xEE in front catches an accessor that ignores the offset or writes one byte too low.
  std::array<uint8_t, 5> buffer{0xEE, c.before[0], c.before[1], c.before[2], c.before[3]};
  // Set returns the value as the field now holds it, not the argument. In a signed field of 7
  // bits, 64 is stored as 0x40 and comes back as -64.
  int result = c.write ? accessor->Set(buffer.data(), kAt, c.value) : accessor->Get(buffer.data(), kAt);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(buffer[0], 0xEE);
  EXPECT_EQ((Bytes{buffer[1], buffer[2], buffer[3], buffer[4]}), c.after);
}

// Short names for the write column, to keep the rows readable.
constexpr bool R = false, W = true;
// The plain kinds differ in byte order and sign: -300 is 0xFED4, stored low byte first as D4 FE,
// and 0xAB in bits 4 to 11 of FF FF gives FA BF. The remapping kinds translate between stored
// codes and gapless values. FOOTSW 17 reads 15 and 20 reads 16, while codes in a gap, such as 16
// or 38, read 0. Several codes may read alike, but a write picks one: CMBSTS codes 2 and 3 both
// read 2, and 2 is stored as 3. BNKPGM splits 300 into 2 * 128 + 44 and stores 44 first.
const FieldCase kFieldCases[] = {
    {"SBF8 0x7F reads -1", AK_SBF8, 0, 6, {0x7F}, R, 0, -1, {0x7F}},
    {"SBF8 -64 keeps bit 7", AK_SBF8, 0, 6, {0x80}, W, -64, -64, {0xC0}},
    {"SBF8 64 wraps to -64", AK_SBF8, 0, 6, {0x00}, W, 64, -64, {0x40}},
    {"UBF8 middle bits", AK_UBF8, 3, 3, {0xF7}, W, 1, 1, {0xFF}},
    {"UBF8 drops bits beyond the field", AK_UBF8, 4, 5, {0x0F}, W, 7, 3, {0x3F}},
    {"UBF16B 0xAB at bits 4-11", AK_UBF16B, 4, 11, {0xFF, 0xFF}, W, 0xAB, 0xAB, {0xFA, 0xBF}},
    {"SBF16B reads big-endian", AK_SBF16B, 0, 15, {0xFF, 0xFE}, R, 0, -2, {0xFF, 0xFE}},
    {"UBF16L reads little-endian", AK_UBF16L, 0, 15, {0x34, 0x12}, R, 0, 0x1234, {0x34, 0x12}},
    {"SBF16L writes -300", AK_SBF16L, 0, 15, {0, 0}, W, -300, -300, {0xD4, 0xFE}},
    {"UBF24 reads big-endian", AK_UBF24, 0, 23, {0x12, 0x34, 0x56}, R, 0, 0x123456, {0x12, 0x34, 0x56}},
    {"UBF24L reads little-endian", AK_UBF24L, 0, 23, {0x12, 0x34, 0x56}, R, 0, 0x563412, {0x12, 0x34, 0x56}},
    {"SBF24L FF FF 7F", AK_SBF24L, 0, 23, {0xFF, 0xFF, 0x7F}, R, 0, 8388607, {0xFF, 0xFF, 0x7F}},
    {"SBF24L 00 00 80", AK_SBF24L, 0, 23, {0x00, 0x00, 0x80}, R, 0, -8388608, {0x00, 0x00, 0x80}},
    {"CMBSTS code 3 reads 2", AK_CMBSTS, 5, 7, {0x60}, R, 0, 2, {0x60}},
    {"CMBSTS code 2 reads 2", AK_CMBSTS, 5, 7, {0x40}, R, 0, 2, {0x40}},
    {"CMBSTS 2 stores 3", AK_CMBSTS, 5, 7, {0x1F}, W, 2, 2, {0x7F}},
    {"CMBSTS 4 stores 5", AK_CMBSTS, 5, 7, {0x00}, W, 4, 4, {0xA0}},
    {"FOOTSW 17 reads 15", AK_UBF8FOOTSW, 0, 7, {17}, R, 0, 15, {17}},
    {"FOOTSW 15 stores 17", AK_UBF8FOOTSW, 0, 7, {0}, W, 15, 15, {17}},
    {"FOOTSW 16 reads 0", AK_UBF8FOOTSW, 0, 7, {16}, R, 0, 0, {16}},
    {"FOOTSW 20 reads 16", AK_UBF8FOOTSW, 0, 7, {20}, R, 0, 16, {20}},
    {"FOOTSW 38 reads 0", AK_UBF8FOOTSW, 0, 7, {38}, R, 0, 0, {38}},
    {"FOOTSW 50 reads 34", AK_UBF8FOOTSW, 0, 7, {50}, R, 0, 34, {50}},
    {"FOOTSW 37 stores 53", AK_UBF8FOOTSW, 0, 7, {0}, W, 37, 37, {53}},
    {"FOOTSW 33 stores 37", AK_UBF8FOOTSW, 0, 7, {0}, W, 33, 33, {37}},
    {"FOOTPEDAL 27 reads 27", AK_UBF8FOOTPEDAL, 0, 7, {27}, R, 0, 27, {27}},
    {"FOOTPEDAL 28 reads 0", AK_UBF8FOOTPEDAL, 0, 7, {28}, R, 0, 0, {28}},
    {"CLKSRC code 4 reads Auto", AK_UBF8CLKSRC, 1, 3, {0x08}, R, 0, 3, {0x08}},
    {"CLKSRC Auto stores 4", AK_UBF8CLKSRC, 1, 3, {0x01}, W, 3, 3, {0x09}},
    {"OSCMODE Double Drums stores 5", AK_UBF8OSCMODE, 0, 7, {0}, W, 3, 3, {5}},
    {"OSCMODE code 4 reads 3", AK_UBF8OSCMODE, 0, 7, {4}, R, 0, 3, {4}},
    {"FXBUS1 on stores 7", AK_UBF8FXBUS1, 0, 7, {0}, W, 1, 1, {7}},
    {"FXBUS1 any code reads on", AK_UBF8FXBUS1, 0, 7, {3}, R, 0, 1, {3}},
    {"FXBUS2 Off stores 12", AK_UBF8FXBUS2, 0, 7, {0}, W, 6, 6, {12}},
    {"FXBUS2 code 9 reads Off", AK_UBF8FXBUS2, 0, 7, {9}, R, 0, 6, {9}},
    {"FXBUS3 Off stores 13", AK_UBF8FXBUS3, 0, 7, {0}, W, 7, 7, {13}},
    {"FXBUS3 code 6 reads 6", AK_UBF8FXBUS3, 0, 7, {6}, R, 0, 6, {6}},
    {"TAdjPCM 40 stores 53", AK_UBF8TADJPCM, 0, 7, {0}, W, 40, 40, {53}},
    {"TAdjPCM 58 stores B3", AK_UBF8TADJPCM, 0, 7, {0}, W, 58, 58, {0xB3}},
    {"TAdjPCM 134 stores FF", AK_UBF8TADJPCM, 0, 7, {0}, W, 134, 134, {0xFF}},
    {"TAdjPCM B3 reads 58", AK_UBF8TADJPCM, 0, 7, {0xB3}, R, 0, 58, {0xB3}},
    {"TAdjPCM 40 reads 27", AK_UBF8TADJPCM, 0, 7, {40}, R, 0, 27, {40}},
    {"TAdjPCM 34 stays", AK_UBF8TADJPCM, 0, 7, {0}, W, 34, 34, {34}},
    {"BNKPGM 300 stores 2C 02", AK_BNKPGM, 0, 15, {0xFF, 0xFF}, W, 300, 300, {0x2C, 0x02}},
    {"BNKPGM FF FF reads 32767", AK_BNKPGM, 0, 15, {0xFF, 0xFF}, R, 0, 32767, {0xFF, 0xFF}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, FieldAccessors, ::testing::ValuesIn(kFieldCases),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                           // The row number keeps the names unique even if two descriptions turn
                           // into the same text.
                           std::string name = std::to_string(info.index) + "_";
                           // Test names may hold only letters, digits and underscores, so blanks
                           // and signs in the description are replaced.
                           for (const char* p = info.param.what; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

TEST(FieldAccessorsWithoutBuffer, OneByteFieldsReadZero) {
  CAccessorUBF8 plain(0, 0, 7);
  CAccessorUBF8FOOTSW remapped(0, 0, 7);
  // A missing buffer reads as 0 and is not dereferenced, and the remapped kind translates that 0
  // to 0 as well.
  EXPECT_EQ(plain.GetRaw(nullptr, 0), 0);
  EXPECT_EQ(remapped.Get(nullptr, 0), 0);
}

TEST(DrumKitCoding, StoresPresetKitsFrom144WhileTheFlagIsOn) {
  CAcccessorU16LSampleNumWithDKIT accessor(0, 0, 15);
  // The same two bytes, low byte first, are read under both settings: 100 is a sample number with
  // the flag off and kit 36 with it on. The flag therefore has to be set before the row is read.
  uint8_t b[2] = {100, 0};
  EXPECT_EQ(accessor.Get(b, 0), 100);  // flag off: a plain sample number
  accessor.SetDKIT(true);
  EXPECT_EQ(accessor.Get(b, 0), 36);
  b[0] = 47;
  EXPECT_EQ(accessor.Get(b, 0), 47);
  b[0] = 144;
  EXPECT_EQ(accessor.Get(b, 0), 48);
  // 50 is stored 96 higher, as 146, which matches 144 reading as 48. Kit 47 is stored unchanged,
  // so 47 and 48 lie on the two sides of the break in the coding.
  EXPECT_EQ(accessor.Set(b, 0, 50), 50);
  EXPECT_EQ(b[0], 146);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(accessor.Set(b, 0, 47), 47);
  EXPECT_EQ(b[0], 47);
}

// Provides a registry with two optional banks. Only the first has samples, added out of numeric
// order (500, 7, 300), so a sample's position (0, 1, 2) can't be confused with its number or its
// rank.
class ExBankAccessors : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    // The ids 0x20 and 0x21 are what a row stores. The value shown is 4 plus the bank's place in
    // the registry, so these two read as 4 and 5.
    registry.AddBank(0x20, "OPT1", "First optional bank", 3);
    registry.AddBank(0x21, "OPT2", "Second optional bank", 0);
    CExBankInfo* bank = registry.FindBank(0x20);
    bank->AddSample(500, 0, false, "Alpha");
    bank->AddSample(7, 2, true, "Beta");
    bank->AddSample(300, 8, false, "Gamma");
  }
  CExBankRegistry registry;
};

TEST_F(ExBankAccessors, BankSelectorsCountOptionalBanksFromFour) {
  CAccessorU8ExBank selector(0, 0, 7);
  uint8_t b[1] = {0x21};
  // The registry is attached later, and until then the selector has nothing to translate with.
  EXPECT_EQ(selector.Get(b, 0), 0x21);  // without registry the code is the value
  selector.SetExBank(&registry);
  EXPECT_EQ(selector.Get(b, 0), 5);
  // Set returns the stored id here, not the selector value: 4 is the first optional bank and
  // yields 0x20. Callers that need the position have to read it back with Get.
  EXPECT_EQ(selector.Set(b, 0, 4), 0x20);
  EXPECT_EQ(b[0], 0x20);
  b[0] = 0x30;
  EXPECT_EQ(selector.Get(b, 0), 0);  // an id the registry does not hold reads bank 0
  // 7 would be the fourth optional bank and only two exist, so the selector falls back to bank 0.
  EXPECT_EQ(selector.Set(b, 0, 7), 0);
  EXPECT_EQ(selector.Set(b, 0, 3), 3);  // built-in banks are stored as they are

  // The tone-adjust selector keeps the same ids in two bytes, low byte first.
  CAccessorSI16ExBankForToneAdjust toneAdjust(0, 0, 15);
  toneAdjust.SetExBank(&registry);
  uint8_t w[2] = {0x21, 0x00};
  EXPECT_EQ(toneAdjust.Get(w, 0), 5);
}

TEST_F(ExBankAccessors, SampleNumbersOfAnOptionalBankAreCountedByPosition) {
  CAcccessorU16ExBankSampleNum number(0, 0, 15);
  number.SetExBank(&registry);
  uint8_t b[2] = {7, 0};
  // The bank decides how the number is read and must be set before each use. The sample row does
  // not contain it.
  number.SetBank(2);  // a built-in bank: no mapping
  EXPECT_EQ(number.Get(b, 0), 7);
  number.SetBank(5);  // a bank without samples list entry for 7: no position, raw value
  EXPECT_EQ(number.Get(b, 0), 7);
  // Bank 4 is the first optional one, where sample 7 was added second and so has position 1.
  number.SetBank(4);
  EXPECT_EQ(number.Get(b, 0), 1);
  // Position 2 is sample 300, or 0x012C, stored as 2C 01. As with the bank selector, Set returns
  // what was stored.
  EXPECT_EQ(number.Set(b, 0, 2), 300);
  EXPECT_EQ(b[0], 0x2C);
  EXPECT_EQ(b[1], 0x01);
  b[0] = 0xE7;  // 999: not in the bank
  b[1] = 0x03;
  EXPECT_EQ(number.Get(b, 0), 999);
  number.SetBank(9);  // no such bank: inactive
  EXPECT_EQ(number.Set(b, 0, 1), 1);

  CAcccessorS16ExBankSampleNumForToneAdjust signedNumber(0, 0, 15);
  signedNumber.SetExBank(&registry);
  signedNumber.SetBank(4);
  // A negative value is no position and passes unchanged in both directions, so -1 survives as FF
  // FF even in an optional bank.
  EXPECT_EQ(signedNumber.Set(b, 0, -1), -1);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(signedNumber.Get(b, 0), -1);
  EXPECT_EQ(signedNumber.Set(b, 0, 0), 500);
  EXPECT_EQ(signedNumber.Get(b, 0), 0);

  // The drum-kit flag has not been turned on here, so only the bank mapping applies: position 1
  // stores sample 7 and reads back as 1.
  CAcccessorU16ExBankSampleNumWithDKIT withKit(0, 0, 15);
  withKit.SetExBank(&registry);
  withKit.SetBank(4);
  EXPECT_EQ(withKit.Set(b, 0, 1), 7);
  EXPECT_EQ(withKit.Get(b, 0), 1);
}

TEST_F(ExBankAccessors, SettingsChangedByAnotherThreadApplyWholeToEveryCall) {
  // The pooled accessor of a drum-kit sample row: its bank and drum-kit settings are shared by every
  // row that uses it, and the owning section may change them while another thread reads rows.
  auto* shared = dynamic_cast<CAcccessorU16ExBankSampleNumWithDKIT*>(
      CAccessorPool::Get(0, PT_NUMBER, AK_U16EXBANKSAMPLENUMWITHDKIT, 0, 15, ""));
  ASSERT_NE(shared, nullptr);
  shared->SetExBank(&registry);
  std::atomic<bool> stop{false};
  // Nothing may leave the test between here and the join, so no ASSERT belongs in between:
  // destroying a thread that is still joinable ends the whole program.
  std::thread section([&] {
    // Over six rounds the two remainders produce all four pairs of bank and flag, so the readers
    // can meet every combination.
    for (int i = 0; !stop; ++i) {
      shared->SetBank(i % 2 ? 4 : 2);
      shared->SetDKIT(i % 3 == 0);
    }
  });
  std::set<int> gets, sets, drumSets;
  // Every call must see one complete setting. 7 and 2 lie below the range the drum-kit flag
  // changes, so only the bank can alter their results and two answers are possible for each.
  for (int i = 0; i < 20000; ++i) {
    uint8_t sample[2] = {7, 0};
    gets.insert(shared->Get(sample, 0));  // position 1 in bank 4, the plain number 7 otherwise
    uint8_t b[2] = {};
    sets.insert(shared->Set(b, 0, 2));          // sample 300 in bank 4, 2 otherwise
    drumSets.insert(shared->SetRaw(b, 0, 50));  // reads back 50 either way
  }
  // The other thread loops until it sees this flag, so the flag must be set before the join or the
  // test would hang.
  stop = true;
  section.join();
  // Checks that each result is allowed, not that both occurred, since the scheduler may let the
  // reader see only one of the banks. The raw write has a single right answer under every setting,
  // so its set is compared exactly.
  for (int v : gets) EXPECT_TRUE(v == 1 || v == 7) << v;
  for (int v : sets) EXPECT_TRUE(v == 300 || v == 2) << v;
  EXPECT_EQ(drumSets, (std::set<int>{50}));

  // The last setting applies to every row that uses the accessor.
  shared->SetBank(4);
  shared->SetDKIT(false);
  // The second row holds 300, low byte first, which is position 2 in bank 4.
  uint8_t row1[2] = {7, 0}, row2[2] = {0x2C, 0x01};
  EXPECT_EQ(shared->Get(row1, 0), 1);
  EXPECT_EQ(shared->Get(row2, 0), 2);
}

TEST_F(FreshPools, ListRowsCountPositionsInTheirValueList) {
  // The list text has one line per entry, the value and its label parted by a tab. The values 0, 2
  // and 4 leave gaps, so value 4 is position 2, and GetRaw still shows the 4.
  auto* list = dynamic_cast<IAccessorI*>(CAccessorPool::Get(0, PT_LIST, AK_UBF8, 0, 7, "0\tA\n2\tB\n4\tC"));
  ASSERT_NE(list, nullptr);
  uint8_t b[1] = {4};
  EXPECT_EQ(list->Get(b, 0), 2);
  EXPECT_EQ(list->GetRaw(b, 0), 4);
  b[0] = 3;
  EXPECT_EQ(list->Get(b, 0), 0);  // a value missing from the list reads position 0
  // Unlike the optional-bank accessors, a list returns the position and not the stored value:
  // position 1 gives 1 while the byte becomes 2.
  EXPECT_EQ(list->Set(b, 0, 1), 1);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(list->Set(b, 0, 5), 0);  // a position out of range stores raw 0
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(list->Set(b, 0, -1), 0);

  // A remapping kind under the list: the list holds logical codes, the remap stores the byte.
  auto* bus = dynamic_cast<IAccessorI*>(CAccessorPool::Get(
      0, PT_LIST, AK_UBF8FXBUS2, 0, 7, "0\tL/R\n1\tIFX1\n2\tIFX2\n3\tIFX3\n4\tIFX4\n5\tIFX5\n6\tOff"));
  ASSERT_NE(bus, nullptr);
  // Two steps are at work: position 6 holds list value 6, which the remap stores as 12. On the way
  // back the unused code 9 also reads as 6.
  EXPECT_EQ(bus->Set(b, 0, 6), 6);
  EXPECT_EQ(b[0], 12);
  b[0] = 9;
  EXPECT_EQ(bus->Get(b, 0), 6);
}

TEST(SparseAccessor, CountsOnlyTheEnabledValues) {
  CAccessorUBF8 inner(0, 0, 7);
  // Values 1, 3 and 4 are enabled, so they count as positions 0, 1 and 2.
  const std::vector<bool> enabled{false, true, false, true, true, false};
  CAccessorSparseWrap sparse(&inner, &enabled);
  uint8_t b[1] = {3};
  EXPECT_EQ(sparse.Get(b, 0), 1);
  b[0] = 2;
  // A disabled value reads 0, the same as the first enabled one, so 0 alone does not show that
  // value 1 is stored.
  EXPECT_EQ(sparse.Get(b, 0), 0);
  b[0] = 40;  // beyond the set
  EXPECT_EQ(sparse.Get(b, 0), 0);
  // Position 2 is the third enabled value, 4, and the stored value is returned. Position 3 has no
  // value behind it and stores 0.
  EXPECT_EQ(sparse.Set(b, 0, 2), 4);
  EXPECT_EQ(b[0], 4);
  EXPECT_EQ(sparse.Set(b, 0, 3), 0);
  EXPECT_EQ(b[0], 0);
  // The raw write goes past the enabled set: 5 is disabled and is stored all the same.
  EXPECT_EQ(sparse.SetRaw(b, 0, 5), 5);
}

// Builds a field of the given size and lays the text over its start without the terminating NUL.
// What follows the text is thus the fill byte, and the text must not be longer than the field.
std::vector<uint8_t> Field(const char* text, size_t size, uint8_t fill) {
  std::vector<uint8_t> field(size, fill);
  std::memcpy(field.data(), text, std::strlen(text));
  return field;
}

TEST(TextAccessors, FixedTextsArePaddedWithSpaces) {
  CAccessorStr<16> str16;
  std::vector<uint8_t> field = Field("Piano", 16, 'x');
  // The NUL ends the text, and the x bytes behind it must not show: the result is filled with
  // blanks up to 16.
  field[5] = 0;
  EXPECT_EQ(str16.GetString(field.data(), 0), "Piano           ");
  EXPECT_EQ(str16.SetString(field.data(), 0, "ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(std::string(field.begin(), field.end()), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(str16.SetString(field.data(), 0, ""), std::string(16, ' '));

  CAccessorStr<24> str24;
  // The field covers bytes 3 to 26, so bytes 2 and 27 are its neighbours and must keep 0xEE.
  std::vector<uint8_t> record(30, 0xEE);
  EXPECT_EQ(str24.SetString(record.data(), 3, "Init Prog"), "Init Prog" + std::string(15, ' '));
  EXPECT_EQ(record[2], 0xEE);
  EXPECT_EQ(record[27], 0xEE);
  // Byte 5 is the third character of a field that starts at 3, so two characters remain and 22
  // blanks follow.
  record[5] = 0x81;  // reading stops at a byte outside 32-127
  EXPECT_EQ(str24.GetString(record.data(), 3), "In" + std::string(22, ' '));
}

TEST(TextAccessors, VariableTextsTrimTheirPadding) {
  CAccessorStrVZ<32> portName;
  // Blanks and NULs at the end are both padding and are trimmed together.
  std::vector<uint8_t> field = Field("USB-1   ", 32, 0);
  EXPECT_EQ(portName.GetString(field.data(), 0), "USB-1");
  field = Field("AB", 32, 0);
  field[3] = 'C';
  EXPECT_EQ(portName.GetString(field.data(), 0), std::string("AB\0C", 4));  // an embedded NUL stays
  EXPECT_EQ(portName.SetString(field.data(), 0, "Out"), "Out");
  // This byte held C before. A shorter text has to clear the rest of the field, or remains of the
  // old one would come back as embedded characters.
  EXPECT_EQ(field[3], 0);
  EXPECT_EQ(portName.SetString(field.data(), 0, ""), "");  // an empty text leaves the field
  EXPECT_EQ(portName.GetString(field.data(), 0), "Out");

  // This kind pads with blanks and ends at the first NUL, where the port name above keeps what
  // follows one.
  CAccessorStrV<256> fileName;
  std::vector<uint8_t> path = Field("C:\\a.TSKall", 256, ' ');
  EXPECT_EQ(fileName.GetString(path.data(), 0), "C:\\a.TSKall");
  path[4] = 0;
  EXPECT_EQ(fileName.GetString(path.data(), 0), "C:\\a");
  EXPECT_EQ(fileName.SetString(path.data(), 0, "x.TSKpr"), "x.TSKpr");
  // The new text has 7 characters, so byte 7 is the first behind it and must be a blank again.
  EXPECT_EQ(path[7], ' ');
  EXPECT_EQ(fileName.GetString(path.data(), 0), "x.TSKpr");
}

TEST_F(FreshPools, TextRowsShareOneAccessorPerTextKind) {
  IAccessor* str24 = CAccessorPool::Get(0, PT_STRING, AK_STR24, 0, 0, "");
  ASSERT_NE(dynamic_cast<IAccessorS*>(str24), nullptr);
  // The bit range and the first argument differ, yet the accessor is the same: a text kind has no
  // settings of its own, so all its rows can share one.
  EXPECT_EQ(CAccessorPool::Get(3, PT_STRING, AK_STR24, 0, 7, ""), str24);
  EXPECT_NE(CAccessorPool::Get(0, PT_STRING, AK_STRVZ32, 0, 0, ""), str24);
  // The row type and the kind must agree. A number kind under a text row, or the reverse, yields
  // null and no accessor of the wrong interface.
  EXPECT_EQ(CAccessorPool::Get(0, PT_STRING, AK_UBF8, 0, 7, ""), nullptr);
  EXPECT_EQ(CAccessorPool::Get(0, PT_NUMBER, AK_STR24, 0, 0, ""), nullptr);
  // The shared text accessors do not count as pool entries, so fetching them leaves the count at
  // 0.
  EXPECT_EQ(CAccessorPool::Count(), 0u);
}

}  // namespace
}  // namespace N58237
