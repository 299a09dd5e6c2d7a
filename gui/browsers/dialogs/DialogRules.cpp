/*
 * Turns what is typed or picked in a command dialog into bounded numbers, field texts, enable
 * decisions and the five integers of a model command. Typed text passes through LeadingNumber, is
 * then clamped to the field's range, and two of the key fields fall back to a note name when the
 * digits give no key. The packers do no range checking: some mask values to a byte or seven bits,
 * others pass them on unchanged, so range limits have to be applied before packing. Mode group
 * numbers choose the source type, protect switch and enabled controls. Nothing is kept between
 * calls.
 */
#include "gui/browsers/dialogs/DialogRules.h"

#include <algorithm>
#include <cstdio>

#include "gui/frame/PageQueries.h"

namespace N58237::dialogs {

// A const object at namespace scope has internal linkage by default; the extern declarations in
// the included header are what let other source files link to these.
const char kWriteNotConnected[] = "Write Error! (no connect)";
const char kSongEventsQuestion[] =
    "This operation will delete the song events.\nYou can't undo this operation.\nAre you sure?";
const char kWriteQuestion[] = "Are you sure?";
// Indexed by SourceType, so the order has to stay Program 0, Combination 1, Song 2.
const std::array<const char*, 3> kSourceTypeNames = {"Program", "Combination", "Song"};

namespace {

constexpr int kLastNumber = 127;
constexpr int kLastKey = 127;

// Bytes of packed arguments: the dialogs hand the model one byte per choice.
constexpr int Byte(int v) { return v & 0xFF; }
// Wraps instead of clamping: 127 stays 127, but 128 becomes 0.
constexpr int Low7(int v) { return v & 0x7F; }

constexpr std::string_view kBlanks = " \t\r\n";

// The key a typed note name names, -1 when it names none.
int NoteOfName(std::string_view text) { return FindNoteByName(std::string(text).c_str()); }

// The width is a minimum: 7 gives "007", 128 stays "128". Sixteen characters hold any 32-bit int
// with its sign and terminator.
std::string Padded3(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

}  // namespace

int LeadingNumber(std::string_view text) {
  // For an empty or all-blank text the search returns npos; taking the smaller of that and the
  // size keeps remove_prefix within the view.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Long digit runs saturate instead of overflowing; every caller clamps far below this.
    value = std::min(value * 10 + (c - '0'), 1000000);
  }
  return value;
}

// Needs lo <= hi, as std::clamp is undefined otherwise.
int TypedInRange(std::string_view text, int lo, int hi) { return std::clamp(LeadingNumber(text), lo, hi); }

int TypedSourceNumber(std::string_view text, int bankPosition) {
  const int typed = LeadingNumber(text);
  // The shift comes before the clamp, so 128 gives 127 and an empty field gives -1, then 0.
  if (IsGMBankPosition(bankPosition)) return std::clamp(typed - 1, 0, kLastNumber);
  return std::clamp(typed, 0, kLastNumber);
}

int ShownSourceNumber(int number, int bankPosition, bool programSource) {
  const int n = Byte(number);
  return programSource && IsGMBankPosition(Byte(bankPosition)) ? n + 1 : n;
}

// An empty name still shows the number, followed by the dashes.
std::string SourceText(int shownNumber, const std::string& name) {
  return Padded3(shownNumber) + " " + (name.empty() ? std::string(kNoSoundName) : name);
}

// With the list left on GM position 6, a typed 5 stays 5 for a song source but becomes 4 for a
// program source.
int TypedToneAdjustNumber(std::string_view text, int sourceType, int bankPosition) {
  return TypedSourceNumber(text, ToneAdjustSourceBank(sourceType, bankPosition));
}

int ToneAdjustSourceBank(int sourceType, int bankPosition) { return sourceType == kSourceSong ? 0 : bankPosition; }

int DrumKitStart(int currentNumber) { return std::clamp(currentNumber, 0, kLastDrumKit); }

int TypedDrumKit(std::string_view text) { return TypedInRange(text, 0, kLastDrumKit); }

int TypedArpPattern(std::string_view text) {
  // Blanks are dropped here as well as in LeadingNumber, because the U can only be recognised as
  // the first character. " U0005 Name" becomes "0005 Name", reads as 5 and returns 5 + 5 = 10.
  // Text without digits selects U0000, value 5.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  if (!text.empty() && (text[0] == 'U' || text[0] == 'u')) text.remove_prefix(1);
  return TypedInRange(text, 0, kLastUserPattern - kFirstUserPattern) + kFirstUserPattern;
}

std::string ArpPatternText(int value, const std::string& name) {
  if (value < kFirstUserPattern) return kNoSoundName;
  char text[16];
  std::snprintf(text, sizeof text, "U%04d ", value - kFirstUserPattern);
  return text + name;
}

// Raising an end below 1 to 1 keeps the clamp's bounds in order. With end 10, a typed 20 gives 10
// and an empty field gives 1.
int TypedStepStart(std::string_view text, int end) { return std::clamp(LeadingNumber(text), 1, std::max(1, end)); }

// A start above 48 is lowered to 48 so the bounds stay in order. With start 10, a typed 5 gives 10
// and a typed 60 gives 48.
int TypedStepEnd(std::string_view text, int start) {
  return std::clamp(LeadingNumber(text), std::min(start, kStepCount), kStepCount);
}

int TypedStepDestination(std::string_view text) { return TypedInRange(text, 1, kStepCount); }

// Limits only against the other end of the range; unlike TypedStepStart it does not enforce the
// minimum of 1.
int SteppedStart(int value, int end) { return std::min(value, end); }

int SteppedEnd(int value, int start) { return std::max(value, start); }

int TypedCopyKey(std::string_view text, int field, int start, int end) {
  int key = LeadingNumber(text);
  // Zero means either a typed 0 or no leading digits, so both try the note name; a text with a
  // nonzero leading number never does.
  if (key == 0) {
    const int note = NoteOfName(text);
    key = note >= 0 && note <= kLastKey ? note : 0;
  }
  key = std::clamp(key, 0, kLastKey);
  // The field being edited gives way, not its partner: a start typed as 90 with end 72 becomes 72,
  // and an end typed as 20 with start 36 becomes 36.
  if (field == 0) return std::min(key, end);
  if (field == 1) return std::max(key, start);
  return key;
}

int TypedSwapKey(std::string_view text, int currentKey) {
  // Text without digits becomes -1 and "129" becomes 128. Both fail the range test and go on to
  // the note name, so an oversized number is not clamped here as it is in TypedCopyKey.
  const int key = LeadingNumber(text) - 1;
  if (key >= 0 && key <= kLastKey) return key;
  // The fields show note names: a name typed back, as Copy Key Setup reads it, is that key.
  const int note = NoteOfName(text);
  return note >= 0 && note <= kLastKey ? note : currentKey;
}

int TypedPresetNumber(std::string_view text) { return TypedInRange(text, 0, kPresetsPerHalf - 1); }

std::string PresetName(std::string_view text) {
  // Starting from 24 blanks provides the padding, so the result has exactly 24 characters even for
  // empty input.
  std::string name(kNameLength, ' ');
  for (size_t i = 0; i < kNameLength && i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Works byte by byte: bytes from 0x7F up become blanks, so a multi-byte UTF-8 character turns
    // into several blanks.
    name[i] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : ' ';
  }
  return name;
}

// Counts bytes and, unlike PresetName, neither pads nor replaces characters.
std::string CutName(std::string_view text) { return std::string(text.substr(0, kNameLength)); }

int InitialSourceType(int modeGroup) {
  if (modeGroup == 0 || modeGroup == 1) return kSourceCombination;
  if (modeGroup == 4) return kSourceSong;
  return kSourceProgram;
}

// Returns a mode that InitialSourceType maps back to the same type: Combination 0, Program 2, Song
// 4. Unknown types count as Program.
int SourceTypeMode(int sourceType) {
  switch (sourceType) {
    case kSourceCombination:
      return 0;
    case kSourceSong:
      return 4;
    default:
      return 2;
  }
}

std::string TimbreName(int modeGroup, int index) {
  // The parentheses are needed because + binds tighter than the conditional operator.
  return (modeGroup == 4 ? "Track " : "Timbre ") + std::to_string(index + 1);
}

uint32_t ProtectParamForModeGroup(int modeGroup) {
  switch (modeGroup) {
    case 0:
    case 1:
      return kProtectCombination;
    case 2:
    case 3:
      return kProtectProgram;
    case 4:
      return kProtectSong;
    default:
      return 0;
  }
}

bool CopyArpOffersBoth(int modeGroup) { return modeGroup != 2 && modeGroup != 3; }

bool CopyArpSourceEnabled(int sourceType) { return sourceType != kSourceProgram; }

Enable CopyArpDestination(int modeGroup, int sourceType, int sourceArp) {
  // Tested first, so the program group turns the list off even for a program source, which would
  // otherwise keep its state.
  if (modeGroup == 2 || modeGroup == 3) return Enable::kOff;
  if (sourceType == kSourceProgram) return Enable::kKeep;
  return sourceArp == 2 ? Enable::kOff : Enable::kOn;
}

bool CopyDrumTrackOptionEnabled(int modeGroup, int sourceType) {
  // Only group 2 counts here; group 3 leaves the option off.
  return sourceType == kSourceProgram && modeGroup == 2;
}

bool CopyEffectDestinationEnabled(int sourceEffects) { return sourceEffects != 0; }

bool RefillsSourceBanks(int lastFilledType, int sourceType) {
  // Combination after Combination keeps the list, while Song after Song still refills it.
  return sourceType == kSourceSong || sourceType != lastFilledType;
}

int CopyMfxBankAfterRefill(int sourceType, int position) {
  // Position 6 stays 6 for programs but becomes 3 for combinations; a negative position becomes 0.
  switch (sourceType) {
    case kSourceProgram:
      return std::clamp(position, 0, 16);
    case kSourceCombination:
      return std::clamp(position, 0, 3);
    default:
      return 0;
  }
}

int MovedDrumTimbre(int drumTimbre, int destination) {
  return drumTimbre == destination ? (drumTimbre + 1) % 16 : drumTimbre;
}

bool CopyScaleKeyEnabled(int source) { return source == 1 || source == 2; }

bool CopyScaleStretchAllowed(int destination) { return destination == 16; }

// The caller supplies the command code, so one layout serves several commands.
CommandArgs PackCopyBlock(int code, int bankPosition, int number, int sourceBlock, int destinationBlock) {
  return {code, bankPosition, number, sourceBlock, destinationBlock};
}

CommandArgs PackCopyArp(int sourceType, int bankPosition, int number, int sourceArp, int destinationArp) {
  // Source goes in the high byte, destination in the low: source 2 and destination 1 give 0x0201.
  // Without the masks, a destination of -1 would set every bit and overwrite the source.
  return {12, sourceType, bankPosition, number, (Byte(sourceArp) << 8) | Byte(destinationArp)};
}

CommandArgs PackCopyDrumTrack(int sourceType, int bankPosition, int number, bool programSettingToo) {
  return {13, sourceType, bankPosition, number, programSettingToo ? 1 : 0};
}

CommandArgs PackCopyIfx(int sourceType, int bankPosition, int number, int sourceEffects, int destination) {
  return {15, sourceType, bankPosition, number, (Byte(sourceEffects) << 8) | Byte(destination)};
}

CommandArgs PackCopyMfx(int sourceType, int bankPosition, int number, int sourceEffects, int destination) {
  return {17, sourceType, bankPosition, number, (Byte(sourceEffects) << 8) | Byte(destination)};
}

CommandArgs PackCopyFromProgram(const CopyFromProgramChoice& ch) {
  // Eight choices share four integers, two in each. Bank 7 and number 5 give 0x0705; drum timbre 9
  // and destination 3 give 0x0903.
  return {22, (Byte(ch.bankPosition) << 8) | Low7(ch.number), ((ch.drumTrack ? 1 : 0) << 8) | (ch.effects ? 1 : 0),
          (Byte(ch.drumTimbre) << 8) | Byte(ch.destination), ((ch.arp ? 1 : 0) << 8) | Low7(ch.arpList)};
}

CommandArgs PackCopyFromCombi(int bankPosition, int number, bool effects) {
  return {19, bankPosition, number, effects ? 1 : 0, 0};
}

CommandArgs PackCopyFromSong(int song) { return {26, song, 0, 0, 0}; }

CommandArgs PackCopyDrumKit(int kit) { return {35, kit, 0, 0, 0}; }

CommandArgs PackCopyArpPattern(int value) { return {41, value, 0, 0, 0}; }

CommandArgs PackCopyScale(int source, int key, int destination) { return {30, source, key, destination, 0}; }

// Bank and number are cut to a byte, so a bank of -1 is sent as 255.
CommandArgs PackWrite(int modeGroup, int bank, int number) { return {5, modeGroup, Byte(bank), Byte(number), 0}; }

// Converts shown steps to zero-based ones: 1, 48, 1 is sent as 0, 47, 0.
CommandArgs PackCopySteps(int start, int end, int destination) { return {43, start - 1, end - 1, destination - 1, 0}; }

CommandArgs PackInitializeSteps(int type) { return {42, type, 0, 0, 0}; }

CommandArgs PackRotateSteps(int direction) { return {46, direction, 0, 0, 0}; }

// Keys are already counted from 0, so they need no shift as steps do.
CommandArgs PackCopyKeySetup(int start, int end, int destination) { return {36, start, end, destination, 0}; }

CommandArgs PackSwapKeySetup(int first, int second) { return {37, first, second, 0, 0}; }

CommandArgs PackSwapIfx(int first, int second) { return {16, first, second, 0, 0}; }

CommandArgs PackSwapMfx(int first, int second) { return {18, first, second, 0, 0}; }

CommandArgs PackCopyToneAdjust(int sourceType, int bankPosition, int number, int timbre, int what) {
  // The bank is the bank list's, whatever the source type: a song source keeps the list's last bank
  // (disabled). A list with no bank (never filled) gives bank 0.
  const int bank = bankPosition < 0 ? 0 : Byte(bankPosition);
  return {14, Low7(sourceType), (bank << 8) | Low7(number), Low7(timbre), Low7(what)};
}

CommandArgs PackResetToneAdjust(int choice) { return {20, choice, 0, 0, 0}; }

CommandArgs PackResetCCAssign(int choice) { return {31, choice, 0, 0, 0}; }

bool PackRename(int target, int index, CommandArgs* out) {
  if (target != 0 && target != 2) return false;
  // A null out lets a caller ask only whether the target can be renamed. When the result is false,
  // *out is left untouched.
  if (out != nullptr) *out = {target == 0 ? 33 : 39, index, 0, 0, 0};
  return true;
}

// The failure text must not be null, as std::string cannot be built from a null pointer; several
// DialogInfo rows have a null protectedFailure.
std::string ProtectedMessage(const char* failure) { return std::string(failure) + "\nWrite Protected."; }

// Call only after a failed write: any unlisted result, even one meaning success, gives the general
// error text.
const char* WriteFailureMessage(uint32_t result) {
  switch (result) {
    case 0xC0000004u:
      return "Write Error!\nProgram bank type is wrong.\nPlease synchronize the program bank before writing.";
    case 0xC0000002u:
      return "Write Error!\nWrite Protected.";
    case 0x80000004u:
      return "Write Error!\nTimeout.";
    default:
      return "Write Error!";
  }
}

}  // namespace N58237::dialogs
