// Commands and files as a user reaches them: the Utility menu under the top bar's UTILITY button
// (a real popup menu, chosen with the keys), the command dialogs drawn in the editor (fields
// double-clicked and typed into, OK pressed), the message boxes the plug-in asks with, and the
// system's file dialogs (the name typed into their name box, then OK). The plug-in is loaded from
// its DLL and touched only through its host interface and those windows; what the instrument
// holds is read from the stand-in. Each case runs in a fresh child process with an instrument of
// its own (E2eChildHost.h).
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/SynthMemoryImage.h"
#include "tests/e2e/E2eChildHost.h"
#include "tests/e2e/E2eHost.h"
#include "tests/support/ImageDifference.h"

namespace N58237::e2e {
namespace {

namespace fs = std::filesystem;
using Image = SynthMemoryImage;

// The editor as it draws itself: the UTILITY button of the top bar, and a command dialog's page
// (opened under a tab at (4, 83) whose tabs are 31 pixels high).
constexpr POINT kUtilityButton = {298, 77};
// Program's "Basic" main tab: an edit page, whose Utility menu offers the oscillator copy.
constexpr POINT kBasicTab = {100, 98};
constexpr POINT kDialogOrigin = {4, 114};
POINT InDialog(int x, int y) { return {kDialogOrigin.x + x, kDialogOrigin.y + y}; }
const POINT kDialogOk = InDialog(155, 393);
// "Write Program": the destination number field.
const POINT kWriteNumber = InDialog(100, 315);
// "Copy Oscillator": the source number field and the "To" oscillator list.
const POINT kCopyOscNumber = InDialog(113, 108);
const POINT kCopyOscTo = InDialog(100, 228);

// The top bar's SEQ mode and BROWSE buttons, and the sound browser on its page: the song list
// (3 columns of 23 rows, filled column by column) and its OK button.
constexpr POINT kSeqButton = {625, 77};
constexpr POINT kBrowseButton = {264, 77};
const POINT kSongList = InDialog(235, 20);
constexpr int kSongListRows = 23, kSongListColumns = 3;
constexpr double kSongCellWidth = 561.0 / kSongListColumns, kSongCellHeight = 353.0 / kSongListRows;
const POINT kBrowserOk = InDialog(140 + 43, 385 + 11);
// A song's item in the list (while the list shows its first columns).
POINT SongCell(int song) {
  return {kSongList.x + int(kSongCellWidth * (song / kSongListRows)) + 40,
          kSongList.y + int(kSongCellHeight * (song % kSongListRows)) + 7};
}

// The top bar's other mode buttons, and the main tabs' faces: Play, then the first edit tab (the
// tab sets of all modes share their places).
constexpr POINT kCombiButton = {625, 33};
constexpr POINT kProgButton = {625, 53};
constexpr POINT kGlobalButton = {298, 33};
constexpr POINT kPlayTab = {20, 98};
constexpr POINT kEditTab = {100, 98};
// "Write SEQ": the name field, and the song number field (greyed: the song is the current one).
const POINT kWriteSeqName = InDialog(119, 71);
const POINT kWriteSeqNumber = InDialog(100, 167);

// Program Play's drum-track EQ "Low" knob (program byte 815, section 2, parameter 0x0C07).
constexpr POINT kDrumEqLowKnob = {440, 440};
constexpr int kProgPlaySection = 2;
constexpr int kDrumEqLowId = 0x0C07;
constexpr size_t kDrumEqLowOffset = 815;

// An oscillator of a program record: its 440-byte block and its oscillator byte.
constexpr size_t kOscBlock[2] = {1004, 1444};
constexpr size_t kOscByte[2] = {934, 935};
constexpr size_t kOscBlockSize = 440;
constexpr size_t kToneAdjust = 864;
constexpr size_t kToneAdjustSize = 64;

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The visible top-level windows of this process of a class.
std::vector<HWND> OwnWindowsOf(const char* className) {
  struct Found {
    const char* name;
    std::vector<HWND> windows;
  } found{className, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* f = reinterpret_cast<Found*>(data);
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(window) && ClassOf(window) == f->name)
          f->windows.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

// A user at the screen, on a thread of their own while the plug-in's GUI thread sits in a menu's or
// a dialog's modal loop: the work runs once, on the first window it is waiting for.
class CUserHand {
 public:
  virtual ~CUserHand() { Stop(); }
  bool Done() const { return m_done.load(); }
  std::string Error() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_error.empty() && !m_done ? "nothing to answer came" : m_error;
  }

 protected:
  void Start() {
    m_thread = std::thread([this] {
      while (!m_quit && !m_done && m_error.empty()) {
        if (Attempt()) break;
        Sleep(20);
      }
    });
  }
  void Stop() {
    m_quit = true;
    if (m_thread.joinable()) m_thread.join();
  }
  // One look at the screen; true when the work is over (done or failed).
  virtual bool Attempt() = 0;
  void Fail(const std::string& why) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_error = why;
  }
  std::atomic<bool> m_done{false};
  std::atomic<bool> m_quit{false};

 private:
  std::mutex m_lock;
  std::string m_error;
  std::thread m_thread;
};

// Chooses the item of a label from the next popup menu the plug-in tracks, with the arrow keys
// and Enter, as the menu's keyboard interface has it.
class CMenuChoice : public CUserHand {
 public:
  explicit CMenuChoice(std::string label) : m_label(std::move(label)) { Start(); }
  ~CMenuChoice() override { Stop(); }

