// The multi section and its tracks over a memory image: the init record, the wire mappings, the
// drum-track rules, the current track and tempo, the track status rules and the external tracks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/RecordSizes.h"
#include "sections/CombiRecord.h"
#include "sections/MultiSection.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"
#include "tests/sections/CombiFixtures.h"

namespace N58237 {
namespace {

// Checks a multi section through what it leaves behind: the bytes of the current song record, the
// calls recorded by the host's link, and what the fake synth and RTC link were told. Each test
// starts from the init records, copied into a fresh image before the section is initialised.
// Forced edits prepare state, while edits with transmit or notify flags, and received changes, are
// what is measured. Calls pile up in the link until they are taken, so a test has to empty it
// before the step it wants to see alone.
constexpr uint32_t kProtected = PF_PROTECTED;
namespace mid = ids::Multi;
namespace mtrack = ids::MultiTrack;

// Row rel of track t, and of its EXT track.
constexpr int TrackId(int t, int rel) { return (kMultiIds.firstTimbrePage + t) << 8 | rel; }
// The EXT pages follow the 16 timbre pages, so EXT track 3 is on page firstTimbrePage + 19, with
// the row number in the low byte.
constexpr int EXTTrackId(int t, int rel) { return (kMultiIds.firstTimbrePage + 16 + t) << 8 | rel; }

// multi is declared last and so destroyed first, before the host, synth, image, slots and RTC link
// whose addresses Init gave it.
class MultiSections : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    image = std::make_unique<SynthMemoryImage>();
    std::memcpy(image->CurrentSongTimbre(), InitSongTimbreRecord(), kCombiRecordSize);
    std::memcpy(image->CurrentProgram(), InitProgramRecord(), kProgramRecordSize);
    // Programs 0 to 3 of bank 0 hold valid records, so a track can select one that is not the
    // current program; the tone adjust test takes number 2.
    for (int n = 0; n < 4; ++n) std::memcpy(image->Program(0, n), InitProgramRecord(), kProgramRecordSize);
    host.image = image.get();
    IProgEffectSlot* effects[CMultiSectionImpl::kSlotCount];
    for (int i = 0; i < CMultiSectionImpl::kSlotCount; ++i) effects[i] = &slots[i];
    multi.Init(&host, &synth, &rtc, image.get(), effects);
  }
  // A failed lookup is reported but does not stop the test, so the row starts zeroed and the
  // caller still reads defined fields.
  ParamInfo Row(ISection& s, int id) {
    ParamInfo row{};
    EXPECT_TRUE(s.GetParamInfoByID(id, &row)) << std::hex << id;
    return row;
  }
  uint8_t* Record() { return image->CurrentSongTimbre(); }
  // Taking the calls also empties the list, so a bare Sent() drops what the preparation sent.
  std::vector<LinkCall> Sent() { return host.Link().TakeCalls(); }

  CImageHost host;
  CBusySynth synth;
  std::unique_ptr<SynthMemoryImage> image;
  FakeSlot slots[CMultiSectionImpl::kSlotCount];
  FakeRTC rtc;
  CMultiSectionImpl multi;
};

TEST(InitSongTimbre, BlankNameAndTracksOnTheirChannels) {
  const uint8_t* r = InitSongTimbreRecord();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r), 24), std::string(24, ' '));
  // Byte 2 of a track shares the channel, in its low five bits, with other bits: track 5 reads
  // 0x25, which is channel 5.
  for (int t = 0; t < 16; ++t) EXPECT_EQ(r[836 + 112 * t + 2], 0x20 + t) << t;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(r[24 + 76 * k + 66] & 0x0F, 2 + k) << k;
  EXPECT_EQ(r[792] | r[793] << 8, 12000);
  EXPECT_EQ(std::vector<int>(r + 832, r + 836), (std::vector<int>{1, 2, 3, 4}));
}

