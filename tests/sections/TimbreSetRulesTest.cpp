// The rule set the combination play section and the multi section share, tested for both modes
// from one case table: each case names its rows through the mode's id table (TimbreSetIds), so
// the same case checks 0x2C01 in the combination and 0x6501 in the multi.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sections/CombiPlaySection.h"
#include "sections/CombiRecord.h"
#include "sections/MultiSection.h"
#include "tests/sections/CombiFixtures.h"

namespace N58237 {
namespace {

using RowOf = int (*)(const TimbreSetIds&);
// A row of the mode under test, by its place in the id table.
#define ROW(expr) [](const TimbreSetIds& i) { return i.expr; }

// What a case needs to run against one mode without knowing which it is. The pointers own nothing;
// they refer to objects of the fixture and to static id tables.
struct Mode {
  const char* name;
  ISoundSection* section;
  const TimbreSetIds* ids;
  uint8_t* record;
  FakeSlot* slots;
  std::function<void(int id, int value)> receive;  // a change received from the instrument
};

// Runs both sections side by side on one host and one memory image, each with its own record and
// its own row of effect slots. The image, the slots and the host are declared before the sections
// and so outlive them.
class TimbreSetRules : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    image = std::make_unique<SynthMemoryImage>();
    // The host gets the image before either Init, so that both sections and the host work on the
    // same memory.
    host.image = image.get();
    IProgEffectSlot* combiSlots[8];
    IProgEffectSlot* multiSlots[8];
    // The index is the effect's place in the chain of slots; the effect type test below relies on
    // 1 for IFX2, 5 for MFX1 and 7 for TFX.
    for (int s = 0; s < 8; ++s) {
      combiSlots[s] = &slots[0][s];
      multiSlots[s] = &slots[1][s];
    }
    combi.Init(&host, &rtc, nullptr, image.get(), combiSlots);
    multi.Init(&host, &synth, &rtc, image.get(), multiSlots);
    // The record pointers lead into the image, so they stay good only as long as the image is not
    // replaced. The receive lambdas call the concrete classes, since each mode has its own section
    // object.
    modes[0] = {"combination",         &combi,   &kCombiPlayIds,
                image->CurrentCombi(), slots[0], [this](int id, int value) { combi.OnRcvParamChange(id, value, 0); }};
    modes[1] = {"multi",    &multi,
                &kMultiIds, image->CurrentSongTimbre(),
                slots[1],   [this](int id, int value) { multi.OnRcvParamChange(id, value, 0); }};
    ResetRecords();
  }
  // Copies the start records over the current ones in place, past the sections, so nothing is
  // announced or sent. Tests call it before a case because forced values stay: an IFX2 type of 180
  // left over would hide IFX3 in the next one.
  void ResetRecords() {
    std::memcpy(image->CurrentCombi(), InitCombiRecord(), kCombiRecordSize);
    std::memcpy(image->CurrentSongTimbre(), InitSongTimbreRecord(), kCombiRecordSize);
  }
  static ParamInfo Row(ISection& s, int id) {
    ParamInfo row{};
    // An EXPECT, since ASSERT cannot be used in a function that returns a value. After a failure
    // the caller gets a zeroed row.
    EXPECT_TRUE(s.GetParamInfoByID(id, &row)) << std::hex << id;
    return row;
  }
  // The info changes a write with SVF_NOTIFY posts.
  static std::vector<int> InfosAfter(ISection& s, int id, int value) {
    // The sink is attached for this one write only, so setup writes and other cases leave nothing
    // in its log.
    CSink sink;
    s.AddSink(&sink);
    s.SetValueEx(id, value, SVF_NOTIFY | SVF_FORCE, 0);
    s.RemoveSink(&sink);
    std::vector<int> infos;
    for (const CombiNotice& n : sink.log) {
      // Value changes posted by the same write are dropped; the order of the info changes is kept,
      // as callers compare it.
      if (n.code == SM_PARAMINFOCHANGED) infos.push_back(n.id);
    }
    return infos;
  }
  // Takes the calls out of the link, so each use sees only what was sent since the last one.
  std::vector<LinkCall> Sent() { return host.Link().TakeCalls(); }

  CImageHost host;
  CBusySynth synth;
  FakeRTC rtc;
  std::unique_ptr<SynthMemoryImage> image;
  // The first index is the mode, in the order of modes: 0 the combination, 1 the multi.
  FakeSlot slots[2][8];
  CCombiPlaySectionImpl combi;
  CMultiSectionImpl multi;
  Mode modes[2];
};

