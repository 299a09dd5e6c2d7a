// The name-list converters over the built-in tables, the memory image's records and the
// expansion bank registry.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/ExBankRegistry.h"
#include "model/NameTables.h"
#include "model/StringConverterEnumCombiMIDICh.h"
#include "model/StringConverterEnumExBank.h"
#include "model/StringConverterEnumMSDS.h"
#include "model/StringConverterEnumRecordNames.h"
#include "tests/model/TypedTextCheck.h"

namespace N58237 {
namespace {

// count records of recordSize bytes, record i named "<stem> i" followed by a NUL and other bytes.
std::vector<uint8_t> NamedRecords(int count, size_t recordSize, const char* stem) {
  // The 0xEE filler makes a converter that reads past the terminating NUL show stray bytes instead
  // of passing by luck. The name and its NUL must fit into recordSize, as nothing here checks the
  // length.
  std::vector<uint8_t> records(static_cast<size_t>(count) * recordSize, 0xEE);
  for (int i = 0; i < count; ++i) {
    std::string name = stem + std::to_string(i);
    uint8_t* r = &records[static_cast<size_t>(i) * recordSize];
    std::memcpy(r, name.data(), name.size());
    r[name.size()] = 0;
  }
  return records;
}

TEST(NameTablesData, HaveTheirFixedCountsAndCoverEveryAttribute) {
  EXPECT_EQ(kRomStereoDrumSamples.count, 104u);
  EXPECT_EQ(kRomStereoMultisamples.count, 3u);
  EXPECT_EQ(kXlStereoDrumSamples.count, 370u);
  EXPECT_EQ(kXlStereoMultisamples.count, 9u);
  EXPECT_EQ(kRomMonoDrumSamples.count, 1172u);
  EXPECT_EQ(kRomMonoMultisamples.count, 541u);
  EXPECT_EQ(kXlMonoDrumSamples.count, 908u);
  EXPECT_EQ(kXlMonoMultisamples.count, 42u);
  // Every start-offset count 0..8 and both reverse states occur.
  std::vector<bool> offsets(9, false);
  // Index 0 stands for reverse allowed and index 1 for reverse disabled; both must have been seen
  // by the end of the loop.
  bool reverse[2] = {false, false};
  for (uint32_t i = 0; i < kXlStereoDrumSamples.count; ++i) {
    const StereoSampleRecord& r = kXlStereoDrumSamples.records[i];
    // These two bounds must be asserted before the count is used as an index, since offsets has
    // just nine elements. ASSERT leaves the test at once, where EXPECT would go on to the bad
    // access.
    ASSERT_GE(r.startOffsetCount, 0);
    ASSERT_LE(r.startOffsetCount, 8);
    offsets[static_cast<size_t>(r.startOffsetCount)] = true;
    reverse[r.reverseDisabled ? 1 : 0] = true;
    ASSERT_LE(std::strlen(r.name), 24u);
  }
  EXPECT_EQ(offsets, std::vector<bool>(9, true));
  EXPECT_TRUE(reverse[0] && reverse[1]);
  // Every multisample's index list lies inside the index list.
  for (uint32_t i = 0; i < kRomMonoMultisamples.count; ++i) {
    const MonoMultisampleRecord& r = kRomMonoMultisamples.records[i];
    // The sum may equal the count, because the last entry read is firstIndex + entryCount - 1. The
    // reverse test further down walks these lists without a bounds check of its own and relies on
    // this.
    ASSERT_LE(r.firstIndex + r.entryCount, kRomSampleIndexList.count) << i;
  }
}

TEST(SampleNameLists, NumberTheBuiltInSamples) {
  CStringConverterEnumMSDSROMStereo romStereo;
  romStereo.Init(true);
  EXPECT_EQ(romStereo.GetRange(), (ValueRange{0, 103}));
  EXPECT_EQ(romStereo.ToString(3).Long(), std::string("0003:") + kRomStereoDrumSamples.records[3].name);
  EXPECT_EQ(romStereo.ToString(104), DisplayText());
  // A second Init switches the same object from the drum samples to the multisamples, so the range
  // shrinks from 104 items to 3.
  romStereo.Init(false);
  EXPECT_EQ(romStereo.GetRange(), (ValueRange{0, 2}));

  CStringConverterEnumMSDSXLStereo xlStereo;
  xlStereo.Init(false);
  EXPECT_EQ(xlStereo.GetRange(), (ValueRange{0, 8}));

  struct MonoCase {
    bool xl, drums;
    int count;
  };
  for (MonoCase c : {MonoCase{false, true, 1172}, MonoCase{false, false, 541}, MonoCase{true, true, 908},
                     MonoCase{true, false, 42}}) {
    CStringConverterEnumMSDSROMMono rom;
    CStringConverterEnumMSDSXLMono xl;
    rom.Init(c.drums);
    xl.Init(c.drums);
    // The cast gives both branches the common base type, so conv refers to whichever converter was
    // chosen without copying it.
    const IStringConverter& conv = c.xl ? static_cast<const IStringConverter&>(xl) : rom;
    EXPECT_EQ(conv.GetRange(), (ValueRange{0, c.count - 1}));
    std::string last = conv.ToString(c.count - 1).Long();
    EXPECT_EQ(last.substr(0, 5), (c.count == 1172  ? "1171:"
                                  : c.count == 541 ? "0540:"
                                  : c.count == 908 ? "0907:"
                                                   : "0041:"));
    EXPECT_EQ(last.size(), 5u + 24u);  // the whole space-padded 24-character field
    // The trailing blanks of the padded name are part of the text handed back, and it must still
    // find its item.
    EXPECT_EQ(conv.FromString(last.c_str()), c.count - 1);
  }
}

TEST(SampleNameLists, AnswerStartOffsetsAndReverseWithinBounds) {
  CStringConverterEnumMSDSROMStereo stereo;
  stereo.Init(true);
  const StereoSampleRecord& r7 = kRomStereoDrumSamples.records[7];
  EXPECT_EQ(stereo.GetStartOffsetCount(7), r7.startOffsetCount);
  EXPECT_EQ(stereo.IsReverseDisabled(7), r7.reverseDisabled != 0);
  // One past the end and -1 get the cautious answers: no start offsets, and reverse disabled.
  EXPECT_EQ(stereo.GetStartOffsetCount(104), 0);
  EXPECT_EQ(stereo.GetStartOffsetCount(-1), 0);
  EXPECT_TRUE(stereo.IsReverseDisabled(104));
  EXPECT_TRUE(stereo.IsReverseDisabled(-1));

  // Mono multisamples: reverse is disabled when a sample of the list (before a negative sample
  // number) has its attribute bit set; samples behind the end of the list do not count.
  CStringConverterEnumMSDSROMMono mono;
  mono.Init(false);
  // Works the answer out from the raw tables, independently of the converter. A negative sample
  // number ends the list early, a number beyond the attribute table is passed over, and one sample
  // with bit 0 of attribute byte 3 set is enough to disable reverse for the whole multisample.
  auto expectedReverse = [](uint32_t i) {
    const MonoMultisampleRecord& r = kRomMonoMultisamples.records[i];
    for (uint32_t k = 0; k < r.entryCount; ++k) {
      int s = kRomSampleIndexList.entries[r.firstIndex + k].sampleNumber;
      if (s < 0) break;
      if (static_cast<uint32_t>(s) < kRomSampleAttributes.count && (kRomSampleAttributes.records[s].bytes[3] & 1)) {
        return true;
      }
    }
    return false;
  };
  // These counters prove that the built-in data exercises both outcomes; without them the loop
  // could pass on a table where the interesting cases never occur.
  int disabled = 0, endedEarlyWithFlagBehind = 0;
  for (uint32_t i = 0; i < kRomMonoMultisamples.count; ++i) {
    ASSERT_EQ(mono.IsReverseDisabled(static_cast<int>(i)), expectedReverse(i)) << i;
    ASSERT_EQ(mono.GetStartOffsetCount(static_cast<int>(i)), kRomMonoMultisamples.records[i].startOffsetCount);
    disabled += expectedReverse(i) ? 1 : 0;
    const MonoMultisampleRecord& r = kRomMonoMultisamples.records[i];
    // Counts multisamples of at least three entries whose second entry already ends the list and
    // whose reverse stays enabled. They are the ones where reading on to entryCount could give a
    // different answer.
    if (r.entryCount > 2 && kRomSampleIndexList.entries[r.firstIndex + 1].sampleNumber < 0 && !expectedReverse(i)) {
      ++endedEarlyWithFlagBehind;
    }
  }
  EXPECT_GT(disabled, 0);
  EXPECT_GT(endedEarlyWithFlagBehind, 0);
  EXPECT_EQ(mono.GetStartOffsetCount(541), 0);

  // Mono drum samples: the attribute of the record's sample; none without a sample.
  CStringConverterEnumMSDSXLMono drums;
  drums.Init(true);
  bool sawNone = false;
  for (uint32_t i = 0; i < kXlMonoDrumSamples.count; ++i) {
    int s = kXlMonoDrumSamples.records[i].sampleNumber;
    // The sign test has to come first: a record without a sample holds a negative number, which
    // must not index the attribute table.
    bool expected = s >= 0 && (kXlSampleAttributes.records[s].bytes[3] & 1);
    ASSERT_EQ(drums.IsReverseDisabled(static_cast<int>(i)), expected) << i;
    sawNone |= s < 0;
  }
  EXPECT_TRUE(sawNone);

  CStringConverterEnumMSDSROMMono unbound;
  // Before Init the list is empty, which the range 0 to -1 expresses, and reverse is reported as
  // not disabled, unlike an out-of-range index on the bound stereo list above.
  EXPECT_FALSE(unbound.IsReverseDisabled(0));
  EXPECT_EQ(unbound.GetRange(), (ValueRange{0, -1}));
}

TEST(DrumKitList, GroupsUserAndPresetKits) {
  std::vector<uint8_t> kits = NamedRecords(48, kDrumKitRecordSize, "Kit ");
  CStringConverterEnumDKit list;
  std::vector<uint8_t> gm = NamedRecords(9, kDrumKitRecordSize, "GM ");
  // The list joins two record blocks: 48 kits followed by 9 GM kits make items 0 to 56. The first
  // 32 kits are labelled INT and the other 16 USER, while item 48 goes back to record 0 of the
  // second block.
  list.Init(kits.data(), 48, gm.data());
  EXPECT_EQ(list.GetRange(), (ValueRange{0, 56}));
  EXPECT_EQ(list.ToString(0).Long(), "000:(INT)Kit 0");
  EXPECT_EQ(list.ToString(31).Long(), "031:(INT)Kit 31");
  EXPECT_EQ(list.ToString(32).Long(), "032:(USER)Kit 32");
  EXPECT_EQ(list.ToString(48).Long(), "048:(GM)GM 0");
  EXPECT_EQ(list.ToString(56).Long(), "056:(GM)GM 8");
  EXPECT_EQ(list.ToString(57), DisplayText());
  EXPECT_EQ(list.FromString("032:(user)kit 32"), 32);
  // A text that matches nothing gives 0, the same value as the first item, so callers cannot tell
  // the two apart from this result.
  EXPECT_EQ(list.FromString("nothing"), 0);
}

TEST(ArpPatternList, NumbersPresetAndUserPatterns) {
  std::vector<uint8_t> patterns = NamedRecords(1028, kArpPatternRecordSize, "Arp ");
  CStringConverterEnumArppat list;
  list.Init(patterns.data(), 1028);
  // The 5 presets come before the 1028 user patterns, which gives 1033 items. User numbers are the
  // item minus 5, so item 905 is U0900, the first one labelled USER.
  EXPECT_EQ(list.GetRange(), (ValueRange{0, 1032}));
  EXPECT_EQ(list.ToString(4).Long(), std::string("P4:") + kPresetArpPatternNames[4]);
  EXPECT_EQ(list.ToString(5).Long(), "U0000(INT):Arp 0");
  EXPECT_EQ(list.ToString(904).Long(), "U0899(INT):Arp 899");
  EXPECT_EQ(list.ToString(905).Long(), "U0900(USER):Arp 900");
  EXPECT_EQ(list.ToString(1032).Long(), "U1027(USER):Arp 1027");
  EXPECT_EQ(list.ToString(1033), DisplayText());
}

TEST(PresetDrumPatternList, ListsSixHundredSixPatterns) {
  CStringConverterEnumPresetDrumPattern list;
  list.Init();
  EXPECT_EQ(list.GetRange(), (ValueRange{0, 605}));
  EXPECT_EQ(list.ToString(0).Long(), std::string("P000:") + kPresetDrumPatternNames[0]);
  EXPECT_EQ(list.ToString(605).Long(), std::string("P605:") + kPresetDrumPatternNames[605]);
  EXPECT_EQ(list.ToString(606), DisplayText());
  // The beginning of a shown text is enough to find its item; the pattern name may be left out.
  EXPECT_EQ(list.FromString("P605"), 605);
}

TEST(HiLevelPresetLists, ListTheSelectedBank) {
  // 128 records: "S00".."S63" then "D00".."D63".
  std::vector<uint8_t> table(128 * kHiLvlPresetRecordSize, ' ');
  for (int i = 0; i < 128; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "%c%02d", i < 64 ? 'S' : 'D', i % 64);
    // Three bytes are copied, without the NUL, so each name stays padded with blanks like the rest
    // of its record.
    std::memcpy(&table[static_cast<size_t>(i) * kHiLvlPresetRecordSize], name, 3);
  }
  CStringConverterEnumHiLevelParam list;
  list.SetPresetTable(table.data());
  EXPECT_EQ(list.ToString(0).Long().substr(0, 9), "(S)00:S00");  // a new list starts with "(S)"
  list.Init(0);
  EXPECT_EQ(list.GetRange(), (ValueRange{0, 127}));
  EXPECT_EQ(list.ToString(1).Long(), "(D)01:D01" + std::string(21, ' '));
  // The list has 128 items but a bank has 64 records, so the record is the item modulo 64 while
  // the prefix keeps counting: item 65 shows D01.
  EXPECT_EQ(list.ToString(65).Long().substr(0, 9), "(D)65:D01");  // the bank again
  list.Init(0x101);
  // From item 100 on the prefix is one character wider, so the nine characters compared here cut
  // S63 down to S6.
  EXPECT_EQ(list.ToString(127).Long().substr(0, 9), "(S)127:S6");

