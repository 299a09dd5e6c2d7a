// The model root as the plug-in builds it (its own dispatcher, the Win32 progress window, the
// system's WinMM devices) against the stand-in winmm.dll beside this program: the stand-in's
// instrument holds a seeded memory loaded from a file, and a Connect with synchronisation makes
// the image equal to that file, region by region.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "link/root/RemoteSynthImpl.h"
#include "model/RecordSizes.h"
#include "platform/MIDIPort.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace {

using Image = SynthMemoryImage;

constexpr size_t kGlobalChannelByte = 17334;
constexpr int kUsedSongs[] = {0, 5, 127};

// A seeded whole image: random records, three songs in use, the Global naming channel 1 (the
// stand-in's instrument listens there by default).
std::unique_ptr<Image> SeededImage(uint32_t seed) {
  auto image = std::make_unique<Image>();
  std::mt19937 random(seed);
  for (size_t i = 0; i < Image::kSize; ++i) image->Data()[i] = static_cast<uint8_t>(random());
  for (int s = 0; s < Image::kSongCount; ++s) image->Song(s)[Image::kSongEmptyFlagOffset] = 1;
  for (int s : kUsedSongs) image->Song(s)[Image::kSongEmptyFlagOffset] = 0;
  image->Global()[kGlobalChannelByte] = 0;
  return image;
}

class NoInput : public IMIDIInCallback {
 public:
  void OnMIDIShort(IMIDIIn*, uint64_t, const uint8_t*, int) override {}
  void OnMIDILong(IMIDIIn*, uint64_t, const uint8_t*, int) override {}
  void OnMIAddBuffer(IMIDIIn*, uintptr_t, void*) override {}
};

// Whether this process can open the "USB-MIDI" pair: the stand-in lets one client at a time
// open each side, so this tells that the root let go of its ports.
bool UsbPortsAreFree() {
  std::unique_ptr<IMIDIOut> out(CreateMIDIOut());
  std::unique_ptr<IMIDIIn> in(CreateMIDIIn());
  MIDIPortList outs, ins;
  out->enumPorts(outs);
  in->enumPorts(ins);
  if (outs.empty() || ins.empty() || outs[0].name != "USB-MIDI" || ins[0].name != "USB-MIDI") return false;
  NoInput callback;
  const bool free = out->open(&outs[0], 2, 256) && in->open(&ins[0], &callback, 2, 256);
  out->close();
  in->close();
  return free;
}