// The wire value is the target less the number of the next slot: for IFX1, target 3 goes out as 3
// - 2 = 1, and a received 1 comes back as 1 + 2 = 3. The 5 stored in between makes sure that the 3
// read at the end comes from the received message.
TEST_F(MultiSections, ChainTargetTravelsAsTheDistanceToTheNextSlot) {
  multi.SetValueEx(mid::kIfx1ChainTarget, 3, SVF_TRANSMIT, 0);
  EXPECT_EQ(Sent(), (std::vector<LinkCall>{LinkCall::Param(4, mid::kIfx1ChainTarget, 1)}));
  multi.SetValueEx(mid::kIfx1ChainTarget, 5, SVF_FORCE, 0);
  multi.OnRcvParamChange(mid::kIfx1ChainTarget, 1, 0);
  EXPECT_EQ(multi.GetValue(mid::kIfx1ChainTarget), 3);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MultiSections, IFXBusOffKeepsTheUpperBits) {
  // A reference into the live record, so later reads of bus show what the section wrote there.
  uint8_t& bus = Record()[24 + 69];
  bus = 0x20;  // bits 4-5: 2
  // Bus 1 is kept as 7 in the low bits, so 0x20 becomes 0x27, while the wire carries the 7 without
  // its neighbours. The control bus, 2, sits in the same byte and would be lost if the whole byte
  // were written.
  multi.SetValueEx(mid::kIfx1Bus, 1, SVF_TRANSMIT, 0);
  EXPECT_EQ(bus, 0x27);
  EXPECT_EQ(multi.GetValue(mid::kIfx1FxCtrlBus), 2);
  EXPECT_EQ(Sent(), (std::vector<LinkCall>{LinkCall::Param(4, mid::kIfx1Bus, 7)}));
  multi.OnRcvParamChange(mid::kIfx1Bus, 0, 0);
  EXPECT_EQ(bus, 0x20);
}

// Bank 1 accepts pattern 999; going back to bank 0 has to lower it to 605. The stored value is
// read, so the cut is proved in the data and not just in what is displayed.
TEST_F(MultiSections, PresetBankCutsThePatternTo605) {
  multi.SetValueEx(mid::kDrumBank, 1, SVF_FORCE, 0);
  multi.SetValueEx(mid::kDrumPattern, 999, SVF_FORCE, 0);
  multi.SetValueEx(mid::kDrumBank, 0, SVF_NOTIFY, 0);
  EXPECT_EQ(multi.GetStoredValue(mid::kDrumPattern), 605);
}

TEST_F(MultiSections, TrackChannelsAndPrograms) {
  EXPECT_EQ(multi.GetTrackMIDIChannel(16), -1);
  EXPECT_EQ(multi.GetTrackMIDIChannel(-1), -1);
  EXPECT_EQ(multi.GetTrackMIDIChannel(5), 5);
  // The program byte counts with its low seven bits: 200 & 0x7F is 72, and bank 1 adds 128.
  // SetTrackProgram then swaps the number and keeps the bank, giving 128 + 3.
  const uint8_t bp[2] = {1, 200};
  multi.SetTrackBankProgram(2, bp);
  EXPECT_EQ(multi.Track(2).GetValue(TrackId(2, mtrack::kProgram)), 128 + 72);
  multi.SetTrackProgram(2, 3);
  EXPECT_EQ(multi.Track(2).GetValue(TrackId(2, mtrack::kProgram)), 128 + 3);
  multi.SetTrackProgram(16, 3);  // nothing
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MultiSections, CurrentTrackByTextSendsOneSongTimbreDump) {
  // The text counts tracks from 1, the value from 0, so "5" selects 4.
  DisplayText text = multi.SetValueTextEx(mid::kCurrentTrack, "5", SVF_ALL, 0);
  EXPECT_EQ(multi.GetValue(mid::kCurrentTrack), 4);
  std::vector<LinkCall> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].op, "SendCurrentSongTimbre");
  EXPECT_EQ(sent[0].bytes, std::vector<uint8_t>(Record(), Record() + kCombiRecordSize));
  EXPECT_EQ(rtc.restored, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(rtc.restoreFlags, 2);
  EXPECT_TRUE(synth.nibbles.empty());  // stored without notify
  multi.SetValueEx(mid::kCurrentTrack, 7, SVF_NOTIFY, 0);
  EXPECT_EQ(synth.nibbles, (std::vector<int>{7}));
}

