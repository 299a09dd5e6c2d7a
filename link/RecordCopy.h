#pragma once
// Record copies addressed by index: the edit commands name records of the memory image by kind,
// bank and number and pieces of them by oscillator, envelope, LFO, effect slot, timbre, key or
// step. Every operation here checks every index and that each record exists before it writes
// anything; on any failure it returns false and leaves the image as it was.
//
// Program banks 0-5 and drum kits 0-47 live in the image. Program banks 6-16 (the General MIDI
// banks) and drum kits 48-56 (the General MIDI kits) are built-in and read-only: they can be a
// source when the caller hands their data in BuiltInRecords, never a destination.
//
// Pure functions over the image: any thread, with the model lock held by the caller.
#include <cstdint>

#include "model/SynthMemoryImage.h"

namespace N58237::records {

// The built-in records beside the image. Either may be null (no such records available).
struct BuiltInRecords {
  const uint8_t* gmPrograms = nullptr;  // program banks 6-16 in a row, 128 programs of 1,884 bytes each
  const uint8_t* gmDrumKits = nullptr;  // drum kits 48-56 in a row, 25,112 bytes each
};

constexpr int kProgramBankLimit = 17;                                     // banks 0..16
constexpr int kGMProgramFirstBank = SynthMemoryImage::kProgramBankCount;  // 6
constexpr int kDrumKitLimit = 57;                                         // kits 0..56
constexpr int kGMDrumKitFirst = SynthMemoryImage::kDrumKitCount;          // 48
constexpr int kArpPatternFirstUser = kFirstUserArpPattern;  // page numbers 5..1032 are the image's user patterns
constexpr int kArpPatternLimit = kLastUserArpPattern + 1;

// A sound: a stored program, combination or song (its timbre set, the first 2,628 bytes of the
// song record), or one of the current edit buffers (bank and number unused).
enum class SoundKind : uint8_t { kProgram, kCombi, kSong, kCurrentProgram, kCurrentCombi, kCurrentSongTimbre };

struct SoundRef {
  SoundKind kind;
  int bank = 0;    // program 0..16, combination 0..3
  int number = 0;  // 0..127 (the song for kSong)
};

// The sound's record; null for an index out of range or a record that is not available.
const uint8_t* FindSound(const SynthMemoryImage& image, const SoundRef& ref, const BuiltInRecords& builtIn = {});
// The sound's record where it can be written: never a built-in record.
uint8_t* FindWritableSound(SynthMemoryImage& image, const SoundRef& ref);
bool IsProgramKind(SoundKind kind);

// Oscillator osc (0..1) of a program: its 440-byte block and its picture byte.
bool CopyOscillator(SynthMemoryImage& image, const SoundRef& src, int srcOsc, const SoundRef& dst, int dstOsc,
                    const BuiltInRecords& builtIn = {});

// Envelopes of a program: 0 pitch, 1 oscillator-1 filter, 2 oscillator-1 amplifier, 3 oscillator-2
// filter, 4 oscillator-2 amplifier. A copy between envelopes of one kind is plain; between kinds
// it converts the format.
constexpr int kEnvelopeCount = 5;
bool CopyEnvelope(SynthMemoryImage& image, const SoundRef& src, int srcEnv, const SoundRef& dst, int dstEnv,
                  const BuiltInRecords& builtIn = {});

// LFOs of a program: 0 oscillator-1 LFO 1, 1 oscillator-1 LFO 2, 2 oscillator-2 LFO 1,
// 3 oscillator-2 LFO 2, 4 the common LFO. Common to oscillator and back converts the format.
constexpr int kLFOCount = 5;
bool CopyLFO(SynthMemoryImage& image, const SoundRef& src, int srcLFO, const SoundRef& dst, int dstLFO,
             const BuiltInRecords& builtIn = {});

// Insert effect slot srcSlot (0..4) of one sound into slot dstSlot (0..4) of another; srcSlot
// kAllInsertEffects copies the five slots into the same slots (dstSlot unused).
constexpr int kAllInsertEffects = -1;
bool CopyInsertEffect(SynthMemoryImage& image, const SoundRef& src, int srcSlot, const SoundRef& dst, int dstSlot,
                      const BuiltInRecords& builtIn = {});

// The tone-adjust block of a program, or of timbre 0..15 of a combination or song timbre set
// (the timbre index is used, and checked, only for those). With assignsOnly the sixteen values
// of the copied block are cleared.
bool CopyToneAdjust(SynthMemoryImage& image, const SoundRef& src, int srcTimbre, const SoundRef& dst, int dstTimbre,
                    bool assignsOnly, const BuiltInRecords& builtIn = {});
// The tone-adjust block of a destination: cleared (assignments and values) or the default block.
bool ResetToneAdjust(SynthMemoryImage& image, const SoundRef& dst, int dstTimbre, bool loadDefault);

// A whole drum kit: source 0..56, destination 0..47.
bool CopyDrumKit(SynthMemoryImage& image, int srcKit, int dstKit, const BuiltInRecords& builtIn = {});
// Keys first..last of kit 0..47 onto dest, dest + 1, ..; destinations above 127 are skipped.
// first = dest or first > last succeeds without writing.
bool CopyDrumKitKeys(SynthMemoryImage& image, int kit, int first, int last, int dest);
bool SwapDrumKitKeys(SynthMemoryImage& image, int kit, int a, int b);

// Steps first..last (0..47) of a user pattern (page 5..1032) onto dest, dest + 1, ..;
// destinations above 47 are skipped. first = dest or first > last fails.
bool CopyArpSteps(SynthMemoryImage& image, int pattern, int first, int last, int dest);
// Every step of a user pattern through InitArpStep.
bool InitArpSteps(SynthMemoryImage& image, int pattern, int flag);

// CopyScale on the global record of the image.
bool CopyUserScale(SynthMemoryImage& image, int source, int key, int destination);

}  // namespace N58237::records
