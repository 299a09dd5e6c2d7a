// The plug-in as a host and a user meet it, against the simulated TESKA of the WinMM stand-in:
// the DLL is loaded through its exported `main` with this program's own host callback, and the
// program touches it only through the host interface and the windows it opens (message boxes are
// answered by a watcher thread that reads and presses them like a user).
//
// Each case runs its plug-in work in a fresh run of this program (E2eChildHost.h): the parent
// writes the stand-in's ini and the instrument's memory, starts the child and checks its exit code.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/FileIO.h"
#include "model/SynthMemoryImage.h"
#include "platform/vst/VstAbi.h"
#include "tests/e2e/E2eChildHost.h"
#include "tests/e2e/E2eHost.h"

namespace N58237 {
namespace {

namespace fs = std::filesystem;
using Image = SynthMemoryImage;

constexpr size_t kGlobalChannelByte = 17334;
constexpr int kUsedSongs[] = {0, 5, 127};
// The synchronisation sends about 5.1 MB to the editor: the fault cuts it after the Global, the
// drum kits and part of the arpeggio patterns.
constexpr uint64_t kSilentAfterBytes = 1500000;
constexpr uint32_t kSilentForMs = 8000;

const uint64_t g_startMs = NowMs();

// A seeded whole image: random records, three songs in use, the Global naming channel 1.
std::unique_ptr<Image> SeededImage(uint32_t seed) {
  auto image = std::make_unique<Image>();
  std::mt19937 random(seed);
  for (size_t i = 0; i < Image::kSize; ++i) image->Data()[i] = static_cast<uint8_t>(random());
  for (int s = 0; s < Image::kSongCount; ++s) image->Song(s)[Image::kSongEmptyFlagOffset] = 1;
  for (int s : kUsedSongs) image->Song(s)[Image::kSongEmptyFlagOffset] = 0;
  image->Global()[kGlobalChannelByte] = 0;
  return image;
}

// The image a bank chunk carries; null when the chunk does not load.
std::unique_ptr<Image> Decode(const std::string& chunk) {
  auto image = std::make_unique<Image>();
  std::memset(image->Data(), 0, Image::kSize);
  std::istringstream in(chunk);
  FileIORequest request;
  request.image = image.get();
  LoadChangeFlags flags;
  if (!FileIO::Load(in, 0, &request, &flags)) return nullptr;
  return image;
}

// The stored objects of an image that a bank chunk carries (not the Global, which is the
// instrument's own), each a record: what a synchronisation receives one by one.
struct Record {
  std::string name;
  const uint8_t* bytes;
  size_t size;
};
std::vector<Record> Records(const Image& image) {
  std::vector<Record> records;
  for (int k = 0; k < Image::kDrumKitCount; ++k)
    records.push_back({"kit " + std::to_string(k), image.DrumKit(k), Image::kDrumKitSize});
  for (int p = 0; p < Image::kArpPatternCount; ++p)
    records.push_back({"pattern " + std::to_string(p), image.ArpPattern(p), Image::kArpPatternSize});
  for (int b = 0; b < Image::kProgramBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n)
      records.push_back(
          {"program " + std::to_string(b) + ":" + std::to_string(n), image.Program(b, n), Image::kProgramSize});
  for (int b = 0; b < Image::kCombiBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n)
      records.push_back(
          {"combination " + std::to_string(b) + ":" + std::to_string(n), image.Combi(b, n), Image::kCombiSize});
  return records;
}

// How many records of the image equal those of the instrument's memory; the first record that
// equals neither the old nor the new one is named in odd.
int RecordsFrom(const Image& image, const Image& older, const Image& newer, std::string* odd) {
  const std::vector<Record> now = Records(image), was = Records(older), will = Records(newer);
  int fromNewer = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    if (std::memcmp(now[i].bytes, will[i].bytes, now[i].size) == 0) {
      ++fromNewer;
    } else if (std::memcmp(now[i].bytes, was[i].bytes, now[i].size) != 0 && odd->empty()) {
      *odd = now[i].name;
    }
  }
  return fromNewer;
}

// Every stored object of the two images is the same (the editor's own bytes aside).
bool SameRecords(const Image& a, const Image& b, std::string* first) {
  const std::vector<Record> x = Records(a), y = Records(b);
  for (size_t i = 0; i < x.size(); ++i) {
    if (std::memcmp(x[i].bytes, y[i].bytes, x[i].size) != 0) {
      size_t at = 0;
      while (x[i].bytes[at] == y[i].bytes[at]) ++at;
      *first = x[i].name + " at byte " + std::to_string(at);
      return false;
    }
  }
  return true;
}

// The visible top-level windows of this process.
std::vector<HWND> OwnWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND hwnd, LPARAM out) -> BOOL {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd))
          reinterpret_cast<std::vector<HWND>*>(out)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

