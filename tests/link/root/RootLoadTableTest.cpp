// Loading each kind of file while connected, on the real link engine with the simulated TESKA:
// which regions of the image a load changes and which messages the instrument receives, one row
// per file kind. A load-only load changes the same regions and sends nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/FileIO.h"
#include "tests/files/VqbTestFile.h"
#include "tests/link/root/CommandRig.h"
#include "tests/support/SimulatedProgramRule.h"

namespace N58237 {
namespace {

using Img = SynthMemoryImage;

// The regions a load may change, by name.
std::vector<std::string> ChangedRegions(const Img& before, const Img& after) {
  struct Region {
    const char* name;
    size_t offset, size;
  };
  std::vector<Region> regions = {{"Global", Img::kGlobalOffset, Img::kGlobalSize},
                                 {"Kits", Img::kDrumKitsOffset, Img::kDrumKitSize * Img::kDrumKitCount},
                                 {"Arps", Img::kArpPatternsOffset, Img::kArpPatternSize * Img::kArpPatternCount}};
  static const char* const kProgramBanks[] = {"ProgA", "ProgB", "ProgC", "ProgD", "ProgE", "ProgF"};
  static const char* const kCombiBanks[] = {"CombiA", "CombiB", "CombiC", "CombiD"};
  for (int b = 0; b < Img::kProgramBankCount; ++b)
    regions.push_back({kProgramBanks[b], Img::kProgramsOffset + b * Img::kProgramBankSize, Img::kProgramBankSize});
  for (int b = 0; b < Img::kCombiBankCount; ++b)
    regions.push_back({kCombiBanks[b], Img::kCombisOffset + b * Img::kCombiBankSize, Img::kCombiBankSize});
  regions.push_back({"Songs", Img::kSongsOffset, Img::kSongSize * Img::kSongCount});
  regions.push_back({"CurProg", Img::kCurrentProgramOffset, Img::kProgramSize});
  regions.push_back({"CurCombi", Img::kCurrentCombiOffset, Img::kCombiSize});
  regions.push_back({"CurSong", Img::kCurrentSongTimbreOffset, Img::kSongTimbreSize});
  regions.push_back({"Selections", Img::kModeSelectionsOffset, Img::kModeSelectionSize * 3});
  regions.push_back({"Mode", Img::kModeOffset, 1});
  std::vector<std::string> changed;
  for (const Region& r : regions)
    if (std::memcmp(before.Data() + r.offset, after.Data() + r.offset, r.size) != 0) changed.push_back(r.name);
  return changed;
}

// What a SysEx message asks of the instrument, in a word or two.
std::string Describe(const std::vector<uint8_t>& m) {
  static const char* const kKinds[0x18] = {"prog", "combi",     "song",    "global", "kit", "5",  "6",   "7",
                                           "ctrl", "events",    "A",       "B",      "C",   "D",  "E",   "progbank",
                                           "10",   "combibank", "kitbank", "13",     "14",  "15", "arp", "arpbank"};
  auto kind = [&](uint8_t k) { return k < 0x18 ? std::string(kKinds[k]) : std::to_string(k); };
  if (m.size() < 8) return "short sysex";
  switch (m[6]) {
    case 0x12:
      return "mode?";
    case 0x4E:
      return "mode " + std::to_string(m[7]);
    case 0x72:
      return "request " + kind(m[7]);
    case 0x41:
      return "param";
    case 0x73:
      // A song travels as its control block, its timbre set (when in use) and its events.
      if (m[7] == 0x02 || m[7] == 0x08 || m[7] == 0x09) return "dump songs";
      return "dump " + kind(m[7]) + (m[7] == 0x0F || m[7] == 0x11 || m[7] == 0x12 ? " " + std::to_string(m[8]) : "");
    case 0x75:
      return "current " + kind(m[7]);
    case 0x76:
      return "store " + kind(m[7]) + " " + std::to_string(m[8]);
    case 0x77:
      return "write " + kind(m[7]) + " " + std::to_string(m[8]) + ":" + std::to_string(m[10]);
    default: {
      char text[16];
      std::snprintf(text, sizeof text, "function %02X", m[6]);
      return text;
    }
  }
}

class RootLoadTable : public CommandRig {
 protected:
  // The SysEx messages the instrument received, described, runs of the same written once with
  // their count. Short messages (program changes) leave through the link's timed queue at their
  // own pace and are left out.
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    int run = 0;
    for (const CSimulatedTeska::Entry& e : teska.Transcript()) {
      if (!e.isLong) continue;
      const std::string text = Describe(e.bytes);
      if (!out.empty() && (out.back() == text || out.back().rfind(text + " x", 0) == 0)) {
        out.back() = text + " x" + std::to_string(++run);
        continue;
      }
      run = 1;
      out.push_back(text);
    }
    return out;
  }

