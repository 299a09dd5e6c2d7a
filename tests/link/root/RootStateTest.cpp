// The model root's state in streams: whole images round-trip through state files and host
// chunks, damaged or empty streams change nothing, selections from a file are put back in range,
// and a chunk that arrives during a transfer waits for its end without being lost.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "files/FileIO.h"
#include "tests/link/root/RootFixture.h"

namespace N58237 {
namespace {

// Whole images coded and decoded many times are slow under the sanitizers: they run fewer rounds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Everything but the reserved last byte, which no file carries.
constexpr size_t kStateBytes = SynthMemoryImage::kSize - 1;

class RootState : public RootFixture {
 protected:
  // A second root to load into, over its own recording link.
  std::unique_ptr<CRemoteSynthImpl> Other() {
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.createLink = [](IAsyncDispatch*) { return static_cast<IRemoteMIDI*>(new CRecordingLink); };
    return std::unique_ptr<CRemoteSynthImpl>(CreateRemoteSynth(nullptr, env));
  }
  // Random records with selections in range and the mode the root last played in.
  // The edit buffers of the current program and song keep valid records: a load re-applies their
  // tone adjusts and knobs through the sections, which put random bytes there into canonical form.
  void Randomise(SynthMemoryImage& image, uint32_t seed) {
    std::vector<uint8_t> program(image.CurrentProgram(), image.CurrentProgram() + SynthMemoryImage::kProgramSize);
    std::vector<uint8_t> song(image.CurrentSongTimbre(), image.CurrentSongTimbre() + SynthMemoryImage::kSongTimbreSize);
    std::mt19937 random(seed);
    for (size_t i = 0; i + 4 <= SynthMemoryImage::kSize; i += 4) {
      const uint32_t r = random();
      std::memcpy(image.Data() + i, &r, 4);
    }
    image.Data()[SynthMemoryImage::kSize - 2] = 0;
    image.Data()[SynthMemoryImage::kSize - 1] = 0;
    std::memset(image.ProgramSelection(), 0, SynthMemoryImage::kModeSelectionSize * 3);
    image.ProgramSelection()[0] = static_cast<uint8_t>(random() % 6);
    image.ProgramSelection()[1] = static_cast<uint8_t>(random() % 128);
    image.CombiSelection()[0] = static_cast<uint8_t>(random() % 4);
    image.CombiSelection()[1] = static_cast<uint8_t>(random() % 128);
    image.MultiSelection()[1] = static_cast<uint8_t>(random() % 128);
    image.ModeByte() = static_cast<uint8_t>(root->GetLastSoundMode());
    std::memcpy(image.CurrentProgram(), program.data(), program.size());
    std::memcpy(image.CurrentSongTimbre(), song.data(), song.size());
  }
  std::string Save(CRemoteSynthImpl& from, int type) {
    std::ostringstream out;
    EXPECT_TRUE(from.SaveStream(&out, type, 0));
    return out.str();
  }
};

TEST_F(RootState, WholeImagesRoundTripThroughStateFilesAndHostChunks) {
  auto other = Other();
  ASSERT_NE(other, nullptr);
  root->GetSetupSection()->SetValue(CSetupSectionImpl::kAllSw, 1);  // the project holds everything
  const int rounds = kSanitized ? 3 : 20;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    Randomise(Image(), static_cast<uint32_t>(round));
    // A state file.
    std::istringstream file(Save(*root, FT_ALL));
    ASSERT_TRUE(other->LoadStream(&file, 0, true, false, nullptr));
    ASSERT_EQ(std::memcmp(other->GetMemoryImage()->Data(), Image().Data(), kStateBytes), 0);
    // A host chunk into a root built afresh.
    auto third = Other();
    std::istringstream chunk(Save(*root, FT_ALL));
    ASSERT_TRUE(third->TakeHostChunk(&chunk, false, false));
    ASSERT_EQ(std::memcmp(third->GetMemoryImage()->Data(), Image().Data(), kStateBytes), 0);
    EXPECT_TRUE(third->IsDirty());
  }
}

TEST_F(RootState, EmptyDamagedOrTruncatedStreamsChangeNothing) {
  Randomise(Image(), 7);
  const std::string good = Save(*root, FT_ALL);
  auto other = Other();
  const std::vector<uint8_t> before(other->GetMemoryImage()->Data(),
                                    other->GetMemoryImage()->Data() + SynthMemoryImage::kSize);
  auto unchanged = [&] {
    return std::memcmp(other->GetMemoryImage()->Data(), before.data(), SynthMemoryImage::kSize) == 0;
  };
  // An empty chunk loads nothing, reports success and leaves the dirty flag alone.
  std::istringstream empty(std::string(4, '\0'));
  EXPECT_TRUE(other->TakeHostChunk(&empty, false, false));
  EXPECT_FALSE(other->IsDirty());
  EXPECT_TRUE(unchanged());

  // Truncations and a damaged signature fail; any other damage either fails or loads, and a
  // failed load leaves image, dirty flag and pending chunk as they were.
  auto failsCleanly = [&](const std::string& bytes) {
    other->SetDirty(false);
    const std::vector<uint8_t> image(other->GetMemoryImage()->Data(),
                                     other->GetMemoryImage()->Data() + SynthMemoryImage::kSize);
    std::istringstream in(bytes);
    if (other->TakeHostChunk(&in, false, false)) return false;
    EXPECT_FALSE(other->IsDirty());
    EXPECT_FALSE(other->HasPendingChunk());
    EXPECT_EQ(std::memcmp(other->GetMemoryImage()->Data(), image.data(), kStateBytes), 0);
    return true;
  };
  EXPECT_TRUE(failsCleanly(good.substr(0, good.size() / 2)));
  EXPECT_TRUE(failsCleanly(good.substr(0, 40)));
  EXPECT_TRUE(failsCleanly("XXXX" + good.substr(4)));
  for (size_t at = 4; at < 64; at += kSanitized ? 6 : 1) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x5A);
    failsCleanly(bad);
  }
}

