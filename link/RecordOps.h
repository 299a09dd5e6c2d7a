#pragma once
// Fixed pieces of stored records and the operations that move them: oscillator blocks, envelopes
// and LFOs of programs, effect slots, arpeggiator and drum-track areas, tone-adjust blocks, drum
// kit keys, arpeggio steps, the conversions between envelope and LFO formats and the user scales
// of the global record. Every offset is a byte offset into a record of the memory image
// (little-endian).
//
// These functions work on raw record addresses that the caller has resolved; they check the
// indices they take (slots, timbres, keys, scales) but not the addresses. RecordCopy.h addresses
// records of the image by bank, number and index and checks all of them first.
// Pure functions: any thread (the caller holds the model lock while it writes the image).
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/RecordSizes.h"
#include "model/ToneAdjustAssign.h"

namespace N58237::records {

// Program record pieces.
constexpr size_t kPitchEGOffset = 936;  // 28 bytes
constexpr size_t kPitchEGSize = 28;
constexpr size_t kCommonLFOOffset = 964;  // 24 bytes: 964-986 and the pad byte 987
constexpr size_t kCommonLFOSize = 24;
constexpr size_t kOscPictureOffset = 934;  // one byte per oscillator (934, 935)
constexpr size_t kOscBlockOffset = 1004;   // oscillator n at 1004 + 440·n
constexpr size_t kOscBlockSize = 440;
constexpr size_t kProgramToneAdjustOffset = ::N58237::kProgramToneAdjustOffset;
constexpr size_t kProgramArpeggioOffset = 792;  // 20 bytes
constexpr size_t kProgramArpeggioSize = 20;
constexpr size_t kProgramDrumTrackExtraOffset = 812;  // 24 bytes
constexpr size_t kProgramDrumTrackExtraSize = 24;

// Inside an oscillator block.
constexpr size_t kLFO1Offset = 96;  // 28 bytes each
constexpr size_t kLFO2Offset = 124;
constexpr size_t kOscLFOSize = 28;
// The filter envelope starts with its four curve bytes (+264..+267), then levels, times and
// modulation up to +297 and two pad bytes; the key track follows at +300.
constexpr size_t kFilterEGOffset = 264;
constexpr size_t kAmpEGOffset = 340;  // levels and times, curves at +8, modulation; key track at +376
constexpr size_t kEGSize = 36;

// Any sound record (program, combination, song timbre set).
constexpr int kEffectSlotCount = 8;  // IFX1-IFX5, MFX1, MFX2, TFX
constexpr int kInsertEffectCount = 5;
constexpr size_t kInsertEffectSize = kProgramIFXBytes;
constexpr size_t kMFX1Offset = 404;
constexpr size_t kMFX1Size = 68;
constexpr size_t kMFX2Offset = 472;
constexpr size_t kMFX2Size = 72;
constexpr size_t kTFXOffset = 544;
constexpr size_t kTFXSize = 72;
constexpr size_t kEffectTypeOffset = 64;  // inside a slot
constexpr size_t kEffectParamSize = 64;
constexpr size_t kDrumTrackOffset = 636;  // 12 bytes
constexpr size_t kDrumTrackSize = 12;
constexpr size_t kArpeggioOffset = 792;  // 32 bytes
constexpr size_t kArpeggioSize = 32;

// Combination and song timbre set.
constexpr int kTimbreCount = kCombiTimbreCount;
constexpr size_t kTimbreOffset = kCombiTimbreOffset;
constexpr size_t kTimbreSize = kCombiTimbreBytes;
constexpr size_t kTimbreToneAdjustOffset = kCombiTimbreToneAdjustOffset;

// Tone-adjust block (model/ToneAdjustAssign.h).
constexpr size_t kToneAdjustSize = kToneAdjustBlockSize;
constexpr int kToneAdjustEntries = kToneAdjustBlockEntries;

// Drum kit: 24-byte name, then 128 keys of 196 bytes.
constexpr int kDrumKitKeyCount = 128;
constexpr size_t kDrumKitKeyOffset = 24;
constexpr size_t kDrumKitKeySize = 196;
constexpr size_t kDrumKitKeyBusOffset = 189;

// Arpeggio pattern: 40-byte header, then 48 steps of 8 bytes.
constexpr int kArpStepCount = 48;
constexpr size_t kArpStepOffset = 40;
constexpr size_t kArpStepSize = 8;

// Global record: sixteen user octave scales of 12 signed bytes, then the all-notes scale.
constexpr size_t kUserScalesOffset = 9238;
constexpr int kUserOctaveScaleCount = 16;
constexpr size_t kOctaveScaleSize = 12;
constexpr size_t kAllNotesScaleOffset = 192;  // relative to the user scale area (global 9430)
constexpr size_t kAllNotesScaleSize = 128;

// Fixed-offset copies: `bytes` bytes from src to base + offset, with the base the callers pass.
void CopyPitchEG(uint8_t* program936, const uint8_t* src);             // +0, 28
void CopyCommonLFO(uint8_t* program936, const uint8_t* src);           // +28, 24
void CopyOSC1Block(uint8_t* program936, const uint8_t* src);           // +68, 440
void CopyOSC2Block(uint8_t* program936, const uint8_t* src);           // +508, 440
void CopyLFO1(uint8_t* oscBlock, const uint8_t* src);                  // +96, 28
void CopyLFO2(uint8_t* oscBlock, const uint8_t* src);                  // +124, 28
void CopyFilterEG(uint8_t* oscBlock, const uint8_t* src);              // +264, 36
void CopyAmpEG(uint8_t* oscBlock, const uint8_t* src);                 // +340, 36
void CopyProgramToneAdjust(uint8_t* program836, const uint8_t* src);   // +28, 64
void CopyTimbreToneAdjust(uint8_t* timbre, const uint8_t* src);        // +48, 64
bool CopyIFX1Block(uint8_t* record, const uint8_t* src);               // 24, 76
bool CopyIFX2Block(uint8_t* record, const uint8_t* src);               // 100, 76
bool CopyIFX3Block(uint8_t* record, const uint8_t* src);               // 176, 76
bool CopyIFX4Block(uint8_t* record, const uint8_t* src);               // 252, 76
bool CopyIFX5Block(uint8_t* record, const uint8_t* src);               // 328, 76
bool CopyMFX1Block(uint8_t* record, const uint8_t* src);               // 404, 68
bool CopyMFX2Block(uint8_t* record, const uint8_t* src);               // 472, 72
bool CopyTFXBlock(uint8_t* record, const uint8_t* src);                // 544, 72
void CopyDrumTrack(uint8_t* record, const uint8_t* src);               // 636, 12
void CopyProgramArpeggio(uint8_t* program, const uint8_t* src);        // 792, 20
void CopyProgramDrumTrackExtra(uint8_t* program, const uint8_t* src);  // 812, 24
void CopyArpeggioBlock(uint8_t* record, const uint8_t* src);           // 792, 32

// Effect slots. Slot k = 0..7 is IFX1-IFX5, MFX1, MFX2, TFX; null for any other k.
uint8_t* GetEffectSlot(uint8_t* record, int k);
const uint8_t* GetEffectSlot(const uint8_t* record, int k);
// The size of effect slot k in bytes (76, 68, 72); 0 for any other k.
size_t GetEffectSlotSize(int k);
// Copies 76 bytes into insert-effect slot k (0..4); false, copying nothing, for any other k.
bool CopyEffectSlot(uint8_t* record, int k, const uint8_t* src);
// How many slots the effect in this slot occupies, from its type byte: 1 for a single-size type, 2
// for a double-size one (IsDoubleEffectType), -1 for kEffectTypeCount and above (no such type).
int GetEffectSlotSpan(const uint8_t* slot);

// Timbre t (0..15) of a combination or song timbre set; null for any other t.
uint8_t* GetTimbreBlock(uint8_t* record, int t);
const uint8_t* GetTimbreBlock(const uint8_t* record, int t);
// Status (0..7) into bits 5-7 of the timbre's byte 2, keeping its MIDI channel; false for other.
bool SetTimbreStatus(uint8_t* timbre, int status);

// Key i (0..127) of a drum kit; null for any other i.
uint8_t* GetDrumKitKey(uint8_t* kit, int i);
const uint8_t* GetDrumKitKey(const uint8_t* kit, int i);
// Bits 0-3 of key i's bus byte; 0 for a key outside 0..127.
int GetDrumKitKeyLowNibble(const uint8_t* kit, int i);

// Tone adjust blocks.
void ClearToneAdjustValues(uint8_t* block);   // the sixteen 16-bit values := 0
void ClearToneAdjustAssigns(uint8_t* block);  // the sixteen assignment bytes := 0
void LoadDefaultToneAdjust(uint8_t* block);   // the block of the initial program (kDefaultToneAdjustBlock)

// Parameter bytes of MFX1 and MFX2 after a General MIDI initialisation.
extern const std::array<uint8_t, kEffectParamSize> kGMInitMFX1Params;
extern const std::array<uint8_t, kEffectParamSize> kGMInitMFX2Params;

// An arpeggio step: 0, 80, 64, 0, then the 16-bit tone mask (4095 with `flag`, else 0); bytes
// 6-7 stay.
void InitArpStep(uint8_t* step, int flag);

// Conversions between envelope and LFO formats. `dst` and `src` are the blocks themselves (the
// pitch envelope at program 936, the common LFO at program 964, an oscillator's LFO, filter or
// amplifier envelope). Destination bytes the conversion does not name keep their value.
void ConvertOscLFOToCommonLFO(uint8_t* dst, const uint8_t* src);
void ConvertCommonLFOToOscLFO1(uint8_t* dst, const uint8_t* src);
void ConvertCommonLFOToOscLFO2(uint8_t* dst, const uint8_t* src);
void ConvertFilterEGToPitchEG(uint8_t* dst, const uint8_t* src);
void ConvertAmpEGToPitchEG(uint8_t* dst, const uint8_t* src);
void ConvertPitchEGToFilterEG(uint8_t* dst, const uint8_t* src);
void ConvertAmpEGToFilterEG(uint8_t* dst, const uint8_t* src);
void ConvertPitchEGToAmpEG(uint8_t* dst, const uint8_t* src);
void ConvertFilterEGToAmpEG(uint8_t* dst, const uint8_t* src);

// Scale sources of CopyScale.
enum ScaleSource : int {
  kScaleEqual = 0,
  kScalePureMajor = 1,
  kScalePureMinor = 2,
  kScaleArabic = 3,
  kScalePythagoras = 4,
  kScaleWerkmeister = 5,
  kScaleKirnberger = 6,
  kScaleSlendro = 7,
  kScalePelog = 8,
  kScaleStretch = 9,
  kScaleUserOctave0 = 10,  // .. 25: user octave scales 0..15
  kScaleSourceCount = 26,
};
constexpr int kScaleAllNotesDestination = 16;
constexpr int kScaleKeyCount = 12;

// The 128-note stretch tuning.
extern const std::array<int8_t, kAllNotesScaleSize> kStretchScale;

// Builds a user scale in the global record's user scale area (`scales` = global + 9238) from a
// source 0..25 with key 0..11 (used by the pure scales) into user octave scale 0..15 or, for 16,
// the all-notes scale. Stretch into an octave scale and a user scale onto itself write nothing and
// succeed. Any index outside its range fails without writing.
bool CopyScale(uint8_t* scales, int source, int key, int destination);

}  // namespace N58237::records