  // A source image unlike the root's everywhere: random records, a few songs in use, selections
  // in range, the Global on the instrument's channel.
  std::unique_ptr<Img> Source(uint32_t seed) {
    auto image = std::make_unique<Img>(Image());
    std::mt19937 random(seed);
    for (size_t i = 0; i < Img::kModeSelectionsOffset; ++i) image->Data()[i] = static_cast<uint8_t>(random());
    for (int s = 0; s < Img::kSongCount; ++s) image->Song(s)[Img::kSongEmptyFlagOffset] = s % 3 == 0 ? 0 : 1;
    image->Global()[kGlobalChannelByte] = teska.Channel();
    std::memset(image->ProgramSelection(), 0, Img::kModeSelectionSize * 3);
    image->ProgramSelection()[0] = 1;
    image->ProgramSelection()[1] = 9;
    image->CombiSelection()[0] = 3;
    image->CombiSelection()[1] = 4;
    image->MultiSelection()[1] = 6;
    image->ModeByte() = MODE_COMBIPLAY;
    return image;
  }

  std::string File(int type, int index, Img* source) {
    if (type == FT_VQB_T26) {
      // A sibling model's bank file with the user arpeggio patterns.
      return test::AsString(test::VqbFile(FileIO::kProductT26)
                                .Begin("ARP1", 32)
                                .PatternBank("ABK1", 32, 2, Img::kArpPatternSize, 0x20000, 70)
                                .End()
                                .Bytes());
    }
    FileIORequest request;
    request.type = type;
    request.index = index;
    request.image = source;
    ProjectSelection& s = request.selection;
    s[ProjectSelection::kProgBankMask] = 0xBF;
    s[ProjectSelection::kProgCount] = 128;
    s[ProjectSelection::kCombiBankMask] = 0x8F;
    s[ProjectSelection::kCombiCount] = 128;
    s[ProjectSelection::kSongBank] = 0x80;
    s[ProjectSelection::kSongCount] = 128;
    s[ProjectSelection::kDrumKits] = 48;
    s[ProjectSelection::kArpPatterns] = 1;
    s[ProjectSelection::kGlobal] = 1;
    std::ostringstream out;
    EXPECT_TRUE(FileIO::Save(out, 0, &request)) << type;
    return out.str();
  }
};

// One row per file kind: the regions a load of it changes and the messages it sends.
struct LoadCase {
  const char* name;
  int type;
  int index;
  std::vector<std::string> regions;
  std::vector<std::string> messages;
};

// Shown by its name in test listings (gtest would print its bytes, pointers and all).
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

std::vector<LoadCase> LoadCases() {
  using Strings = std::vector<std::string>;
  auto join = [](std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const Strings kEverything = {"Global",  "Kits",     "Arps",    "ProgA",      "ProgB",  "ProgC",  "ProgD",
                               "ProgE",   "ProgF",    "CombiA",  "CombiB",     "CombiC", "CombiD", "Songs",
                               "CurProg", "CurCombi", "CurSong", "Selections", "Mode"};
  const Strings kProgramBanks = {"ProgA", "ProgB", "ProgC", "ProgD", "ProgE", "ProgF"};
  const Strings kCombiBanks = {"CombiA", "CombiB", "CombiC", "CombiD"};
  // Bank transmissions, each bank followed by its store request, or not.
  auto banks = [](const char* dump, const char* store, int count) {
    Strings out;
    for (int b = 0; b < count; ++b) {
      out.push_back(std::string(dump) + " " + std::to_string(b));
      if (store != nullptr) out.push_back(std::string(store) + " " + std::to_string(b));
    }
    return out;
  };
  // 43 songs in use of 128: every control block, and timbres and events of those in use.
  const Strings kAllSongs = {"dump songs x214", "store song 0"};
  // The changed groups in the order of a whole transmission, the image's mode at the end.
  const Strings kLoadedChanges =
      join({{"mode?", "dump global", "mode 2"},
            banks("dump progbank", "store prog", 6),
            {"mode 0"},
            banks("dump combibank", "store combi", 4),
            {"param", "mode 4"},
            kAllSongs,
            {"mode 2 x2", "current prog", "mode 0", "current combi", "dump kitbank 0", "store kit 0", "dump kitbank 64",
             "store kit 0", "dump arpbank", "store arpbank 0", "mode 0"}});
  // A project goes out as a whole transmission without store requests (songs keep theirs).
  const Strings kProject = join({{"mode?", "dump global", "mode 2"},
                                 banks("dump progbank", nullptr, 6),
                                 {"mode 0"},
                                 banks("dump combibank", nullptr, 4),
                                 {"param", "mode 4"},
                                 kAllSongs,
                                 {"mode 2 x2", "current prog", "mode 0", "current combi", "dump kitbank 0",
                                  "dump kitbank 64", "dump arpbank", "mode 0"}});
  return std::vector<LoadCase>{
      {"All", FT_ALL, 0, kEverything, kLoadedChanges},
      {"Project", FT_PROJECT, 0, kEverything, kProject},
      {"AllPrograms", FT_ALLPROG, 0, join({kProgramBanks, {"CurProg"}}), banks("dump progbank", "store prog", 6)},
      {"AllCombinations", FT_ALLCOMBI, 0, join({kCombiBanks, {"CurCombi"}}), banks("dump combibank", "store combi", 4)},
      {"AllSongs", FT_ALLSEQ, 0, {"Songs", "CurSong"}, join({kAllSongs, {"param"}})},
      // Bank C and bank B: not the selected banks, so the edit buffers stay.
      {"ProgramBank", FT_PROGBANK, 2, {"ProgC"}, {"dump progbank 2", "store prog 2"}},
      {"CombinationBank", FT_COMBIBANK, 1, {"CombiB"}, {"dump combibank 1", "store combi 1"}},
      // A single sound lands in the selected record (A000) and in the edit buffer: the instrument's
      // edit buffer takes it before the write (or store) request that stores the edit buffer.
      {"Program", FT_PROG, 0, {"ProgA", "CurProg"}, {"current prog", "dump prog", "write prog 0:0"}},
      {"Combination", FT_COMBI, 0, {"CombiA", "CurCombi"}, {"current combi", "dump combi", "write combi 0:0"}},
      {"Song", FT_SEQ, 0, {"Songs", "CurSong"}, {"dump songs x3", "current song", "store song 0", "param"}},
      {"AllDrumKits", FT_ALLDRUMKIT, 0, {"Kits"}, {"dump kitbank 0", "dump kitbank 64", "store kit 0"}},
      {"AllPatterns", FT_ALLARP, 0, {"Arps"}, {"dump arpbank", "store arpbank 0"}},
      {"DrumKit", FT_DRUMKIT, 7, {"Kits"}, {"dump kit", "store kit 0"}},
      {"Pattern", FT_ARP, 9, {"Arps"}, {"dump arp", "store arpbank 0"}},
      {"VstBank", FT_VSTBANK, 0, kEverything, kProject},
      {"VstProgram", FT_VSTPROG, 0, {"ProgA", "CurProg"}, {"current prog", "dump prog", "write prog 0:0"}},
      {"VstCombination", FT_VSTCOMBI, 0, {"CombiA", "CurCombi"}, {"current combi", "dump combi", "write combi 0:0"}},
      {"VstSong", FT_VSTSEQ, 0, {"Songs", "CurSong"}, {"dump songs x3", "current song", "store song 0", "param"}},
      // A bank file has no songs, selections or mode; its edit buffers follow the selections.
      {"BankFile", FT_VQB, 0, join({{"Global", "Kits", "Arps"}, kProgramBanks, kCombiBanks, {"CurProg", "CurCombi"}}),
       join({{"mode?", "dump global", "mode 2"},
             banks("dump progbank", "store prog", 6),
             {"mode 0"},
             banks("dump combibank", "store combi", 4),
             {"dump kitbank 0", "store kit 0", "dump kitbank 64", "store kit 0", "dump arpbank", "store arpbank 0",
              "mode 2"}})},
      {"SiblingBankFile",
       FT_VQB_T26,
       0,
       {"Arps"},
       {"mode?", "mode 2", "mode 0", "dump arpbank", "store arpbank 0", "mode 2"}},
  };
}

// Each file kind is a test of its own: a whole-image load on the real link engine takes a while
// under the thread sanitizer, and one kind's failure says which.
class RootLoadEachKind : public RootLoadTable, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(RootLoadEachKind, ChangesItsRegionsAndSendsItsMessages) {
  using Strings = std::vector<std::string>;
  const LoadCase& c = GetParam();
  root->GetSetupSection()->SetValue(CSetupSectionImpl::kAllSw, 1);
  std::unique_ptr<Img> source = Source(100 + c.type);
  const std::string file = File(c.type, c.index, source.get());
  for (bool loadOnly : {false, true}) {
    SCOPED_TRACE(loadOnly ? "load only" : "transmitting");
    const auto before = std::make_unique<Img>(Image());
    teska.ClearTranscript();
    std::istringstream in(file);
    LoadChangeFlags flags;
    ASSERT_TRUE(root->LoadStream(&in, c.index, loadOnly, false, &flags));
    dispatch.Pump();
    EXPECT_EQ(ChangedRegions(*before, Image()), c.regions);
    EXPECT_EQ(Messages(), loadOnly ? Strings{} : c.messages);
    // Back to the root's first image and mode for the second pass.
    *root->GetMemoryImage() = *before;
    root->Receiver()->OnRcvModeChange(link, before->ModeByte());
  }
}

INSTANTIATE_TEST_SUITE_P(FileKinds, RootLoadEachKind, ::testing::ValuesIn(LoadCases()),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(RootLoadTable, ABankKitOrPatternOutsideTheImageIsRefusedWithItsReasonAndNothingSent) {
  struct Case {
    int type;
    int index;
    const char* trace;
  };
  const std::vector<Case> cases = {
      {FT_COMBIBANK, 200, "LoadStream: combination bank 200 does not exist (0-3), nothing loaded\n"},
      {FT_COMBIBANK, 4, "LoadStream: combination bank 4 does not exist (0-3), nothing loaded\n"},
      {FT_PROGBANK, 6, "LoadStream: program bank 6 does not exist (0-5), nothing loaded\n"},
      {FT_PROGBANK, -1, "LoadStream: program bank -1 does not exist (0-5), nothing loaded\n"},
      {FT_DRUMKIT, 48, "LoadStream: drum kit 48 does not exist (0-47), nothing loaded\n"},
      {FT_ARP, 4, "LoadStream: arpeggio pattern 4 does not exist (5-1032), nothing loaded\n"},
      {FT_ARP, 1033, "LoadStream: arpeggio pattern 1033 does not exist (5-1032), nothing loaded\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    std::unique_ptr<Img> source = Source(7);
    // The file itself is sound: saved from a bank, kit or pattern that exists.
    const std::string file = File(c.type, c.type == FT_ARP ? 5 : 0, source.get());
    const auto before = std::make_unique<Img>(Image());
    teska.ClearTranscript();
    CapturedTrace().clear();
    std::istringstream in(file);
    LoadChangeFlags flags;
    EXPECT_FALSE(root->LoadStream(&in, c.index, false, false, &flags));
    dispatch.Pump();
    EXPECT_EQ(std::memcmp(before->Data(), Image().Data(), Img::kSize), 0);
    EXPECT_TRUE(teska.Transcript().empty());
    EXPECT_NE(CapturedTrace().find(c.trace), std::string::npos) << CapturedTrace();
    EXPECT_FALSE(flags.AnyChanged());
  }
}

TEST_F(RootLoadTable, AWholeImageWithCombinationBank200AndSong250LoadsClampedWhileConnected) {
  std::unique_ptr<Img> source = Source(9);
  source->CombiSelection()[0] = 200;
  source->MultiSelection()[1] = 250;
  const std::string file = File(FT_ALL, 0, source.get());
  std::istringstream in(file);
  ASSERT_TRUE(root->LoadStream(&in, 0, false, false, nullptr));
  dispatch.Pump();
  EXPECT_EQ(Image().CombiSelection()[0], 0);
  EXPECT_EQ(Image().MultiSelection()[1], 0);
  EXPECT_EQ(std::memcmp(Image().CombiBank(3), source->CombiBank(3), Img::kCombiBankSize), 0);
  // Sent as loaded, the current combination from the clamped selection.
  EXPECT_EQ(std::memcmp(Image().CurrentCombi(), source->CurrentCombi(), Img::kCombiSize), 0);
  EXPECT_EQ(std::memcmp(teska.CurrentCombi(), source->CurrentCombi(), Img::kCombiSize), 0);
  EXPECT_EQ(std::memcmp(teska.Combi(3, 127), source->Combi(3, 127), Img::kCombiSize), 0);
}

// An all-songs file that does not hold the editor's current song, loaded in a sound mode and in
// the multi: the instrument is left on the file's first song in use and the editor follows it
// there, so that both edit the same song; a sound mode's program stays where it was on both sides.
TEST_F(RootLoadTable, AnAllSongsFileWithoutTheCurrentSongLeavesBothSidesOnItsFirstSongInUse) {
  std::unique_ptr<Img> source = Source(11);
  source->Song(0)[Img::kSongEmptyFlagOffset] = 1;  // songs 3, 6, 9 ... in use
  const std::string file = File(FT_ALLSEQ, 0, source.get());
  // The instrument plays the program a bank select and program change choose.
  teska.SetControlRule(InstrumentControlRule());
  for (int mode : {MODE_PROGPLAY, MODE_MULTI}) {
    SCOPED_TRACE(mode == MODE_MULTI ? "in the multi" : "in program play");
    root->SetMode(mode);
    teska.SetCurrentSong(0);
    Image().MultiSelection()[1] = 4;
    const CSimulatedTeska::Selection program = teska.ProgramSelection();
    const std::vector<uint8_t> editBuffer(teska.CurrentProgram(), teska.CurrentProgram() + Img::kProgramSize);
    std::istringstream in(file);
    ASSERT_TRUE(root->LoadStream(&in, 0, false, false, nullptr));
    // The song select leaves through the link's timed queue.
    for (int i = 0; i < 20; ++i) {
      clock.Advance(10);
      dispatch.Pump();
    }
    EXPECT_EQ(teska.CurrentSong(), 3);
    EXPECT_EQ(Image().MultiSelection()[1], 3) << "the editor stayed on a song the instrument left";
    EXPECT_EQ(std::memcmp(Image().CurrentSongTimbre(), source->Song(3), Img::kSongTimbreSize), 0);
    EXPECT_EQ(std::memcmp(teska.CurrentSongTimbre(), Image().CurrentSongTimbre(), Img::kSongTimbreSize), 0);
    EXPECT_EQ(teska.ProgramSelection().bank, program.bank) << "the instrument chose another program";
    EXPECT_EQ(teska.ProgramSelection().number, program.number) << "the instrument chose another program";
    EXPECT_EQ(std::memcmp(teska.CurrentProgram(), editBuffer.data(), Img::kProgramSize), 0);
  }
}

// A whole image saved in an edit mode comes back in that mode's play mode, and so does a bank
// file (which carries no mode) loaded on an edit page: the last mode change the instrument hears
// is the mode the editor keeps, whatever mode the editor was in and whichever way the file came.
TEST_F(RootLoadTable, AWholeImageLoadedLeavesTheInstrumentAndTheEditorInTheSamePlayMode) {
  struct Case {
    const char* name;
    int type;
    int savedMode;     // the file's mode byte
    int editorMode;    // the editor's mode when the file is loaded
    bool hostChunk;    // the host's chunk rather than a file the user loads
    int expectedMode;  // both sides' mode afterwards
  };
  const Case cases[] = {
      {"all data saved on Program Edit", FT_ALL, MODE_PROGEDIT, MODE_PROGEDIT, false, MODE_PROGPLAY},
      {"all data saved on Combination Edit, loaded in Global", FT_ALL, MODE_COMBIEDIT, MODE_GLOBAL, false,
       MODE_COMBIPLAY},
      {"a host project", FT_PROJECT, MODE_PROGEDIT, MODE_MULTI, true, MODE_PROGPLAY},
      {"a bank file on Program Edit", FT_VQB, MODE_COMBIPLAY, MODE_PROGEDIT, false, MODE_PROGPLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Img> source = Source(300 + c.type);
    source->ModeByte() = static_cast<uint8_t>(c.savedMode);
    const std::string file = File(c.type, 0, source.get());
    // The editor's mode, on both sides, as the editor's mode buttons and tabs leave it.
    root->SetMode(c.editorMode);
    dispatch.Pump();
    ASSERT_EQ(teska.Mode(), c.editorMode);
    std::istringstream in(file);
    if (c.hostChunk) {
      ASSERT_TRUE(root->TakeHostChunk(&in, false, false));
    } else {
      ASSERT_TRUE(root->LoadStream(&in, 0, false, false, nullptr));
    }
    dispatch.Pump();
    EXPECT_EQ(Image().ModeByte(), c.expectedMode);
    EXPECT_EQ(root->GetLastSoundMode(), c.expectedMode);
    EXPECT_EQ(teska.Mode(), c.expectedMode) << "the instrument's mode differs from the editor's";
  }
}

}  // namespace
}  // namespace N58237
