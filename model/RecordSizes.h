#pragma once
// The sizes and offsets of the instrument's records and of the SysEx dumps that carry them, in one
// place. The memory image, the protocol and the link engine, the record helpers, the sections and
// the files take them from here, so a size is written once and a dump's message size always
// follows from its record by the packing rule.
// Constants and constexpr functions only: any thread.
#include <cstddef>

namespace N58237 {

// True when `value` is a valid index into `count` items.
constexpr bool InRange(int value, int count) { return value >= 0 && value < count; }

// ---- Records ----
constexpr size_t kGlobalRecordBytes = 17344;
constexpr size_t kDrumKitRecordBytes = 25112;  // 24-byte name, then 128 keys of 196 bytes
constexpr size_t kArpPatternRecordBytes = 424;
constexpr size_t kProgramRecordBytes = 1884;
constexpr size_t kCombiRecordBytes = 2628;
constexpr size_t kSongTimbreRecordBytes = 2628;  // a multi: the timbre set of a song
constexpr size_t kSongRecordBytes = 2632;        // timbre set, empty flag, song-control nibble, reserved
constexpr size_t kSongCtrlRecordBytes = 5924;
constexpr size_t kModeSelectionBytes = 8;
constexpr size_t kRecordNameBytes = 24;  // every sound record starts with its blank-padded name

// Inside a program record.
constexpr size_t kProgramIFXOffset = 24;  // IFX k at 24 + 76·k
constexpr size_t kProgramIFXBytes = 76;
constexpr size_t kProgramToneAdjustOffset = 864;  // 64 bytes: knobs at +4·k, switches at +32 + 4·k
constexpr size_t kProgramOSCOffset = 836;         // the oscillator part: bytes 836..1883
constexpr size_t kProgramOSCBytes = kProgramRecordBytes - kProgramOSCOffset;  // 1,048
constexpr size_t kToneAdjustBytes = 64;

// Inside a combination or a song's timbre set: timbre t at 836 + 112·t.
constexpr size_t kCombiTimbreOffset = 836;
constexpr size_t kCombiTimbreBytes = 112;
constexpr size_t kCombiTimbreToneAdjustOffset = 48;  // inside a timbre: its 64-byte tone adjust
constexpr int kCombiTimbreCount = 16;

// Inside a song record, after its timbre set.
constexpr size_t kSongEmptyFlagOffset = kSongTimbreRecordBytes;  // 1 = no song, 0 = in use
constexpr size_t kSongCtrlNibbleOffset = kSongTimbreRecordBytes + 1;
constexpr size_t kSongTempoOffset = 792;  // tempo x 100, 16 bits little-endian, in the timbre set

// ---- Counts ----
constexpr int kSoundsPerBank = 128;
constexpr int kProgramBankCount = 6;
constexpr int kCombiBankCount = 4;
constexpr int kDrumKitCount = 48;
constexpr int kIntDrumKitCount = 32;    // drum-kit bank 0 (INT); bank 1 (USER) holds the rest
constexpr int kArpPatternCount = 1028;  // the user patterns, in the image
constexpr int kArpPresetCount = 5;      // the preset patterns, outside the image
constexpr int kSongCount = 128;

// An arpeggio pattern's number as rows, pages and commands give it: the presets 0..4 first, then the
// user patterns of the image.
constexpr int kFirstUserArpPattern = kArpPresetCount;                        // 5
constexpr int kLastUserArpPattern = kArpPresetCount + kArpPatternCount - 1;  // 1032

// ---- Effect slots ----
// The type byte of an effect slot: types 0..kEffectTypeCount - 1, one parameter table each (the
// effect tables' array, checked against this count where the sections include it). Types from
// kFirstDoubleEffectType on are double size: the effect takes its slot and the next one of its
// family, so a slot without a free next slot offers types up to kLastSingleEffectType only.
constexpr int kEffectTypeCount = 194;
constexpr int kFirstDoubleEffectType = 172;
constexpr int kLastSingleEffectType = kFirstDoubleEffectType - 1;  // 171
constexpr bool IsDoubleEffectType(int type) { return type >= kFirstDoubleEffectType; }

// ---- Dump payloads ----
constexpr size_t kProgramBankBytes = kSoundsPerBank * kProgramRecordBytes;                        // 241,152
constexpr size_t kCombiBankBytes = kSoundsPerBank * kCombiRecordBytes;                            // 336,384
constexpr size_t kDrumKitBank0Bytes = kIntDrumKitCount * kDrumKitRecordBytes;                     // bank byte 0x00
constexpr size_t kDrumKitBank40Bytes = (kDrumKitCount - kIntDrumKitCount) * kDrumKitRecordBytes;  // 0x40
constexpr size_t kArpPatternAllBytes = kArpPatternCount * kArpPatternRecordBytes;                 // 435,872

// ---- Dump messages ----
// 7-bit packing: every 7 payload bytes travel as 8 (a byte of top bits first); a last short group
// of k bytes as k + 1.
constexpr size_t PackedSize(size_t n) { return (n / 7) * 8 + (n % 7 ? n % 7 + 1 : 0); }

constexpr size_t kSysExHeaderBytes = 7;    // F0 42 3n 00 01 15 function
constexpr size_t kObjectHeaderBytes = 12;  // ... kind bank idx-hi idx-lo format
constexpr size_t kCurrentHeaderBytes = 9;  // ... kind format

// Message sizes (F0..F7) of dumps with a payload of n raw bytes.
constexpr size_t ObjectDumpMessageSize(size_t n) { return kObjectHeaderBytes + PackedSize(n) + 1; }
constexpr size_t CurrentDumpMessageSize(size_t n) { return kCurrentHeaderBytes + PackedSize(n) + 1; }

// The dumps the instrument defines, checked against its own figures.
static_assert(ObjectDumpMessageSize(kProgramRecordBytes) == 2167);
static_assert(CurrentDumpMessageSize(kProgramRecordBytes) == 2164);
static_assert(ObjectDumpMessageSize(kCombiRecordBytes) == 3017);
static_assert(ObjectDumpMessageSize(kGlobalRecordBytes) == 19835);
static_assert(ObjectDumpMessageSize(kDrumKitRecordBytes) == 28713);
static_assert(ObjectDumpMessageSize(kProgramBankBytes) == 275616);
static_assert(ObjectDumpMessageSize(kCombiBankBytes) == 384452);
static_assert(ObjectDumpMessageSize(kDrumKitBank0Bytes) == 918395);
static_assert(ObjectDumpMessageSize(kDrumKitBank40Bytes) == 459204);
static_assert(ObjectDumpMessageSize(kArpPatternRecordBytes) == 498);
static_assert(ObjectDumpMessageSize(kArpPatternAllBytes) == 498153);
static_assert(ObjectDumpMessageSize(kSongCtrlRecordBytes) == 6784);

}  // namespace N58237