// Watches the windows of this process from a thread of its own, as a user looks at the screen:
// it notes when the plug-in's progress window is shown, and reads and answers every message box
// (Cancel where the box has it, else OK).
class CScreenWatcher {
 public:
  struct Box {
    std::string caption, text;
    uint64_t atMs = 0;  // when it was first seen
  };
  CScreenWatcher() : m_thread([this] { Run(); }) {}
  ~CScreenWatcher() {
    m_quit = true;
    m_thread.join();
  }
  bool ProgressShown() const { return m_progress.load(); }
  bool ProgressEverShown() const { return m_everProgress.load(); }
  uint64_t ProgressFirstSeenMs() const { return m_firstProgressMs.load(); }
  uint64_t ProgressLastSeenMs() const { return m_lastProgressMs.load(); }
  std::vector<Box> Boxes() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_boxes;
  }

 private:
  void Run() {
    while (!m_quit) {
      bool progress = false;
      for (HWND hwnd : OwnWindows()) {
        if (ClassOf(hwnd) != "#32770") continue;
        // The progress window holds a progress bar; a message box does not.
        if (HWND bar = GetDlgItem(hwnd, 129); bar != nullptr && ClassOf(bar).find("progress") != std::string::npos) {
          progress = true;
          continue;
        }
        Answer(hwnd);
      }
      m_progress = progress;
      if (progress) {
        if (!m_everProgress) m_firstProgressMs = NowMs();
        m_everProgress = true;
        m_lastProgressMs = NowMs();
      }
      Sleep(20);
    }
  }

  void Answer(HWND box) {
    for (HWND done : m_answered)
      if (done == box) return;
    Box seen;
    seen.atMs = NowMs();
    char text[4096] = {};
    GetWindowTextA(box, text, sizeof text);
    seen.caption = text;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if (ClassOf(child) != "Static") continue;
      text[0] = 0;
      GetWindowTextA(child, text, sizeof text);
      seen.text += text;
    }
    const int id = GetDlgItem(box, IDCANCEL) != nullptr ? IDCANCEL : IDOK;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
    m_answered.push_back(box);
    std::printf("message box \"%s\": %s\n", seen.caption.c_str(), seen.text.substr(0, seen.text.find('\n')).c_str());
    std::lock_guard<std::mutex> hold(m_lock);
    m_boxes.push_back(seen);
  }

  std::atomic<bool> m_quit{false};
  std::atomic<bool> m_progress{false};
  std::atomic<bool> m_everProgress{false};
  std::atomic<uint64_t> m_lastProgressMs{0};
  std::atomic<uint64_t> m_firstProgressMs{0};
  std::mutex m_lock;
  std::vector<Box> m_boxes;
  std::vector<HWND> m_answered;
  std::thread m_thread;
};

intptr_t VST_CALL HostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetProductString:
      std::snprintf(static_cast<char*>(ptr), kVstMaxProductStrLen, "TESKA End-to-End Host");
      return 1;
    case audioMasterGetVendorString:
      std::snprintf(static_cast<char*>(ptr), kVstMaxVendorStrLen, "TESKA Tests");
      return 1;
    case audioMasterGetSampleRate:
      return 44100;
    case audioMasterGetBlockSize:
      return 512;
    case audioMasterWantMidi:
    case audioMasterUpdateDisplay:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
    case audioMasterProcessEvents:
      return 1;
    default:
      return 0;
  }
}