TEST_F(RootState, SelectionsFromAFileArePutBackInRangeBeforeUse) {
  Randomise(Image(), 3);
  Image().CombiSelection()[0] = 200;
  Image().MultiSelection()[1] = 250;
  Image().ProgramSelection()[0] = 40;
  Image().ProgramSelection()[1] = 130;
  std::istringstream file(Save(*root, FT_ALL));
  auto other = Other();
  ASSERT_TRUE(other->LoadStream(&file, 0, true, false, nullptr));
  SynthMemoryImage& loaded = *other->GetMemoryImage();
  EXPECT_EQ(loaded.CombiSelection()[0], 0);
  EXPECT_EQ(loaded.MultiSelection()[1], 0);
  EXPECT_EQ(loaded.ProgramSelection()[0], 0);
  EXPECT_EQ(loaded.ProgramSelection()[1], 0);
}

TEST_F(RootState, TheSaveTakesTheLastSoundModeWithoutTouchingTheLiveModeByte) {
  InstrumentMode(MODE_COMBIPLAY);
  InstrumentMode(MODE_GLOBAL);
  ASSERT_EQ(Image().ModeByte(), MODE_GLOBAL);
  std::istringstream file(Save(*root, FT_ALL));
  EXPECT_EQ(Image().ModeByte(), MODE_GLOBAL);
  auto other = Other();
  ASSERT_TRUE(other->LoadStream(&file, 0, true, false, nullptr));
  EXPECT_EQ(other->GetMemoryImage()->ModeByte(), MODE_COMBIPLAY);
}

TEST_F(RootState, AChunkDuringATransferIsKeptSavedBackUnchangedAndAppliedWhenItEnds) {
  Randomise(Image(), 11);
  const std::string chunk = Save(*root, FT_ALL);
  auto other = Other();
  auto* otherLink = static_cast<CRecordingLink*>(other->GetRemoteMIDI());
  otherLink->progressOpen = true;
  std::istringstream in(chunk);
  EXPECT_TRUE(other->TakeHostChunk(&in, false, false));
  EXPECT_TRUE(other->HasPendingChunk());
  std::ostringstream saved;
  EXPECT_TRUE(other->SaveStream(&saved, FT_ALL, 0));
  EXPECT_EQ(saved.str(), chunk);
  EXPECT_NE(std::memcmp(other->GetMemoryImage()->Data(), Image().Data(), kStateBytes), 0);

  // The transfer ends: the chunk is applied as a host load would have been.
  otherLink->progressOpen = false;
  other->SendAll(other->GetMemoryImage(), "Transmitting...", false, true);
  EXPECT_FALSE(other->HasPendingChunk());
  EXPECT_EQ(std::memcmp(other->GetMemoryImage()->Data(), Image().Data(), kStateBytes), 0);
  EXPECT_TRUE(other->IsDirty());
}

