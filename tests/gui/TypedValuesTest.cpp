// What a musician types into a field bound to a row, and what the field shows after Return: one
// table over the value formats' families, on the tables' own rows. Each expected text is written
// out here as the field must show it; nothing is asked of the reader under test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "gui/frame/BindingRules.h"
#include "model/ParamTablePool.h"
#include "model/StringConverter.h"
#include "model/StringConverterEnum.h"
#include "model/StringConverterEnumCombiMIDICh.h"
#include "model/StringConverterEnumMSDS.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {
namespace {

// The run-time row of a table by its id, or by its name for the effect rows that carry no id name.
ParamInfo RowOf(const ParamTableDesc& table, int id) {
  const CParamTable* runtime = CParamTablePool::Get(&table, 0);
  const std::optional<ParamInfo> row = runtime->GetRow(static_cast<uint32_t>(runtime->GetIndex(id)));
  return row.value_or(ParamInfo{});
}
ParamInfo RowCalled(const ParamTableDesc& table, const char* name) {
  for (uint32_t i = 0; i < table.count; ++i) {
    if (std::strcmp(table.rows[i].name, name) == 0) return RowOf(table, table.rows[i].id);
  }
  return ParamInfo{};
}
// A row over a list that a section makes (MIDI channels, sample names).
ParamInfo ListRow(const IStringConverter& list) {
  ParamInfo row{};
  row.name = " ";
  row.unit = "";
  row.type = PT_LONGLIST;
  row.minValue = list.GetRange().min;
  row.maxValue = list.GetRange().max;
  row.format = "";
  row.converter = const_cast<IStringConverter*>(&list);
  return row;
}

// What the field shows once the text is typed over a stored value and Return pressed: the typed
// entry clamped to the row's range as the section stores it, or the stored value when the text
// names none.
std::string AfterReturn(const ParamInfo& row, int stored, const char* typed) {
  if (row.converter == nullptr) return "(no row)";
  const TypedEntry entry = ResolveTypedEntry(row, typed);
  const int value =
      entry.action == TypedEntry::kSetValue ? std::clamp(entry.value, row.minValue, row.maxValue) : stored;
  return TrimBlanks(row.converter->ToString(value).Long().c_str());
}

struct Case {
  const char* field;
  const char* typed;
  const char* shown;  // after Return
};

void ExpectFamily(const ParamInfo& row, int stored, std::initializer_list<Case> cases) {
  for (const Case& c : cases)
    EXPECT_EQ(AfterReturn(row, stored, c.typed), c.shown) << c.field << ": '" << c.typed << "'";
}

namespace osc = ids::ProgOSC;
namespace play = ids::ProgPlay;

TEST(TypedValues, NotesAndPans) {
  // A key: its name in either case, or its MIDI note number in decimal; "C4" is note 60.
  ExpectFamily(RowOf(ProgOSCTable, osc::kOsc1AmpKeyTrackLowKey), 60,
               {{"Keys Low", "C4", "C4"},
                {"Keys Low", "c#4", "C#4"},
                {"Keys Low", "C04", "C4"},
                {"Keys Low", "060", "C4"},
                {"Keys Low", "60", "C4"},
                {"Keys Low", "010", "A#-1"},
                {"Keys Low", "08", "G#-1"},
                {"Keys Low", "g9", "G9"},
                {"Keys Low", "-5", "C4"},   // no key: the stored one stays
                {"Keys Low", "200", "C4"},  // no key
                {"Keys Low", "c", "C4"},    // eleven keys are C's
                {"Keys Low", "", "C4"}});
  // Pans: the centre with or without its zeros, a side with its number, a number without a side
  // as an offset from the centre (right when unsigned), never the other side, never RND.
  ExpectFamily(RowOf(ProgOSCTable, osc::kOsc1Pan), 64,
               {{"Amp1 Pan", "C064", "C064"}, {"Amp1 Pan", "c64", "C064"},   {"Amp1 Pan", "C0064", "C064"},
                {"Amp1 Pan", "c", "C064"},    {"Amp1 Pan", "0", "C064"},     {"Amp1 Pan", "-10", "L010"},
                {"Amp1 Pan", "+10", "R010"},  {"Amp1 Pan", "10", "R010"},    {"Amp1 Pan", "70", "R063"},
                {"Amp1 Pan", "-70", "L063"},  {"Amp1 Pan", "L10", "L010"},   {"Amp1 Pan", "l010", "L010"},
                {"Amp1 Pan", "r10", "R010"},  {"Amp1 Pan", "R0010", "R010"}, {"Amp1 Pan", "L0", "L001"},
                {"Amp1 Pan", "rnd", "RND"},   {"Amp1 Pan", "L", "C064"},     {"Amp1 Pan", "R", "C064"},
                {"Amp1 Pan", "+", "C064"},    {"Amp1 Pan", "-", "C064"}});
  ExpectFamily(RowOf(ProgPlayTable, play::kIfx1Pan), 64,
               {{"IFX1 Pan", "L63", "L063"},
                {"IFX1 Pan", "-63", "L063"},
                {"IFX1 Pan", "r63", "R063"},
                {"IFX1 Pan", "C", "C064"}});
  ExpectFamily(RowOf(CombiTimbreTable, ids::CombiTimbre::kPan), 64,
               {{"Timbre Pan", "-10", "L010"}, {"Timbre Pan", "+10", "R010"}, {"Timbre Pan", "c64", "C064"}});
  // The drum kit's and the Multi's insert effects' pans show their stored number on either side.
  ExpectFamily(RowOf(DrumKitTable, ids::DrumKit::kPan), 64,
               {{"Kit Pan", "-10", "L010"},
                {"Kit Pan", "L10", "L010"},
                {"Kit Pan", "R100", "R100"},
                {"Kit Pan", "+10", "R065"},  // nearest right of the centre
                {"Kit Pan", "0", "C064"},
                {"Kit Pan", "L70", "L063"},
                {"Kit Pan", "rnd", "RND"}});
  ExpectFamily(RowOf(MultiTable, ids::Multi::kIfx1Pan), 64,
               {{"Multi IFX Pan", "L0", "L000"},
                {"Multi IFX Pan", "-5", "L005"},
                {"Multi IFX Pan", "70", "R070"},
                {"Multi IFX Pan", "C064", "C064"},
                {"Multi IFX Pan", "-0", "C064"}});
}

TEST(TypedValues, SignedOffsetsPercentagesAndRatios) {
  ExpectFamily(RowOf(GlobalTable, ids::Global::kMasterTune), 0,
               {{"Master Tune", "+05", "+05"},
                {"Master Tune", "5", "+05"},
                {"Master Tune", "05", "+05"},
                {"Master Tune", "-5", "-05"},
                {"Master Tune", "-005", "-05"},
                {"Master Tune", "5 cent", "+05"},
                {"Master Tune", "-12Cent", "-12"},
                {"Master Tune", "99", "+50"},
                {"Master Tune", "-99", "-50"},
                {"Master Tune", "+", "+00"},
                {"Master Tune", "-", "+00"},
                {"Master Tune", ".", "+00"}});
  // A slope whose ends are words: a lone sign names nothing, a number beyond stops at +-99.
  ExpectFamily(RowOf(ProgOSCTable, osc::kOsc1AmpKeyTrackBottomSlope), 0,
               {{"Slope", "-", "+0"},
                {"Slope", "+", "+0"},
                {"Slope", "-inf", "-Inf"},
                {"Slope", "inf", "+Inf"},
                {"Slope", "+INF", "+Inf"},
                {"Slope", "+050", "+50"},
                {"Slope", "50", "+50"},
                {"Slope", "-150", "-99"},
                {"Slope", "150", "+99"}});
  ExpectFamily(RowOf(ArpPatternTable, ids::ArpPattern::kStepGate), 50,
               {{"Gate", "75", "075%"},
                {"Gate", "75%", "075%"},
                {"Gate", "075", "075%"},
                {"Gate", "075 %", "075%"},
                {"Gate", "101", "100%"},  // beyond the numbers: the nearest, not Legato
                {"Gate", "150", "100%"},
                {"Gate", "-5", "001%"},
                {"Gate", "0", "Off"},
                {"Gate", "leg", "Legato"},
                {"Gate", "o", "Off"},
                {"Gate", "x", "050%"}});
  ExpectFamily(RowCalled(FxTypeTables[4], "Wet/Dry"), 50,
               {{"Wet/Dry", "30", "30:70"},
                {"Wet/Dry", "30:70", "30:70"},
                {"Wet/Dry", "30:60", "50:50"},  // no value shows it
                {"Wet/Dry", "d", "Dry"},
                {"Wet/Dry", "WET", "Wet"},
                {"Wet/Dry", "0", "1:99"},  // beyond the numbers: the nearest of them
                {"Wet/Dry", "200", "99: 1"}});
}

TEST(TypedValues, FrequenciesTimesAndTempos) {
  // Hertz with "k": thousands typed with "k", in full, or with "Hz".
  ExpectFamily(RowOf(ProgPlayTable, play::kDrumTrackEqMidFrequency), 105,
               {{"Drum Track Mid F", "1k", "1.00k"},
                {"Drum Track Mid F", "1.00k", "1.00k"},
                {"Drum Track Mid F", "1000", "1.00k"},
                {"Drum Track Mid F", "1 kHz", "1.00k"},
                {"Drum Track Mid F", "1000hz", "1.00k"},
                {"Drum Track Mid F", "0.5k", "500"},
                {"Drum Track Mid F", "2.1K", "2.10k"},
                {"Drum Track Mid F", "12k", "9.90k"},
                {"Drum Track Mid F", "20k", "9.90k"},
                {"Drum Track Mid F", "500", "500"},
                {"Drum Track Mid F", "10", "40"}});
  ExpectFamily(RowOf(CombiTimbreTable, ids::CombiTimbre::kEqMidFrequency), 85,
               {{"Timbre Mid F", "12k", "10.0k"}, {"Timbre Mid F", "0.5k", "500"}, {"Timbre Mid F", "1k", "1.00k"}});
  // Plain hertz: a "k" and the row's unit are read as well; the nearest step is taken.
  ExpectFamily(RowCalled(FxTypeTables[4], "Lo Crossover"), 20,
               {{"Lo Crossover", "1k", "1029"},
                {"Lo Crossover", "1000 Hz", "1029"},
                {"Lo Crossover", "1kHz", "1029"},
                {"Lo Crossover", "12k", "11927"},
                {"Lo Crossover", "0.5k", "424"},
                {"Lo Crossover", "20000", "20000"},
                {"Lo Crossover", "20", "20"},
                {"Lo Crossover", "0", "20"}});
  // Milliseconds, shown in steps of 5.
  ExpectFamily(RowOf(FxTypeTables[76], ids::Fx076::kReverseTime), 200,
               {{"Rev. Time", "500", "500"},
                {"Rev. Time", "500ms", "500"},
                {"Rev. Time", "500 MS", "500"},
                {"Rev. Time", "0500", "500"},
                {"Rev. Time", "502", "500"},
                {"Rev. Time", "5000", "1770"},
                {"Rev. Time", "50", "100"},
                {"Rev. Time", "500 s", "1000"}});  // not its unit: refused, the stored 1000 stays
  ExpectFamily(RowOf(FxTypeTables[78], ids::Fx078::kLine1Times), 2,
               {{"Times", "8", "x8"},
                {"Times", "08", "x8"},
                {"Times", "x08", "x8"},
                {"Times", "X8", "x8"},
                {"Times", "0", "x1"},
                {"Times", "40", "x32"},
                {"Times", "x", "x2"}});
  ExpectFamily(RowOf(FxTypeTables[77], ids::Fx077::kTempo), 12000,
               {{"BPM", "120", "120.00"},
                {"BPM", "120.5", "120.50"},
                {"BPM", "095", "95.00"},
                {"BPM", "m", "MIDI"},
                {"BPM", "39", "40.00"},
                {"BPM", "400", "300.00"}});
}

TEST(TypedValues, ControllersChannelsSoundsAndWords) {
  ExpectFamily(RowOf(GlobalTable, ids::Global::kArpOnOffCc), -1,
               {{"CC", "CC#7", "CC#007"},
                {"CC", "cc#007", "CC#007"},
                {"CC", "7", "CC#007"},
                {"CC", "07", "CC#007"},
                {"CC", "020", "CC#020"},
                {"CC", "0x7", "Off"},  // not a number a musician writes
                {"CC", "200", "CC#119"},
                {"CC", "off", "Off"},
                {"CC", "c", "Off"}});  // the start of "CC#", no value
  ExpectFamily(RowOf(CombiPlayTable, ids::CombiPlay::kDrumMidiOutChannel), 16,
               {{"MIDI Ch", "5", "05"},
                {"MIDI Ch", "05", "05"},
                {"MIDI Ch", "020", "16"},  // beyond the channels: the last, not the global channel
                {"MIDI Ch", "17", "16"},
                {"MIDI Ch", "0", "01"},
                {"MIDI Ch", "g", "Global Channel"},
                {"MIDI Ch", "", "Global Channel"}});
  CStringConverterEnumCombiMIDICh::SetGlobalChannel(2);  // the third channel shows "3G"
  CStringConverterEnumCombiMIDICh channels;
  ExpectFamily(ListRow(channels), 0,
               {{"Track MIDI Ch", "3", "3G"},
                {"Track MIDI Ch", "03", "3G"},
                {"Track MIDI Ch", "3g", "3G"},
                {"Track MIDI Ch", "1", "1"},
                {"Track MIDI Ch", "016", "16"},
                {"Track MIDI Ch", "global", "Global Channel"},
                {"Track MIDI Ch", "17", "1"}});
  CStringConverterEnumCombiMIDICh::SetGlobalChannel(0);
  ExpectFamily(RowOf(ProgPlayTable, play::kDrumTrackProgram), 2048,
               {{"Drum Track Program", "A5", "A005"},
                {"Drum Track Program", "a005", "A005"},
                {"Drum Track Program", "5", "A005"},
                {"Drum Track Program", "B127", "B127"},
                {"Drum Track Program", "GM1", "GM001"},
                {"Drum Track Program", "G(01)005", "g(1)005"},
                {"Drum Track Program", "A200", "A127"}});
  ExpectFamily(RowOf(DrumKitTable, ids::DrumKit::kLayer1Sample), 0,
               {{"Kit Sample", "12", "0012:Sample 0012"},
                {"Kit Sample", "012:sample 12", "0012:Sample 0012"},
                {"Kit Sample", "12:Sample 13", "0000:Sample 0000"},  // no value shows it
                {"Kit Sample", "5000", "3999:Sample 3999"}});
  // A sample list: an all-digit text is the number it spells, never a prefix of a longer one.
  CStringConverterEnumMSDSROMMono samples;
  samples.Init(false);
  ExpectFamily(ListRow(samples), 0,
               {{"Multisample", "12", "0012:Keyboard 13"},
                {"Multisample", "012", "0012:Keyboard 13"},
                {"Multisample", "0012:keyboard 13", "0012:Keyboard 13"},
                {"Multisample", "1", "0001:Keyboard 2"},
                {"Multisample", "120", "0120:Woodwind 33"}});
  ExpectFamily(RowOf(ProgOSCTable, osc::kLfoWave), 0,
               {{"LFO Wave", "sine", "Sine"},
                {"LFO Wave", "SQUARE", "Square"},
                {"LFO Wave", "exp", "Exponential Triangle"},
                {"LFO Wave", "step saw-06", "Step Saw-6"},
                {"LFO Wave", "random3", "Random3(S/H)"},
                {"LFO Wave", "zzz", "Triangle"},
                {"LFO Wave", "", "Triangle"},
                {"LFO Wave", "-", "Triangle"}});
  // A list of ratios: the number alone names its entry.
  ExpectFamily(RowCalled(FxTypeTables[4], "Ratio"), 0,
               {{"Ratio", "2", "2.0:1"},
                {"Ratio", "1.5", "1.5:1"},
                {"Ratio", "16:1", "16.0:1"},
                {"Ratio", "inf", "Inf:1"},
                {"Ratio", "3", "1.0:1"}});  // no ratio shows it
}

}  // namespace
}  // namespace N58237
