/*
 * Turns sample and effect numbers into categories by adding up per-category counts, and builds the
 * texts, ids and scroll limits the browsers need. The count tables carry the meaning: a category's
 * range is wherever the counts before it end, so changing one count moves every later category.
 * Sample lookups go through Walk, effect ranges through EffectCategoryRange. Out-of-range
 * categories and banks give null, -1, 0 or false instead of reading past a table.
 */
#include "gui/browsers/BrowserRules.h"

#include <algorithm>
#include <cstdio>

#include "model/RecordSizes.h"

namespace N58237 {
namespace {

const char* const kDrumSampleCategories[kDrumSampleCategoryCount] = {
    "BD Normal", "BD Dance", "SD Normal", "SD Dance",     "Tom Normal",   "Tom Dance",   "HH Normal",
    "HH Dance",  "Crash",    "Ride",      "China/Splash", "Perc. Normal", "Perc. Dance", "Hit/Scratch",
    "Industry",  "Voice",    "SE"};
const char* const kMultisampleCategories[kMultisampleCategoryCount] = {
    "Keyboard", "Organ",          "Mallet/Bell", "Woodwind",    "Brass", "Choir", "String", "Guitar",
    "Bass",     "Ethnic Plucked", "Synth Wave",  "Single Wave", "HRMX",  "SE 1",  "SE 2",   "Drum Wave"};
const char* const kEffectCategories[kEffectCategoryCount] = {
    "Dynamic", "EQ/Filter", "OD Amp/Mic", "Cho/Fln/Phaser", "Mod./P.Shift",
    "Delay",   "Reverb/ER", "Mono-Mono",  "Mono//Mono",     "Double Size"};

// Samples per category, bank by bank (0 mono, 1 stereo).
const int kDrumSampleCounts[2][kDrumSampleCategoryCount] = {
    {25, 135, 43, 181, 33, 53, 29, 106, 18, 15, 7, 12, 295, 54, 7, 98, 61},
    {4, 14, 7, 33, 8, 4, 0, 17, 3, 3, 0, 1, 10, 0, 0, 0, 0}};
// The stereo bank's table carries a seventeenth count, which no category reads.
const int kMultisampleCounts[2][kMultisampleCategoryCount] = {
    {33, 37, 18, 47, 29, 14, 17, 43, 37, 9, 59, 52, 30, 45, 36, 35}, {0, 0, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
// Effect types per category; the last category ("Double Size") holds the double-size types.
constexpr int kEffectCounts[kEffectCategoryCount] = {7, 13, 9, 20, 19, 16, 11, 32, 45, 22};
// Adds the counts ahead of a category, which is also that category's first type: for category 2, 7
// + 13 = 20. It is constexpr so that the two assertions below can check the table while compiling.
constexpr int EffectTypesBefore(int category) {
  int n = 0;
  for (int i = 0; i < category; ++i) n += kEffectCounts[i];
  return n;
}
static_assert(EffectTypesBefore(kEffectCategoryCount) == kEffectTypeCount, "the categories hold every effect type");
// The first nine counts add up to 172 and all ten to 194, so a changed count must go together with
// the constants compared here.
static_assert(EffectTypesBefore(kEffectCategoryCount - 1) == kFirstDoubleEffectType,
              "the last category starts at the first double-size type");

// Finds the run holding n by moving an exclusive end forward. Mono drum sample 30 is past the
// first end, 25, but below 25 + 135 = 160, giving category 1. An empty category leaves the end
// where it was and can't match: stereo drum sample 70 passes over category 6 and lands in 7.
template <size_t N>
int Walk(const int (&counts)[N], int n) {
  if (n < 0) return -1;
  int end = 0;
  for (size_t i = 0; i < N; ++i) {
    end += counts[i];
    if (n < end) return static_cast<int>(i);
  }
  return -1;
}

template <size_t N>
int Sum(const int (&counts)[N]) {
  int sum = 0;
  for (int c : counts) sum += c;
  return sum;
}

}  // namespace

const char* DrumSampleCategoryName(int category) {
  return category >= 0 && category < kDrumSampleCategoryCount ? kDrumSampleCategories[category] : nullptr;
}

const char* MultisampleCategoryName(int category) {
  return category >= 0 && category < kMultisampleCategoryCount ? kMultisampleCategories[category] : nullptr;
}

// The bank is tested before it indexes the table, so a bank of -1, as from a failed read, gives
// -1.
int DrumSampleCategory(int bank, int n) { return bank == 0 || bank == 1 ? Walk(kDrumSampleCounts[bank], n) : -1; }

int MultisampleCategory(int bank, int n) { return bank == 0 || bank == 1 ? Walk(kMultisampleCounts[bank], n) : -1; }

int DrumSampleCount(int bank) { return bank == 0 || bank == 1 ? Sum(kDrumSampleCounts[bank]) : 0; }

int MultisampleCount(int bank) { return bank == 0 || bank == 1 ? Sum(kMultisampleCounts[bank]) : 0; }

const char* EffectCategoryName(int category) {
  return category >= 0 && category < kEffectCategoryCount ? kEffectCategories[category] : nullptr;
}

// The last category starts at type 172, so a maximum of 171 offers nine categories and 172 offers
// all ten.
int EffectCategoryCountFor(int maxValue) {
  int first = 0, last = 0;
  EffectCategoryRange(kEffectCategoryCount - 1, &first, &last);
  return maxValue >= first ? kEffectCategoryCount : kEffectCategoryCount - 1;
}

// Both ends are inclusive: category 1 gives 7 to 19. On false the outputs keep what the caller put
// there.
bool EffectCategoryRange(int category, int* first, int* last) {
  if (category < 0 || category >= kEffectCategoryCount) return false;
  int start = 0;
  for (int i = 0; i < category; ++i) start += kEffectCounts[i];
  *first = start;
  *last = start + kEffectCounts[category] - 1;
  return true;
}

// The upper three bits are dropped before the limit applies: 0xF4 leaves 20, which becomes 17.
int SoundCategoryFromByte(uint8_t byte) { return std::min(byte & 0x1F, kSoundCategoryCount - 1); }

std::string RedPickerItemText(const std::string& valueText) {
  std::string text = valueText;
  size_t colon = text.find(':');
  if (colon != std::string::npos) text.replace(colon, 1, "  ");
  return text;
}

std::string EasyEditItemText(int value, const std::string& valueText) {
  char number[16];
  // Three digits is a minimum width, so 1234 prints in full; 16 bytes hold even the longest int
  // with its sign, colon and blank.
  std::snprintf(number, sizeof number, "%03d: ", value);
  return number + valueText;
}

// Bank 1, number 5 gives 261. The -1 is the id that FindBrowserItem refuses to look up.
int SoundItemId(int bank, int number) { return bank == 0xFF || number == 0xFF ? -1 : bank * 256 + number; }

int SoundListScrollMaximum(int items) {
  // Adding 22 before dividing rounds up to whole columns: 69 items fill 3 columns and need no
  // scrolling, 70 need a fourth and give a maximum of 1.
  int columns = (std::max(items, 0) + kSoundListRows - 1) / kSoundListRows;
  return std::max(0, columns - kSoundListColumns);
}

int PickerScrollMaximum(int items, int rows) { return std::max(0, items - rows); }

int PickerInitialTopRow(int index, int items, int rows) {
  if (index < 0 || items <= 0) return 0;
  // Bring the item 15 rows further down into view (or the last item) with the least scrolling.
  int target = std::min(index + 15, items - 1);
  // With 100 items and 23 rows, index 20 aims at row 35 and opens at top row 13; index 2 stays at
  // 0, and index 95 aims at the last item and opens at 77. The item itself stays in view as long
  // as there are at least 16 rows.
  int top = std::max(0, target - rows + 1);
  return std::min(top, PickerScrollMaximum(items, rows));
}

std::string SongCaption(int number) {
  char text[16];
  // The mask keeps the low 16 bits, so no minus sign can appear and the text has at most five
  // digits.
  std::snprintf(text, sizeof text, "S%03d", number & 0xFFFF);
  return text;
}

const char* CreateSongErrorText(RemoteResult result) {
  // The cast to unsigned lets the result match codes with the top bit set. The texts are literals,
  // so the caller must not free them; a code without a case gets the bare heading.
  switch (static_cast<uint32_t>(result)) {
    case 0x80000004u:
      return "Create New Song Error\nTime Out.";
    case 0xC0000001u:
      return "Create New Song Error\nDATA LEN BAD.";
    case 0xC0000002u:
    case 0xC00000FFu:
      return "Create New Song Error\nWrite Protected.";
    case 0xC0000003u:
      return "Create New Song Error\nNOT EXIST OBJECT.";
    case 0xC0000004u:
      return "Create New Song Error\nMODE BAD";
    case 0xC0000005u:
      return "Create New Song Error\nMEMORY OVERFLOW";
    case 0xC0000040u:
      return "Create New Song Error\nANOTHER ERR";
    case 0xC0000041u:
      return "Create New Song Error\nISPRESET";
    default:
      return "Create New Song Error";
  }
}

}  // namespace N58237
