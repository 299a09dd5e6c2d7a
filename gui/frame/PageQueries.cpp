/*
 * Answers the GUI's questions by turning a mode or mode group into a parameter id or a byte offset
 * and reading it from the section, bank or memory image that the synth hands out. Helpers in the
 * unnamed namespace do most of the null checks, so a missing object travels up as a null pointer
 * and becomes a placeholder in the public function. Sound queries go from synth to bank list, bank
 * and sound; tempo and switch queries fetch the mode group first and then its play section. Two
 * things outlive a call: the note name table, constant once built, and the product name, shared
 * under a mutex.
 */
#include "gui/frame/PageQueries.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "gui/frame/BindingRules.h"
#include "gui/frame/HighLevelParamNames.h"
#include "model/Bank.h"
#include "model/SoundIndex.h"
#include "model/StringConverter.h"
#include "model/SynthMemoryImage.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

// Inclusive: bank 16 is still accepted, 17 is not.
constexpr int kMaxProgramBank = 16;
// Offset within one stored sound record, unlike the name offsets below, which count from the start
// of the memory image.
constexpr int kCombiCategoryOffset = 824;
constexpr int kProgramCategoryOffset = 846;
constexpr int kCategoryCount = 18;
constexpr int kSubCategoryCount = 8;
// 40.00 BPM; the maximum below is 300.00 BPM.
constexpr int kTempoMin = 4000;
constexpr int kTempoMax = 30000;
// The last valid index, compared with <=, whereas the preset count below is one past the last and
// is compared with <.
constexpr int kArpPatternLast = kLastUserArpPattern;
constexpr int kHighLevelPresetCount = 764;

// The edit buffers' names in the memory image, by mode.
constexpr size_t kCombiNameOffset = 4789820;
constexpr size_t kProgramNameOffset = 4787936;
constexpr size_t kMultiNameOffset = 4792448;
// The name fills a fixed field: all 24 bytes are read and a NUL does not end it.
constexpr size_t kNameLength = 24;

ISection* SoundSectionOf(IRemoteSynth* synth, int mode) {
  return synth != nullptr && (mode == SK_COMBIPLAY || mode == SK_PROGPLAY) ? synth->GetSoundSection(mode) : nullptr;
}

// Any mode but SK_COMBIPLAY gets the program id, so callers must have ruled out other modes first.
int CategoryId(int mode, int combiId, int programId) { return mode == SK_COMBIPLAY ? combiId : programId; }

// A null synth gives 0, while a missing section or another mode gives -1; callers can tell the two
// apart.
int GetPlayValue(IRemoteSynth* synth, int mode, int combiId, int programId) {
  if (synth == nullptr) return 0;
  ISection* section = SoundSectionOf(synth, mode);
  return section != nullptr ? section->GetValue(CategoryId(mode, combiId, programId)) : -1;
}

bool SetPlayValue(IRemoteSynth* synth, int mode, int combiId, int programId, int value) {
  if (synth == nullptr) return false;
  // Tested before the section lookup, because SoundSectionOf returns null for these modes too and
  // they would then report failure.
  if (mode != SK_COMBIPLAY && mode != SK_PROGPLAY) return true;
  ISection* section = SoundSectionOf(synth, mode);
  if (section == nullptr) return false;
  section->SetValue(CategoryId(mode, combiId, programId), value);
  return true;
}

IBank* BankOf(IRemoteSynth* synth, int mode, int bank) {
  if (synth == nullptr) return nullptr;
  IBankList* list = synth->GetBankList(mode);
  return list != nullptr ? list->GetBank(bank) : nullptr;
}

ISound* SoundOf(IBank* bank, int number) { return bank != nullptr ? bank->GetSound(number) : nullptr; }

bool HasCategoryByte(int mode) { return mode == SK_COMBIPLAY || mode == SK_PROGPLAY; }