 private:
  bool Attempt() override {
    const std::vector<HWND> popups = OwnWindowsOf("#32768");
    if (popups.empty()) return false;
    HWND popup = popups.front();
    Sleep(100);  // let the menu take its first input
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(popup, 0x01E1 /* MN_GETHMENU */, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer);
    HMENU menu = reinterpret_cast<HMENU>(answer);
    const int count = menu != nullptr ? GetMenuItemCount(menu) : -1;
    int target = -1;
    std::string items;
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
      items += std::string(i ? " | " : "") + text;
      if (m_label == text) target = i;
    }
    if (target < 0) {
      PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
      Fail("no item \"" + m_label + "\" in the menu: " + items);
      return true;
    }
    // The pointer still rests where the click was, perhaps over the menu, and the menu follows the
    // pointer as well as the keys: it goes off the menu first, so that only the keys move the
    // highlight.
    RECT area{};
    GetWindowRect(popup, &area);
    SetCursorPos(area.right + 40, area.bottom + 40);
    // One key at a time, each only once the menu has taken the one before; a highlight that ran
    // past the item comes back. Enter goes only on a highlight that has stayed on the item.
    for (int step = 0; step < 4 * (count + 2); ++step) {
      const int lit = Highlighted(menu, count);
      if (lit == target) {
        Sleep(150);
        if (Highlighted(menu, count) != target) continue;
        PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
        m_done = true;
        return true;
      }
      PostMessageA(popup, WM_KEYDOWN, lit >= 0 && lit > target ? VK_UP : VK_DOWN, 0);
      for (int wait = 0; wait < 500 && Highlighted(menu, count) == lit; ++wait) Sleep(20);
    }
    PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    Fail("the arrow keys never reached \"" + m_label + "\"");
    return true;
  }

  static int Highlighted(HMENU menu, int count) {
    for (int i = 0; i < count; ++i) {
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_STATE;
      if (GetMenuItemInfoA(menu, UINT(i), TRUE, &info) && (info.fState & MFS_HILITE) != 0) return i;
    }
    return -1;
  }

  std::string m_label;
};

// Answers the next file dialog: the path goes into its file-name box, then OK. The dialog may
// still be filling its folder list, which can take the box's text back or swallow the press: the
// hand checks the text it typed and presses again until the dialog has gone.
class CFileDialogAnswer : public CUserHand {
 public:
  explicit CFileDialogAnswer(std::string path) : m_path(std::move(path)) { Start(); }
  ~CFileDialogAnswer() override { Stop(); }

 private:
  bool Attempt() override {
    HWND dialog = nullptr, name = nullptr;
    for (HWND candidate : OwnWindowsOf("#32770")) {
      name = NameBox(candidate);
      if (name != nullptr) {
        dialog = candidate;
        break;
      }
    }
    if (dialog == nullptr) {
      if (m_presses > 0) m_done = true;  // gone after a press: answered
      return m_presses > 0;
    }
    if (m_presses > 0 && GetTickCount() - m_pressedAt < 1500) return false;  // still taking the press
    if (m_presses == 0) Sleep(300);                                          // the dialog fills its folder list first
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_path.c_str()), SMTO_ABORTIFHUNG, 2000,
                        &ignored);
    char typed[MAX_PATH + 1] = {};
    SendMessageTimeoutA(name, WM_GETTEXT, sizeof typed, reinterpret_cast<LPARAM>(typed), SMTO_ABORTIFHUNG, 2000,
                        &ignored);
    if (m_path != typed) return false;  // the dialog took the text back: type it again
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    m_pressedAt = GetTickCount();
    if (++m_presses > 10) {
      Fail("the file dialog did not take " + m_path);
      return true;
    }
    return false;
  }

  static HWND NameBox(HWND dialog) {
    if (HWND name = GetDlgItem(dialog, 1152)) return name;  // the name edit
    HWND combo = GetDlgItem(dialog, 1148);                  // or the name combo box and its edit
    if (combo == nullptr) return nullptr;
    HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    return edit != nullptr ? edit : combo;
  }

  std::string m_path;
  int m_presses = 0;
  DWORD m_pressedAt = 0;
};

// The stored records a bank chunk and an all-data file carry, by name.
struct Region {
  std::string name;
  size_t offset, size;
};
std::vector<Region> StoredRegions() {
  std::vector<Region> regions = {{"drum kits", Image::kDrumKitsOffset, Image::kDrumKitsSize},
                                 {"arpeggio patterns", Image::kArpPatternsOffset, Image::kArpPatternsSize}};
  for (int b = 0; b < Image::kProgramBankCount; ++b)
    regions.push_back({"program bank " + std::to_string(b), Image::kProgramsOffset + b * Image::kProgramBankSize,
                       Image::kProgramBankSize});
  for (int b = 0; b < Image::kCombiBankCount; ++b)
    regions.push_back({"combination bank " + std::to_string(b), Image::kCombisOffset + b * Image::kCombiBankSize,
                       Image::kCombiBankSize});
  return regions;
}
const Region kCurrentProgram = {"current program", Image::kCurrentProgramOffset, Image::kProgramSize};

// The regions in which two images differ, each with its first differing byte; empty when none.
std::string Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                        const std::vector<Region>& regions) {
  if (a.size() != Image::kSize || b.size() != Image::kSize) return "an image is missing";
  std::string out;
  for (const Region& r : regions) {
    for (size_t i = 0; i < r.size; ++i) {
      if (a[r.offset + i] != b[r.offset + i]) {
        out += r.name + " at +" + std::to_string(i) + "; ";
        break;
      }
    }
  }
  return out;
}

size_t ProgramAt(int bank, int number) {
  return Image::kProgramsOffset + size_t(bank) * Image::kProgramBankSize + size_t(number) * Image::kProgramSize;
}

