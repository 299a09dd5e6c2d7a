#pragma once
// What the command dialogs decide without a window: how typed numbers and names are read, the
// texts their fields show, which memory-protect switch guards what they write, which controls are
// enabled for a choice, and how the chosen values are packed into the one model command each
// dialog runs. The dialogs (Windows side) only read their controls and call these.
//
// Thread contract: pure functions; the dialogs call them on the GUI thread.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/RecordSizes.h"

namespace N58237::dialogs {

// ---- Commands ----
// The arguments of one IRemoteSynth::ExecuteCommand call.
struct CommandArgs {
  int code = 0;
  int a = 0;
  int b = 0;
  int c = 0;
  int flags = 0;
  bool operator==(const CommandArgs&) const = default;
};

// ---- Typed numbers ----
// The leading decimal digits of a text, blanks before them skipped (" 7" is 7, as a field's shown
// "007 Name" typed back is 7); 0 without digits. A sign is not read ("-3" is 0).
int LeadingNumber(std::string_view text);
// The leading number clamped to lo..hi.
int TypedInRange(std::string_view text, int lo, int hi);

// Bank positions of the program bank list: 0-5 the user banks, 6-16 the GM banks, whose numbers
// are shown and typed 1-128 for the stored 0-127.
constexpr int kFirstGMBankPosition = 6;
constexpr bool IsGMBankPosition(int position) { return position >= kFirstGMBankPosition; }
// A typed source number: in a GM bank position 1-128 become 0-127 (0 and below 0, above 128 127);
// elsewhere clamped to 0-127.
int TypedSourceNumber(std::string_view text, int bankPosition);
// The number a source field shows for a stored number: one higher in a GM bank position.
int ShownSourceNumber(int number, int bankPosition, bool programSource);
// "NNN " and the sound's name, or the dashes of kNoSoundName when there is none (empty name).
std::string SourceText(int shownNumber, const std::string& name);

// Copy Tone Adjust reads its typed number by the bank list's value, but a song source has no bank:
// its disabled list may still hold a GM position, which would shift the typed number.
int TypedToneAdjustNumber(std::string_view text, int sourceType, int bankPosition);
// The bank a Copy Tone Adjust source is named and typed by: 0 for a song source. (The command
// itself carries the bank list's bank, which a song source ignores.)
int ToneAdjustSourceBank(int sourceType, int bankPosition);

// Drum kits 0-56 (48 kits and 9 GM kits); the dialog's start value is the current sound's number
// brought into that range.
constexpr int kLastDrumKit = 56;
int DrumKitStart(int currentNumber);
int TypedDrumKit(std::string_view text);
// User arpeggio patterns are section values 5-1032, shown U0000-U1027.
constexpr int kFirstUserPattern = kFirstUserArpPattern;
constexpr int kLastUserPattern = kLastUserArpPattern;
// The typed pattern: its leading number counts from U0000, with or without the U the field shows
// ("U0005 Name" and "5" are both U0005).
int TypedArpPattern(std::string_view text);
// "U0007 " and the name for value 12; the dashes below 5.
std::string ArpPatternText(int value, const std::string& name);

// Steps 1-48 of Copy Step: the start stays at most the end, the end at least the start.
constexpr int kStepCount = 48;
int TypedStepStart(std::string_view text, int end);
int TypedStepEnd(std::string_view text, int start);
int TypedStepDestination(std::string_view text);
int SteppedStart(int value, int end);
int SteppedEnd(int value, int start);

// Keys 0-127 of Copy Key Setup: a number, else a note name in either letter case and with blanks
// around it ("C4", "c4 "), else 0; the start stays at most the end, the end at least the start
// (field 0 start, 1 end, 2 destination).
int TypedCopyKey(std::string_view text, int field, int start, int end);
// Swap Key Setup counts typed keys from 1 ("1" is C-1, "128" G9), else reads a note name as Copy
// Key Setup does; other input keeps the key.
int TypedSwapKey(std::string_view text, int currentKey);

// High-level presets 0-63 of a half of the preset table.
constexpr int kPresetsPerHalf = 64;
int TypedPresetNumber(std::string_view text);
// A preset name: its first 24 characters, each unprintable one a blank, padded with blanks to 24.
std::string PresetName(std::string_view text);
// A sound or record name as typed: cut to 24 characters.
constexpr size_t kNameLength = 24;
std::string CutName(std::string_view text);

// ---- Sources ----
// Source types of the source type lists: "Program", "Combination", "Song".
enum SourceType : int { kSourceProgram = 0, kSourceCombination = 1, kSourceSong = 2 };
extern const std::array<const char*, 3> kSourceTypeNames;
// The initial type by mode group: 0 and 1 Combination, 4 Song, any other Program.
int InitialSourceType(int modeGroup);
// The mode of a source type's sounds: Program 2, Combination 0, Song 4.
int SourceTypeMode(int sourceType);
// "Timbre N" or, in the multi mode group (4), "Track N"; index 0-15.
std::string TimbreName(int modeGroup, int index);

// ---- Memory protection ----
constexpr uint32_t kProtectProgram = 0x80000205;
constexpr uint32_t kProtectCombination = 0x80000206;
constexpr uint32_t kProtectDrumKit = 0x80000207;
constexpr uint32_t kProtectArpPattern = 0x80000208;
constexpr uint32_t kProtectSong = 0x80000209;
// The switch guarding the sound of a mode group; 0 for a group that has none (counted protected).
uint32_t ProtectParamForModeGroup(int modeGroup);

// ---- Enable rules ----
// Copy Arpeggiator: the source list has "ARP A & B" outside the program group (2 and 3).
bool CopyArpOffersBoth(int modeGroup);
bool CopyArpSourceEnabled(int sourceType);
// The destination list: disabled in the program group; for a combination or song source disabled
// while the source is "ARP A & B" (2); a program source leaves it as it is.
enum class Enable { kOff, kOn, kKeep };
Enable CopyArpDestination(int modeGroup, int sourceType, int sourceArp);
// Copy Drum Track's "Program Setting too": a program source in the program mode group only.
bool CopyDrumTrackOptionEnabled(int modeGroup, int sourceType);
// Copy Insert and Master Effect: the destination list follows the source unless "All ..." (0).
bool CopyEffectDestinationEnabled(int sourceEffects);
// Copy Arpeggiator and Drum Track refill their bank list only for a new type (a song always).
bool RefillsSourceBanks(int lastFilledType, int sourceType);
// Copy Master Effect's bank after a refill: the chosen position capped at 16 for programs and 3
// for combinations; 0 for a song.
int CopyMfxBankAfterRefill(int sourceType, int position);
// Copy From Program's drum timbre, when "Drum Track" is ticked while it is the destination: the
// next timbre (after the sixteenth the first).
int MovedDrumTimbre(int drumTimbre, int destination);
// Copy Scale: the key is used by "Pure Major" (1) and "Pure Minor" (2); "Stretch" (9) only into
// the all-notes scale (16).
bool CopyScaleKeyEnabled(int source);
bool CopyScaleStretchAllowed(int destination);

// ---- Packing: one command per dialog ----
CommandArgs PackCopyBlock(int code, int bankPosition, int number, int sourceBlock, int destinationBlock);
CommandArgs PackCopyArp(int sourceType, int bankPosition, int number, int sourceArp, int destinationArp);
CommandArgs PackCopyDrumTrack(int sourceType, int bankPosition, int number, bool programSettingToo);
CommandArgs PackCopyIfx(int sourceType, int bankPosition, int number, int sourceEffects, int destination);
CommandArgs PackCopyMfx(int sourceType, int bankPosition, int number, int sourceEffects, int destination);
struct CopyFromProgramChoice {
  int bankPosition = 0;
  int number = 0;
  bool effects = false;
  bool arp = false;
  bool drumTrack = false;
  int destination = 0;  // timbre or track 0-15
  int arpList = 0;      // ARP A 0, ARP B 1
  int drumTimbre = 9;
};
CommandArgs PackCopyFromProgram(const CopyFromProgramChoice& choice);
CommandArgs PackCopyFromCombi(int bankPosition, int number, bool effects);
CommandArgs PackCopyFromSong(int song);
CommandArgs PackCopyDrumKit(int kit);
CommandArgs PackCopyArpPattern(int value);
CommandArgs PackCopyScale(int source, int key, int destination);
CommandArgs PackWrite(int modeGroup, int bank, int number);
CommandArgs PackCopySteps(int start, int end, int destination);  // steps 1-48, sent 0-47
CommandArgs PackInitializeSteps(int type);
CommandArgs PackRotateSteps(int direction);
CommandArgs PackCopyKeySetup(int start, int end, int destination);
CommandArgs PackSwapKeySetup(int first, int second);
CommandArgs PackSwapIfx(int first, int second);
CommandArgs PackSwapMfx(int first, int second);
CommandArgs PackCopyToneAdjust(int sourceType, int bankPosition, int number, int timbre, int what);
CommandArgs PackResetToneAdjust(int choice);
CommandArgs PackResetCCAssign(int choice);
// Rename: target 0 a drum kit (sent with code 33), 2 an arpeggio pattern (code 39); false for any
// other target, which has no section or command.
bool PackRename(int target, int index, CommandArgs* out);

// ---- Messages ----
// "<failure>\nWrite Protected."
std::string ProtectedMessage(const char* failure);
// The Write dialog's message for a failed write's result word.
const char* WriteFailureMessage(uint32_t result);
extern const char kWriteNotConnected[];  // "Write Error! (no connect)"
extern const char kSongEventsQuestion[];
extern const char kWriteQuestion[];  // "Are you sure?"

}  // namespace N58237::dialogs
