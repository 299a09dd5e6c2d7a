/*
 * Copies, converts, swaps and resets parts of sound, drum kit and arpeggio records inside a memory
 * image. The operations on sounds find their records through FindSound and FindWritableSound: a
 * source may be a built-in record, but a destination lies in the image. Indices and records are
 * checked before bytes are moved, so a copy refused by those checks leaves the image unchanged.
 * Parts of the same kind are moved as raw bytes, while envelopes and LFOs of different kinds go
 * through a conversion. Nothing here takes a lock, so the caller must keep other threads off the
 * image meanwhile.
 */
#include "link/RecordCopy.h"

#include <algorithm>
#include <cstring>

#include "link/RecordOps.h"

namespace N58237::records {

namespace {

using Img = SynthMemoryImage;

constexpr int kOscCount = 2;

size_t OscBlock(int osc) { return kOscBlockOffset + kOscBlockSize * size_t(osc); }

enum class EnvKind { kPitch, kFilter, kAmp };

// Index 0 is the pitch envelope; after it, filter and amp alternate for each oscillator. Index 3
// gives (3 - 1) % 2 = 0, a filter envelope.
EnvKind EnvelopeKind(int env) {
  if (env == 0) return EnvKind::kPitch;
  return (env - 1) % 2 == 0 ? EnvKind::kFilter : EnvKind::kAmp;
}

size_t EnvelopeOffset(int env) {
  if (env == 0) return kPitchEGOffset;
  // Indices 1 and 2 belong to oscillator 0, 3 and 4 to oscillator 1.
  const int osc = (env - 1) / 2;
  return OscBlock(osc) + (EnvelopeKind(env) == EnvKind::kFilter ? kFilterEGOffset : kAmpEGOffset);
}

size_t EnvelopeSize(EnvKind kind) { return kind == EnvKind::kPitch ? kPitchEGSize : kEGSize; }

using Conversion = void (*)(uint8_t*, const uint8_t*);

// [source kind][destination kind]; null on the diagonal (a plain copy).
constexpr Conversion kEnvelopeConversions[3][3] = {
    {nullptr, ConvertPitchEGToFilterEG, ConvertPitchEGToAmpEG},
    {ConvertFilterEGToPitchEG, nullptr, ConvertFilterEGToAmpEG},
    {ConvertAmpEGToPitchEG, ConvertAmpEGToFilterEG, nullptr},
};

// Indices 0 to 3 are the oscillators' own LFOs, two for each; this one belongs to the whole
// program.
constexpr int kCommonLFO = 4;

size_t LFOOffset(int lfo) {
  if (lfo == kCommonLFO) return kCommonLFOOffset;
  // LFO 3 gives oscillator 3 / 2 = 1 and, being odd, that oscillator's second LFO.
  return OscBlock(lfo / 2) + (lfo % 2 == 0 ? kLFO1Offset : kLFO2Offset);
}

// Where the tone-adjust block of a sound lies: the program's own, or that of timbre t of a
// combination or song timbre set; false for a timbre out of range.
bool ToneAdjustOffset(SoundKind kind, int timbre, size_t* offset) {
  if (IsProgramKind(kind)) {
    *offset = kProgramToneAdjustOffset;
    return true;
  }
  // Checked before the offset is computed, since a timbre out of range would address bytes outside
  // the timbre table.
  if (!InRange(timbre, kTimbreCount)) return false;
  *offset = kTimbreOffset + kTimbreSize * size_t(timbre) + kTimbreToneAdjustOffset;
  return true;
}

uint8_t* ArpPatternOf(Img& image, int pattern) {
  // Pattern numbers count from kArpPatternFirstUser in the image; a number below that or past the
  // last pattern gives null.
  return InRange(pattern - kArpPatternFirstUser, Img::kArpPatternCount)
             ? image.ArpPattern(pattern - kArpPatternFirstUser)
             : nullptr;
}

}  // namespace

bool IsProgramKind(SoundKind kind) { return kind == SoundKind::kProgram || kind == SoundKind::kCurrentProgram; }

const uint8_t* FindSound(const Img& image, const SoundRef& ref, const BuiltInRecords& builtIn) {
  switch (ref.kind) {
    case SoundKind::kProgram:
      // These banks are not in the image but in a table supplied by the caller; without that table
      // the sound counts as not found.
      if (ref.bank >= kGMProgramFirstBank && ref.bank < kProgramBankLimit) {
        if (!builtIn.gmPrograms || !InRange(ref.number, Img::kSoundsPerBank)) return nullptr;
        // The table is laid out bank after bank: number 5 of the third built-in bank is record 2 *
        // kSoundsPerBank + 5.
        const size_t index = size_t(ref.bank - kGMProgramFirstBank) * Img::kSoundsPerBank + size_t(ref.number);
        return builtIn.gmPrograms + index * Img::kProgramSize;
      }
      return image.Program(ref.bank, ref.number);
    case SoundKind::kCombi:
      return image.Combi(ref.bank, ref.number);
    case SoundKind::kSong:
      return image.Song(ref.number);
    case SoundKind::kCurrentProgram:
      return image.CurrentProgram();
    case SoundKind::kCurrentCombi:
      return image.CurrentCombi();
    case SoundKind::kCurrentSongTimbre:
      return image.CurrentSongTimbre();
  }
  return nullptr;
}

uint8_t* FindWritableSound(Img& image, const SoundRef& ref) {
  // Built-in records are read-only; everything else FindSound answers lies in the image.
  if (ref.kind == SoundKind::kProgram && !InRange(ref.bank, Img::kProgramBankCount)) return nullptr;
  const uint8_t* record = FindSound(image, ref);
  // Rebuilds a writable pointer from the record's distance to the start of the image, which holds
  // only because built-in records were refused above.
  return record ? image.Data() + (record - image.Data()) : nullptr;
}

namespace {

// The records of a copy between programs: false unless both sounds are programs, both indices are
// below count and both records are there (the destination writable).
bool FindProgramPair(Img& image, const SoundRef& src, int srcIndex, const SoundRef& dst, int dstIndex, int count,
                     const BuiltInRecords& builtIn, const uint8_t** s, uint8_t** d) {
  // Both indices are tested against the same count, so the callers can use them for offsets
  // without a further check.
  if (!IsProgramKind(src.kind) || !IsProgramKind(dst.kind) || !InRange(srcIndex, count) || !InRange(dstIndex, count)) {
    return false;
  }
  *s = FindSound(image, src, builtIn);
  *d = FindWritableSound(image, dst);
  return *s != nullptr && *d != nullptr;
}

}  // namespace

bool CopyOscillator(Img& image, const SoundRef& src, int srcOsc, const SoundRef& dst, int dstOsc,
                    const BuiltInRecords& builtIn) {
  const uint8_t* s = nullptr;
  uint8_t* d = nullptr;
  if (!FindProgramPair(image, src, srcOsc, dst, dstOsc, kOscCount, builtIn, &s, &d)) return false;
  // Source and destination may be the same block, which memmove allows and memcpy does not.
  std::memmove(d + OscBlock(dstOsc), s + OscBlock(srcOsc), kOscBlockSize);
  // The picture byte is addressed from the start of the record, one for each oscillator, so it is
  // copied separately from the block.
  d[kOscPictureOffset + size_t(dstOsc)] = s[kOscPictureOffset + size_t(srcOsc)];
  return true;
}

bool CopyEnvelope(Img& image, const SoundRef& src, int srcEnv, const SoundRef& dst, int dstEnv,
                  const BuiltInRecords& builtIn) {
  const uint8_t* s = nullptr;
  uint8_t* d = nullptr;
  if (!FindProgramPair(image, src, srcEnv, dst, dstEnv, kEnvelopeCount, builtIn, &s, &d)) return false;
  s += EnvelopeOffset(srcEnv);
  d += EnvelopeOffset(dstEnv);
  // The two kinds pick the table entry, source first: from filter to pitch is [1][0],
  // ConvertFilterEGToPitchEG. Equal kinds must take the plain copy, because their entries are
  // null.
  const EnvKind from = EnvelopeKind(srcEnv);
  const EnvKind to = EnvelopeKind(dstEnv);
  if (from == to) {
    std::memmove(d, s, EnvelopeSize(to));
  } else {
    // Envelopes of different kinds never overlap, also within one record.
    kEnvelopeConversions[int(from)][int(to)](d, s);
  }
  return true;
}

bool CopyLFO(Img& image, const SoundRef& src, int srcLFO, const SoundRef& dst, int dstLFO,
             const BuiltInRecords& builtIn) {
  const uint8_t* s = nullptr;
  uint8_t* d = nullptr;
  if (!FindProgramPair(image, src, srcLFO, dst, dstLFO, kLFOCount, builtIn, &s, &d)) return false;
  s += LFOOffset(srcLFO);
  d += LFOOffset(dstLFO);
  // The common LFO has its own layout, so only a copy between two LFOs on the same side is a plain
  // move. From the common LFO, the target's parity picks the conversion: target 3 is odd and takes
  // the one for LFO2.
  const bool fromCommon = srcLFO == kCommonLFO;
  const bool toCommon = dstLFO == kCommonLFO;
  if (fromCommon && toCommon) {
    std::memmove(d, s, kCommonLFOSize);
  } else if (toCommon) {
    ConvertOscLFOToCommonLFO(d, s);
  } else if (fromCommon) {
    (dstLFO % 2 == 0 ? ConvertCommonLFOToOscLFO1 : ConvertCommonLFOToOscLFO2)(d, s);
  } else {
    std::memmove(d, s, kOscLFOSize);
  }
  return true;
}

bool CopyInsertEffect(Img& image, const SoundRef& src, int srcSlot, const SoundRef& dst, int dstSlot,
                      const BuiltInRecords& builtIn) {
  const bool all = srcSlot == kAllInsertEffects;
  // When all slots are copied, dstSlot is neither checked nor used.
  if (!all && (!InRange(srcSlot, kInsertEffectCount) || !InRange(dstSlot, kInsertEffectCount))) return false;
  const uint8_t* s = FindSound(image, src, builtIn);
  uint8_t* d = FindWritableSound(image, dst);
  if (!s || !d) return false;
  if (all) {
    // Moves the slots as one block, which relies on them lying one after another from slot 0.
    std::memmove(GetEffectSlot(d, 0), GetEffectSlot(s, 0), kInsertEffectSize * kInsertEffectCount);
  } else {
    std::memmove(GetEffectSlot(d, dstSlot), GetEffectSlot(s, srcSlot), kInsertEffectSize);
  }
  return true;
}

bool CopyToneAdjust(Img& image, const SoundRef& src, int srcTimbre, const SoundRef& dst, int dstTimbre,
                    bool assignsOnly, const BuiltInRecords& builtIn) {
  const uint8_t* s = FindSound(image, src, builtIn);
  uint8_t* d = FindWritableSound(image, dst);
  if (!s || !d) return false;
  size_t from = 0;
  size_t to = 0;
  // Each side is resolved by its own kind, so a block can go from a program to a timbre or back;
  // the timbre number is ignored for a program.
  if (!ToneAdjustOffset(src.kind, srcTimbre, &from) || !ToneAdjustOffset(dst.kind, dstTimbre, &to)) return false;
  std::memmove(d + to, s + from, kToneAdjustSize);
  // The whole block is copied first and the values are then cleared in the destination only, which
  // leaves the assignments.
  if (assignsOnly) ClearToneAdjustValues(d + to);
  return true;
}

bool ResetToneAdjust(Img& image, const SoundRef& dst, int dstTimbre, bool loadDefault) {
  uint8_t* d = FindWritableSound(image, dst);
  size_t offset = 0;
  if (!d || !ToneAdjustOffset(dst.kind, dstTimbre, &offset)) return false;
  uint8_t* block = d + offset;
  // Either the default block is loaded, or assignments and values are both cleared.
  if (loadDefault) {
    LoadDefaultToneAdjust(block);
  } else {
    ClearToneAdjustAssigns(block);
    ClearToneAdjustValues(block);
  }
  return true;
}

bool CopyDrumKit(Img& image, int srcKit, int dstKit, const BuiltInRecords& builtIn) {
  uint8_t* d = image.DrumKit(dstKit);
  const uint8_t* s = nullptr;
  if (srcKit >= kGMDrumKitFirst && srcKit < kDrumKitLimit) {
    // Without the built-in table s stays null, and the copy is refused below.
    if (builtIn.gmDrumKits) s = builtIn.gmDrumKits + size_t(srcKit - kGMDrumKitFirst) * Img::kDrumKitSize;
  } else {
    s = image.DrumKit(srcKit);
  }
  if (!s || !d) return false;
  std::memmove(d, s, Img::kDrumKitSize);
  return true;
}

namespace {

// Entries first..last of a table of `count` entries onto dest..: ascending when moving down,
// descending when moving up, so a source entry is read before it is overwritten; destinations
// past the table are skipped.
void MoveEntries(uint8_t* (*entry)(uint8_t*, int), uint8_t* base, size_t size, int count, int first, int last,
                 int dest) {
  // Moving 5..7 to 3 writes 3, 4, 5 in that order, so entry 5 has been read before it is
  // overwritten. Moving 3..5 to 5 starts with 5 onto 7 for the same reason.
  if (dest < first) {
    for (int i = first; i <= last; ++i) std::memcpy(entry(base, dest + (i - first)), entry(base, i), size);
  } else {
    for (int i = last; i >= first; --i) {
      const int to = dest + (i - first);
      // Only an upward move can pass the end of the table; in a downward move each target lies
      // below its source.
      if (to < count) std::memcpy(entry(base, to), entry(base, i), size);
    }
  }
}

uint8_t* KeyEntry(uint8_t* kit, int i) { return GetDrumKitKey(kit, i); }
uint8_t* StepEntry(uint8_t* pattern, int s) { return pattern + kArpStepOffset + kArpStepSize * size_t(s); }

}  // namespace

bool CopyDrumKitKeys(Img& image, int kit, int first, int last, int dest) {
  uint8_t* k = image.DrumKit(kit);
  if (!k || !InRange(first, kDrumKitKeyCount) || !InRange(last, kDrumKitKeyCount) || !InRange(dest, kDrumKitKeyCount)) {
    return false;
  }
  // An empty range or a move onto itself counts as done here, whereas CopyArpSteps answers false
  // for both.
  if (first == dest || first > last) return true;
  MoveEntries(KeyEntry, k, kDrumKitKeySize, kDrumKitKeyCount, first, last, dest);
  return true;
}

bool SwapDrumKitKeys(Img& image, int kit, int a, int b) {
  uint8_t* k = image.DrumKit(kit);
  if (!k || !InRange(a, kDrumKitKeyCount) || !InRange(b, kDrumKitKeyCount)) return false;
  // swap_ranges needs ranges that do not overlap, so a key is not swapped with itself.
  if (a != b) std::swap_ranges(GetDrumKitKey(k, a), GetDrumKitKey(k, a) + kDrumKitKeySize, GetDrumKitKey(k, b));
  return true;
}

bool CopyArpSteps(Img& image, int pattern, int first, int last, int dest) {
  uint8_t* p = ArpPatternOf(image, pattern);
  if (!p || !InRange(first, kArpStepCount) || !InRange(last, kArpStepCount) || !InRange(dest, kArpStepCount) ||
      first == dest || first > last) {
    return false;
  }
  MoveEntries(StepEntry, p, kArpStepSize, kArpStepCount, first, last, dest);
  return true;
}

bool InitArpSteps(Img& image, int pattern, int flag) {
  uint8_t* p = ArpPatternOf(image, pattern);
  if (!p) return false;
  // The same flag goes to each step of the pattern.
  for (int s = 0; s < kArpStepCount; ++s) InitArpStep(StepEntry(p, s), flag);
  return true;
}

bool CopyUserScale(Img& image, int source, int key, int destination) {
  // The key and scale numbers are passed on unchecked, and the result is whatever CopyScale
  // returns.
  return CopyScale(image.Global() + kUserScalesOffset, source, key, destination);
}

}  // namespace N58237::records