bool SameBytes(const std::vector<uint8_t>& a, size_t at, const std::vector<uint8_t>& b, size_t bt, size_t n) {
  return at + n <= a.size() && bt + n <= b.size() && std::memcmp(a.data() + at, b.data() + bt, n) == 0;
}

// A plug-in loaded, synchronised with the instrument and its editor open on Program Play.
class CEditorSession {
 public:
  bool Start(std::string* why) {
    if (!host.Load(why)) return false;
    if (!host.WaitSynchronised(120000)) {
      *why = "no synchronisation";
      return false;
    }
    if (!host.OpenEditor()) {
      *why = "the editor did not open";
      return false;
    }
    host.Tick(10);
    return true;
  }
  // The current program's edit buffer as the plug-in holds it.
  int8_t PluginDrumEqLow() {
    const std::vector<uint8_t> sound = host.PluginSoundImage();
    return sound.empty() ? int8_t(-128) : int8_t(sound[Image::kCurrentProgramOffset + kDrumEqLowOffset]);
  }
  int8_t InstrumentDrumEqLow() {
    const std::vector<uint8_t> memory = host.InstrumentMemory();
    return memory.empty() ? int8_t(-128) : int8_t(memory[Image::kCurrentProgramOffset + kDrumEqLowOffset]);
  }
  // Drags the knob and waits until the instrument's current program holds the value it heard.
  bool EditDrumEqLow(int dy, int8_t* value) {
    int32_t before = 0;
    const bool heardBefore = host.InstrumentParam(kProgPlaySection, kDrumEqLowId, &before);
    host.Drag(kDrumEqLowKnob.x, kDrumEqLowKnob.y, 0, dy);
    int32_t sent = 0;
    if (!host.PumpUntil(
            [&] {
              return host.InstrumentParam(kProgPlaySection, kDrumEqLowId, &sent) && (!heardBefore || sent != before);
            },
            3000))
      return false;
    host.Tick(5);
    host.InstrumentParam(kProgPlaySection, kDrumEqLowId, &sent);
    *value = int8_t(sent);
    return host.PumpUntil([&] { return InstrumentDrumEqLow() == int8_t(sent); }, 3000);
  }
  // Opens the Utility menu and chooses an item; the item's work then runs (its dialog opens on a
  // later tick).
  bool ChooseUtility(const std::string& label, std::string* why) {
    CMenuChoice choice(label);
    host.Click(kUtilityButton.x, kUtilityButton.y);
    const bool done = host.PumpUntil([&] { return choice.Done() || !choice.Error().empty(); }, 30000) && choice.Done();
    if (!done) *why = choice.Error();
    host.Tick(5);
    return done;
  }
  // Saves everything as a user does (the Utility menu's Save..., the path typed into the file
  // dialog) and answers the file's image, or nothing with the reason.
  std::vector<uint8_t> SaveEverything(const std::string& path, std::string* why) {
    {
      CFileDialogAnswer answer(path);
      if (!ChooseUtility("Save...", why)) return {};
      if (!host.PumpUntil([&] { return answer.Done() && fs::exists(path); }, 30000)) {
        *why = answer.Error();
        return {};
      }
      host.Tick(5);
    }
    std::vector<uint8_t> image = E2eHost::DecodeChunk(ReadFile(path));
    if (image.size() != Image::kSize) *why = "the saved file does not load";
    return image;
  }
  // Double-clicks a number field and types a number into it, without Return: the dialog's OK
  // takes the number as the field shows it.
  void TypeNumber(POINT field, int number) {
    host.DoubleClick(field.x, field.y);
    host.Type(std::to_string(number));
    host.Tick(3);
  }

  E2eHost host;
};

