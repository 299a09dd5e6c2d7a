#pragma once
// The browsers' small rules, free of any window: the category walks of the sample and effect
// lists, the texts the lists show, the ids their items carry, the sound browser's scroll range
// and the messages of the song creation that the sound browser's OK may run.
// Pure functions and immutable tables: any thread.
#include <cstdint>
#include <string>

#include "link/interfaces/RemoteResult.h"

namespace N58237 {

// ---- Sample categories (the samples of a bank are stored grouped by category) ----
constexpr int kDrumSampleCategoryCount = 17;
constexpr int kMultisampleCategoryCount = 16;
// "BD Normal" .. "SE"; "Keyboard" .. "Drum Wave". Null outside the range.
const char* DrumSampleCategoryName(int category);
const char* MultisampleCategoryName(int category);
// The category of sample n of a sample bank (0 mono, 1 stereo): the category whose run of the
// bank's per-category counts holds n; -1 past the bank's last sample, for a negative n or for
// another bank.
int DrumSampleCategory(int bank, int n);
int MultisampleCategory(int bank, int n);
// The number of samples of a bank (0 for other banks).
int DrumSampleCount(int bank);
int MultisampleCount(int bank);

// ---- Effect categories (the effect types of a category are consecutive) ----
constexpr int kEffectCategoryCount = 10;
// "Dynamic" .. "Double Size"; null outside 0-9.
const char* EffectCategoryName(int category);
// The categories offered for an effect-type parameter of that maximum: the last ("Double Size")
// only when the maximum reaches its types (the double-size ones, kFirstDoubleEffectType on).
int EffectCategoryCountFor(int maxValue);
// The first and last type of a category; false outside 0-9.
bool EffectCategoryRange(int category, int* first, int* last);

// ---- Program and combination categories ----
// The category a record's category byte gives: its low 5 bits, values above 17 counted as 17.
int SoundCategoryFromByte(uint8_t byte);
constexpr int kProgramCategoryByte = 846;
constexpr int kCombiCategoryByte = 824;
constexpr int kSoundCategoryCount = 18;
constexpr int kDrumProgramCategory = 15;

// ---- Item texts and ids ----
// A value text as a list picker shows it: the first ":" replaced by two blanks ("012:Piano:X" ->
// "012  Piano:X").
std::string RedPickerItemText(const std::string& valueText);
// An easy-edit target: the number in three digits, ": " and the value text ("007: Name").
std::string EasyEditItemText(int value, const std::string& valueText);
// The sound browser's item id: bank * 256 + number; -1 when either is 0xFF.
int SoundItemId(int bank, int number);
// The program picker's item id: bank * 128 + number.
constexpr int ProgramPickerItemId(int bank, int number) { return bank * 128 + number; }

// ---- Sound browser geometry ----
// The sound list at (235, 20): 561 x 353 pixels in 3 columns of 23 rows, so a cell is 187 wide.
constexpr int kSoundListWidth = 561;
constexpr int kSoundListHeight = 353;
constexpr int kSoundListColumns = 3;
constexpr int kSoundListRows = 23;
constexpr int kCategorySwitchCount = 19;
constexpr int kBankSwitchCount = 25;
// The horizontal scroll bar's maximum for a list of that many items: max(0, ceil(items / 23) - 3).
int SoundListScrollMaximum(int items);

// ---- List pickers geometry ----
constexpr int kPickerRowsWithFilter = 23;
constexpr int kPickerRowsWithoutFilter = 25;
constexpr int kPickerScrollPage = 23;
// The vertical scroll bar's maximum: max(0, items - rows).
int PickerScrollMaximum(int items, int rows);
// The top row that shows item index (or the last item) 15 rows further down from the top third,
// scrolling as little as possible from the top: the row the picker opens at.
int PickerInitialTopRow(int index, int items, int rows);

// ---- Song creation (MULTI) ----
// "S005" for song 5.
std::string SongCaption(int number);
constexpr const char* kCreateSongQuestion = "Create New Song?";
constexpr const char* kNewSongName = "NEW SONG";
// The message of a failed creation for its result word.
const char* CreateSongErrorText(RemoteResult result);

// ---- The pauses ----
constexpr uint32_t kPickPauseMs = 200;
constexpr uint32_t kRebuildPauseMs = 50;

}  // namespace N58237