using MainProc = AEffect*(VST_CALL*)(audioMasterCallback);

// The plug-in DLL beside this program, loaded as a host loads it.
class CPluginDll {
 public:
  CPluginDll() {
    m_module = LoadLibraryA((ModuleFolder() / "TESKAEditorPlugin.dll").string().c_str());
    if (m_module != nullptr)
      m_main = reinterpret_cast<MainProc>(reinterpret_cast<void*>(GetProcAddress(m_module, "main")));
  }
  ~CPluginDll() {
    if (m_module != nullptr) FreeLibrary(m_module);
  }
  bool Loaded() const { return m_main != nullptr; }
  // A new effect, opened; null when main refuses.
  AEffect* Open() {
    AEffect* e = m_main != nullptr ? m_main(&HostCallback) : nullptr;
    if (e != nullptr) e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
    return e;
  }

 private:
  HMODULE m_module = nullptr;
  MainProc m_main = nullptr;
};

intptr_t Dispatch(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) {
  return e->dispatcher(e, opcode, index, value, ptr, 0.0f);
}

std::string GetChunk(AEffect* e, bool preset) {
  void* data = nullptr;
  const intptr_t size = Dispatch(e, effGetChunk, preset ? 1 : 0, 0, &data);
  return size > 0 && data != nullptr ? std::string(static_cast<const char*>(data), size_t(size)) : std::string();
}

intptr_t SetChunk(AEffect* e, std::string bytes, bool preset) {
  return Dispatch(e, effSetChunk, preset ? 1 : 0, intptr_t(bytes.size()), bytes.data());
}