// The edited program is stored into another slot with the Write dialog, and a Copy Oscillator
// from a stored program puts that program's oscillator 1 into oscillator 2 of the edit buffer.
void ChildWriteAndCopy() {
  CEditorSession s;
  std::string why;
  ASSERT_TRUE(s.Start(&why)) << why;
  E2eHost& host = s.host;
  int8_t edited = 0;
  ASSERT_TRUE(s.EditDrumEqLow(-30, &edited)) << "the knob's change did not reach the instrument";
  const std::vector<uint8_t> sound = host.PluginSoundImage();
  ASSERT_EQ(sound.size(), Image::kSize);
  const int bank = sound[Image::kProgramSelectionOffset], current = sound[Image::kProgramSelectionOffset + 1];
  ASSERT_LT(bank, 6) << "the instrument's current program lies in a GM bank";
  const int destination = (current + 3) % 128;
  const std::vector<uint8_t> before = host.InstrumentMemory();
  ASSERT_EQ(before.size(), Image::kSize);

  // Write: the destination number typed (no Return), OK pressed, the question answered OK.
  ASSERT_TRUE(s.ChooseUtility("Write Program...", &why)) << why;
  s.TypeNumber(kWriteNumber, destination);
  host.AnswerNextBoxes({IDOK});
  host.Click(kDialogOk.x, kDialogOk.y);
  const size_t written = ProgramAt(bank, destination);
  std::vector<uint8_t> after;
  ASSERT_TRUE(host.PumpUntil(
      [&] {
        after = host.InstrumentMemory();
        return !SameBytes(after, written, before, written, Image::kProgramSize);
      },
      10000))
      << "the instrument's program " << bank << ":" << destination << " did not change";
  host.Tick(10);
  after = host.InstrumentMemory();
  const std::vector<ShownBox> boxes = host.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "TESKA Plug-In Editor");
  EXPECT_EQ(boxes[0].text, "Are you sure?");
  EXPECT_EQ(boxes[0].pressed, IDOK);
  // Only that slot changed, and it holds the edited program.
  std::vector<Region> others;
  for (const Region& r : StoredRegions()) {
    if (r.offset != Image::kProgramsOffset + size_t(bank) * Image::kProgramBankSize) {
      others.push_back(r);
    } else {
      if (destination > 0) others.push_back({"programs before", r.offset, written - r.offset});
      others.push_back(
          {"programs after", written + Image::kProgramSize, r.offset + r.size - written - Image::kProgramSize});
    }
  }
  EXPECT_EQ(Differences(after, before, others), "");
  EXPECT_TRUE(SameBytes(after, written, after, Image::kCurrentProgramOffset, Image::kProgramSize));
  EXPECT_EQ(int8_t(after[written + kDrumEqLowOffset]), edited);
  EXPECT_TRUE(SameBytes(host.PluginImage(), written, after, written, Image::kProgramSize))
      << "the plug-in's stored program differs from the instrument's";

  // Copy Oscillator: a source program of the same bank whose oscillator 1 differs from the edit
  // buffer's oscillator 2; "To" set to OSC2.
  const std::vector<uint8_t> image = host.PluginImage();
  int source = -1;
  for (int n = 0; n < 128 && source < 0; ++n) {
    if (n == current || n == destination) continue;
    if (!SameBytes(image, ProgramAt(bank, n) + kOscBlock[0], after, Image::kCurrentProgramOffset + kOscBlock[1],
                   kOscBlockSize))
      source = n;
  }
  ASSERT_GE(source, 0);
  host.ClearBoxes();
  host.Click(kBasicTab.x, kBasicTab.y);
  host.Tick(5);
  const std::vector<uint8_t> uncopied = host.InstrumentMemory();
  ASSERT_TRUE(s.ChooseUtility("Copy Oscillator...", &why)) << why;
  {
    CMenuChoice to("OSC2");
    host.Click(kCopyOscTo.x, kCopyOscTo.y);
    ASSERT_TRUE(host.PumpUntil([&] { return to.Done() || !to.Error().empty(); }, 5000) && to.Done()) << to.Error();
  }
  host.Tick(3);
  // The source typed last, still open when OK is pressed, as a user does.
  s.TypeNumber(kCopyOscNumber, source);
  host.Click(kDialogOk.x, kDialogOk.y);
  const size_t from = ProgramAt(bank, source);
  std::vector<uint8_t> copied;
  ASSERT_TRUE(host.PumpUntil(
      [&] {
        copied = host.InstrumentMemory();
        return SameBytes(copied, Image::kCurrentProgramOffset + kOscBlock[1], image, from + kOscBlock[0],
                         kOscBlockSize);
      },
      10000))
      << "the instrument's edit buffer did not receive the oscillator";
  host.Tick(10);
  copied = host.InstrumentMemory();
  EXPECT_TRUE(host.Boxes().empty()) << host.Boxes().front().text;
  // The command's table: block and oscillator byte of the source's oscillator 1 into those of
  // oscillator 2; the rest of the edit buffer as it was.
  const std::vector<uint8_t> plugin = host.PluginSoundImage();
  for (const std::vector<uint8_t>* buffer : std::vector<const std::vector<uint8_t>*>{&plugin, &copied}) {
    SCOPED_TRACE(buffer == &plugin ? "the plug-in's edit buffer" : "the instrument's edit buffer");
    const size_t edit = Image::kCurrentProgramOffset;
    EXPECT_TRUE(SameBytes(*buffer, edit + kOscBlock[1], image, from + kOscBlock[0], kOscBlockSize));
    EXPECT_EQ((*buffer)[edit + kOscByte[1]], image[from + kOscByte[0]]);
    // The tone adjust block (864-927) is left out: the refresh that ends the command evaluates it
    // anew for the program's new parameters.
    const size_t kept[][2] = {
        {0, kToneAdjust}, {kToneAdjust + kToneAdjustSize, kOscByte[1]}, {kOscByte[1] + 1, kOscBlock[1]}};
    std::string changed;
    for (const auto& range : kept)
      for (size_t i = range[0]; i < range[1]; ++i)
        if ((*buffer)[edit + i] != uncopied[edit + i])
          changed += std::to_string(i) + ":" + std::to_string(uncopied[edit + i]) + ">" +
                     std::to_string((*buffer)[edit + i]) + " ";
    EXPECT_EQ(changed, "");
  }
  host.Unload();
}

// The instrument's memory is protected: the Write dialog's question is answered OK, the
// instrument refuses the write, and the plug-in says so in its words; nothing is stored.
void ChildWriteProtected() {
  CEditorSession s;
  std::string why;
  ASSERT_TRUE(s.Start(&why)) << why;
  E2eHost& host = s.host;
  const std::vector<uint8_t> sound = host.PluginSoundImage();
  ASSERT_EQ(sound.size(), Image::kSize);
  const int destination = (sound[Image::kProgramSelectionOffset + 1] + 3) % 128;
  const std::vector<uint8_t> before = host.InstrumentMemory();
  ASSERT_TRUE(s.ChooseUtility("Write Program...", &why)) << why;
  s.TypeNumber(kWriteNumber, destination);
  host.AnswerNextBoxes({IDOK});
  host.Click(kDialogOk.x, kDialogOk.y);
  ASSERT_TRUE(host.PumpUntil([&] { return host.Boxes().size() >= 2; }, 10000)) << host.Boxes().size() << " boxes";
  host.Tick(10);
  const std::vector<ShownBox> boxes = host.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Are you sure?");
  EXPECT_EQ(boxes[1].caption, "TESKA Plug-In Editor");
  EXPECT_EQ(boxes[1].text, "Write Error!\nWrite Protected.");
  EXPECT_EQ(Differences(host.InstrumentMemory(), before, StoredRegions()), "");
  host.Unload();
}

