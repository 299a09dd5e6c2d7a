/*
 * Checks how raw record bytes are cut into sounds and banks, and how indexes and tone-adjust ids
 * are translated. Sounds do not copy their bytes: banks split a caller's buffer into equal records
 * and hand out views into it, so the buffer must outlive them. The index helpers turn one running
 * number into bank and number under rules that depend on the mode. The tone-adjust helpers work on
 * a fixed layout of 16 slots and a table of targets, with lookups in both directions. Most cases
 * sit at the edges of a range, where the answer has to be null, -1 or an untouched output.
 */
#include "model/Bank.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/Sound.h"
#include "model/SoundIndex.h"
#include "model/ToneAdjustAssign.h"

namespace N58237 {
namespace {

// Makes a zero-filled record that starts with the text. The terminating NUL is not copied, so a
// text may fill the record completely, as "Short" does in 5 bytes, but must not exceed it.
std::vector<uint8_t> Record(const char* text, size_t size) {
  std::vector<uint8_t> r(size, 0);
  std::memcpy(r.data(), text, std::strlen(text));
  return r;
}

TEST(Sound, NameIsTheLeadingPrintableCharactersUpToTwentyFour) {
  struct Case {
    std::vector<uint8_t> record;
    std::string name;
  };
  std::vector<uint8_t> high = Record("Piano Bright", 40);
  // Replaces the blank between the two words, so the name has to end there and the printable
  // characters behind it must not count.
  high[5] = 0x80;
  std::vector<uint8_t> del = Record("ab", 40);
  del[2] = 127;
  const Case cases[] = {
      {Record("", 40), ""},                                                        // first byte 0
      {Record("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 40), "ABCDEFGHIJKLMNOPQRSTUVWX"},  // 30 printable
      {high, "Piano"},                                                             // a byte of 128 at position 5
      {Record("Pad    ", 40), "Pad    "},                                          // trailing blanks stay
      {del, "ab\x7f"},                                                             // DEL still counts
      {Record("Short", 5), "Short"},                                               // a record shorter than a name
  };
  for (const Case& c : cases) {
    // The sound takes a pointer to bytes that may be written, and the table is const, so each case
    // works on its own copy.
    std::vector<uint8_t> bytes = c.record;
    CSoundImpl sound(bytes.data(), int(bytes.size()));
    EXPECT_EQ(sound.GetName(), c.name);
  }
}

TEST(Sound, ReadAndWriteStayInsideTheRecord) {
  std::vector<uint8_t> bytes(16, 0);
  // Each byte holds its own index, so a value that was read shows where it came from.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i);
  CSoundImpl sound(bytes.data(), 16);
  uint8_t out[32] = {};
  EXPECT_EQ(sound.Read(out, 16, 10), 0);  // offset equal to the size
  EXPECT_EQ(sound.Read(out, 15, 10), 1);  // size - 1 and length 10
  EXPECT_EQ(out[0], 15);
  EXPECT_EQ(sound.Read(out, -1, 4), 0);   // a negative offset is far beyond the record
  EXPECT_EQ(sound.Read(out, 4, -1), 12);  // a negative length reads to the end
  const uint8_t in[4] = {0xAA, 0xBB, 0xCC, 0xDD};
  // Only bytes 14 and 15 are left in the record, so two of the four are written and the count says
  // so. Callers have to compare it with the length they asked for.
  EXPECT_EQ(sound.Write(in, 14, 4), 2);
  EXPECT_EQ(bytes[14], 0xAA);
  EXPECT_EQ(bytes[15], 0xBB);
  EXPECT_EQ(sound.Write(in, 16, 4), 0);

  // The vector is const, so the sound is built from a pointer to const bytes. That is what makes
  // it read-only: a write returns 0 while names and reads still work.
  const std::vector<uint8_t> table = Record("Preset", 24);
  CSoundImpl preset(table.data(), 24);  // a built-in record cannot be written
  EXPECT_EQ(preset.Write(in, 0, 4), 0);
  EXPECT_EQ(preset.GetName(), "Preset");
  EXPECT_EQ(preset.Read(out, 0, 3), 3);
}

TEST(Bank, AddSoundsSplitsTheBytesAndAppends) {
  std::vector<uint8_t> data(5 * 10 + 3, 0);
  CBankImpl bank;
  bank.Init(nullptr, 5, data.data(), data.size());  // 53 / 5 = 10 bytes each, the rest unused
  EXPECT_EQ(bank.GetName(), "");
  ASSERT_EQ(bank.GetCount(), 5);
  EXPECT_EQ(bank.GetSound(4)->GetSize(), 10);
  // Record 4 starts at 4 * 10 = 40 inside the caller's buffer. The address comparison proves that
  // the sound refers to those bytes and does not hold a copy.
  EXPECT_EQ(static_cast<CSoundImpl*>(bank.GetSound(4))->Record(), data.data() + 40);
  ISound* first = bank.GetSound(0);
  bank.AddSounds(0, data.data(), data.size());  // nothing added
  EXPECT_EQ(bank.GetCount(), 5);
  std::vector<uint8_t> more(8, 0);
  // A hundred calls add two sounds of 8 / 2 = 4 bytes each, 200 on top of the first five. That is
  // enough growth to move the elements of a plain array, which would break the pointer taken
  // above.
  for (int i = 0; i < 100; ++i) bank.AddSounds(2, more.data(), more.size());
  EXPECT_EQ(bank.GetCount(), 205);
  EXPECT_EQ(bank.GetSound(0), first);  // sounds keep their addresses as the bank grows
  EXPECT_EQ(bank.GetSound(204)->GetSize(), 4);
  EXPECT_EQ(bank.GetSound(-1), nullptr);
  EXPECT_EQ(bank.GetSound(205), nullptr);
}

TEST(BankList, AddBanksSplitsTheBytesIntoNamedBanks) {
  // 4 banks of 128 combinations of 2628 bytes make 1345536, so nothing is left over.
  std::vector<uint8_t> combis(1345536, 0);
  CBankListImpl list;
  // The names are one text parted by NULs, and the literal's own terminator ends the last one.
  list.AddBanks(4, 128, "A\0B\0C\0D", combis.data(), combis.size());
  ASSERT_EQ(list.GetCount(), 4);
  const char* names[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    IBank* bank = list.GetBank(i);
    EXPECT_EQ(bank->GetName(), names[i]);
    ASSERT_EQ(bank->GetCount(), 128);
    EXPECT_EQ(bank->GetSound(127)->GetSize(), 2628);
  }
  // Gives the address of a bank's first record, to check that the banks follow each other without
  // a gap: 128 * 2628 = 336384 bytes apart.
  auto start = [&](int b) { return static_cast<CSoundImpl*>(list.GetBank(b)->GetSound(0))->Record(); };
  EXPECT_EQ(start(1) - start(0), 336384);
  EXPECT_EQ(start(3) + 336384, combis.data() + combis.size());
  EXPECT_EQ(list.GetBank(-1), nullptr);
  EXPECT_EQ(list.GetBank(4), nullptr);
  // With a count of 0 neither the missing names nor the bytes may be used, and the list stays as
  // it is.
  list.AddBanks(0, 128, nullptr, combis.data(), combis.size());
  EXPECT_EQ(list.GetCount(), 4);
}

TEST(SoundIndex, SplitsIndexesByMode) {
  struct Case {
    int index, mode;
    bool ok;
    int bank, number;
  };
  // An index is bank * 128 + number, so 300 gives bank 2, number 44. The modes differ in their
  // limit: 17 * 128 is refused in mode 2 but is bank 17 in mode 0, and mode 4 has a single bank
  // that ends at 127. A refused index leaves both outputs at 9.
  const Case cases[] = {
      {0, 2, true, 0, 0},         {300, 0, true, 2, 44},      {16 * 128 + 127, 3, true, 16, 127},
      {17 * 128, 2, false, 9, 9}, {17 * 128, 0, true, 17, 0}, {127, 4, true, 0, 127},
      {128, 4, false, 9, 9},      {-1, 0, false, 9, 9},
  };
  for (const Case& c : cases) {
    int bank = 9, number = 9;
    EXPECT_EQ(SplitSoundIndex(c.index, &bank, &number, c.mode), c.ok) << c.index << " mode " << c.mode;
    EXPECT_EQ(bank, c.bank) << c.index;
    EXPECT_EQ(number, c.number) << c.index;
  }
  uint8_t pair[2];
  MakeBankNumber(pair, 3, 77);
  int bank = 0, number = 0;
  EXPECT_TRUE(SplitBankNumber(pair, &bank, &number));
  EXPECT_EQ(bank, 3);
  EXPECT_EQ(number, 77);
  // 255 in either byte marks the pair as invalid. Here the bank is written even though the call
  // fails, unlike in SplitSoundIndex, so callers must look at the result first.
  MakeBankNumber(pair, 255, 1);
  EXPECT_FALSE(SplitBankNumber(pair, &bank, &number));
  EXPECT_EQ(bank, 255);
  MakeBankNumber(pair, 1, 255);
  EXPECT_FALSE(SplitBankNumber(pair, &bank, &number));
}

TEST(SoundIndex, BankNamesAndTempoParameters) {
  std::string all;
  // The loop starts one below the first bank and ends one past the last. Both give an empty name,
  // which is why the expected text begins with a comma and ends with two.
  for (int b = -1; b <= 17; ++b) all += std::string(GetProgramBankName(b)) + ",";
  EXPECT_EQ(all, ",A,B,C,D,E,F,GM,g(1),g(2),g(3),g(4),g(5),g(6),g(7),g(8),g(9),g(d),,");
  all.clear();
  for (int b = -1; b <= 4; ++b) all += std::string(GetCombiBankName(b)) + ",";
  EXPECT_EQ(all, ",A,B,C,D,,");
  // Each pair is a group and its parameter id, with -1 for a group that has none.
  const int tempo[][2] = {{0, 0x0800}, {1, 0x0800}, {2, 0x0600}, {3, 0x0600}, {4, 0x3B01}, {5, -1}, {6, -1}, {-1, -1}};
  for (const auto& t : tempo) EXPECT_EQ(GetTempoParamIdOfGroup(t[0]), t[1]) << t[0];
}

TEST(ToneAdjust, SlotsAndIdsMapBothWays) {
  // The first eight slots take three ids each and end at 24, the other eight take two each. Slot
  // 15 therefore owns 38 and 39, and 40 is the first id outside.
  const int offsets[16] = {0, 3, 6, 9, 12, 15, 18, 21, 24, 26, 28, 30, 32, 34, 36, 38};
  for (int slot = 0; slot < 16; ++slot) {
    EXPECT_EQ(GetToneAdjustSlotOffset(slot), offsets[slot]);
    // Every id of a slot (three for a switch, two for a knob) leads back to it.
    for (int k = 0; k < (slot < 8 ? 3 : 2); ++k) EXPECT_EQ(GetToneAdjustSlotIndex(offsets[slot] + k), slot);
  }
  EXPECT_EQ(GetToneAdjustSlotOffset(-1), -1);
  EXPECT_EQ(GetToneAdjustSlotOffset(16), -1);
  EXPECT_EQ(GetToneAdjustSlotIndex(-1), -1);
  EXPECT_EQ(GetToneAdjustSlotIndex(40), -1);
}

TEST(ToneAdjust, TargetsAndParametersFindTheFirstEntry) {
  EXPECT_EQ(ToneAdjustAssignTable[0].target, 31);
  EXPECT_EQ(ToneAdjustAssignTable[kToneAdjustAssignCount - 1].paramId, 0x1618);
  // The table has one entry more than its count, an end mark with target 0 and id -1. Lookups must
  // not report it as a match.
  EXPECT_EQ(ToneAdjustAssignTable[kToneAdjustAssignCount].target, 0);
  EXPECT_EQ(ToneAdjustAssignTable[kToneAdjustAssignCount].paramId, -1);
  // A lookup returns the first match, so the round trip holds for every entry only while no target
  // and no parameter id appears twice. A duplicate added to the table fails here.
  for (int i = 0; i < kToneAdjustAssignCount; ++i) {
    const ToneAdjustAssign& e = ToneAdjustAssignTable[i];
    EXPECT_EQ(GetToneAdjustTargetParam(e.target, 1), e.paramId) << int(e.target);
    EXPECT_EQ(GetToneAdjustTargetCode(e.paramId, 2), e.target) << e.paramId;
  }
  EXPECT_EQ(GetToneAdjustTargetParam(47, 0), 0x0605);
  EXPECT_EQ(GetToneAdjustTargetParam(57, 0), 0x0618);
  EXPECT_EQ(GetToneAdjustTargetCode(0x1C0C, 0), 71);
  EXPECT_EQ(GetToneAdjustTargetParam(30, 0), -1);
  EXPECT_EQ(GetToneAdjustTargetParam(0, 0), -1);  // the end entry is not a target
  EXPECT_EQ(GetToneAdjustTargetCode(-1, 0), 0);
  EXPECT_EQ(GetToneAdjustTargetCode(0x1234, 0), 0);
  for (int t = -1; t < 100; ++t) {
    EXPECT_EQ(IsToneAdjustLinkedTarget(t, 3), t == 31 || t == 36) << t;
    EXPECT_EQ(IsToneAdjustTargetOff(t, 3), t == 0 || t == 19) << t;
  }
}

TEST(ToneAdjust, KindOfEveryTarget) {
  std::string kinds;
  // Collects the first letter of each kind's name, so a character's position in the text is its
  // target number.
  for (int t = 0; t <= 66; ++t) kinds += GetToneAdjustKindName(ToneAdjustKindOf(t))[0];
  // 0 and 19 none ('-'); Abs 25, 29, 31-34, 36, 37, 40, 41, 44-57, 60, 61, 64+; Meta 42, 43, 62, 63.
  EXPECT_EQ(kinds, "-RRRRRRRRRRRRRRRRRR-RRRRRARRRARAAAARAARRAAMMAAAAAAAAAAAAAARRAAMMAAA");
  EXPECT_STREQ(GetToneAdjustKindName(TAK_NONE), "------");
  EXPECT_STREQ(GetToneAdjustKindName(TAK_META), "Meta");
  EXPECT_EQ(ToneAdjustKindOf(200), TAK_ABS);
}

// The slot helpers the sections and the tone-adjust pages share, as one table of cases.
TEST(ToneAdjust, SlotHelpersAnswerTheEdgeCases) {
  EXPECT_EQ(GetToneAdjustSlotOffset(8), 24);
  EXPECT_EQ(GetToneAdjustSlotIndex(26), 9);
  EXPECT_EQ(GetToneAdjustSlotIndex(21), 7);
  // 21 is a switch slot with an on/off byte between assignment and value, so the value is 2
  // further on. A knob has no such byte and needs only 1.
  EXPECT_EQ(GetToneAdjustValueOffset(21), 23);  // a switch: after its on/off byte
  EXPECT_EQ(GetToneAdjustValueOffset(24), 25);  // a knob: right after the assignment
  EXPECT_EQ(GetToneAdjustTargetParam(65), 0x1C01);
  EXPECT_EQ(GetToneAdjustTargetCode(0x1C01), 65);
  EXPECT_EQ(GetToneAdjustTargetParam(30), -1);
  EXPECT_STREQ(GetToneAdjustKindName(GetToneAdjustKind(42, 1)), "Meta");
  EXPECT_EQ(GetToneAdjustKind(19), TAK_NONE);

  struct TypeCase {
    int target;
    ToneAdjustControlType type;
  };
  const TypeCase types[] = {
      {0, TACT_EDIT},      {19, TACT_EDIT},     {25, TACT_DROPDOWN}, {31, TACT_DROPDOWN}, {33, TACT_VALUEBAR},
      {35, TACT_VALUEBAR}, {38, TACT_VALUEBAR}, {40, TACT_SELECTOR}, {41, TACT_DROPDOWN}, {42, TACT_SELECTOR},
      {45, TACT_VALUEBAR}, {48, TACT_DROPDOWN}, {49, TACT_DROPDOWN}, {60, TACT_SELECTOR}, {61, TACT_DROPDOWN},
      {77, TACT_VALUEBAR}, {1, TACT_VALUEBAR},
  };
  for (const TypeCase& c : types) EXPECT_EQ(GetToneAdjustControlType(c.target), c.type) << c.target;

  struct SlotParamCase {
    int mode;
    int id;
    bool slot;
  };
  // The low byte must be the start of a slot: 0x103 is slot 1, but 0x104 lies inside it, and 0x126
  // (38) is the last slot while 0x127 is its value. The high byte must fit the mode: mode 2 takes
  // 0x1 but not 0x2, mode 0 takes 0x1C and 0x2B but not 0x1B, and mode 4 takes 0x2B and 0x3A but
  // not 0x3B. In modes 1 and 3 the ids tried are refused, even with a low byte that fits.
  const SlotParamCase ids[] = {
      {2, 0x103, true},  {2, 0x104, false},  {2, 0x100, true},  {2, 0x126, true},   {2, 0x127, false},
      {2, 0x203, false}, {0, 0x1C18, true},  {0, 0x2B26, true}, {0, 0x1B00, false}, {4, 0x2B00, true},
      {4, 0x3A15, true}, {4, 0x3B00, false}, {3, 0x103, false}, {1, 0x1C00, false}, {2, 0x1FF, false},
  };
  for (const SlotParamCase& c : ids) {
    EXPECT_EQ(IsToneAdjustSlotParam(c.mode, c.id), c.slot) << c.mode << " " << std::hex << c.id;
  }
}

}  // namespace
}  // namespace N58237