// The category byte of a stored sound, or -1 when there is none to read; 255 for modes without it.
int CategoryByte(IRemoteSynth* synth, int mode, int bank, int number) {
  // 255 is the "none" mark for bank and number, so it must not reach the bank list as an index.
  if (synth == nullptr || bank == 255 || number == 255 || bank < 0 || number < 0) return -1;
  ISound* sound = SoundOf(BankOf(synth, mode, bank), number);
  // Comes before the mode test, so a missing sound gives -1 in the other modes as well, not 255.
  if (sound == nullptr) return -1;
  if (!HasCategoryByte(mode)) return 255;
  uint8_t byte = 255;
  sound->Read(&byte, mode == SK_COMBIPLAY ? kCombiCategoryOffset : kProgramCategoryOffset, 1);
  return byte;
}

// Pads but never cuts: 7 gives "007", 1000 gives "1000". The buffer holds any 32-bit int with its
// sign and NUL.
std::string ThreeDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", number);
  return text;
}

// Stored numbers count from 0, but GM banks are shown from 1: stored 0 appears as 1.
// ParseSoundNumber does the reverse, and the two must stay in step.
int ShownNumber(IRemoteSynth* synth, int mode, int bank, int number) {
  return IsGMBank(synth, mode, bank) ? number + 1 : number;
}

std::string NameFromBank(IBank* bank, int index) {
  ISound* sound = SoundOf(bank, index);
  return sound != nullptr ? sound->GetName() : std::string();
}

void TrimTrailingBlanks(std::string& text) {
  // For "Piano   " the last non-blank is at 4, so erasing starts at 5. A text of blanks alone
  // finds none and is emptied. Tabs are not counted as blanks.
  size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
}

// The long form of a Global value text, up to its first NUL.
bool GlobalText(std::string& out, IRemoteSynth* synth, int id, bool trim) {
  ISection* global = synth != nullptr ? synth->GetGlobalSection() : nullptr;
  // out is left untouched on failure, so the "-----" the callers put there beforehand survives.
  if (global == nullptr) return false;
  std::string text = global->GetValueText(id).Long();
  size_t end = text.find('\0');
  // Cut before trimming: blanks in front of the NUL become trailing only once the rest is gone.
  if (end != std::string::npos) text.erase(end);
  if (trim) TrimTrailingBlanks(text);
  out = text;
  return true;
}

// Takes a mode group (0, 2 or 4), not a mode, as GetSoundSection does.
ISection* PlaySectionOf(IRemoteSynth* synth, int group) {
  return synth != nullptr ? synth->GetPlaySection(group) : nullptr;
}

int GroupOf(IRemoteSynth* synth) { return synth != nullptr ? synth->GetSoundModeGroup() : kModeGroupNone; }

const char* const kPitchClasses[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// table points into the texts of the same object, so a copy would point at the strings of the
// original. Keep the one instance that Notes() hands out by reference.
struct NoteNames {
  std::string texts[128];
  const char* table[128];
  NoteNames() {
    for (int n = 0; n < 128; ++n) {
      // Note 60 gives 60 % 12 = 0 and 60 / 12 - 1 = 4, so "C4"; note 127 gives 7 and 9, so "G9".
      texts[n] = std::string(kPitchClasses[n % 12]) + std::to_string(n / 12 - 1);
      table[n] = texts[n].c_str();
    }
  }
};

const NoteNames& Notes() {
  // Built on the first call, which the language makes thread-safe, and kept until the program
  // ends; pointers handed out from it stay valid that long.
  static const NoteNames notes;
  return notes;
}

// The result points into the list's own storage, so use it at once and do not keep it.
const MIDIPortDesc* PortAt(const MIDIPortList* list, int index) {
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
  return &(*list)[index];
}

std::mutex g_productLock;
// Returns the shared string itself; hold g_productLock for as long as the reference is used.
std::string& ProductName() {
  static std::string name;
  return name;
}

}  // namespace

int GetCurrentCategory(IRemoteSynth* synth, int mode) {
  return GetPlayValue(synth, mode, ids::CombiPlay::kCategory, ids::ProgPlay::kCategory);
}
bool SetCurrentCategory(IRemoteSynth* synth, int mode, int value) {
  return SetPlayValue(synth, mode, ids::CombiPlay::kCategory, ids::ProgPlay::kCategory, value);
}
int GetCurrentSubCategory(IRemoteSynth* synth, int mode) {
  return GetPlayValue(synth, mode, ids::CombiPlay::kSubCategory, ids::ProgPlay::kSubCategory);
}
bool SetCurrentSubCategory(IRemoteSynth* synth, int mode, int value) {
  return SetPlayValue(synth, mode, ids::CombiPlay::kSubCategory, ids::ProgPlay::kSubCategory, value);
}