// Save all through the save dialog, change the edit buffer with a knob, load the file back
// through the open dialog: the plug-in holds what was saved, and so does the instrument.
void ChildSaveAndLoad() {
  CEditorSession s;
  std::string why;
  ASSERT_TRUE(s.Start(&why)) << why;
  E2eHost& host = s.host;
  const std::string path = (ChildDir() / "everything.TSKall").string();

  const std::vector<uint8_t> image = host.PluginImage(), sound = host.PluginSoundImage();
  const std::vector<uint8_t> saved = s.SaveEverything(path, &why);
  ASSERT_EQ(saved.size(), Image::kSize) << why;
  EXPECT_EQ(Differences(saved, image, StoredRegions()), "");
  EXPECT_EQ(Differences(saved, sound, {kCurrentProgram}), "");

  int8_t edited = 0;
  ASSERT_TRUE(s.EditDrumEqLow(int8_t(saved[Image::kCurrentProgramOffset + kDrumEqLowOffset]) > 0 ? 40 : -40, &edited));
  ASSERT_NE(edited, int8_t(saved[Image::kCurrentProgramOffset + kDrumEqLowOffset]));
  ASSERT_EQ(s.PluginDrumEqLow(), edited);

  {
    CFileDialogAnswer answer(path);
    ASSERT_TRUE(s.ChooseUtility("Load...", &why)) << why;
    ASSERT_TRUE(host.PumpUntil([&] { return answer.Done(); }, 30000)) << answer.Error();
  }
  const int8_t wanted = int8_t(saved[Image::kCurrentProgramOffset + kDrumEqLowOffset]);
  ASSERT_TRUE(host.PumpUntil([&] { return s.PluginDrumEqLow() == wanted && s.InstrumentDrumEqLow() == wanted; }, 20000))
      << "plug-in " << int(s.PluginDrumEqLow()) << ", instrument " << int(s.InstrumentDrumEqLow()) << ", saved "
      << int(wanted);
  ASSERT_TRUE(host.WaitQuiet(1000, 60000)) << "the transfer did not end";  // its last messages
  EXPECT_TRUE(host.Boxes().empty()) << host.Boxes().front().text;
  EXPECT_EQ(Differences(host.PluginImage(), saved, StoredRegions()), "");
  // The plug-in evaluates the loaded program's tone adjust block anew for its parameters.
  const std::vector<Region> editedBytes = {
      {"current program", Image::kCurrentProgramOffset, kToneAdjust},
      {"current program after its tone adjust", Image::kCurrentProgramOffset + kToneAdjust + kToneAdjustSize,
       Image::kProgramSize - kToneAdjust - kToneAdjustSize}};
  EXPECT_EQ(Differences(host.PluginSoundImage(), saved, editedBytes), "");
  const std::vector<uint8_t> instrument = host.InstrumentMemory();
  EXPECT_EQ(Differences(instrument, saved, StoredRegions()), "");
  EXPECT_EQ(Differences(instrument, saved, {kCurrentProgram}), "");
  host.Unload();
}

// Right after the synchronisation the plug-in holds every byte the instrument sent: its whole
// image, saved as a user saves everything (the Utility menu's Save..., through the file dialog),
// against the instrument's memory, through the one image check. The editor is open meanwhile, its
// pages showing what arrived; the instrument holds filler bytes (values outside the ranges the
// editor's rows give) or the factory memory.
void ChildSyncMirror() {
  CEditorSession s;
  std::string why;
  ASSERT_TRUE(s.Start(&why)) << why;
  E2eHost& host = s.host;
  const std::string path = (ChildDir() / "synchronised.TSKall").string();
  const std::vector<uint8_t> saved = s.SaveEverything(path, &why);
  ASSERT_EQ(saved.size(), Image::kSize) << why;
  const std::vector<uint8_t> instrument = host.InstrumentMemory();
  ASSERT_EQ(instrument.size(), Image::kSize) << "the stand-in gave no memory";
  EXPECT_EQ(FirstImageDifference(saved.data(), instrument.data()), "");
  EXPECT_TRUE(host.Boxes().empty()) << host.Boxes().front().text;
  host.Unload();
}