// Runs the message loop, as a host's GUI thread does, until done() or the time is up.
template <typename Done>
bool PumpUntil(Done done, uint64_t timeoutMs) {
  const uint64_t end = NowMs() + timeoutMs;
  while (NowMs() < end) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

// The connection at load has run: its progress window came and has been gone for a while.
bool WaitForConnection(CScreenWatcher& screen, uint64_t timeoutMs = 90000) {
  return PumpUntil(
      [&] {
        return screen.ProgressEverShown() && !screen.ProgressShown() && NowMs() - screen.ProgressLastSeenMs() > 1500;
      },
      timeoutMs);
}

// The children ---------------------------------------------------------------------------------

// The instrument holds the seeded memory: the connection at load receives it, and the bank chunk
// carries it. The chunks are kept for the next run; a cut or damaged bank chunk is refused with
// the state unchanged.
void ChildSaveState() {
  CPluginDll dll;
  ASSERT_TRUE(dll.Loaded());
  CScreenWatcher screen;
  AEffect* e = dll.Open();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(WaitForConnection(screen));
  EXPECT_TRUE(screen.Boxes().empty());
  const std::string bank = GetChunk(e, false), preset = GetChunk(e, true);
  ASSERT_FALSE(bank.empty());
  ASSERT_FALSE(preset.empty());
  std::unique_ptr<Image> image = Decode(bank);
  ASSERT_NE(image, nullptr);
  std::unique_ptr<Image> memory = SeededImage(4021);
  std::string first;
  EXPECT_TRUE(SameRecords(*image, *memory, &first)) << first;
  std::printf("connection and chunk: %llu ms\n", (unsigned long long)(NowMs() - g_startMs));
  ASSERT_TRUE(WriteFile(ChildDir() / "bank.chunk", bank));
  ASSERT_TRUE(WriteFile(ChildDir() / "preset.chunk", preset));

  // 50 seeded cuts and 5 single flipped bytes: each answered, none taken (one taken would
  // change the state).
  std::mt19937 random(77);
  std::vector<std::string> bad;
  for (int i = 0; i < 50; ++i) bad.push_back(bank.substr(0, size_t(random() % bank.size())));
  for (int i = 0; i < 5; ++i) {
    std::string flipped = bank;
    flipped[random() % flipped.size()] ^= char(1 << (random() % 8));
    bad.push_back(flipped);
  }
  for (size_t i = 0; i < bad.size(); ++i) {
    SetChunk(e, bad[i], false);
  }
  EXPECT_TRUE(GetChunk(e, false) == bank);
  std::printf("damaged chunks: %llu ms\n", (unsigned long long)(NowMs() - g_startMs));
  Dispatch(e, effClose);
}

// What crossed the cables, each way, as the stand-in logged it when the plug-in closed its input
// for the nth time (0-based); false when there is no such line.
bool CableBytes(int nth, uint64_t* fromEditor, uint64_t* toEditor) {
  std::istringstream log(ReadFile(ChildDir() / "winmm.log"));
  std::string line;
  int seen = 0;
  while (std::getline(log, line)) {
    const size_t at = line.find("(bytes so far: ");
    if (line.find("midiInClose") == std::string::npos || at == std::string::npos) continue;
    if (seen++ != nth) continue;
    unsigned long long from = 0, to = 0;
    if (std::sscanf(line.c_str() + at, "(bytes so far: %llu from the editor, %llu to it)", &from, &to) != 2)
      return false;
    *fromEditor = from;
    *toEditor = to;
    return true;
  }
  return false;
}

// A fresh process whose instrument holds its default memory: the saved bank chunk goes in before
// the connection at load, so the connection transmits the whole image instead of receiving one
// (the host's data is newer than the instrument's), and the state then equals the first
// process's. A later instance that receives the instrument's memory finds the chunk's records
// there, and takes the preset chunk.
void ChildRestoreState() {
  const std::string bank = ReadFile(ChildDir() / "bank.chunk"), preset = ReadFile(ChildDir() / "preset.chunk");
  ASSERT_FALSE(bank.empty());
  std::unique_ptr<Image> saved = Decode(bank);
  ASSERT_NE(saved, nullptr);
  CPluginDll dll;
  ASSERT_TRUE(dll.Loaded());
  {
    CScreenWatcher screen;
    AEffect* e = dll.Open();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(SetChunk(e, bank, false), 1);
    ASSERT_TRUE(WaitForConnection(screen));
    EXPECT_TRUE(screen.Boxes().empty());
    std::unique_ptr<Image> image = Decode(GetChunk(e, false));
    ASSERT_NE(image, nullptr);
    std::string first;
    EXPECT_TRUE(SameRecords(*image, *saved, &first)) << first;
    Dispatch(e, effClose);
  }
  uint64_t fromEditor = 0, toEditor = 0;
  ASSERT_TRUE(CableBytes(0, &fromEditor, &toEditor));
  EXPECT_GE(fromEditor, uint64_t(Image::kSize));
  EXPECT_LT(toEditor, 100000u);  // the handshake's answers and results, no dump of the memory

  CScreenWatcher screen;
  AEffect* e = dll.Open();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(WaitForConnection(screen));
  std::unique_ptr<Image> received = Decode(GetChunk(e, false));
  ASSERT_NE(received, nullptr);
  std::string first;
  EXPECT_TRUE(SameRecords(*received, *saved, &first)) << first;
  // The preset chunk is taken and answered with one of its kind and size.
  EXPECT_EQ(SetChunk(e, preset, true), 1);
  const std::string again = GetChunk(e, true);
  EXPECT_EQ(again.size(), preset.size());
  EXPECT_EQ(again.substr(0, 4), preset.substr(0, 4));
  // Loaded while connected, the preset's sound goes to the instrument as the selected program (or
  // combination) of the image, without a store request, and as the edit buffer: that one stored
  // record, and no other, now holds the preset's sound, in the plug-in and in the instrument.
  std::unique_ptr<Image> expected = Decode(bank), sound = Decode(preset), after = Decode(GetChunk(e, false));
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(after, nullptr);
  if (preset.substr(0, 4) == "trp ") {
    const uint8_t* at = after->ProgramSelection();  // a General MIDI program is no stored record
    if (at[0] < Image::kProgramBankCount)
      std::memcpy(expected->Program(at[0], at[1] & 0x7F), sound->CurrentProgram(), Image::kProgramSize);
  } else {
    ASSERT_EQ(preset.substr(0, 4), "trc ");
    const uint8_t* at = after->CombiSelection();
    ASSERT_LT(at[0], Image::kCombiBankCount);
    std::memcpy(expected->Combi(at[0], at[1] & 0x7F), sound->CurrentCombi(), Image::kCombiSize);
  }
  EXPECT_TRUE(SameRecords(*after, *expected, &first)) << "plug-in: " << first;
  auto readMemory = reinterpret_cast<int(WINAPI*)(const char*, unsigned char*, size_t)>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("winmm.dll"), "TeskaTestReadMemory")));
  ASSERT_NE(readMemory, nullptr);
  auto instrument = std::make_unique<Image>();
  ASSERT_EQ(readMemory("USB-MIDI", instrument->Data(), Image::kSize), 1);
  EXPECT_TRUE(SameRecords(*instrument, *expected, &first)) << "instrument: " << first;
  Dispatch(e, effClose);
}