// A setup of stored values, then one row's flags (& 0x1|0x2|0x4) and range.
TEST_F(TimbreSetRules, RowRulesOfBothModes) {
  // Many cases turn on single and double effect types: 171 is the last single one and 172 already
  // a double, which also takes the following slot. A chain into IFX3 passes over IFX2, so IFX1's
  // pan is locked (0x3) while IFX2 is single, and free again once IFX2 has type 180.
  struct Case {
    const char* what;
    // Written in the order given, on top of a fresh start record.
    std::vector<std::pair<RowOf, int>> setup;
    // ROW makes a lambda without captures, which converts to this plain function pointer; its
    // expression can therefore use the id table and constants, but no local variables.
    RowOf row;
    // As the cases use them: 0 is a free row, 0x3 a locked one, 0x6 a hidden one and 0x7 a removed
    // one.
    uint32_t flags;
    // The maximum comes before the minimum, so a case ending in 0, 127, 40 means no flags and a
    // range from 40 to 127.
    int max = -1;  // -1: not checked
    int min = -1;
  } cases[] = {
      {"IFX2 double hides IFX3's type", {{ROW(ifx.type + 1), 180}}, ROW(ifx.type + 2), 0x6},
      {"... and caps IFX1's type", {{ROW(ifx.type + 1), 180}}, ROW(ifx.type), 0, 171},
      {"... and hides IFX3's on/off", {{ROW(ifx.type + 1), 180}}, ROW(ifx.on + 2), 0x6},
      {"... and removes IFX3's pan", {{ROW(ifx.type + 1), 180}}, ROW(ifx.pan + 2), 0x7},
      {"... and IFX3's chain target", {{ROW(ifx.type + 1), 180}}, ROW(ifx.chainTarget + 2), 0x7},
      {"... and IFX3's channel", {{ROW(ifx.type + 1), 180}}, ROW(ifx.channel + 2), 0x7},
      {"a single IFX2 leaves IFX3 alone", {{ROW(ifx.type + 1), 171}}, ROW(ifx.type + 2), 0, 193},
      {"IFX1's on/off is never hidden", {{ROW(ifx.type + 4), 180}}, ROW(ifx.on), 0},
      {"IFX5 never offers a double type", {}, ROW(ifx.type + 4), 0, 171},
      {"MFX2 neither", {}, ROW(mfx.mfx2Type), 0, 171},
      {"TFX neither", {}, ROW(tfxType), 0, 171},
      {"IFX1 chained into IFX3: its pan is locked",
       {{ROW(ifx.chain), 1}, {ROW(ifx.chainTarget), 3}},
       ROW(ifx.pan),
       0x3},
      {"... and its send 2", {{ROW(ifx.chain), 1}, {ROW(ifx.chainTarget), 3}}, ROW(ifx.send2), 0x3},
      {"... but not its bus bits", {{ROW(ifx.chain), 1}, {ROW(ifx.chainTarget), 3}}, ROW(ifx.busBits), 0},
      {"... unless IFX2 is double",
       {{ROW(ifx.chain), 1}, {ROW(ifx.chainTarget), 3}, {ROW(ifx.type + 1), 180}},
       ROW(ifx.pan),
       0},
      {"IFX2 chained into IFX5 (before it IFX4, single)",
       {{ROW(ifx.chain + 1), 1}, {ROW(ifx.chainTarget + 1), 5}},
       ROW(ifx.bus + 1),
       0x3},
      {"IFX4 chained: its bus is locked", {{ROW(ifx.chain + 3), 1}}, ROW(ifx.bus + 3), 0x3},
      {"... unless IFX4 itself is double", {{ROW(ifx.chain + 3), 1}, {ROW(ifx.type + 3), 190}}, ROW(ifx.bus + 3), 0},
      {"MFX1 double hides MFX2's on/off", {{ROW(mfx.mfx1Type), 172}}, ROW(mfx.mfx2On), 0x6},
      {"... removes the second level", {{ROW(mfx.mfx1Type), 172}}, ROW(mfx.level2), 0x7},
      {"... and locks the chain level", {{ROW(mfx.mfx1Type), 172}}, ROW(mfx.chainLevel), 0x3},
      {"control block 1 off locks its source", {{ROW(control[0].on), 0}}, ROW(control[0].source), 0x3},
      {"control block 2 unsynced locks its times", {{ROW(control[1].sync), 0}}, ROW(control[1].times), 0x3},
      {"... synced frees them", {{ROW(control[1].sync), 1}}, ROW(control[1].tempo), 0},
      {"a preset arpeggio pattern caps the gate at 100", {{ROW(arp[0].pattern), 4}}, ROW(arp[0].gate), 0, 100},
      {"a user pattern offers Step", {{ROW(arp[1].pattern), 5}}, ROW(arp[1].velocity), 0, 129},
      {"the top key stays above the bottom key", {{ROW(arp[0].bottomKey), 40}}, ROW(arp[0].topKey), 0, 127, 40},
      {"Start Immediately locks the trigger zone", {{ROW(drum.trigger), 0}}, ROW(drum.topKey), 0x3},
      {"... and the option row", {{ROW(drum.trigger), 0}}, ROW(drum.option), 0x3},
      {"the drum velocity range bounds itself",
       {{ROW(drum.trigger), 1}, {ROW(drum.topVelocity), 90}},
       ROW(drum.bottomVelocity),
       0,
       90},
      {"preset drum patterns end at 605", {{ROW(drum.bank), 0}}, ROW(drum.pattern), 0, 605},
      {"user drum patterns run to 999", {{ROW(drum.bank), 1}}, ROW(drum.pattern), 0, 999},
      {"a momentary SW1 locks its state", {{ROW(swMode[0]), 1}}, ROW(swState[0]), 0x3},
      {"a toggling SW2 leaves it free", {{ROW(swMode[1]), 0}}, ROW(swState[1]), 0},
  };
  for (const Mode& m : modes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m.name) + ": " + c.what);
      ResetRecords();
      // SVF_FORCE lets a setup value in even where an earlier one of the same case has locked the
      // row.
      for (auto [row, value] : c.setup) m.section->SetValueEx(row(*m.ids), value, SVF_FORCE, 0);
      ParamInfo row = Row(*m.section, c.row(*m.ids));
      // Only these three bits are compared; other flags a row may carry don't matter here.
      EXPECT_EQ(row.flags & 0x7u, c.flags);
      if (c.max >= 0) {
        EXPECT_EQ(row.maxValue, c.max);
      }
      if (c.min >= 0) {
        EXPECT_EQ(row.minValue, c.min);
      }
    }
  }
}