// SEQ, Browse, a song not in use, OK, and "Create New Song?" answered OK: the plug-in makes the
// new song its current one, and so does the instrument, which hears it chosen by a Song Select;
// the two memories are then the same, the current song's timbre set included.
void ChildCreateSong() {
  CEditorSession s;
  std::string why;
  ASSERT_TRUE(s.Start(&why)) << why;
  E2eHost& host = s.host;
  host.Click(kSeqButton.x, kSeqButton.y);
  ASSERT_TRUE(host.PumpUntil([&] { return host.InstrumentMode() == Image::kMulti; }, 5000))
      << "mode " << host.InstrumentMode();
  host.Tick(10);
  const std::vector<uint8_t> before = host.InstrumentMemory();
  ASSERT_EQ(before.size(), Image::kSize);
  auto unused = [](const std::vector<uint8_t>& memory, int song) {
    return memory[Image::kSongsOffset + size_t(song) * Image::kSongSize + Image::kSongEmptyFlagOffset] != 0;
  };
  int song = -1;
  for (int n = 0; n < kSongListRows * kSongListColumns && song < 0; ++n)
    if (unused(before, n)) song = n;
  ASSERT_GE(song, 0) << "every song the browser shows first is in use";
  const std::string currentName(reinterpret_cast<const char*>(before.data() + Image::kCurrentSongTimbreOffset), 24);

  host.Click(kBrowseButton.x, kBrowseButton.y);
  host.Tick(5);
  const POINT cell = SongCell(song);
  host.Click(cell.x, cell.y);
  host.Tick(5);
  host.AnswerNextBoxes({IDOK});
  host.Click(kBrowserOk.x, kBrowserOk.y);
  ASSERT_TRUE(host.PumpUntil([&] { return !unused(host.InstrumentMemory(), song); }, 20000))
      << "the instrument never received song " << song;
  ASSERT_TRUE(host.WaitQuiet(1000, 60000)) << "the song's messages did not end";
  host.Tick(10);
  const std::vector<ShownBox> boxes = host.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  char caption[8];
  std::snprintf(caption, sizeof caption, "S%03d", song);
  EXPECT_EQ(boxes[0].caption, caption);
  EXPECT_EQ(boxes[0].text, "Create New Song?");

  const std::vector<uint8_t> saved = s.SaveEverything((ChildDir() / "new-song.TSKall").string(), &why);
  ASSERT_EQ(saved.size(), Image::kSize) << why;
  const std::vector<uint8_t> instrument = host.InstrumentMemory();
  const std::string newName(reinterpret_cast<const char*>(saved.data() + Image::kCurrentSongTimbreOffset), 24);
  EXPECT_EQ(newName, "NEW SONG                ") << "the plug-in's current song is still \"" << currentName << "\"";
  EXPECT_EQ(FirstImageDifference(saved.data(), instrument.data()), "");
  host.Unload();
}

int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

// Everything saved on an edit page of each mode (and in Global after Program Edit: the file then
// carries the last sound mode), then loaded back through the open dialog: the editor and the
// instrument end in the same mode, the play mode of the saved one, the editor shows that mode's
// Play page, and the tabs then send their modes: an edit tab the edit mode, Play the play mode.
void ChildLoadModes() {
  CEditorSession s;
  std::string why;
  ASSERT_TRUE(s.Start(&why)) << why;
  E2eHost& host = s.host;
  struct Case {
    const char* name;
    POINT button;
    int editMode;  // the edit tab's mode, which the file carries
    bool global;   // saved in Global, entered from the edit page
    int playMode;  // both sides' mode after the load
  };
  const Case cases[] = {
      {"Program Edit", kProgButton, Image::kProgEdit, false, Image::kProgPlay},
      {"Combination Edit", kCombiButton, Image::kCombiEdit, false, Image::kCombiPlay},
      {"Global after Program Edit", kProgButton, Image::kProgEdit, true, Image::kProgPlay},
      {"SEQ", kSeqButton, Image::kMulti, false, Image::kMulti},
  };
  auto group = [](int mode) { return mode <= Image::kCombiEdit ? 0 : mode <= Image::kProgEdit ? 2 : mode; };
  auto instrumentIn = [&](int mode) { return host.PumpUntil([&] { return host.InstrumentMode() == mode; }, 5000); };
  auto editorMode = [&] {
    const std::vector<uint8_t> image = host.PluginImage();
    return image.size() == Image::kSize ? int(image[Image::kModeOffset]) : -1;
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A press of the lit PROG button would swap in the Easy-Edit tabs: a mode button is pressed only
    // to leave another mode.
    if (group(host.InstrumentMode()) != group(c.editMode)) host.Click(c.button.x, c.button.y);
    host.Tick(5);
    host.Click(kEditTab.x, kEditTab.y);
    ASSERT_TRUE(instrumentIn(c.editMode)) << "mode " << host.InstrumentMode();
    if (c.global) {
      host.Click(kGlobalButton.x, kGlobalButton.y);
      ASSERT_TRUE(instrumentIn(Image::kGlobal)) << "mode " << host.InstrumentMode();
    }
    host.Tick(5);
    const std::string path = (ChildDir() / ("mode-" + std::to_string(round++) + ".TSKall")).string();
    const std::vector<uint8_t> saved = s.SaveEverything(path, &why);
    ASSERT_EQ(saved.size(), Image::kSize) << why;
    EXPECT_EQ(saved[Image::kModeOffset], c.editMode) << "the file's mode";

    {
      CFileDialogAnswer answer(path);
      ASSERT_TRUE(s.ChooseUtility("Load...", &why)) << why;
      ASSERT_TRUE(host.PumpUntil([&] { return answer.Done(); }, 30000)) << answer.Error();
    }
    ASSERT_TRUE(host.WaitQuiet(1000, 60000)) << "the transfer did not end";
    host.Tick(10);
    EXPECT_TRUE(host.Boxes().empty()) << host.Boxes().front().text;
    EXPECT_EQ(host.InstrumentMode(), c.playMode) << "the instrument's mode";
    EXPECT_EQ(editorMode(), c.playMode) << "the editor's mode";
    // The selected main tab is drawn lighter than the others: Play is the one.
    EXPECT_GT(Brightness(host.Pixel(kPlayTab.x, kPlayTab.y)), Brightness(host.Pixel(kEditTab.x, kEditTab.y)) + 60)
        << "the editor does not show the Play page";

    host.Click(kEditTab.x, kEditTab.y);
    EXPECT_TRUE(instrumentIn(c.editMode)) << "after the edit tab: mode " << host.InstrumentMode();
    host.Tick(5);
    EXPECT_EQ(editorMode(), c.editMode);
    host.Click(kPlayTab.x, kPlayTab.y);
    EXPECT_TRUE(instrumentIn(c.playMode)) << "after the Play tab: mode " << host.InstrumentMode();
    host.Tick(5);
    EXPECT_EQ(editorMode(), c.playMode);
  }
  host.Unload();
}