// A host chunk is taken whole or not at all: a bank or preset chunk whose size field disagrees
// with its length, that is cut short or grown, or whose trailer or a compressed byte changed is
// refused, and what the host would save is the same before and after. (A preset chunk's record
// and a bank chunk's raw areas carry no check value: a byte changed there cannot be seen.)
TEST_F(RootState, DamagedHostChunksAreRefusedAndChangeNothing) {
  root->GetSetupSection()->SetValue(CSetupSectionImpl::kAllSw, 1);
  std::memcpy(Image().Program(0, 0), "In the chunk", 12);
  std::memcpy(Image().CurrentProgram(), "In the chunk", 12);
  const std::string bank = Save(*root, FT_PROJECT), preset = Save(*root, FT_PROG);
  auto other = Other();
  other->GetSetupSection()->SetValue(CSetupSectionImpl::kAllSw, 1);
  auto hostSaves = [&] { return Save(*other, FT_PROJECT) + Save(*other, FT_PROG); };
  const std::string before = hostSaves();
  struct Damage {
    const char* name;
    void (*apply)(std::string&);
    bool preset;  // applies to preset chunks as well
  };
  const Damage damages[] = {
      {"size field changed", [](std::string& c) { c[6] = static_cast<char>(c[6] ^ 0x01); }, true},
      {"cut by one byte", [](std::string& c) { c.pop_back(); }, true},
      {"16 bytes appended", [](std::string& c) { c.append(16, '\0'); }, true},
      {"last byte flipped", [](std::string& c) { c.back() = static_cast<char>(c.back() ^ 0x01); }, true},
      {"middle byte flipped", [](std::string& c) { c[c.size() / 2] = static_cast<char>(c[c.size() / 2] ^ 0x01); },
       false},
  };
  for (const bool isPreset : {false, true}) {
    for (const Damage& d : damages) {
      if (isPreset && !d.preset) continue;
      SCOPED_TRACE(std::string(isPreset ? "preset: " : "bank: ") + d.name);
      std::string chunk = isPreset ? preset : bank;
      d.apply(chunk);
      std::istringstream in(chunk);
      EXPECT_FALSE(other->LoadHostChunk(&in, isPreset, false));
      EXPECT_EQ(hostSaves(), before);
      EXPECT_FALSE(other->IsDirty());
    }
  }
  // While a transfer runs, a damaged chunk is refused at once and the chunk held stays.
  auto* otherLink = static_cast<CRecordingLink*>(other->GetRemoteMIDI());
  otherLink->progressOpen = true;
  std::istringstream held(bank), damaged(bank.substr(0, bank.size() - 1));
  EXPECT_TRUE(other->LoadHostChunk(&held, false, false));
  EXPECT_FALSE(other->LoadHostChunk(&damaged, false, false));
  EXPECT_EQ(Save(*other, FT_PROJECT), bank);
  otherLink->progressOpen = false;
  // Undamaged, both load.
  for (const std::string& chunk : {bank, preset}) {
    std::istringstream in(chunk);
    EXPECT_TRUE(other->LoadHostChunk(&in, &chunk == &preset, false));
  }
  EXPECT_EQ(std::memcmp(other->GetMemoryImage()->Program(0, 0), "In the chunk", 12), 0);
}

// A save asked for while a host chunk waits for a transfer gives the kind asked for: a chunk of
// that kind as it came; any other kind the image as it stood before the transfer began with the
// chunk applied, a whole image over it, one sound stored where the image's selection points. A
// second chunk replaces the first.
TEST_F(RootState, ASaveWhileAChunkWaitsGivesTheKindAskedFor) {
  std::memcpy(Image().CurrentProgram(), "Held program", 12);
  std::memcpy(Image().CurrentCombi(), "Held combination", 16);
  const std::string bank = Save(*root, FT_PROJECT), program = Save(*root, FT_PROG), combi = Save(*root, FT_COMBI);
  auto other = Other();
  // An earlier transfer has ended: what the image held before it is gone.
  other->SendAll(other->GetMemoryImage(), "Transmitting...", false, true);
  other->GetMemoryImage()->ProgramSelection()[0] = 2;
  other->GetMemoryImage()->ProgramSelection()[1] = 9;
  const std::string otherCombi = Save(*other, FT_COMBI);
  auto* otherLink = static_cast<CRecordingLink*>(other->GetRemoteMIDI());
  otherLink->progressOpen = true;
  std::istringstream heldBank(bank);
  ASSERT_TRUE(other->LoadHostChunk(&heldBank, false, false));
  EXPECT_EQ(Save(*other, FT_PROJECT), bank);
  EXPECT_EQ(Save(*other, FT_PROG), program);
  EXPECT_EQ(Save(*other, FT_COMBI), combi);

  std::istringstream heldProgram(program);
  ASSERT_TRUE(other->LoadHostChunk(&heldProgram, true, false));
  // The transfer writes the image meanwhile: the saves do not see it.
  std::memcpy(other->GetMemoryImage()->CurrentCombi(), "Received combi", 14);
  EXPECT_EQ(Save(*other, FT_PROG), program);
  EXPECT_EQ(Save(*other, FT_COMBI), otherCombi);
  for (int type : {FT_PROJECT, FT_ALL}) {
    SCOPED_TRACE(type);
    std::istringstream saved(Save(*other, type));
    auto third = Other();
    ASSERT_TRUE(third->LoadHostChunk(&saved, false, false));
    SynthMemoryImage& image = *third->GetMemoryImage();
    EXPECT_EQ(std::memcmp(image.CurrentProgram(), "Held program", 12), 0);
    EXPECT_EQ(std::memcmp(image.Program(2, 9), "Held program", 12), 0);
    EXPECT_NE(std::memcmp(image.CurrentCombi(), "Held combination", 16), 0);
    EXPECT_NE(std::memcmp(image.CurrentCombi(), "Received combi", 14), 0);
  }
  otherLink->progressOpen = false;
}