int GetSoundCategory(IRemoteSynth* synth, int mode, int bank, int number) {
  // This limit applies in every mode, before anything is looked up.
  if (bank > kMaxProgramBank) return -1;
  int byte = CategoryByte(synth, mode, bank, number);
  // -1 and 255 must pass unmasked: -1 & 0x1F would look like category 31. A byte of 0x65 gives
  // category 5 here and sub-category 3 in GetSoundSubCategory.
  return byte < 0 || !HasCategoryByte(mode) ? byte : (byte & 0x1F);
}

int GetSoundSubCategory(IRemoteSynth* synth, int mode, int bank, int number) {
  int byte = CategoryByte(synth, mode, bank, number);
  return byte < 0 || !HasCategoryByte(mode) ? byte : (byte >> 5);
}

int GetBankListEntry(int position) { return position >= 0 && position <= kMaxProgramBank ? position : -1; }

int GetBankCount(IRemoteSynth* synth, int mode) {
  IBankList* list = synth != nullptr ? synth->GetBankList(mode) : nullptr;
  return list != nullptr ? list->GetCount() : 0;
}

void GetBankName(std::string& out, IRemoteSynth* synth, int mode, int bank) {
  IBank* b = BankOf(synth, mode, bank);
  out = b != nullptr ? b->GetName() : "-";
}

bool IsGMBank(IRemoteSynth* synth, int mode, int bank) {
  if (mode != SK_PROGPLAY) return false;
  std::string name;
  // A missing bank comes back as "-", which matches no GM name, so the answer is then false
  // without a test of its own.
  GetBankName(name, synth, mode, bank);
  if (name == "GM" || name == "g(d)") return true;
  // The length is tested first, so the four index reads stay inside the name. "g(0)" does not
  // match.
  return name.size() == 4 && name[0] == 'g' && name[1] == '(' && name[2] >= '1' && name[2] <= '9' && name[3] == ')';
}

int ParseSoundNumber(IRemoteSynth* synth, int mode, int bank, const char* text) {
  if (text == nullptr) return -1;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand.
  if (*p == '+') ++p;
  int number = 0;
  const char* end = p + std::strlen(p);
  // Stops at the first character that is no digit: "12: Piano" gives 12. A number beyond int sets
  // error and is turned down below.
  auto [rest, error] = std::from_chars(p, end, number);
  if (error != std::errc() || rest == p) return -1;
  // In a GM bank "1" becomes 0, while "0" becomes -1, the same answer as for no number.
  return IsGMBank(synth, mode, bank) ? number - 1 : number;
}

void FormatSoundNumberDigits(std::string& out, IRemoteSynth* synth, int mode, int bank, int number) {
  // 255 is tested before the GM shift, which would otherwise turn it into 256.
  out = number == 255 ? "---" : ThreeDigits(ShownNumber(synth, mode, bank, number));
}

// Has no placeholder for number 255, unlike FormatSoundNumberDigits; a missing bank still shows as
// "-" before the digits.
void FormatSoundNumber(std::string& out, IRemoteSynth* synth, int mode, int bank, int number) {
  GetBankName(out, synth, mode, bank);
  out += ThreeDigits(ShownNumber(synth, mode, bank, number));
}