// SEQ, Browse, S005 (created when no song is there), then Write SEQ with the name "Five Song"
// typed: the plug-in and the instrument both store the current song under that name, and the two
// memories are then the same.
void ChildWriteSong() {
  CEditorSession s;
  std::string why;
  ASSERT_TRUE(s.Start(&why)) << why;
  E2eHost& host = s.host;
  constexpr int kSong = 5;
  const std::string kName = "Five Song               ";
  const size_t song = Image::kSongsOffset + size_t(kSong) * Image::kSongSize;
  auto nameIn = [&](const std::vector<uint8_t>& memory) {
    return memory.size() == Image::kSize ? std::string(reinterpret_cast<const char*>(memory.data() + song), 24)
                                         : std::string("(no memory)");
  };
  host.Click(kSeqButton.x, kSeqButton.y);
  ASSERT_TRUE(host.PumpUntil([&] { return host.InstrumentMode() == Image::kMulti; }, 5000))
      << "mode " << host.InstrumentMode();
  host.Tick(10);
  host.Click(kBrowseButton.x, kBrowseButton.y);
  host.Tick(5);
  const POINT cell = SongCell(kSong);
  host.Click(cell.x, cell.y);
  host.Tick(5);
  host.AnswerNextBoxes({IDOK});  // "Create New Song?" when S005 is not in use
  host.Click(kBrowserOk.x, kBrowserOk.y);
  ASSERT_TRUE(host.WaitQuiet(1000, 60000)) << "the song's messages did not end";
  host.Tick(10);
  const std::vector<uint8_t> chosen = host.PluginSoundImage();
  ASSERT_EQ(chosen.size(), Image::kSize);
  ASSERT_EQ(chosen[Image::kModeSelectionsOffset + 2 * Image::kModeSelectionSize + 1], kSong)
      << "S005 is not the current song";
  host.ClearBoxes();

  ASSERT_TRUE(s.ChooseUtility("Write SEQ...", &why)) << why;
  host.DoubleClick(kWriteSeqName.x, kWriteSeqName.y);
  host.Type("Five Song", false);
  host.Click(kWriteSeqNumber.x, kWriteSeqNumber.y);  // the name is committed as the field is left
  host.Tick(3);
  host.AnswerNextBoxes({IDOK});
  host.Click(kDialogOk.x, kDialogOk.y);
  ASSERT_TRUE(host.PumpUntil([&] { return nameIn(host.PluginImage()) == kName; }, 20000))
      << "the plug-in's S005 is \"" << nameIn(host.PluginImage()) << "\"";
  ASSERT_TRUE(host.WaitQuiet(1000, 60000)) << "the write did not end";
  host.Tick(10);
  const std::vector<ShownBox> boxes = host.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Are you sure?");

  const std::vector<uint8_t> saved = s.SaveEverything((ChildDir() / "written-song.TSKall").string(), &why);
  ASSERT_EQ(saved.size(), Image::kSize) << why;
  const std::vector<uint8_t> instrument = host.InstrumentMemory();
  EXPECT_EQ(nameIn(instrument), kName) << "the instrument's S005";
  EXPECT_EQ(FirstImageDifference(saved.data(), instrument.data()), "");
  host.Unload();
}

// The host closes the editor and then the plug-in (a project closed) from a timer of its GUI thread
// while a Receive All that the Utility menu started runs in its progress window, the menu's handler
// still on the stack below: the close returns within a second, the transfer ends without a further
// question, and once the stack has unwound no window or thread of the plug-in is left.
struct CloseMidReceive {
  E2eHost* host = nullptr;
  uint64_t progressMs = 0;
  uint64_t closeMs = 0;
  uint64_t heardByTheEnd = 0;  // what the instrument had sent once the plug-in was gone
  bool closed = false;
} g_closeMidReceive;

bool ProgressShown() {
  for (HWND dialog : OwnWindowsOf("#32770")) {
    HWND bar = GetDlgItem(dialog, 129);
    if (bar != nullptr && ClassOf(bar).find("progress") != std::string::npos) return true;
  }
  return false;
}

void CALLBACK CloseWhileReceiving(HWND, UINT, UINT_PTR timer, DWORD) {
  CloseMidReceive& c = g_closeMidReceive;
  if (c.closed || c.host == nullptr || !ProgressShown()) return;
  if (c.progressMs == 0) c.progressMs = NowMs();
  if (NowMs() - c.progressMs < 1000) return;
  KillTimer(nullptr, timer);
  c.closed = true;
  // The plug-in's answers are timed; the host's own teardown of its frame is not (Wine takes
  // seconds to destroy a shown window).
  AEffect* e = c.host->Effect();
  uint64_t start = NowMs();
  e->dispatcher(e, effEditClose, 0, 0, nullptr, 0.0f);
  c.closeMs = NowMs() - start;
  c.host->CloseEditor();  // the frame goes (its effEditClose finds the editor closed)
  start = NowMs();
  c.host->Unload();  // effClose
  c.closeMs += NowMs() - start;
  c.heardByTheEnd = c.host->BytesToEditor();
}