// A change of one row announces the rows whose ranges or flags follow it, in this order.
TEST_F(TimbreSetRules, DependantRowsOfBothModes) {
  struct Case {
    const char* what;
    RowOf row;
    int value;
    // Kept as row functions and not as ids, because the same list has to give different ids in
    // each mode. An empty list means that nothing may be announced.
    std::vector<RowOf> infos;
  } cases[] = {
      {"IFX1 type: the next slot's rows",
       ROW(ifx.type),
       12,
       {ROW(ifx.type + 1), ROW(ifx.on + 1), ROW(ifx.chainTarget + 1), ROW(ifx.chain + 1), ROW(ifx.pan + 1),
        ROW(ifx.bus + 1), ROW(ifx.send1 + 1), ROW(ifx.send2 + 1), ROW(ifx.busBits + 1), ROW(ifx.channel + 1)}},
      {"IFX3 type: IFX4 has no chain target",
       ROW(ifx.type + 2),
       12,
       {ROW(ifx.type + 3), ROW(ifx.on + 3), ROW(ifx.chain + 3), ROW(ifx.pan + 3), ROW(ifx.bus + 3), ROW(ifx.send1 + 3),
        ROW(ifx.send2 + 3), ROW(ifx.busBits + 3), ROW(ifx.channel + 3)}},
      {"IFX2 chain: its outputs",
       ROW(ifx.chain + 1),
       1,
       {ROW(ifx.pan + 1), ROW(ifx.bus + 1), ROW(ifx.send1 + 1), ROW(ifx.send2 + 1)}},
      {"IFX1 chain target: its outputs",
       ROW(ifx.chainTarget),
       4,
       {ROW(ifx.pan), ROW(ifx.bus), ROW(ifx.send1), ROW(ifx.send2)}},
      {"MFX1 type: MFX2 and the chain",
       ROW(mfx.mfx1Type),
       3,
       {ROW(mfx.mfx2Type), ROW(mfx.mfx2On), ROW(mfx.level2), ROW(mfx.mfx2Channel), ROW(mfx.chain),
        ROW(mfx.chainDirection), ROW(mfx.chainLevel)}},
      {"MFX2 type: nothing", ROW(mfx.mfx2Type), 3, {}},
      {"control block 1 on: its source", ROW(control[0].on), 0, {ROW(control[0].source)}},
      {"control block 2 sync: tempo, note length, times",
       ROW(control[1].sync),
       0,
       {ROW(control[1].tempo), ROW(control[1].noteLength), ROW(control[1].times)}},
      {"arpeggiator A pattern: gate and velocity", ROW(arp[0].pattern), 7, {ROW(arp[0].gate), ROW(arp[0].velocity)}},
      {"arpeggiator B top key: its bottom key", ROW(arp[1].topKey), 100, {ROW(arp[1].bottomKey)}},
      {"arpeggiator B bottom velocity: its top", ROW(arp[1].bottomVelocity), 10, {ROW(arp[1].topVelocity)}},
      {"drum track switch: the rows it locks",
       ROW(drum.trigger),
       0,
       {ROW(drum.option), ROW(drum.bottomKey), ROW(drum.topKey), ROW(drum.bottomVelocity), ROW(drum.topVelocity)}},
      {"drum bank: the pattern", ROW(drum.bank), 1, {ROW(drum.pattern)}},
      {"SW2 mode: its state", ROW(swMode[1]), 1, {ROW(swState[1])}},
  };
  for (const Mode& m : modes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m.name) + ": " + c.what);
      // Starts from the same record each time, so every write is a change from known values and
      // not from what the previous case left.
      ResetRecords();
      std::vector<int> expected;
      for (RowOf r : c.infos) expected.push_back(r(*m.ids));
      // Comparing whole lists catches a missing row, an extra one and a wrong order. After an IFX1
      // type change ten rows are due, after an IFX3 type change nine, since IFX4 has no chain
      // target.
      EXPECT_EQ(InfosAfter(*m.section, c.row(*m.ids), c.value), expected);
    }
  }
}