void GetSoundDisplayName(std::string& out, IRemoteSynth* synth, int mode, int bank, int number, bool withNumber,
                         bool strip) {
  IBank* b = BankOf(synth, mode, bank);
  if (b == nullptr) {
    out = kNoSoundName;
    return;
  }
  ISound* sound = SoundOf(b, number);
  std::string name = sound != nullptr ? sound->GetName() : std::string();
  // The empty test guards name[0]; the star goes only in these banks, so a name elsewhere that
  // starts with one keeps it.
  if (strip && (mode == SK_PROGPLAY || mode == SK_PROGEDIT) && bank >= 7 && bank <= 15 && !name.empty() &&
      name[0] == '*') {
    name.erase(0, 1);
  }
  if (withNumber) {
    std::string digits;
    FormatSoundNumberDigits(digits, synth, mode, bank, number);
    // A missing sound leaves the name empty here, giving "A007: ", whereas the form without a
    // number shows the dashes.
    out = b->GetName() + digits + ": " + name;
  } else {
    out = sound != nullptr ? name : kNoSoundName;
  }
}

void GetCurrentSoundName(std::string& out, IRemoteSynth* synth, int mode, bool strip) {
  // Set first, so each early return below leaves the dashes in place.
  out = kNoSoundName;
  size_t offset;
  switch (mode) {
    case SK_COMBIPLAY:
      offset = kCombiNameOffset;
      break;
    case SK_PROGPLAY:
      offset = kProgramNameOffset;
      break;
    case SK_MULTI:
      offset = kMultiNameOffset;
      break;
    default:
      return;
  }
  SynthMemoryImage* image = synth != nullptr ? synth->GetMemoryImage() : nullptr;
  // The whole name must lie inside the image, not just its first byte.
  if (image == nullptr || offset + kNameLength > SynthMemoryImage::kSize) return;
  const uint8_t* bytes = image->At(offset);
  std::string name(kNameLength, ' ');
  for (size_t i = 0; i < kNameLength; ++i) {
    // name starts as 24 blanks and only bytes 0x20 to 0x7E are copied over them, so control codes,
    // NULs and bytes from 0x7F up stay blank without moving later characters.
    if (bytes[i] >= 0x20 && bytes[i] < 0x7F) name[i] = static_cast<char>(bytes[i]);
  }
  // Leaves 23 characters, as nothing is padded back.
  if (strip && mode == SK_PROGPLAY && name[0] == '*') name.erase(0, 1);
  out = name;
}

std::string NameToEdit(const std::string& stored) {
  std::string name = stored;
  TrimTrailingBlanks(name);
  return name;
}

void GetArpPatternName(std::string& out, IRemoteSynth* synth, int index) {
  IGlobalArraySection* section = synth != nullptr ? synth->GetArpPatternSection() : nullptr;
  out = section != nullptr && index >= 0 && index <= kArpPatternLast ? NameFromBank(section->GetBank(), index) : "";
}

void GetHighLevelPresetName(std::string& out, IRemoteSynth* synth, int index) {
  IGlobalArraySection* section = synth != nullptr ? synth->GetHiLvlStorageSection() : nullptr;
  out =
      section != nullptr && index >= 0 && index < kHighLevelPresetCount ? NameFromBank(section->GetBank(), index) : "";
}

void GetHighLevelPresetNameOrOff(std::string& out, IRemoteSynth* synth, int index) {
  // 0 is taken by "Off", so the presets are shifted by one: 1 names preset 0 and 764 names preset
  // 763.
  if (index == 0) {
    out = "Off";
  } else if (index >= 1 && index <= kHighLevelPresetCount) {
    GetHighLevelPresetName(out, synth, index - 1);
  } else {
    out.clear();
  }
}

void GetHighLevelParamName(std::string& out, IRemoteSynth* synth, int index) {
  // The section only decides whether a name is given at all; the text comes from the fixed table,
  // not from the section.
  if (synth != nullptr && synth->GetHighLevelParamSection() != nullptr) {
    GetHighLevelParamNameFromTable(out, index);
  } else {
    out.clear();
  }
}

void GetHighLevelParamNameFromTable(std::string& out, int index) {
  out = index >= 0 && index < kHighLevelParamNameCount ? kHighLevelParamNameTable[index] : "";
}