void ChildCloseMidReceive() {
  // The DLL (and the instrument's stand-in beside it) loaded first: their threads are there before.
  HMODULE dll = LoadLibraryA(TESKA_PLUGIN_DLL);
  ASSERT_NE(dll, nullptr);
  const int threadsBefore = OwnThreadCount() + 1;  // and the host's box watcher
  CEditorSession s;
  E2eHost& host = s.host;
  std::string why;
  ASSERT_TRUE(s.Start(&why)) << why;
  const HWND editor = host.EditorWindow();
  const uint64_t heardBefore = host.BytesToEditor();
  g_closeMidReceive.host = &host;
  host.AnswerNextBoxes({IDOK});
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &CloseWhileReceiving);
  ASSERT_NE(timer, 0u);
  // The menu's handler runs the transfer: the choice returns only once the close has unwound it.
  EXPECT_TRUE(s.ChooseUtility("Receive All...", &why)) << why;
  ASSERT_TRUE(host.PumpUntil([] { return g_closeMidReceive.closed; }, 60000)) << "the transfer never showed";
  g_closeMidReceive.host = nullptr;
  // The close ends the transfer where it stands: it does not wait for the rest of the memory.
  EXPECT_GT(host.BytesToEditor(), heardBefore) << "no transfer ran";
  EXPECT_LT(g_closeMidReceive.heardByTheEnd - heardBefore, E2eHost::kImageSize)
      << "the close waited for the whole transfer (" << g_closeMidReceive.closeMs << " ms)";
  EXPECT_EQ(host.Effect(), nullptr);
  const std::vector<ShownBox> boxes = host.Boxes();
  ASSERT_GE(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Receive All ?");
  EXPECT_EQ(boxes.size(), 1u) << "asked after the close: " << boxes.back().text;
  // Threads end as their owners let go of them; windows are gone at once. Wine keeps one thread of
  // its own once a window has been shown (a close while no transfer runs leaves it as well).
  host.PumpUntil([&] { return OwnThreadCount() <= threadsBefore + 1; }, 2000);
  EXPECT_LE(OwnThreadCount(), threadsBefore + 1);
  EXPECT_FALSE(IsWindow(editor));
  for (const char* kind : {"#32770", "#32768"}) EXPECT_TRUE(OwnWindowsOf(kind).empty()) << kind;
}

TEST(E2eChildCommands, Run) {
  const std::string child = ChildName();
  if (child == "write-and-copy") {
    ChildWriteAndCopy();
  } else if (child == "write-protected") {
    ChildWriteProtected();
  } else if (child == "save-and-load") {
    ChildSaveAndLoad();
  } else if (child == "close-mid-receive") {
    ChildCloseMidReceive();
  } else if (child == "sync-mirror") {
    ChildSyncMirror();
  } else if (child == "create-song") {
    ChildCreateSong();
  } else if (child == "load-modes") {
    ChildLoadModes();
  } else if (child == "write-song") {
    ChildWriteSong();
  } else {
    GTEST_SKIP() << "only in a child run of its own";
  }
}

// The parent's cases ---------------------------------------------------------------------------

TEST(E2eCommands, TheWriteDialogStoresTheEditedProgramAndCopyOscillatorFollowsItsTable) {
  if (IsChild()) GTEST_SKIP();
  CScratch scratch("write", "", nullptr);
  EXPECT_EQ(RunChild("write-and-copy", scratch), 0);
}

TEST(E2eCommands, AWriteTheInstrumentRefusesIsReportedInTheDialogsWords) {
  if (IsChild()) GTEST_SKIP();
  CScratch scratch("protected", "protect = on\n", nullptr);
  EXPECT_EQ(RunChild("write-protected", scratch), 0);
}

TEST(E2eFiles, SaveAllThroughTheFileDialogThenLoadingItBackRestoresAndSendsTheImage) {
  if (IsChild()) GTEST_SKIP();
  CScratch scratch("files", "", nullptr);
  EXPECT_EQ(RunChild("save-and-load", scratch), 0);
}

TEST(E2eSync, RightAfterTheSynchronisationThePlugInHoldsEveryByteTheInstrumentSent) {
  if (IsChild()) GTEST_SKIP();
  struct Case {
    const char* memory;
    const char* keys;
  };
  for (const Case& c : {Case{"filler", "filler = on\n"}, Case{"factory", ""}}) {
    SCOPED_TRACE(c.memory);
    CScratch scratch(std::string("sync-") + c.memory, c.keys, nullptr);
    EXPECT_EQ(RunChild("sync-mirror", scratch), 0);
  }
}

TEST(E2eSongs, ASongCreatedFromTheBrowserIsTheCurrentSongOnBothSides) {
  if (IsChild()) GTEST_SKIP();
  CScratch scratch("create-song", "", nullptr);
  EXPECT_EQ(RunChild("create-song", scratch), 0);
}

TEST(E2eFiles, AFileSavedOnAnEditPageLoadsBackWithTheEditorAndTheInstrumentInOneMode) {
  if (IsChild()) GTEST_SKIP();
  CScratch scratch("load-modes", "", nullptr);
  EXPECT_EQ(RunChild("load-modes", scratch), 0);
}

TEST(E2eSongs, WriteSeqStoresTheCurrentSongAlikeInThePlugInAndTheInstrument) {
  if (IsChild()) GTEST_SKIP();
  CScratch scratch("write-song", "", nullptr);
  EXPECT_EQ(RunChild("write-song", scratch), 0);
}

TEST(E2eFaults, TheHostClosesTheEditorAndThePlugInInTheMiddleOfAReceiveAllFromTheUtilityMenu) {
  if (IsChild()) GTEST_SKIP();
  CScratch scratch("close-receive", "", nullptr);
  EXPECT_EQ(RunChild("close-mid-receive", scratch), 0);
}

}  // namespace
}  // namespace N58237::e2e
