/*
 * Moves, clears, converts and rebuilds byte ranges of stored records at fixed offsets, with no
 * state of its own. The plain copies are memcpy calls onto a base address plus a constant, and the
 * effect-slot ones share two tables and one helper. The envelope and LFO conversions shuffle bytes
 * one by one between layouts, so source and destination must be separate blocks. CopyScale first
 * builds a twelve-note pattern, then stores it as one octave or repeats it over 128 notes.
 */
#include "link/RecordOps.h"

#include <array>
#include <cstring>

#include "platform/ByteOrder.h"

namespace N58237::records {

namespace {

// The slots lie back to back: 24 + 5 × 76 = 404, where MFX1 begins. The offset and size tables
// share one index, so an entry changed in one needs its partner changed in the other.
constexpr size_t kEffectSlotOffsets[kEffectSlotCount] = {24, 100, 176, 252, 328, kMFX1Offset, kMFX2Offset, kTFXOffset};
constexpr size_t kEffectSlotSizes[kEffectSlotCount] = {76, 76, 76, 76, 76, kMFX1Size, kMFX2Size, kTFXSize};

// d[to..to+n-1] := s[from..from+n-1]
void Run(uint8_t* d, size_t to, const uint8_t* s, size_t from, size_t n) {
  for (size_t i = 0; i < n; ++i) d[to + i] = s[from + i];
}
// d[from..last] := 0
void Zero(uint8_t* d, size_t from, size_t last) {
  for (size_t i = from; i <= last; ++i) d[i] = 0;
}

// Does not check k, which indexes both tables directly. Callers pass a constant or test the index
// first. The result is true in every case, so that the callers can return it as their own.
bool CopySlot(uint8_t* record, int k, const uint8_t* src) {
  std::memcpy(record + kEffectSlotOffsets[k], src, kEffectSlotSizes[k]);
  return true;
}

// The stretch tuning as runs of (value, count), low notes first.
struct Run8 {
  int8_t value;
  uint8_t count;
};
constexpr Run8 kStretchRuns[] = {
    {-12, 4}, {-11, 4}, {-10, 4}, {-9, 4}, {-8, 4}, {-7, 4}, {-6, 4}, {-5, 4}, {-4, 4}, {-3, 4},          // 0-39
    {-2, 5},  {-1, 8},  {0, 9},   {-1, 1}, {1, 1},  {0, 1},  {1, 2},  {0, 1},  {1, 1},  {0, 2},  {1, 6},  // 40-76
    {2, 4},   {3, 3},   {4, 3},   {5, 3},  {6, 4},  {7, 4},  {8, 4},  {9, 4},  {10, 4}, {11, 4}, {12, 4},
    {13, 4},  {14, 4},  {15, 2},  // 77-127
};

// Expands the runs at compile time. Runs totalling more than 128 notes would write past the array,
// which a constant expression rejects. Too few give an all-zero table, which then fails the
// assertion on the end values below.
constexpr std::array<int8_t, kAllNotesScaleSize> MakeStretch() {
  std::array<int8_t, kAllNotesScaleSize> out{};
  size_t n = 0;
  for (const Run8& r : kStretchRuns) {
    for (int i = 0; i < r.count; ++i) out[n++] = r.value;
  }
  return n == kAllNotesScaleSize ? out : std::array<int8_t, kAllNotesScaleSize>{};
}
constexpr std::array<int8_t, kAllNotesScaleSize> kStretch = MakeStretch();
static_assert(kStretch[127] == 15 && kStretch[0] == -12, "the stretch runs must fill 128 notes");

// Pure intonation: cents-like offsets T of each degree and the offset K[key] of the tonic.
constexpr int kPureMajorT[12] = {40, -35, 50, 80, 5, 35, -40, 45, -30, 0, 85, 10};
constexpr int kPureMajorK[12] = {0, -30, 45, -40, 35, 5, 80, 50, -35, 40, 10, 85};
constexpr int kPureMinorT[12] = {40, 125, 50, 80, 5, 35, 120, 45, 75, 0, 85, 10};
constexpr int kPureMinorK[12] = {0, 75, 45, 120, 35, 5, 80, 50, 125, 40, 10, 85};

// The fixed octave scales, sources 3..8, C to B.
constexpr int8_t kFixedScales[6][kOctaveScaleSize] = {
    {0, 0, 0, 0, -52, 0, 0, 0, 0, 0, 0, -52},             // Arabic
    {0, 14, 4, -6, 8, -2, 12, 2, 16, 6, -4, 10},          // Pythagoras
    {0, -10, -8, -6, -10, -2, -12, -4, -8, -12, -4, -8},  // Werkmeister
    {0, -9, -7, -6, -13, -2, -9, -3, -8, -10, -4, -12},   // Kirnberger
    {0, 0, 63, 0, 0, -14, 0, 39, 0, 75, 0, 0},            // Slendro
    {0, 0, -33, 0, 12, 37, 0, -17, 0, 35, 0, 0},          // Pelog
};

}  // namespace

// --- Fixed-offset copies -------------------------------------------------------------------

void CopyPitchEG(uint8_t* program936, const uint8_t* src) { std::memcpy(program936, src, kPitchEGSize); }
// The base is the address of program byte 936, not the start of the record, so the offset is taken
// relative to it: 964 - 936 = 28. Passing the record start would write 936 bytes too early.
void CopyCommonLFO(uint8_t* program936, const uint8_t* src) {
  std::memcpy(program936 + (kCommonLFOOffset - kPitchEGOffset), src, kCommonLFOSize);
}
void CopyOSC1Block(uint8_t* program936, const uint8_t* src) {
  std::memcpy(program936 + (kOscBlockOffset - kPitchEGOffset), src, kOscBlockSize);
}
// The second oscillator block follows the first directly: 1004 + 440 - 936 = 508 bytes past the
// base.
void CopyOSC2Block(uint8_t* program936, const uint8_t* src) {
  std::memcpy(program936 + (kOscBlockOffset + kOscBlockSize - kPitchEGOffset), src, kOscBlockSize);
}
void CopyLFO1(uint8_t* oscBlock, const uint8_t* src) { std::memcpy(oscBlock + kLFO1Offset, src, kOscLFOSize); }
void CopyLFO2(uint8_t* oscBlock, const uint8_t* src) { std::memcpy(oscBlock + kLFO2Offset, src, kOscLFOSize); }
void CopyFilterEG(uint8_t* oscBlock, const uint8_t* src) { std::memcpy(oscBlock + kFilterEGOffset, src, kEGSize); }
void CopyAmpEG(uint8_t* oscBlock, const uint8_t* src) { std::memcpy(oscBlock + kAmpEGOffset, src, kEGSize); }
// The base here is program byte 836, unlike the 936 used for the envelope, LFO and oscillator
// copies.
void CopyProgramToneAdjust(uint8_t* program836, const uint8_t* src) {
  std::memcpy(program836 + (kProgramToneAdjustOffset - 836), src, kToneAdjustSize);
}
void CopyTimbreToneAdjust(uint8_t* timbre, const uint8_t* src) {
  std::memcpy(timbre + kTimbreToneAdjustOffset, src, kToneAdjustSize);
}
bool CopyIFX1Block(uint8_t* record, const uint8_t* src) { return CopySlot(record, 0, src); }
bool CopyIFX2Block(uint8_t* record, const uint8_t* src) { return CopySlot(record, 1, src); }
bool CopyIFX3Block(uint8_t* record, const uint8_t* src) { return CopySlot(record, 2, src); }
bool CopyIFX4Block(uint8_t* record, const uint8_t* src) { return CopySlot(record, 3, src); }
bool CopyIFX5Block(uint8_t* record, const uint8_t* src) { return CopySlot(record, 4, src); }
bool CopyMFX1Block(uint8_t* record, const uint8_t* src) { return CopySlot(record, 5, src); }
bool CopyMFX2Block(uint8_t* record, const uint8_t* src) { return CopySlot(record, 6, src); }
bool CopyTFXBlock(uint8_t* record, const uint8_t* src) { return CopySlot(record, 7, src); }
void CopyDrumTrack(uint8_t* record, const uint8_t* src) { std::memcpy(record + kDrumTrackOffset, src, kDrumTrackSize); }
void CopyProgramArpeggio(uint8_t* program, const uint8_t* src) {
  std::memcpy(program + kProgramArpeggioOffset, src, kProgramArpeggioSize);
}
void CopyProgramDrumTrackExtra(uint8_t* program, const uint8_t* src) {
  std::memcpy(program + kProgramDrumTrackExtraOffset, src, kProgramDrumTrackExtraSize);
}
// Starts at the same byte as CopyProgramArpeggio but runs 12 bytes further. On a program those
// bytes, 812 to 823, belong to the area that CopyProgramDrumTrackExtra fills.
void CopyArpeggioBlock(uint8_t* record, const uint8_t* src) {
  std::memcpy(record + kArpeggioOffset, src, kArpeggioSize);
}

// --- Effect slots ----------------------------------------------------------------------------

uint8_t* GetEffectSlot(uint8_t* record, int k) {
  return InRange(k, kEffectSlotCount) ? record + kEffectSlotOffsets[k] : nullptr;
}
const uint8_t* GetEffectSlot(const uint8_t* record, int k) {
  return InRange(k, kEffectSlotCount) ? record + kEffectSlotOffsets[k] : nullptr;
}
size_t GetEffectSlotSize(int k) { return InRange(k, kEffectSlotCount) ? kEffectSlotSizes[k] : 0; }

// Insert slots are the accepted range, narrower than GetEffectSlot's: the master and total effects
// have other sizes, and src is expected to hold 76 bytes.
bool CopyEffectSlot(uint8_t* record, int k, const uint8_t* src) {
  if (!InRange(k, kInsertEffectCount)) return false;
  return CopySlot(record, k, src);
}

// The type is tested against the count before IsDoubleEffectType sees it, so an unknown type byte
// yields -1 and not a span.
int GetEffectSlotSpan(const uint8_t* slot) {
  const uint8_t type = slot[kEffectTypeOffset];
  if (type >= kEffectTypeCount) return -1;
  return IsDoubleEffectType(type) ? 2 : 1;
}

// --- Timbres and kits ------------------------------------------------------------------------

uint8_t* GetTimbreBlock(uint8_t* record, int t) {
  return InRange(t, kTimbreCount) ? record + kTimbreOffset + kTimbreSize * size_t(t) : nullptr;
}
const uint8_t* GetTimbreBlock(const uint8_t* record, int t) {
  return InRange(t, kTimbreCount) ? record + kTimbreOffset + kTimbreSize * size_t(t) : nullptr;
}

bool SetTimbreStatus(uint8_t* timbre, int status) {
  if (!InRange(status, 8)) return false;
  // The mask keeps the low five bits and the shift fills the upper three. Status 3 on byte 0x4A
  // gives 0x60 | 0x0A = 0x6A. A status above 7 would lose bits in the cast, hence the range check.
  timbre[2] = static_cast<uint8_t>(status << 5 | (timbre[2] & 0x1F));
  return true;
}

uint8_t* GetDrumKitKey(uint8_t* kit, int i) {
  return InRange(i, kDrumKitKeyCount) ? kit + kDrumKitKeyOffset + kDrumKitKeySize * size_t(i) : nullptr;
}
const uint8_t* GetDrumKitKey(const uint8_t* kit, int i) {
  return InRange(i, kDrumKitKeyCount) ? kit + kDrumKitKeyOffset + kDrumKitKeySize * size_t(i) : nullptr;
}

// A result of 0 can mean a stored zero or a key out of range; callers that must tell them apart
// check the index themselves.
int GetDrumKitKeyLowNibble(const uint8_t* kit, int i) {
  const uint8_t* key = GetDrumKitKey(kit, i);
  return key ? key[kDrumKitKeyBusOffset] & 0x0F : 0;
}

// --- Tone adjust -----------------------------------------------------------------------------

void ClearToneAdjustValues(uint8_t* block) {
  for (int k = 0; k < kToneAdjustEntries; ++k) {
    byteorder::PutLE16(block + 4 * k + 2, 0);
    byteorder::PutLE16(block + 32 + 4 * k + 2, 0);
  }
}

void ClearToneAdjustAssigns(uint8_t* block) {
  for (int k = 0; k < kToneAdjustEntries; ++k) {
    block[4 * k] = 0;
    block[32 + 4 * k] = 0;
  }
}

void LoadDefaultToneAdjust(uint8_t* block) { std::memcpy(block, kDefaultToneAdjustBlock.data(), kToneAdjustSize); }

// The listed bytes fill the front of the array; aggregate initialisation sets the rest of the 64
// to zero.
const std::array<uint8_t, kEffectParamSize> kGMInitMFX1Params = {
    {200, 0, 0, 50, 9, 224, 1, 0, 240, 249, 176, 192, 204, 76, 10, 0}};
const std::array<uint8_t, kEffectParamSize> kGMInitMFX2Params = {{72, 0, 0, 89, 2, 160, 144, 25, 6}};

// --- Arpeggio steps --------------------------------------------------------------------------

void InitArpStep(uint8_t* step, int flag) {
  step[0] = 0;
  step[1] = 80;
  step[2] = 64;
  step[3] = 0;
  // Any non-zero flag sets the low twelve bits: 4095 is stored as FF at byte 4 and 0F at byte 5.
  byteorder::PutLE16(step + 4, flag ? 4095 : 0);
}

// --- Conversions -----------------------------------------------------------------------------

void ConvertOscLFOToCommonLFO(uint8_t* d, const uint8_t* s) {
  d[0] = s[8];
  d[1] = s[9];
  d[4] = s[12];
  d[5] = s[13];
  d[8] = s[16];
  d[9] = s[17];
  d[12] = s[20];
  d[13] = s[21];
  d[16] = s[0];
  d[17] = s[1];
  d[19] = s[3];
  d[20] = s[4];
  d[21] = s[5];
  d[22] = 0;
}

// The inverse of ConvertOscLFOToCommonLFO on the bytes both formats share.
void ConvertCommonLFOToOscLFO1(uint8_t* d, const uint8_t* s) {
  d[0] = s[16];
  d[1] = s[17];
  // Bytes 2, 6, 7, 24 and 25 have no source in the common format, so they are zeroed and do not
  // keep settings of the LFO being replaced.
  d[2] = 0;
  d[3] = s[19];
  d[4] = s[20];
  d[5] = s[21];
  d[6] = 0;
  d[7] = 0;
  d[8] = s[0];
  d[9] = s[1];
  d[12] = s[4];
  d[13] = s[5];
  d[16] = s[8];
  d[17] = s[9];
  d[20] = s[12];
  d[21] = s[13];
  d[24] = 0;
  d[25] = 0;
}

void ConvertCommonLFOToOscLFO2(uint8_t* d, const uint8_t* s) { ConvertCommonLFOToOscLFO1(d, s); }

// The filter format puts its four curve bytes first, while the pitch format has them at 8, so the
// leading levels and times shift down by four. Filter byte 10 has no place in the pitch format and
// is dropped.
void ConvertFilterEGToPitchEG(uint8_t* d, const uint8_t* s) {
  Run(d, 0, s, 4, 6);
  d[6] = s[11];
  d[7] = s[12];
  Run(d, 8, s, 0, 4);
  Run(d, 12, s, 13, 4);
  Zero(d, 16, 19);
  Run(d, 20, s, 17, 4);
  d[24] = s[32];
  d[25] = s[33];
}

void ConvertAmpEGToPitchEG(uint8_t* d, const uint8_t* s) {
  Run(d, 0, s, 0, 6);
  d[6] = s[7];
  d[7] = 0;
  Run(d, 8, s, 8, 8);
  Zero(d, 16, 19);
  d[20] = s[16];
  d[21] = s[17];
  d[22] = s[18];
  d[23] = s[18];
  d[24] = s[31];
  d[25] = s[32];
}

void ConvertPitchEGToFilterEG(uint8_t* d, const uint8_t* s) {
  Run(d, 0, s, 8, 4);
  Run(d, 4, s, 0, 6);
  // The pitch format has no counterpart for this byte, so it becomes 0 and the following pair
  // lands one byte later.
  d[10] = 0;
  d[11] = s[6];
  d[12] = s[7];
  Run(d, 13, s, 16, 8);
  Zero(d, 21, 31);
  d[32] = s[24];
  d[33] = s[25];
}

// Swaps the curve bytes with the eight bytes before them. Byte 12 has no amplifier source and
// becomes 0, which shifts the remaining 21 bytes up by one: amplifier 12 to 32 become filter 13 to
// 33.
void ConvertAmpEGToFilterEG(uint8_t* d, const uint8_t* s) {
  Run(d, 0, s, 8, 4);
  Run(d, 4, s, 0, 8);
  d[12] = 0;
  Run(d, 13, s, 12, 21);
}

void ConvertPitchEGToAmpEG(uint8_t* d, const uint8_t* s) {
  // The amplifier has no negative levels: a negative pitch level becomes 0.
  auto level = [](uint8_t b) { return static_cast<int8_t>(b) < 0 ? uint8_t{0} : b; };
  // Levels and times alternate, so the clamp applies to bytes 0, 2 and 4 alone. A level byte of
  // 0xF6, which is -10, becomes 0, while 40 stays 40.
  d[0] = level(s[0]);
  d[1] = s[1];
  d[2] = level(s[2]);
  d[3] = s[3];
  d[4] = level(s[4]);
  d[5] = s[5];
  d[6] = 0;
  d[7] = s[6];
  Run(d, 8, s, 8, 4);
  Run(d, 12, s, 16, 8);
  Zero(d, 20, 24);
  // Byte 25 lies between the two cleared ranges and keeps the destination's value, as it does in
  // ConvertFilterEGToAmpEG.
  Zero(d, 26, 30);
  d[31] = s[24];
  d[32] = s[25];
}

void ConvertFilterEGToAmpEG(uint8_t* d, const uint8_t* s) {
  Run(d, 0, s, 4, 8);
  Run(d, 8, s, 0, 4);
  // Filter byte 12 is skipped because the amplifier format has no place for it. From there on each
  // byte moves down by one, and the gap between the two runs leaves amplifier byte 25 as it was.
  Run(d, 12, s, 13, 13);
  Run(d, 26, s, 27, 7);
}

// --- Scales ----------------------------------------------------------------------------------

const std::array<int8_t, kAllNotesScaleSize> kStretchScale = kStretch;

bool CopyScale(uint8_t* scales, int source, int key, int destination) {
  if (!InRange(source, kScaleSourceCount) || !InRange(key, kScaleKeyCount) ||
      !InRange(destination, kUserOctaveScaleCount + 1)) {
    return false;
  }
  const bool allNotes = destination == kScaleAllNotesDestination;
  if (source == kScaleStretch) {
    // Stretch has no octave pattern: it only fills the all-notes scale.
    if (allNotes) std::memcpy(scales + kAllNotesScaleOffset, kStretchScale.data(), kAllNotesScaleSize);
    return true;
  }
  // Sources below 10 give a negative difference and cannot match. User sources give 0 to 15, so
  // the all-notes destination 16 is never caught here.
  if (source - kScaleUserOctave0 == destination) return true;  // a user scale onto itself

  // Starts as zeros, and the equal scale relies on that: it matches none of the branches below.
  int8_t pattern[kOctaveScaleSize] = {};
  if (source == kScalePureMajor || source == kScalePureMinor) {
    const int* t = source == kScalePureMajor ? kPureMajorT : kPureMinorT;
    const int* k = source == kScalePureMajor ? kPureMajorK : kPureMinorK;
    for (size_t i = 0; i < kOctaveScaleSize; ++i) {
      // With key 0 in major, C gives 40 × 128 / 330 = 15 and C sharp gives -35 × 128 / 330 = -13.
      // The differences in both tables stay within ±125, so results stay within ±48 and fit a
      // signed byte.
      pattern[i] = static_cast<int8_t>((t[i] - k[key]) * 128 / 330);  // truncated towards zero
    }
  } else if (source >= kScaleArabic && source <= kScalePelog) {
    // The rows of kFixedScales must follow the order of the source numbers: Arabic, 3, is row 0
    // and Pelog, 8, is row 5.
    std::memcpy(pattern, kFixedScales[source - kScaleArabic], kOctaveScaleSize);
  } else if (source >= kScaleUserOctave0) {
    std::memcpy(pattern, scales + kOctaveScaleSize * size_t(source - kScaleUserOctave0), kOctaveScaleSize);
  }

  if (!allNotes) {
    std::memcpy(scales + kOctaveScaleSize * size_t(destination), pattern, kOctaveScaleSize);
    return true;
  }
  for (size_t n = 0; n < kAllNotesScaleSize; ++n) {
    // Note 0 is a C, so the remainder is the degree within the octave; note 127 takes entry 7, a
    // G. The cast keeps the bit pattern of negative offsets.
    scales[kAllNotesScaleOffset + n] = static_cast<uint8_t>(pattern[n % kOctaveScaleSize]);
  }
  return true;
}

}  // namespace N58237::records