// A song has one tempo: an edit of the song tempo (the top bar's) or of the arpeggiator's tempo
// word, made here or received from the instrument, sets the other row and the song's record, and
// announces both rows; only the edited row is sent, as the instrument keeps its two the same
// itself. Both rows read the same, the song tempo's 3999 (a song following the MIDI clock)
// included, which the arpeggiator page shows as the top bar does ("---.--").
TEST_F(MultiSections, SongTempoAndArpeggiatorTempoAreOneTempo) {
  struct Case {
    const char* name;
    int id, value;
    bool received;
    const char* text;
  };
  const Case cases[] = {
      {"song tempo edited", mid::kSongTempo, 13050, false, "130.50"},
      {"arpeggiator tempo edited", mid::kArpTempo, 9000, false, "90.00"},
      {"song tempo received", mid::kSongTempo, 14000, true, "140.00"},
      {"arpeggiator tempo received", mid::kArpTempo, 25000, true, "250.00"},
      {"song tempo MIDI", mid::kSongTempo, 3999, false, "---.--"},
      {"song tempo MIDI received", mid::kSongTempo, 3999, true, "---.--"},
      {"arpeggiator tempo MIDI received", mid::kArpTempo, 3999, true, "---.--"},
  };
  CSink sink;
  multi.AddSink(&sink);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The three recorders are emptied for each case, so what is compared below comes from one
    // edit.
    sink.log.clear();
    synth.tempi.clear();
    Sent();
    if (c.received)
      multi.OnRcvParamChange(c.id, c.value, 2);
    else
      multi.SetValue(c.id, c.value);
    EXPECT_EQ(multi.GetValue(mid::kSongTempo), c.value);
    EXPECT_EQ(Record()[kSongTempoOffset] | Record()[kSongTempoOffset + 1] << 8, c.value);
    EXPECT_EQ(multi.GetValue(mid::kArpTempo), c.value);
    EXPECT_EQ(multi.GetValueText(mid::kArpTempo).Long(), c.text);
    EXPECT_EQ(synth.tempi, std::vector<int>{c.value});
    // A set, because what matters is which rows are announced, not how often or in what order.
    std::set<int> announced;
    for (const CombiNotice& n : sink.log)
      if (n.code == SM_PARAMCHANGED) announced.insert(n.id);
    EXPECT_EQ(announced, (std::set<int>{mid::kSongTempo, mid::kArpTempo}));
    // A received tempo is not sent back, which would echo it to the instrument.
    EXPECT_EQ(Sent(), c.received ? std::vector<LinkCall>{} : std::vector<LinkCall>{LinkCall::Param(4, c.id, c.value)});
  }
  // The sink is local and the section outlives it, so it must be detached before the test returns.
  multi.RemoveSink(&sink);
}

// Status 4 opens the two bank rows; going 3, 4, 1 shows them closed, opened and closed again.
TEST_F(MultiSections, TrackStatusEX2EnablesTheTwoValues) {
  CMultiTrackSectionImpl& t = multi.Track(0);
  for (auto [status, enabled] : {std::pair{3, false}, std::pair{4, true}, std::pair{1, false}}) {
    t.SetValueEx(TrackId(0, mtrack::kStatus), status, SVF_NOTIFY, 0);
    EXPECT_EQ((Row(t, TrackId(0, mtrack::kEx2BankMsb)).flags & kProtected) == 0, enabled) << status;
    EXPECT_EQ((Row(t, TrackId(0, mtrack::kEx2BankLsb)).flags & kProtected) == 0, enabled) << status;
  }
}

TEST_F(MultiSections, BusyFlagLocksStatusChannelAndReceiveRows) {
  CMultiTrackSectionImpl& t = multi.Track(1);
  for (int r : {mtrack::kStatus, mtrack::kMidiChannel, mtrack::kReceiveProgramChange,
                mtrack::kReceiveOtherControlChange, mtrack::kReceiveBankChange})
    EXPECT_EQ(Row(t, TrackId(1, r)).flags & kProtected, 0u) << r;
  // No section call follows the change of the flag, so the rows must ask the synth each time they
  // are described.
  synth.busy = true;
  for (int r : {mtrack::kStatus, mtrack::kMidiChannel, mtrack::kReceiveProgramChange,
                mtrack::kReceiveOtherControlChange, mtrack::kReceiveBankChange})
    EXPECT_EQ(Row(t, TrackId(1, r)).flags & kProtected, kProtected) << r;
  EXPECT_EQ(Row(t, TrackId(1, mtrack::kLevel)).flags & kProtected, 0u);
  // The refused edit returns 0, and track 1 keeps the channel 1 of its init record.
  EXPECT_EQ(t.SetValueEx(TrackId(1, mtrack::kMidiChannel), 9, SVF_ALL, 0), 0);
  EXPECT_EQ(Record()[836 + 112 + 2] & 0x1F, 1);
}