class RootOnWinMM : public ::testing::Test {
 protected:
  // The memory file and the stand-in's ini naming it (by a path relative to the ini), before
  // the first WinMM call of the process reads the ini.
  static void SetUpTestSuite() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    s_dir = std::filesystem::path(temp) / ("teska-winroot-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(s_dir);
    s_memory = SeededImage(2510);
    std::ofstream(s_dir / "seeded-memory.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(s_memory->Data()), Image::kSize);
    std::ofstream(s_dir / "teska-winmm.ini") << "[ports]\npair = USB-MIDI, teska\npair = Spare Port, silent\n"
                                                "[teska]\nmemory = seeded-memory.bin\n";
    SetEnvironmentVariableA("TESKA_WINMM_INI", (s_dir / "teska-winmm.ini").string().c_str());
  }
  static void TearDownTestSuite() {
    SetEnvironmentVariableA("TESKA_WINMM_INI", nullptr);
    std::error_code error;
    std::filesystem::remove_all(s_dir, error);
    s_memory.reset();
  }

  static std::filesystem::path s_dir;
  static std::unique_ptr<Image> s_memory;
};
std::filesystem::path RootOnWinMM::s_dir;
std::unique_ptr<Image> RootOnWinMM::s_memory;

TEST_F(RootOnWinMM, ConnectReceivesTheInstrumentsWholeMemoryAndDisconnectFreesThePorts) {
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  std::unique_ptr<CRemoteSynthImpl> root(CreateRemoteSynth(nullptr, RemoteSynthEnvironment{}));
  ASSERT_NE(root, nullptr);
  root->GetSetupSection()->SetValue(CSetupSectionImpl::kAllSw, 1);  // a whole sync
  ASSERT_TRUE(root->Connect(true, true));
  EXPECT_TRUE(root->IsConnected());
  // The stand-in's instrument pair reports the maker's driver: no warning; the sync needed no retry.
  for (const PvlMessageBoxRequest& box : boxes.Asked()) {
    EXPECT_EQ(box.text.find("Driver is not installed"), std::string::npos) << box.text;
    EXPECT_NE(box.text, CRemoteSynthImpl::kRetryQuestion);
  }
  EXPECT_EQ(root->GetSetupSection()->GetValueText(CSetupSectionImpl::kMIDIInName).Long(), "USB-MIDI");

  // The image equals the file, region by region, with the exceptions of the receive rules.
  const Image& file = *s_memory;
  const Image& image = *root->GetMemoryImage();
  EXPECT_EQ(std::memcmp(image.Global(), file.Global(), Image::kGlobalSize), 0);
  for (int b = 0; b < Image::kProgramBankCount; ++b)
    EXPECT_EQ(std::memcmp(image.ProgramBank(b), file.ProgramBank(b), Image::kProgramBankSize), 0)
        << "program bank " << b;
  for (int b = 0; b < Image::kCombiBankCount; ++b)
    EXPECT_EQ(std::memcmp(image.CombiBank(b), file.CombiBank(b), Image::kCombiBankSize), 0) << "combination bank " << b;
  EXPECT_EQ(std::memcmp(image.DrumKit(0), file.DrumKit(0), Image::kDrumKitSize * Image::kDrumKitCount), 0);
  EXPECT_EQ(std::memcmp(image.ArpPattern(0), file.ArpPattern(0), Image::kArpPatternSize * Image::kArpPatternCount), 0);
  // Songs in use as received, but for the tempo, which the song's control block gives; the others
  // are empty.
  for (int s = 0; s < Image::kSongCount; ++s) {
    const bool used = file.Song(s)[Image::kSongEmptyFlagOffset] == 0;
    EXPECT_EQ(image.Song(s)[Image::kSongEmptyFlagOffset], used ? 0 : 1) << "song " << s;
    if (!used) continue;
    EXPECT_EQ(std::memcmp(image.Song(s), file.Song(s), kSongTempoOffset), 0) << "song " << s;
    EXPECT_EQ(std::memcmp(image.Song(s) + kSongTempoOffset + 2, file.Song(s) + kSongTempoOffset + 2,
                          Image::kSongTimbreSize - kSongTempoOffset - 2),
              0)
        << "song " << s;
  }
  // The handshake chose the editor's program and combination with program changes, so the
  // instrument plays those stored sounds: the current program is the selected one but for the
  // tone-adjust values the editor keeps; the current combination is the selected one.
  constexpr size_t kToneAdjustFirst = 864, kToneAdjustEnd = 928;
  const uint8_t* program = image.ProgramSelection();
  const uint8_t* combi = image.CombiSelection();
  ASSERT_LT(program[0], Image::kProgramBankCount);
  ASSERT_LT(combi[0], Image::kCombiBankCount);
  const uint8_t* selectedProgram = file.Program(program[0], program[1]);
  EXPECT_EQ(std::memcmp(image.CurrentProgram(), selectedProgram, kToneAdjustFirst), 0);
  EXPECT_EQ(std::memcmp(image.CurrentProgram() + kToneAdjustEnd, selectedProgram + kToneAdjustEnd,
                        Image::kProgramSize - kToneAdjustEnd),
            0);
  EXPECT_EQ(std::memcmp(image.CurrentCombi(), file.Combi(combi[0], combi[1]), Image::kCombiSize), 0);

  EXPECT_FALSE(UsbPortsAreFree());  // the root holds them
  root->Disconnect();
  EXPECT_FALSE(root->IsConnected());
  EXPECT_TRUE(UsbPortsAreFree());
}

}  // namespace
}  // namespace N58237