// The instrument falls silent in the middle of the synchronisation: the plug-in asks whether to
// try again (answered Cancel), and every record holds either what the editor had before or what
// the instrument sent. Once the instrument answers again, a new connection receives everything.
void ChildSilentMidSync() {
  std::unique_ptr<Image> memory = SeededImage(4021);
  CPluginDll dll;
  ASSERT_TRUE(dll.Loaded());
  uint64_t askedMs = 0;
  {
    CScreenWatcher screen;
    AEffect* e = dll.Open();
    ASSERT_NE(e, nullptr);
    std::unique_ptr<Image> before = Decode(GetChunk(e, false));
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !screen.Boxes().empty(); }, 90000));
    ASSERT_TRUE(WaitForConnection(screen));
    const std::vector<CScreenWatcher::Box> boxes = screen.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    askedMs = boxes[0].atMs;
    EXPECT_EQ(boxes[0].caption, "TESKA Plug-In Editor");
    EXPECT_NE(boxes[0].text.find("If you lose data syncronization with the TESKA"), std::string::npos) << boxes[0].text;
    std::unique_ptr<Image> after = Decode(GetChunk(e, false));
    ASSERT_NE(after, nullptr);
    std::string odd;
    const int received = RecordsFrom(*after, *before, *memory, &odd);
    EXPECT_TRUE(odd.empty()) << "half-written: " << odd;
    EXPECT_GT(received, 0);
    EXPECT_LT(received, int(Records(*memory).size()));
    Dispatch(e, effClose);
  }
  // The silence ends (it began before the question was asked); a later connection completes.
  PumpUntil([&] { return NowMs() - askedMs > kSilentForMs; }, kSilentForMs);
  CScreenWatcher screen;
  AEffect* e = dll.Open();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(WaitForConnection(screen));
  EXPECT_TRUE(screen.Boxes().empty());
  std::unique_ptr<Image> image = Decode(GetChunk(e, false));
  ASSERT_NE(image, nullptr);
  std::string first;
  EXPECT_TRUE(SameRecords(*image, *memory, &first)) << first;
  Dispatch(e, effClose);
}

// The host closes the plug-in while the synchronisation runs (from a timer of its GUI thread,
// inside the progress window's loop): the close ends the transfer where it stands, and no thread or
// window of the plug-in is left.
std::atomic<AEffect*> g_closing{nullptr};
std::atomic<uint64_t> g_closeMs{0};
std::atomic<uint64_t> g_heardByTheEnd{0};  // what the instrument had sent once the close returned
std::atomic<bool> g_closed{false};
CScreenWatcher* g_screen = nullptr;

void CALLBACK CloseWhileSyncing(HWND, UINT, UINT_PTR timer, DWORD) {
  // Two seconds into the synchronisation (the handshake's pauses are behind it).
  if (g_closed || g_screen == nullptr || !g_screen->ProgressShown()) return;
  if (NowMs() - g_screen->ProgressFirstSeenMs() < 2000) return;
  KillTimer(nullptr, timer);
  g_closed = true;
  const uint64_t start = NowMs();
  Dispatch(g_closing.load(), effClose);
  g_closeMs = NowMs() - start;
  g_heardByTheEnd = e2e::E2eHost::BytesToEditor();
}

