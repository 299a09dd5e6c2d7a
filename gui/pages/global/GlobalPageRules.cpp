/*
 * Holds the Global pages' decisions as functions that take plain values and return a value,
 * without touching a page. They read typed text, work out the ids of name rows, compose labels,
 * plan the port list and choose the drum kit to follow. Unusable input is either clamped into
 * range or answered with an empty result or -1, which the callers take as nothing to do. The state
 * kept here is the tuning table, filled on first use, and the key queue, guarded by its lock.
 */
#include "gui/pages/global/GlobalPageRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "gui/frame/BindingRules.h"
#include "gui/frame/ResultMessages.h"
#include "model/StringConverter.h"

namespace N58237::globalpages {

namespace {

// The frequency of every master tune, to two decimals as the label shows it.
const std::array<float, 101>& MasterTuneTable() {
  static const std::array<float, 101> table = [] {
    std::array<float, 101> t{};
    // Index 0 stands for kMasterTuneMin, so the range from minimum to maximum must fit the 101
    // entries. Scaling by 100 around the rounding keeps two decimals: c = 0 gives 440.00, and c =
    // 10 gives 442.5489, kept as 442.55.
    for (int c = kMasterTuneMin; c <= kMasterTuneMax; ++c)
      t[c - kMasterTuneMin] = static_cast<float>(std::round(440.0 * std::pow(2.0, c / 1200.0) * 100.0) / 100.0);
    return t;
  }();
  return table;
}

// Reads digits up to the first other character; none gives 0. The cap is applied at each step, so
// the product stays near ten million and a long row of digits cannot overflow.
int Digits(std::string_view text, size_t from) {
  int value = 0;
  for (size_t i = from; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), 1000000);
  return value;
}

}  // namespace

// Skips leading blanks and accepts one sign: " -12 ct" gives -12, while "+-5" gives 0.
int SignedNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const int value = Digits(text, i);
  return negative ? -value : value;
}

float MasterTuneFrequency(int cents) {
  return MasterTuneTable()[std::clamp(cents, kMasterTuneMin, kMasterTuneMax) - kMasterTuneMin];
}

std::string MasterTuneLabel(int cents) {
  char text[48];
  std::snprintf(text, sizeof text, "Master Tune [%.2fHz]", static_cast<double>(MasterTuneFrequency(cents)));
  return text;
}

std::string DumpFailureMessage(uint32_t result) {
  if (result == kResultCancelled) return std::string();
  return ResultMessage(kDumpQuestion, result);
}

// An open port is selected in the plain list, or entry 0 if the list lacks it. Otherwise the saved
// port is marked as not connected: with ports A and B and B saved, entry 1 is marked and selected.
PortList PlanPortList(const std::vector<std::string>& ports, const std::string& openPort, const std::string& saved) {
  PortList list;
  if (!openPort.empty()) {
    list.items = ports;
    const auto open = std::find(ports.begin(), ports.end(), openPort);
    list.selected = open != ports.end() ? static_cast<int>(open - ports.begin()) : 0;
    return list;
  }
  const auto known = std::find(ports.begin(), ports.end(), saved);
  if (!saved.empty() && known != ports.end()) {
    list.items = ports;
    list.marked = list.selected = static_cast<int>(known - ports.begin());
    list.items[list.marked] += kNotConnected;
    return list;
  }
  // A saved port that is not present goes in front of the real ones, so with C saved the list is C
  // with the mark, then A, B. With nothing saved the first entry is kNoPort.
  list.items.push_back(saved.empty() ? std::string(kNoPort) : saved + kNotConnected);
  list.items.insert(list.items.end(), ports.begin(), ports.end());
  list.marked = list.selected = 0;
  return list;
}

std::optional<std::string> PortNameToStore(const PortList& list, int item) {
  // The marked entry is refused because its text is a label, not a port name; storing it would
  // save the suffix too.
  if (item < 0 || item >= static_cast<int>(list.items.size()) || item == list.marked || list.items[item].empty())
    return std::nullopt;
  return list.items[item];
}

uint32_t CategoryNameBase(int mode) { return mode <= 0 ? 0x90000000u : 0x90000100u; }

// Each category owns eight rows in sequence: mode 1, category 2 starts at 0x90000130. The last
// program row is 0x900000AF, below the combination names at 0x90000100.
uint32_t SubCategoryNameBase(int mode, int category) {
  const uint32_t base = std::clamp(mode, 0, 1) == 0 ? 0x90000020u : 0x90000120u;
  return base + 8u * static_cast<uint32_t>(std::clamp(category, 0, 17));
}

const char* CategoryModeName(int mode) { return mode <= 0 ? "Program" : "Combination"; }