TEST_F(RootState, AHostChunkMarksTheImageOnlyWhileNotConnected) {
  Randomise(Image(), 5);
  const std::string chunk = Save(*root, FT_ALL);
  auto other = Other();
  other->SetConnected(true);
  std::istringstream connected(chunk);
  EXPECT_TRUE(other->TakeHostChunk(&connected, false, false));
  EXPECT_FALSE(other->IsDirty());
  other->SetConnected(false);
  std::istringstream noDirty(chunk);
  EXPECT_TRUE(other->TakeHostChunk(&noDirty, true, false));
  EXPECT_FALSE(other->IsDirty());
  std::istringstream offline(chunk);
  other->LoadHostChunk(&offline, false, false);
  EXPECT_TRUE(other->IsDirty());
}

// Records the program sends of a single-program load.
class CProgramSendLink : public CRecordingLink {
 public:
  RemoteResult SendProgram(int bank, int number, const uint8_t*, size_t size, bool store) override {
    sends.push_back("program " + std::to_string(bank) + ":" + std::to_string(number) + " " + std::to_string(size) +
                    (store ? " store" : ""));
    return RSR_OK;
  }
  RemoteResult SendCurrentProgram(const uint8_t*, size_t size) override {
    sends.push_back("current " + std::to_string(size));
    return RSR_OK;
  }
  std::vector<std::string> sends;
};

TEST_F(RootState, AProgramFileIsStoredUnlessFromTheHostAndAGMProgramTakesItInTheEditBufferOnly) {
  Randomise(Image(), 9);
  std::ostringstream out;
  ASSERT_TRUE(root->SaveStream(&out, FT_PROG, 0));
  const std::string file = out.str();
  struct Case {
    int bank;
    bool hostLoad;
    std::vector<std::string> sends;
  };
  const std::vector<Case> cases = {{2, false, {"current 1884", "program 2:5 1884 store"}},
                                   {2, true, {"current 1884", "program 2:5 1884"}},
                                   {7, false, {"current 1884"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bank * 10 + c.hostLoad);
    CProgramSendLink* link = nullptr;
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.createLink = [&link](IAsyncDispatch*) {
      link = new CProgramSendLink;
      return static_cast<IRemoteMIDI*>(link);
    };
    std::unique_ptr<CRemoteSynthImpl> other(CreateRemoteSynth(nullptr, env));
    other->SetConnected(true);
    SynthMemoryImage& image = *other->GetMemoryImage();
    image.ProgramSelection()[0] = static_cast<uint8_t>(c.bank);
    image.ProgramSelection()[1] = 5;
    const std::vector<uint8_t> stored(image.ProgramBank(0), image.ProgramBank(0) + SynthMemoryImage::kProgramsSize);
    std::istringstream in(file);
    ASSERT_TRUE(other->LoadStream(&in, 0, false, c.hostLoad, nullptr));
    EXPECT_EQ(link->sends, c.sends);
    EXPECT_EQ(std::memcmp(image.CurrentProgram(), Image().CurrentProgram(), SynthMemoryImage::kProgramSize), 0);
    if (c.bank < 6) {
      EXPECT_EQ(std::memcmp(image.Program(c.bank, 5), Image().CurrentProgram(), SynthMemoryImage::kProgramSize), 0);
    } else {
      EXPECT_EQ(std::memcmp(image.ProgramBank(0), stored.data(), stored.size()), 0);
    }
  }
}

}  // namespace
}  // namespace N58237