TEST_F(MultiSections, EXTTrackLivesInTheSectionOnly) {
  std::vector<uint8_t> before(Record(), Record() + kCombiRecordSize);
  CMultiTrackSectionEXTImpl& ext = multi.EXTTrack(3);
  ext.SetValueEx(EXTTrackId(3, ids::MultiTrackEXT::kSwitch2), 1, SVF_ALL, 0);
  multi.OnRcvParamChange(EXTTrackId(3, ids::MultiTrackEXT::kSwitch1), 1, 0);
  EXPECT_EQ(ext.GetValue(EXTTrackId(3, ids::MultiTrackEXT::kSwitch1)), 1);
  EXPECT_EQ(ext.GetValue(EXTTrackId(3, ids::MultiTrackEXT::kSwitch2)), 1);
  EXPECT_EQ(std::vector<uint8_t>(Record(), Record() + kCombiRecordSize), before);
}

// Knob functions are numbered from 1 in the ids and from 0 in GetKnobCC. Function 0 gives -1, no
// controller, and function 36 gives 36 - 29 = 7.
TEST_F(MultiSections, KnobFunctionsOfTheSongGiveTheReceivedControllers) {
  CMultiTrackSectionImpl& t = multi.Track(0);
  multi.SetValueEx(mid::kKnob6Function, 0, SVF_FORCE, 0);  // Off
  EXPECT_EQ(t.GetKnobCC(5), -1);
  EXPECT_EQ(t.GetKnobCC(4), 17);  // Knob Mod.1
  multi.SetValueEx(mid::kKnob5Function, 29 + 7, SVF_FORCE, 0);
  EXPECT_EQ(t.GetKnobCC(4), 7);
  multi.SetValueEx(mid::kSw1Function, 1, SVF_FORCE, 0);
  EXPECT_EQ(t.GetSwitchCC(0), 80);
}

TEST_F(MultiSections, WriteRefreshesTheTracksAndReadsTheTempo) {
  CSink sink;
  multi.Track(0).AddSink(&sink);
  multi.EXTTrack(0).AddSink(&sink);
  multi.ToneAdjust(0).AddSink(&sink);
  uint8_t name[3] = {'S', 'N', 'G'};
  EXPECT_EQ(multi.Write(name, 0, 3), 3);
  // An offset at the end of the record leaves nothing to write: 0 is returned, and the counts
  // below show that nothing is refreshed for it.
  EXPECT_EQ(multi.Write(name, kCombiRecordSize, 3), 0);
  EXPECT_EQ(sink.log.size(), 3u);
  EXPECT_EQ(rtc.refreshes, 1);
  EXPECT_EQ(multi.GetValue(mid::kSongTempo), 12000);
  multi.Track(0).RemoveSink(&sink);
  multi.EXTTrack(0).RemoveSink(&sink);
  multi.ToneAdjust(0).RemoveSink(&sink);
}

// Track 0 uses program 2, so its tone adjust has to work out values from a program other than the
// current one, whose bytes must come through unchanged.
TEST_F(MultiSections, ToneAdjustEvaluationKeepsTheCurrentProgram) {
  std::vector<uint8_t> before(image->CurrentProgram(), image->CurrentProgram() + kProgramRecordSize);
  multi.Track(0).SetValueEx(TrackId(0, mtrack::kProgram), 2, SVF_FORCE, 0);
  multi.ToneAdjust(0).SetValueEx(0x2B00 + 24, 33, SVF_NOTIFY, 0);
  multi.ToneAdjust(0).GetValueText(0x2B00 + 25);
  EXPECT_EQ(std::vector<uint8_t>(image->CurrentProgram(), image->CurrentProgram() + kProgramRecordSize), before);
  ISection* out = nullptr;
  EXPECT_TRUE(multi.GetSubSection(0x2B19, &out));
  EXPECT_EQ(out, &multi.ToneAdjust(0));
  EXPECT_FALSE(multi.GetSubSection(0x4000, &out));
}

TEST_F(MultiSections, OwnRowsResolveToTheMultiItself) {
  // The pages bind the multi's own rows (scale, track select, effects, arpeggiators, tempo) through
  // the sub-section lookup; an id no row carries still resolves to nothing.
  for (int id : {0x0000, 0x000E, 0x0700, 0x0803, 0x3B00, 0x3B01, 0x6505, 0x6B06, 0x6E03}) {
    ISection* out = nullptr;
    EXPECT_TRUE(multi.GetSubSection(id, &out)) << std::hex << id;
    EXPECT_EQ(out, static_cast<ISection*>(&multi)) << std::hex << id;
  }
  ISection* out = nullptr;
  EXPECT_FALSE(multi.GetSubSection(0x0A0F, &out));
  EXPECT_FALSE(multi.GetSubSection(0x3C00, &out));
}

}  // namespace
}  // namespace N58237