TEST_F(TimbreSetRules, EffectTypeChangeLoadsTheDefaultsIntoItsSlot) {
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    ResetRecords();
    struct Case {
      RowOf row;
      int slot, offset;
    } cases[] = {{ROW(ifx.type + 1), 1, 100}, {ROW(mfx.mfx1Type), 5, 404}, {ROW(tfxType), 7, 544}};
    for (const Case& c : cases) {
      m.section->SetValueEx(c.row(*m.ids), 9, SVF_NOTIFY | SVF_FORCE, 0);
      EXPECT_EQ(m.record[c.offset], 9);
      // Checks the far end of the data as well, 63 bytes on: 163 for IFX2, 467 for MFX1, 607 for
      // TFX. Defaults that were copied only in part would fail here.
      EXPECT_EQ(m.record[c.offset + 63], 9);
      EXPECT_EQ(m.slots[c.slot].type, 9);
    }
    // Both modes are compared with the combination's start record, so the two start records have
    // to agree at byte 24.
    EXPECT_EQ(m.record[24], InitCombiRecord()[24]);  // IFX1 untouched
  }
}

// Switch modes, knob functions and the drum pattern bank: the rows they write back.
TEST_F(TimbreSetRules, WriteBacksOfBothModes) {
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    ResetRecords();
    ISoundSection& s = *m.section;
    const TimbreSetIds& i = *m.ids;
    // The state must be 1 beforehand, or the clearing by the mode change would not be visible.
    // Without SVF_TRANSMIT this write also stays out of the calls compared below.
    s.SetValueEx(i.swState[0], 1, SVF_FORCE, 0);
    s.SetValueEx(i.swMode[0], 1, SVF_NOTIFY | SVF_TRANSMIT, 0);
    EXPECT_EQ(s.GetValue(i.swState[0]), 0);
    EXPECT_EQ(Sent(), (std::vector<LinkCall>{LinkCall::Param(i.partCode, i.swMode[0], 1)}));  // the state unsent

    // The user bank comes first because only its patterns run to 999. Going back to the preset
    // bank, which ends at 605, must then pull the stored 900 down to 605.
    s.SetValueEx(i.drum.bank, 1, SVF_FORCE, 0);
    s.SetValueEx(i.drum.pattern, 900, SVF_FORCE, 0);
    s.SetValueEx(i.drum.bank, 0, SVF_NOTIFY | SVF_FORCE, 0);
    EXPECT_EQ(s.GetStoredValue(i.drum.pattern), 605);
    // Switched on first so that the next line has something to undo: choosing pattern 0 turns the
    // pattern switch off.
    s.SetValueEx(i.drum.patternSwitch, 1, SVF_FORCE, 0);
    s.SetValueEx(i.drum.pattern, 0, SVF_NOTIFY | SVF_FORCE, 0);
    EXPECT_EQ(s.GetValue(i.drum.patternSwitch), 0);
    // Both modes share one host, so leftover calls are thrown away here before the multi compares
    // its own.
    Sent();
  }
}