bool GetCategoryName(std::string& out, IRemoteSynth* synth, int mode, int category, bool trim) {
  out = "-----";
  if (mode != SK_COMBIPLAY && mode != SK_PROGPLAY) return false;
  // A negative category means none chosen: it succeeds with the dashes and never forms an id.
  if (category < 0) return true;
  // The constants exceed the range of int, so they are written unsigned and converted; the id is a
  // negative int with the same bit pattern. Category 3 gives 0x90000003 for programs and
  // 0x90000103 for combinations.
  int base = mode == SK_COMBIPLAY ? static_cast<int>(0x90000100u) : static_cast<int>(0x90000000u);
  return GlobalText(out, synth, base + category, trim);
}

bool GetSubCategoryName(std::string& out, IRemoteSynth* synth, int mode, int category, int subCategory, bool trim) {
  out = "-----";
  // These limits keep the id in its block: the highest program id is 0x90000020 + 8 * 17 + 7 =
  // 0x900000AF, below the combination ids from 0x90000100.
  if (category < 0 || category >= kCategoryCount || subCategory >= kSubCategoryCount) return false;
  if (mode != SK_COMBIPLAY && mode != SK_PROGPLAY) return false;
  if (subCategory < 0) return true;
  int base = mode == SK_COMBIPLAY ? static_cast<int>(0x90000120u) : static_cast<int>(0x90000020u);
  // Each category owns eight consecutive ids: program category 2, sub-category 5 gives 0x90000020
  // + 21 = 0x90000035.
  return GlobalText(out, synth, base + kSubCategoryCount * category + subCategory, trim);
}

int GetTempoParamId(IRemoteSynth* synth, ISection** section) {
  // The group is read once and used for both the section and the id, so the two match even if the
  // mode changes meanwhile.
  int group = GroupOf(synth);
  if (section != nullptr) *section = PlaySectionOf(synth, group);
  // The id is returned even when the section is null, unlike the two switch queries below, so
  // callers must test both.
  return GetTempoParamIdOfGroup(group);
}

int GetCurrentTempo(IRemoteSynth* synth) {
  ISection* section = nullptr;
  int id = GetTempoParamId(synth, &section);
  return id != -1 && section != nullptr ? section->GetValue(id) : -1;
}

void SetCurrentTempo(IRemoteSynth* synth, int tempo) {
  ISection* section = nullptr;
  int id = GetTempoParamId(synth, &section);
  if (id == -1 || section == nullptr) return;
  // A tempo out of range is pulled to the nearer limit, not refused: 3500 is written as 4000,
  // 12050 as it is.
  WriteChangedValue(section, id, tempo < kTempoMin ? kTempoMin : tempo > kTempoMax ? kTempoMax : tempo);
}

bool IsClockExternal(IRemoteSynth* synth) {
  if (synth == nullptr) return false;
  // Zeroed so that a clock state the synth does not fill in counts as not external.
  uint8_t state[3] = {0, 0, 0};
  synth->GetClockState(state);
  return state[2] == 1 || state[2] == 2;
}

int GetArpOnParamId(IRemoteSynth* synth, ISection** section) {
  int group = GroupOf(synth);
  ISection* play = PlaySectionOf(synth, group);
  // The caller's pointer is written before any return, so it is null, not stale, when there is no
  // section.
  if (section != nullptr) *section = play;
  // Without a section there is nothing to read the id from, so even a known group gives -1.
  if (play == nullptr) return -1;
  switch (group) {
    case 0:
      return ids::CombiPlay::kArpSwitch1;
    case 2:
      return ids::ProgPlay::kArpOn;
    case 4:
      return ids::Multi::kArpSwitch1;
    default:
      return -1;
  }
}

int GetDrumTrackOnParamId(IRemoteSynth* synth, ISection** section) {
  int group = GroupOf(synth);
  ISection* play = PlaySectionOf(synth, group);
  if (section != nullptr) *section = play;
  if (play == nullptr) return -1;
  if (group == 0) return ids::CombiPlay::kDrumSwitch4;
  if (group == 2) return ids::ProgPlay::kDrumTrackOn;
  return group == 4 ? ids::Multi::kDrumSwitch4 : -1;
}