std::string SubCategoryTitle(int category, std::string_view name) {
  std::string cut(name.substr(0, 24));
  // Stored names are padded with NULs, so the text ends at the first one, and trailing blanks go
  // after that. Category 3 with "Bass  " gives "Sub Category of [03: Bass]".
  cut = cut.substr(0, cut.find('\0'));
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  char number[8];
  std::snprintf(number, sizeof number, "%02d", std::clamp(category, 0, 99));
  return std::string("Sub Category of [") + number + ": " + cut + "]";
}

std::string CategoryNameToStore(std::string_view text) {
  std::string name(text.substr(0, 24));
  // The result is 24 characters long, "Bass" being followed by 20 NULs; a caller using c_str()
  // sees just the text.
  name.resize(24, '\0');
  return name;
}

std::string StepSymbolSkin(int step, int length, int toneMode, int gate) {
  static const char* const kSymbols[4] = {"Switch_Arp_SolidCircle", "Switch_Arp_FrameCircle", "Switch_Arp_SolidSquare",
                                          "Switch_Arp_FrameSquare"};
  // Tone mode 1 adds 1 and the legato gate adds 2, so both together pick entry 3. Steps count from
  // 0: with length 8, step 8 is the first to get "_D".
  std::string skin = kSymbols[(toneMode == 1 ? 1 : 0) + (gate == kLegatoGate ? 2 : 0)];
  if (step >= length) skin += "_D";
  return skin;
}

std::optional<int> TypedStepIndex(std::string_view text) {
  int number = 0;
  if (!ReadTypedInt(std::string(text).c_str(), &number)) return std::nullopt;
  // Users count steps from 1 and the code from 0, so "1" gives 0, and a typed 0 is raised to 1
  // first.
  return std::clamp(number, 1, kPatternSteps) - 1;
}

std::optional<int> TypedFixedNote(std::string_view text, const IStringConverter* notes) {
  const std::string typed(text);
  int note = 0;
  // A number is tried first, then a note name if there is a converter.
  if (!ReadTypedInt(typed.c_str(), &note) && (notes == nullptr || !notes->TryFromString(typed.c_str(), &note)))
    return std::nullopt;
  return std::clamp(note, 0, 127);
}

int NotifiedStep(bool fromPatternSection, int paramId) {
  if (!fromPatternSection) return -1;
  // The step sits in the second byte: 0x0305 is step 3.
  const int step = (paramId >> 8) & 0xFF;
  return step < kPatternSteps ? step : -1;
}

int ChasedKey(const uint8_t* bytes, int length) {
  // The length is checked before the second byte is read. The bytes 0x92 0x3C give key 60.
  if (bytes == nullptr || length < 2 || (bytes[0] & 0xF0) != 0x90) return -1;
  return bytes[1] & 0x7F;
}

int TypedKey(std::string_view text, const IStringConverter* keys) {
  const TypedEntry entry = ResolveTypedNumberOrName(keys, std::string(text).c_str(), 0, 127);
  return entry.action == TypedEntry::kSetValue && entry.value >= 0 && entry.value <= 127 ? entry.value : -1;
}

void CDrumKeyQueue::Queue(int key) {
  if (key < 0 || key > 127) return;
  CPvlScopedLock hold(&m_lock);
  m_keys.push_back(key);
}

std::optional<int> CDrumKeyQueue::TakeLast() {
  CPvlScopedLock hold(&m_lock);
  if (m_keys.empty()) return std::nullopt;
  // The newest key wins and the older ones are discarded under the same lock, so a key queued
  // meanwhile waits for the next call.
  const int key = m_keys.back();
  m_keys.clear();
  return key;
}

// Outside group 2 the remembered kit is kept and the key just queued. For drums, oscillator mode 2
// takes the first kit and mode 3 the kit of the edited oscillator: with kits 4 and 9 and
// oscillator 2 edited, 9 is written.
KitFollow FollowProgramKit(const KitFollowInput& in) {
  int kit = in.programKit;
  if (in.modeGroup != 2) return {kit, false, true};
  const bool drums = (in.oscMode == 2 || in.oscMode == 3) && in.bank != 16;
  if (drums) {
    if (in.oscMode == 2)
      kit = in.kitOsc1;
    else
      kit = in.editOsc == 1 ? in.kitOsc1 : in.editOsc == 2 ? in.kitOsc2 : -2;
  } else if (kit >= 0) {
    return {kit, false, true};
  }
  // The initial -1 becomes kit 0, which is written; -2, for no single edited oscillator, writes
  // and queues nothing.
  if (kit == -1) kit = 0;
  if (kit < 0) return {kit, false, false};
  return {kit, true, true};
}

// Text without a number gives scale 0, as does a negative one.
int TypedOctaveScale(std::string_view text) { return std::clamp(SignedNumber(text), 0, kLastOctaveScale); }

}  // namespace N58237::globalpages