// Chain targets travel as the distance to the next slot, bus rows in their wire coding; a hidden
// on/off still takes a received value; received changes are never sent back.
TEST_F(TimbreSetRules, WireCodingOfBothModes) {
  // With slots counted from 1, a chain target is sent as target - slot - 1: IFX1 to IFX2 gives 0,
  // IFX2 to IFX4 gives 1, IFX3 to IFX5 gives 1. Bus value 1 travels as 7 and 0 as 0, while a pan
  // is sent unchanged.
  struct Case {
    RowOf row;
    int value, sent;
  } cases[] = {{ROW(ifx.chainTarget), 2, 0}, {ROW(ifx.chainTarget + 1), 4, 1}, {ROW(ifx.chainTarget + 2), 5, 1},
               {ROW(ifx.bus), 1, 7},         {ROW(ifx.bus + 1), 0, 0},         {ROW(ifx.pan + 3), 20, 20}};
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    ResetRecords();
    for (const Case& c : cases) {
      int id = c.row(*m.ids);
      m.section->SetValueEx(id, c.value, SVF_TRANSMIT | SVF_FORCE, 0);
      EXPECT_EQ(Sent(), (std::vector<LinkCall>{LinkCall::Param(m.ids->partCode, id, c.sent)})) << std::hex << id;
      // Has no SVF_TRANSMIT, so it adds nothing to the calls the next round compares.
      m.section->SetValueEx(id, c.value == 1 ? 0 : 5, SVF_FORCE, 0);
      // The instrument's side of the coding: the sent form goes in and the row's value must come
      // out. IFX1's target, moved to 5 above, reads 2 again after receiving 0.
      m.receive(id, c.sent);
      EXPECT_EQ(m.section->GetValue(id), c.value) << std::hex << id;
    }
    int hiddenOn = m.ids->ifx.on + 2;
    // A double IFX2 takes IFX3's slot and hides its on/off row, yet the received 1 must still
    // reach the record.
    m.section->SetValueEx(m.ids->ifx.type + 1, 180, SVF_FORCE, 0);
    m.receive(hiddenOn, 1);
    EXPECT_EQ(m.section->GetStoredValue(hiddenOn), 1);
    // Covers the last receive of the loop and the hidden one. An echo from an earlier receive
    // would already have failed the exact comparison in the following round.
    EXPECT_TRUE(Sent().empty());
  }
}

TEST_F(TimbreSetRules, RoutingDiffersOnlyWhereTheIdTablesSayIt) {
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    ISection* out = nullptr;
    // The page sits above the low byte of an id, so this is row 0x04 on the first timbre page and
    // must lead to the first entry of the part list.
    ASSERT_TRUE(m.section->GetSubSection(m.ids->firstTimbrePage << 8 | 0x04, &out));
    EXPECT_EQ(out, m.section->GetPartList()->GetAt(0));
    // Fifteen pages after the first is the sixteenth tone-adjust page; each timbre has one.
    ASSERT_TRUE(m.section->GetSubSection((m.ids->firstToneAdjustPage + 15) << 8, &out));
    EXPECT_NE(out, nullptr);
    EXPECT_FALSE(m.section->GetSubSection(m.ids->slotIdBase[2], &out));  // a fake slot has no section
    // Rows of the section's own table resolve to the section in both modes; an id no row carries
    // is the combination's own, the multi's nobody's.
    EXPECT_TRUE(m.section->GetSubSection(m.ids->ifx.type, &out));
    EXPECT_EQ(out, m.section);
    // Resolves to the section in both modes, unlike 0x4000 below, whose result follows
    // otherIdsAreOwn.
    EXPECT_TRUE(m.section->GetSubSection(static_cast<int>(0xFFFF0000u), &out));
    EXPECT_EQ(out, m.section);
    EXPECT_EQ(m.section->GetSubSection(0x4000, &out), m.ids->otherIdsAreOwn);
  }
  // Only the combination shows its drum-track channel with the "Global Channel" converter.
  ParamInfo row = Row(combi, kCombiPlayIds.globalChannelRow);
  // An ASSERT, because the next line dereferences the converter.
  ASSERT_NE(row.converter, nullptr);
  EXPECT_EQ(row.converter->ToString(16).Long(), "Global Channel");
}

#undef ROW

}  // namespace
}  // namespace N58237