bool HasDrumTrackPattern(IRemoteSynth* synth, ISection** section) {
  int group = GroupOf(synth);
  ISection* play = PlaySectionOf(synth, group);
  if (section != nullptr) *section = play;
  // Needed here because a null synth yields kModeGroupNone, which would otherwise reach the branch
  // that answers true.
  if (synth == nullptr) return false;
  int bank, pattern;
  if (group == 0) {
    bank = ids::CombiPlay::kDrumBank, pattern = ids::CombiPlay::kDrumPattern;
  } else if (group == 2) {
    bank = ids::ProgPlay::kDrumBank, pattern = ids::ProgPlay::kDrumPattern;
  } else if (group == 4) {
    bank = ids::Multi::kDrumBank, pattern = ids::Multi::kDrumPattern;
  } else {
    // Other groups answer true before the section is tested, so they do so without a play section
    // too.
    return true;
  }
  if (play == nullptr) return false;
  // Only bank 0 together with pattern 0 counts as no pattern; pattern 0 of another bank is a real
  // one.
  return play->GetValue(bank) != 0 || play->GetValue(pattern) != 0;
}

void GetHighLevelSlotValues(IRemoteSynth* synth, int values[4]) {
  ISection* section = synth != nullptr ? synth->GetHighLevelParamSection() : nullptr;
  // values keeps what the caller had in it, so fill it beforehand if the section may be missing.
  if (section == nullptr) return;
  // Slots lie 0x10 apart: i = 2 reads 0x98000030.
  for (int i = 0; i < 4; ++i) values[i] = section->GetValue(static_cast<int>(0x98000010u) + 0x10 * i);
}

void GetHighLevelPresetValues(IRemoteSynth* synth, int base, int values[4]) {
  ISection* section = synth != nullptr ? synth->GetHighLevelParamSection() : nullptr;
  if (section == nullptr) return;
  // The four values follow base directly: base 0x98000010 reads 0x98000011 to 0x98000014. base
  // itself is not read.
  for (int i = 0; i < 4; ++i) values[i] = section->GetValue(base + 1 + i);
}

const char* const* GetNoteNameTable() { return Notes().table; }

const char* GetNoteName(int note) { return note >= 0 && note < GetNoteCount() ? Notes().table[note] : ""; }

int FindNoteByName(const char* text) {
  const std::string typed = TrimBlanks(text);
  for (int n = 0; n < GetNoteCount(); ++n) {
    const char* name = Notes().table[n];
    // The equal length is required first: std::equal reads as many characters from name as typed
    // has, and "C" must not match "C4". The table holds sharps only, so "Db4" finds nothing.
    if (typed.size() == std::strlen(name) &&
        std::equal(typed.begin(), typed.end(), name, [](char a, char b) { return LowerAscii(a) == LowerAscii(b); }))
      return n;
  }
  return -1;
}

int GetMIDIInPortCount(IRemoteSynth* synth) {
  const MIDIPortList* list = synth != nullptr ? synth->GetInputPortList() : nullptr;
  return list != nullptr ? static_cast<int>(list->size()) : 0;
}

int GetMIDIOutPortCount(IRemoteSynth* synth) {
  const MIDIPortList* list = synth != nullptr ? synth->GetOutputPortList() : nullptr;
  return list != nullptr ? static_cast<int>(list->size()) : 0;
}

void GetMIDIInPortName(std::string& out, IRemoteSynth* synth, int index) {
  const MIDIPortDesc* port = PortAt(synth != nullptr ? synth->GetInputPortList() : nullptr, index);
  out = port != nullptr ? port->name : "";
}

void GetMIDIOutPortName(std::string& out, IRemoteSynth* synth, int index) {
  const MIDIPortDesc* port = PortAt(synth != nullptr ? synth->GetOutputPortList() : nullptr, index);
  out = port != nullptr ? port->name : "";
}

void SetProductName(const char* name) {
  std::lock_guard<std::mutex> hold(g_productLock);
  // Held across the assignment so that a reader on another thread never copies a half-written
  // string. A null name is stored as empty.
  ProductName() = name != nullptr ? name : "";
}

void GetProductName(std::string& out) {
  std::lock_guard<std::mutex> hold(g_productLock);
  // Copied under the lock, so the caller's text stays unchanged when the name is set again.
  out = ProductName();
}

}  // namespace N58237