  CStringConverterEnumHiLevelParam2 withOff;
  withOff.SetPresetTable(table.data());
  withOff.Init(0);
  // Item 0 is Off, which shifts the presets by one: item n shows record n - 1 under the number n -
  // 1, and 64 records make the range 0 to 64.
  EXPECT_EQ(withOff.GetRange(), (ValueRange{0, 64}));
  EXPECT_EQ(withOff.ToString(0).Long(), "Off" + std::string(21, ' '));
  EXPECT_EQ(withOff.ToString(1).Long().substr(0, 9), "(D)00:D00");
  EXPECT_EQ(withOff.ToString(64).Long().substr(0, 9), "(D)63:D63");
  EXPECT_EQ(withOff.FromString("off"), 0);
}

TEST(MidiChannelList, MarksTheGlobalChannel) {
  CStringConverterEnumCombiMIDICh list;
  list.SetSource("Global Ch");
  // The call keeps the low four bits, so 0x12 becomes 2. Channels count from 0 here but are shown
  // from 1, which is why item 2 reads 3G. The setter is static, and the list created before the
  // call sees the new channel.
  EXPECT_EQ(CStringConverterEnumCombiMIDICh::SetGlobalChannel(0x12), 2);
  EXPECT_EQ(list.GetRange(), (ValueRange{0, 16}));
  EXPECT_EQ(list.ToString(2), DisplayText("3G"));
  EXPECT_EQ(list.ToString(0), DisplayText("1"));
  EXPECT_EQ(list.ToString(15), DisplayText("16"));
  EXPECT_EQ(list.ToString(16), MakeDisplayText("Global Channel", "Global Ch"));
  EXPECT_EQ(list.ToString(17), DisplayText());
  EXPECT_EQ(list.FromString("3G"), 2);
  CStringConverterEnumCombiMIDICh unlabelled;
  EXPECT_EQ(unlabelled.ToString(16), DisplayText("Global Channel"));
  // The global channel outlives the list objects, so it is put back to 0 for the tests that
  // follow.
  CStringConverterEnumCombiMIDICh::SetGlobalChannel(0);
}

TEST(ExBankRegistryBanks, KeepsBanksInOrderAndRefusesDuplicates) {
  CExBankRegistry registry;
  EXPECT_STREQ(registry.GetBankName(0), "---");
  EXPECT_EQ(registry.GetBankAt(0), nullptr);
  EXPECT_TRUE(registry.AddBank(0x20, "AB", "A long name of exactly forty characters.", 150));
  // Duplicates are recognised by the bank id alone, even when all the names differ. The first bank
  // stays untouched, as its name and its count of 150 below confirm.
  EXPECT_FALSE(registry.AddBank(0x20, "XX", "Second", 3));
  EXPECT_TRUE(registry.AddBank(0x21, "LONGID", "Two", 5));
  EXPECT_EQ(registry.GetBankCount(), 2);
  // Short ids are fitted to exactly four characters: AB is padded with blanks and LONGID is cut to
  // LONG. The long name is cut in the same way after 32 characters.
  EXPECT_STREQ(registry.GetBankName(0), "AB  ");
  EXPECT_STREQ(registry.GetBankName(1), "LONG");
  EXPECT_EQ(std::string(registry.FindBank(0x20)->GetLongName()), "A long name of exactly forty cha");
  // This is the count announced to AddBank; no sample has been added to the bank yet.
  EXPECT_EQ(registry.FindBank(0x20)->GetSampleCount(), 150);
  EXPECT_EQ(registry.GetBankID(1), 0x21);
  // A position outside the list gives the id 0, whereas an unknown id gives the position -1.
  EXPECT_EQ(registry.GetBankID(2), 0);
  EXPECT_EQ(registry.GetBankID(-1), 0);
  EXPECT_EQ(registry.IndexOfBank(0x21), 1);
  EXPECT_EQ(registry.IndexOfBank(0x30), -1);
  EXPECT_EQ(registry.GetBankAt(1), registry.FindBank(0x21));
  registry.Clear();
  EXPECT_EQ(registry.GetBankCount(), 0);
  EXPECT_EQ(registry.FindBank(0x20), nullptr);
}

TEST(ExBankRegistryBanks, StoresSamplesAndRefusesDuplicateNumbers) {
  CExBankInfo bank(0x20, "AB", "Bank", 3);
  EXPECT_TRUE(bank.AddSample(700, 3, true, "Piano"));
  EXPECT_FALSE(bank.AddSample(700, 1, false, "Other"));
  // 0xFFFF is an ordinary sample number. Its name of nothing but blanks is replaced by four dashes
  // padded to 24 characters, and so is a null name.
  EXPECT_TRUE(bank.AddSample(0xFFFF, 0, false, "                        "));
  EXPECT_TRUE(bank.AddSample(5, 7, false, nullptr));
  // GetSample takes the position in order of arrival, not the sample's own number: number 700 sits
  // at position 0.
  ASSERT_NE(bank.GetSample(0), nullptr);
  EXPECT_EQ(std::string(bank.GetSample(0)->name), "Piano" + std::string(19, ' '));
  EXPECT_EQ(bank.GetSample(0)->reverseDisabled, 1);
  EXPECT_EQ(bank.GetSample(0)->startOffsetCount, 3);
  EXPECT_EQ(std::string(bank.GetSample(1)->name), "----" + std::string(20, ' '));
  EXPECT_EQ(std::string(bank.GetSample(2)->name), "----" + std::string(20, ' '));
  EXPECT_EQ(bank.GetSample(3), nullptr);
  EXPECT_EQ(bank.GetSample(-1), nullptr);
  EXPECT_EQ(bank.IndexOfSample(0xFFFF), 1);
  // As 16 bits -1 would equal 0xFFFF, which is stored, so the search must not narrow its argument.
  EXPECT_EQ(bank.IndexOfSample(-1), -1);
  EXPECT_EQ(bank.GetLoadedSampleCount(), 3);
  bank.ClearSamples();
  EXPECT_EQ(bank.GetSample(0), nullptr);
}

TEST(ExBankRegistryBanks, FillsOnOneThreadWhileAnotherReads) {
  // The dump handlers add on a receive thread while the pages show names.
  CExBankRegistry registry;
  registry.AddBank(0x20, "AB", "Bank", 400);
  // The pointer is fetched once and used by both threads while more banks are registered, so
  // adding a bank must not move the existing ones.
  CExBankInfo* bank = registry.FindBank(0x20);
  std::thread filler([&] {
    for (int i = 0; i < 400; ++i) {
      bank->AddSample(static_cast<uint16_t>(1000 + i), i % 8, i % 2 == 0, "Sample");
      // Runs for i = 0, 50, up to 350 and so adds the ids 0x40 to 0x47. With bank 0x20 that makes
      // the 9 banks expected at the end.
      if (i % 50 == 0) registry.AddBank(0x40 + i / 50, "X", "More", 1);
    }
  });
  const IStringConverter* names = bank->GetNameConverter();
  size_t total = 0;
  for (int round = 0; round < 200; ++round) {
    total += names->ToString(round % 400).Long().size();
    // IndexOfBank gives -1 until bank 0x41 is registered, but at least one bank is there from the
    // start, so the sum never goes below 0 before the cast.
    total += static_cast<size_t>(registry.IndexOfBank(0x41) + registry.GetBankCount());
  }
  // What the reads return depends on timing, so exact values are checked only after the join.
  filler.join();
  EXPECT_GT(total, 0u);
  EXPECT_EQ(bank->GetLoadedSampleCount(), 400);
  EXPECT_EQ(bank->IndexOfSample(1399), 399);
  EXPECT_EQ(registry.GetBankCount(), 9);
}

TEST(BankList, NamesBuiltInAndRegisteredBanks) {
  CStringConverterEnumBankList list;
  EXPECT_EQ(list.GetRange(), (ValueRange{0, 3}));
  EXPECT_EQ(list.ToString(3), DisplayText("XL Stereo"));
  EXPECT_EQ(list.ToString(4), DisplayText());
  CExBankRegistry registry;
  registry.AddBank(0x20, "OPT1", "One", 1);
  registry.AddBank(0x21, "OPT2", "Two", 1);
  registry.AddBank(0x22, "Q3", "Three", 1);
  list.SetSource(&registry);
  // Registered banks follow the four built-in ones, so three of them extend the range to 6. The
  // first two show fixed texts in place of their ids OPT1 and OPT2.
  EXPECT_EQ(list.GetRange(), (ValueRange{0, 6}));
  EXPECT_EQ(list.ToString(4), DisplayText("Opt.Mono"));
  EXPECT_EQ(list.ToString(5), DisplayText("Opt.Stereo"));
  EXPECT_EQ(list.ToString(6), DisplayText("Q3"));  // past the texts of its own: the bank's short id
  EXPECT_EQ(list.ToString(7), DisplayText());
  EXPECT_EQ(list.FromString("xl m"), 2);
}

TEST(ExBankSampleNameList, NumbersSamplesByTheirOwnNumbers) {
  struct Case {
    int announced;
    const char* first;
  };
  // The prefix width follows the announced count; the number is the sample's own (here 3).
  const Case cases[] = {{5, "03:Bass"}, {100, "03:Bass"}, {101, "003:Bass"}, {1000, "003:Bass"}, {1001, "0003:Bass"}};
  // The width is that of the highest position, with at least two digits: 100 samples end at 99 and
  // need two, 101 end at 100 and need three.
  for (const Case& c : cases) {
    CExBankRegistry registry;
    registry.AddBank(0x20, "AB", "Bank", c.announced);
    CExBankInfo* bank = registry.FindBank(0x20);
    bank->AddSample(700, 0, false, "Piano");
    bank->AddSample(3, 0, false, "Bass");
    CStringConverterEnumExBankSampleName* list = bank->GetNameConverter();
    ASSERT_NE(list, nullptr);
    // The range follows the announced count, although only two samples have been added.
    EXPECT_EQ(list->GetRange(), (ValueRange{0, c.announced - 1}));
    EXPECT_EQ(list->ToString(1).Long().substr(0, std::strlen(c.first)), c.first) << c.announced;
  }
  CExBankInfo bank(0x20, "AB", "Bank", 150);
  bank.AddSample(42, 0, false, "Bass");
  const IStringConverter* list = bank.GetNameConverter();
  EXPECT_EQ(list->ToString(0).Long(), "042:Bass" + std::string(20, ' '));
  EXPECT_EQ(list->ToString(1).Long(), "000:----");  // announced but not received
  EXPECT_EQ(list->ToString(150), DisplayText());
  EXPECT_EQ(list->FromString("042"), 0);
  // Items 1 to 149 all show 000:---- here, and the first of them is returned.
  EXPECT_EQ(list->FromString("000:--"), 1);

  CStringConverterEnumExBankSampleName unbound;
  EXPECT_EQ(unbound.GetRange(), (ValueRange{0, -1}));
  EXPECT_EQ(unbound.ToString(0), DisplayText());
  EXPECT_EQ(unbound.FromString("x"), 0);
}

// Every list, typed into a field: each text it shows names its item again (as shown, or in lower
// case with blanks around it), and a text that begins no item (empty, a sign, a word) names none.
TEST(NameLists, ReadTheirShownTextsBackAndRefuseTextsThatNameNoItem) {
  // Failure messages name a list by its place in this vector: 0 to 3 are the drum sample lists, 4
  // to 7 the multisample lists, then come drum kits, arpeggio patterns, drum patterns, the two
  // preset lists, MIDI channels and banks. Keep that order in mind when inserting a list.
  std::vector<std::unique_ptr<IStringConverter>> lists;
  for (bool drums : {true, false}) {
    auto romStereo = std::make_unique<CStringConverterEnumMSDSROMStereo>();
    auto xlStereo = std::make_unique<CStringConverterEnumMSDSXLStereo>();
    auto romMono = std::make_unique<CStringConverterEnumMSDSROMMono>();
    auto xlMono = std::make_unique<CStringConverterEnumMSDSXLMono>();
    romStereo->Init(drums);
    xlStereo->Init(drums);
    romMono->Init(drums);
    xlMono->Init(drums);
    lists.push_back(std::move(romStereo));
    lists.push_back(std::move(xlStereo));
    lists.push_back(std::move(romMono));
    lists.push_back(std::move(xlMono));
  }
  const std::vector<uint8_t> kits = NamedRecords(48, kDrumKitRecordSize, "Kit ");
  const std::vector<uint8_t> gm = NamedRecords(9, kDrumKitRecordSize, "GM ");
  auto dkit = std::make_unique<CStringConverterEnumDKit>();
  dkit->Init(kits.data(), 48, gm.data());
  lists.push_back(std::move(dkit));
  const std::vector<uint8_t> patterns = NamedRecords(1028, kArpPatternRecordSize, "Arp ");
  auto arp = std::make_unique<CStringConverterEnumArppat>();
  arp->Init(patterns.data(), 1028);
  lists.push_back(std::move(arp));
  auto drumPatterns = std::make_unique<CStringConverterEnumPresetDrumPattern>();
  drumPatterns->Init();
  lists.push_back(std::move(drumPatterns));
  std::vector<uint8_t> presets(128 * kHiLvlPresetRecordSize, ' ');
  // Four bytes are copied, so the names read Sing and Dual. They are the same throughout a bank,
  // which leaves the number in the prefix as the only thing that tells two presets apart.
  for (int i = 0; i < 128; ++i)
    std::memcpy(&presets[size_t(i) * kHiLvlPresetRecordSize], i < 64 ? "Single" : "Dual", 4);
  auto hiLevel = std::make_unique<CStringConverterEnumHiLevelParam>();
  hiLevel->SetPresetTable(presets.data());
  lists.push_back(std::move(hiLevel));
  auto hiLevelOff = std::make_unique<CStringConverterEnumHiLevelParam2>();
  hiLevelOff->SetPresetTable(presets.data());
  hiLevelOff->Init(0);
  lists.push_back(std::move(hiLevelOff));
  // A channel other than the default puts the G mark on item 2, so a marked text is read back as
  // well. The list also holds 1 next to 10 to 16, where one text is the beginning of others.
  CStringConverterEnumCombiMIDICh::SetGlobalChannel(2);
  auto channels = std::make_unique<CStringConverterEnumCombiMIDICh>();
  channels->SetSource("Global Ch");
  lists.push_back(std::move(channels));
  CExBankRegistry registry;
  registry.AddBank(0x20, "OPT1", "One", 150);
  registry.AddBank(0x21, "OPT2", "Two", 1);
  auto banks = std::make_unique<CStringConverterEnumBankList>();
  banks->SetSource(&registry);
  lists.push_back(std::move(banks));
  CExBankInfo* bank = registry.FindBank(0x20);
  // Two of the 150 announced samples are added; the remaining items share one placeholder text, so
  // the check below also meets items that look alike.
  bank->AddSample(700, 0, false, "Piano");
  bank->AddSample(3, 0, false, "Bass");

  // Each typed text is looked up among all items: the long lists are typed back at every 7th item.
  for (size_t i = 0; i < lists.size(); ++i) {
    const ValueRange range = lists[i]->GetRange();
    EXPECT_EQ(TypedTextFault(*lists[i], range.min, range.max, range.max > 200 ? 7 : 1), "") << "list " << i;
  }
  // This converter is handed out by the bank as a plain pointer. It is checked on its own because
  // the unique_ptrs in lists would delete it.
  const ValueRange samples = bank->GetNameConverter()->GetRange();
  EXPECT_EQ(TypedTextFault(*bank->GetNameConverter(), samples.min, samples.max), "") << "the bank's samples";
  CStringConverterEnumCombiMIDICh::SetGlobalChannel(0);
}

}  // namespace
}  // namespace N58237