void ChildCloseMidSync() {
  CPluginDll dll;
  ASSERT_TRUE(dll.Loaded());
  CScreenWatcher screen;
  g_screen = &screen;
  const int threadsBefore = OwnThreadCount();
  const size_t windowsBefore = OwnWindows().size();
  const uint64_t heardBefore = e2e::E2eHost::BytesToEditor();
  AEffect* e = dll.Open();
  ASSERT_NE(e, nullptr);
  g_closing = e;
  const uint64_t openedMs = NowMs();
  SetTimer(nullptr, 0, 50, &CloseWhileSyncing);
  if (!PumpUntil([] { return g_closed.load(); }, 60000)) {
    // Say what the screen showed, so that a run that never closed can be told apart.
    std::string seen = "the close never came: " + std::to_string(e2e::E2eHost::BytesToEditor() - heardBefore) +
                       " bytes heard; progress window ";
    if (screen.ProgressEverShown()) {
      seen += "shown from " + std::to_string(screen.ProgressFirstSeenMs() - openedMs) + " ms to " +
              std::to_string(screen.ProgressLastSeenMs() - openedMs) + " ms";
    } else {
      seen += "never shown";
    }
    for (const CScreenWatcher::Box& box : screen.Boxes())
      seen += "; box at " + std::to_string(box.atMs - openedMs) + " ms \"" + box.caption + "\": " + box.text;
    FAIL() << seen;
  }
  EXPECT_GT(g_heardByTheEnd.load(), heardBefore) << "nothing was heard";
  EXPECT_LT(g_heardByTheEnd.load() - heardBefore, e2e::E2eHost::kImageSize)
      << "the close waited for the whole synchronisation (" << g_closeMs.load() << " ms)";
  // Threads end as their owners let go of them; windows are gone at once.
  PumpUntil([&] { return OwnThreadCount() <= threadsBefore; }, 1000);
  EXPECT_LE(OwnThreadCount(), threadsBefore);
  EXPECT_LE(OwnWindows().size(), windowsBefore);
  g_screen = nullptr;
}

TEST(E2eChild, Run) {
  const std::string child = Env("E2E2_CHILD");
  if (child.empty()) GTEST_SKIP() << "only in a child run";
  if (child == "save-state") ChildSaveState();
  if (child == "restore-state") ChildRestoreState();
  if (child == "silent-mid-sync") ChildSilentMidSync();
  if (child == "close-mid-sync") ChildCloseMidSync();
}

// The parent's cases ---------------------------------------------------------------------------

TEST(E2eState, TheHostsChunksCarryTheWholeStateIntoAFreshProcessAndDamagedOnesAreRefused) {
  if (IsChild()) GTEST_SKIP();
  std::unique_ptr<Image> memory = SeededImage(4021);
  CScratch first("save", "", memory.get());
  ASSERT_EQ(RunChild("save-state", first), 0);
  CScratch second("restore", "", nullptr);
  fs::copy_file(first.Dir() / "bank.chunk", second.Dir() / "bank.chunk");
  fs::copy_file(first.Dir() / "preset.chunk", second.Dir() / "preset.chunk");
  EXPECT_EQ(RunChild("restore-state", second), 0);
}

TEST(E2eFaults, TheInstrumentFallsSilentInTheMiddleOfTheSynchronisation) {
  if (IsChild()) GTEST_SKIP();
  std::unique_ptr<Image> memory = SeededImage(4021);
  CScratch scratch("silent",
                   "silent_after = " + std::to_string(kSilentAfterBytes) +
                       "\nsilent_for_ms = " + std::to_string(kSilentForMs) + "\n",
                   memory.get());
  EXPECT_EQ(RunChild("silent-mid-sync", scratch), 0);
}

TEST(E2eFaults, TheHostClosesThePlugInInTheMiddleOfTheSynchronisation) {
  if (IsChild()) GTEST_SKIP();
  CScratch scratch("close", "", nullptr);
  EXPECT_EQ(RunChild("close-mid-sync", scratch), 0);
}

}  // namespace
}  // namespace N58237
