#pragma once
// What the Global pages decide without a window: the master-tune label, the Global Dump switch
// and its messages, the MIDI port lists of the Software Setup page, the category-name bases and
// title, the arpeggio grid's symbols, ids and typed steps and notes, the drum-kit page's key queue,
// chased notes and program-kit follow, and the user-scale fields.
//
// Thread contract: pure functions, but CDrumKeyQueue, which any thread may fill and the GUI
// thread drains.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/pages/global/GlobalPageIds.h"
#include "model/RecordSizes.h"
#include "platform/CriticalSection.h"

namespace N58237 {
class IStringConverter;
}

namespace N58237::globalpages {

// ---- Typed numbers ----
// The text read as a decimal number with an optional sign ("-5" is -5); 0 without digits.
int SignedNumber(std::string_view text);

// ---- Basic Setup ----
constexpr int kMasterTuneMin = -50;
constexpr int kMasterTuneMax = 50;
// 440 x 2^(cents / 1200) to two decimals; the cents clamped to -50..50.
float MasterTuneFrequency(int cents);
// "Master Tune [440.00Hz]".
std::string MasterTuneLabel(int cents);

// ---- Global Dump switch ----
constexpr const char* kDumpQuestion = "Dump Global Setting";
constexpr int kDumpSwitchId = 0x100000;
// The pages' own controls (the dump switch, texts a page rewrites, lists that only steer the page)
// carry ids from 0x100000 on, or just above 0xFFFF0000 (the port lists), which no section knows:
// such a control is never bound.
constexpr bool IsPageControlId(int id) {
  const uint32_t u = static_cast<uint32_t>(id);
  return (u >= kDumpSwitchId && u < 0x200000u) || (u > 0xFFFF0000u && u <= 0xFFFF00FFu);
}
// The switch reports its press with bit 31 set and its release plainly; only the press asks.
constexpr bool IsDumpPress(int32_t value) { return (static_cast<uint32_t>(value) & 0x80000000u) != 0; }
// The message of a failed dump: the question's words and the result's suffix; empty for a
// transfer the user cancelled.
std::string DumpFailureMessage(uint32_t result);

// ---- MIDI port lists ----
constexpr const char* kNoPort = "(none)";
constexpr const char* kNotConnected = " (not connected)";
// The items of a port list, the one selected, and the marked item (the saved port that is not
// open, or "(none)"), which stores nothing when chosen; -1 when no item is marked.
struct PortList {
  std::vector<std::string> items;
  int selected = 0;
  int marked = -1;
};
// From the ports the link knows, the open port's name (empty when none is open) and the saved name.
PortList PlanPortList(const std::vector<std::string>& ports, const std::string& openPort, const std::string& saved);
// The name that choosing item i stores: none for the marked item or an item outside the list.
std::optional<std::string> PortNameToStore(const PortList& list, int item);

// ---- Category names ----
// The texts the page rewrites: the mode's name over the categories and the sub-category title.
constexpr int kCategoryModeNameId = page_ids::CategoryNamePage::kModeName;
constexpr int kSubCategoryTitleId = page_ids::CategoryNamePage::kSubCategoryTitle;
uint32_t CategoryNameBase(int mode);
uint32_t SubCategoryNameBase(int mode, int category);
const char* CategoryModeName(int mode);
// "Sub Category of [05: Brass]": the name cut to 24 characters, its trailing blanks removed.
std::string SubCategoryTitle(int category, std::string_view name);
// A typed name as it is stored: its first 24 characters, a shorter one filled with zero characters.
std::string CategoryNameToStore(std::string_view text);

// ---- Arpeggio pattern ----
constexpr int kPatternSteps = 48;
constexpr int kPatternTones = 12;
constexpr int kFirstUserPattern = kFirstUserArpPattern;
constexpr int kLegatoGate = 101;
// The switch of step s (0-47) and grid row t (0-11, tone 12 on top); the layout places it.
constexpr int GridParamId(int step, int row) { return 256 * step + 21 - row; }
// The skin of a step's tone switches: circles for normal notes, squares for a legato gate, hollow
// for fixed notes; "_D" for a step at or past the pattern's length.
std::string StepSymbolSkin(int step, int length, int toneMode, int gate);
// "Step No." typed: the step it selects, 0-47 ("0" the first, "99" the last); none for a text
// without a number (an emptied field selects nothing).
std::optional<int> TypedStepIndex(std::string_view text);
// A typed fixed note: a number clamped to 0-127, otherwise the note the row's converter reads from
// the text (a note name in either letter case), clamped too; none when the text names no note.
std::optional<int> TypedFixedNote(std::string_view text, const IStringConverter* notes);
// The slider and the "Step No." field serve user patterns only.
constexpr bool StepEditEnabled(int pattern) { return pattern >= kFirstUserPattern; }
// A gate or tone-switch notification names a step only when the Arpeggio Pattern section sends it
// and only for steps 0-47; -1 otherwise.
int NotifiedStep(bool fromPatternSection, int paramId);

// ---- Drum kit ----
constexpr int kLastKit = 47;
constexpr int ClampKit(int kit) { return kit < 0 ? 0 : kit > kLastKit ? kLastKit : kit; }
// The key a chased note selects: a note-on's key whatever its velocity (the instrument sends
// note-offs as velocity 0); -1 for anything else.
int ChasedKey(const uint8_t* bytes, int length);
// A typed key: a number of 0-127, else the key the key row's converter reads from the text (a note
// name in either letter case); -1 when the text names no key ("", "#", "-5", "300": it is
// dropped, never queued, and the field shows the key it showed).
int TypedKey(std::string_view text, const IStringConverter* keys);

// Keys waiting for the next tick; any thread queues, the GUI thread takes the last.
class CDrumKeyQueue {
 public:
  // Keys outside 0-127 are dropped.
  void Queue(int key);
  // The most recently queued key, emptying the queue; none when it was empty.
  std::optional<int> TakeLast();

 private:
  CPvlCriticalSection m_lock;
  std::vector<int> m_keys;
};

// Showing the page in a program mode group follows the edited program's drum kit.
struct KitFollowInput {
  int modeGroup = 0;
  int oscMode = 0;      // 2 Drums, 3 Double Drums
  int bank = 0;         // of the current program
  int editOsc = 1;      // the oscillator the Program edit pages show
  int kitOsc1 = 0;      // the program's 0x302
  int kitOsc2 = 0;      // the program's 0x1302
  int programKit = -1;  // the page's: -1 not yet taken, -2 none
};
struct KitFollow {
  int programKit;  // the page keeps it
  bool writeKit;   // write it to the kit row (notify only)
  bool queueKey;   // then queue the key field's key
};
KitFollow FollowProgramKit(const KitFollowInput& in);

// ---- User scale ----
constexpr uint32_t kOctaveScaleBase = 0x81000000u;
constexpr uint32_t kAllNotesBase = 0x81000100u;
constexpr int kLastOctave = 10;
constexpr int kLastOctaveScale = 15;
// Octave 10 holds the notes 120-127 only.
constexpr int VisibleNoteFields(int octave) { return octave == kLastOctave ? 8 : 12; }
constexpr uint32_t OctaveScaleParam(int scale, int note) { return kOctaveScaleBase + 12u * scale + note; }
constexpr uint32_t AllNotesParam(int octave, int note) { return kAllNotesBase + 12u * octave + note; }
// The scale list's typed text: 0-15.
int TypedOctaveScale(std::string_view text);

}  // namespace N58237::globalpages
