// The edit commands of sounds: oscillator, envelope and LFO copies and swaps of the current
// program, insert-effect swaps, tone-adjust resets and the combination initialiser. Sources are
// range-checked before any read; each command ends with the send-and-refresh of its group.
#include <algorithm>
#include <cstring>

#include "link/RecordCopy.h"
#include "link/RecordOps.h"
#include "link/interfaces/RemoteMIDI.h"
#include "link/root/CommandExecutor.h"
#include "link/root/DeferredCalls.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/FactoryRecords.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {
namespace {
using namespace rootrows;

using records::SoundKind;
using records::SoundRef;

// Edits sounds by copying, swapping or resetting byte ranges inside the memory image. A command
// unpacks its arguments, works out a source and a destination, changes the destination under the
// lock and then calls an ending function to pass the result on. Sources can be stored records or
// edit buffers, but what gets written is an edit buffer: that of the current mode, or the current
// program for the oscillator, envelope and LFO commands. The lock sits in an inner block that
// closes before the ending runs. A result of true can also mean there was nothing to change.
constexpr size_t kOscBlockSize = 440;
constexpr size_t kOsc1Block = 1004;
// 1004 + 440 = 1444, so the two oscillator blocks adjoin without overlapping, which the swap in
// CmdSwapOsc relies on.
constexpr size_t kOsc2Block = 1444;
constexpr size_t kOscPicture = 934;
constexpr size_t kLFOSize = 28;
constexpr int kInsertSlots = 5;
constexpr size_t kInsertSlotSize = 76;
constexpr size_t kArpBase = 792;  // tempo 792-793, 796-799, arpeggiator A 800-811, B 812-823
constexpr size_t kArpA = 800;
constexpr size_t kArpB = 812;
constexpr size_t kArpBlockSize = 12;
// Eight leading bytes plus two blocks of 12. A program has other data in the last 12, so the full
// area must not be written into one.
constexpr size_t kArpAreaSize = 32;
constexpr size_t kProgramArpSize = 20;     // a program has arpeggiator A only
constexpr size_t kMasterSlotsBegin = 404;  // MFX1, MFX2 and TFX: 404-615
constexpr size_t kMasterSlotsEnd = 616;
// The current timbre (track): the one the real-time controls edit.
constexpr int kCombiTimbreRow = ids::CombiPlay::kRtcTimbreSelect;
constexpr int kMultiTimbreRow = ids::Multi::kRtcTrackSelect;

// A program source (bank 0-16, number 0-127): the current-program buffer when it holds that
// program, else the stored record. Out of range: the kind is left at kProgram with bank -1.
SoundRef ProgramSource(RootContext& root, int bank, int number) {
  const uint8_t* loaded = root.Image().ProgramSelection();
  if (bank < 0 || bank >= records::kProgramBankLimit || number < 0 || number > 127) {
    return SoundRef{SoundKind::kProgram, -1, 0};
  }
  // The edit buffer may carry changes that the stored record lacks, so it wins when both bank and
  // number match.
  if (loaded[0] == bank && loaded[1] == number) return SoundRef{SoundKind::kCurrentProgram, 0, 0};
  return SoundRef{SoundKind::kProgram, bank, number};
}

const SoundRef kCurrentProgram{SoundKind::kCurrentProgram, 0, 0};

// A source sound of kind 0 program, 1 combination, 2 song: the edit buffer when it holds the
// source, else the stored record. False for a kind or index out of range.
bool SoundSource(RootContext& root, int kind, int bank, int number, SoundRef* out) {
  SynthMemoryImage& image = root.Image();
  switch (kind) {
    case 0:
      *out = ProgramSource(root, bank, number);
      // ProgramSource reports a bad bank or number as bank -1; its reference to the current
      // program has bank 0 and passes this test.
      return out->bank >= 0;
    case 1:
      if (bank < 0 || bank >= SynthMemoryImage::kCombiBankCount || number < 0 || number > 127) return false;
      *out = image.CombiSelection()[0] == bank && image.CombiSelection()[1] == number
                 ? SoundRef{SoundKind::kCurrentCombi, 0, 0}
                 : SoundRef{SoundKind::kCombi, bank, number};
      return true;
    case 2:
      // Songs have no banks, so the bank argument is ignored here.
      if (number < 0 || number >= SynthMemoryImage::kSongCount) return false;
      *out = root.CurrentSong() == number ? SoundRef{SoundKind::kCurrentSongTimbre, 0, 0}
                                          : SoundRef{SoundKind::kSong, 0, number};
      return true;
    default:
      return false;
  }
}

// The edit buffer of the current mode group as a destination; false for a group without one.
bool GroupDestination(RootContext& root, SoundRef* out) {
  // The group codes used throughout are 0 for combinations, 2 for programs and 4 for songs.
  // GroupBuffer must keep the same mapping, since commands use one or the other to find what they
  // write.
  switch (root.synth.GetSoundModeGroup()) {
    case 0:
      *out = SoundRef{SoundKind::kCurrentCombi, 0, 0};
      return true;
    case 2:
      *out = kCurrentProgram;
      return true;
    case 4:
      *out = SoundRef{SoundKind::kCurrentSongTimbre, 0, 0};
      return true;
    default:
      return false;
  }
}

// The edit buffer of the current mode group, null for a group without one.
uint8_t* GroupBuffer(RootContext& root) {
  SynthMemoryImage& image = root.Image();
  switch (root.synth.GetSoundModeGroup()) {
    case 0:
      return image.CurrentCombi();
    case 2:
      return image.CurrentProgram();
    case 4:
      return image.CurrentSongTimbre();
    default:
      return nullptr;
  }
}

// Send and refresh after an effect change: the section's effect types and rows follow the image
// when the send succeeded, or when it failed for want of a connection.
bool EffectEnding(RootContext& root) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr) return false;
  SynthMemoryImage& image = root.Image();
  const int group = root.synth.GetSoundModeGroup();
  // Starting from failure makes a group with no matching send below count as a failed one.
  RemoteResult result = RSR_FAILED;
  if (group == 2) result = link->SendCurrentProgram(image.CurrentProgram(), SynthMemoryImage::kProgramSize);
  if (group == 0) result = link->SendCurrentCombi(image.CurrentCombi(), SynthMemoryImage::kCombiSize);
  if (group == 4) result = link->SendCurrentSongTimbre(image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
  const bool ok = !RemoteFailed(result);
  // A failed send on a live connection stops here, so the rows are not refreshed. Without a
  // connection the refresh still goes ahead, as the image has already changed, but the function
  // returns false all the same.
  if (!ok && root.synth.IsConnected()) return false;
  const ModeTransition transition{group, group};
  if (group == 2) {
    root.ProgPlay().UpdateFXTypes();
    root.ProgPlay().RefreshAll(&transition);
    root.ProgEdit().RefreshAll(&transition);
  } else if (group == 0) {
    root.CombiPlay().UpdateFXTypes();
    root.CombiPlay().RefreshAll(&transition);
  } else {
    root.Multi().UpdateFXTypes();
    root.Multi().RefreshAll(&transition);
  }
  // The calling thread waits here, after the commands have released the lock. The wait also
  // applies when the send failed for want of a connection.
  PvlSleepMs(100);
  return ok;
}

}  // namespace

bool CmdCopyDrumTrack(RootContext& root, const CommandArgs& args, int*) {
  SoundRef source{}, destination{};
  if (!SoundSource(root, args.a, args.b, args.c, &source) || !GroupDestination(root, &destination)) return false;
  if (source.kind == destination.kind) return true;  // the very sound being edited
  // The flag counts only when a program is being edited; for a combination or song it is ignored,
  // not refused.
  const bool extra = args.flags != 0 && destination.kind == SoundKind::kCurrentProgram;
  // The extra data is read from offset 812, where a combination or song keeps arpeggiator B, so
  // only a program can supply it.
  if (extra && args.a != 0) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    SynthMemoryImage& image = root.Image();
    const uint8_t* from = records::FindSound(image, source, root.BuiltIn());
    uint8_t* to = records::FindWritableSound(image, destination);
    if (from == nullptr || to == nullptr) return false;
    records::CopyDrumTrack(to, from + records::kDrumTrackOffset);
    if (extra) records::CopyProgramDrumTrackExtra(to, from + 812);
  }
  return GroupEnding(root, false);
}

bool CmdCopyToneAdjust(RootContext& root, const CommandArgs& args, int*) {
  SoundRef destination{};
  if (!GroupDestination(root, &destination)) return false;
  // Bank and number share one argument: 0x0305 means bank 3, number 5.
  const int bank = (args.b >> 8) & 0x7F, number = args.b & 0x7F;
  SoundRef source{};
  if (args.a == 0) {
    if (bank >= records::kProgramBankLimit) return false;
    const uint8_t* loaded = root.Image().ProgramSelection();
    // The program would be copied onto its own edit buffer, so the command succeeds without
    // changing or sending anything.
    if (destination.kind == SoundKind::kCurrentProgram && loaded[0] == bank && loaded[1] == number) return true;
    source = SoundRef{SoundKind::kProgram, bank, number};  // the stored record, never the edit buffer
  } else if (!SoundSource(root, args.a, bank, args.a == 2 ? args.b & 0x7F : number, &source)) {
    return false;
  }
  // Stays 0 when a program is edited; only combinations and songs take the timbre chosen for the
  // real-time controls.
  int timbre = 0;
  if (destination.kind == SoundKind::kCurrentCombi) timbre = root.CombiPlay().GetValue(kCombiTimbreRow);
  if (destination.kind == SoundKind::kCurrentSongTimbre) timbre = root.Multi().GetValue(kMultiTimbreRow);
  {
    CPvlScopedLock hold(&root.Lock());
    if (!records::CopyToneAdjust(root.Image(), source, args.c & 0x0F, destination, timbre & 0x0F,
                                 (args.flags & 0x7F) != 0, root.BuiltIn())) {
      return false;
    }
  }
  return GroupEnding(root, true);
}

bool CmdCopyIFX(RootContext& root, const CommandArgs& args, int*) {
  SoundRef source{}, destination{};
  if (!SoundSource(root, args.a, args.b, args.c, &source) || !GroupDestination(root, &destination)) return false;
  // The source slot counts from 1, with 0 meaning all of them, while the destination counts from
  // 0. Flags 0x0301 therefore copy the third insert effect into the second slot. This is also why
  // the limits in the next test differ: 5 is a legal source but not a legal destination.
  const int sourceSlot = (args.flags >> 8) & 0xFF, destinationSlot = args.flags & 0xFF;
  if (sourceSlot > kInsertSlots || destinationSlot >= kInsertSlots) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    if (!records::CopyInsertEffect(root.Image(), source, sourceSlot == 0 ? records::kAllInsertEffects : sourceSlot - 1,
                                   destination, destinationSlot, root.BuiltIn())) {
      return false;
    }
  }
  return EffectEnding(root);
}

bool CmdCopyArp(RootContext& root, const CommandArgs& args, int*) {
  SoundRef source{}, destination{};
  if (!SoundSource(root, args.a, args.b, args.c, &source) || !GroupDestination(root, &destination)) return false;
  const int sourceArp = (args.flags >> 8) & 0xFF, destinationArp = args.flags & 0xFF;
  if (destinationArp > 4) return false;
  // A stored song marked empty is refused. The current song is read from its edit buffer and is
  // not tested.
  if (source.kind == SoundKind::kSong && !root.synth.IsSongUsed(MODE_MULTI, source.number)) return false;
  const bool programSource = args.a == 0;
  const bool programDestination = destination.kind == SoundKind::kCurrentProgram;
  {
    CPvlScopedLock hold(&root.Lock());
    SynthMemoryImage& image = root.Image();
    const uint8_t* from = records::FindSound(image, source, root.BuiltIn());
    uint8_t* to = records::FindWritableSound(image, destination);
    if (from == nullptr || to == nullptr) return false;
    // Two zero tempo bytes in the source lead to the whole-area copy, whichever arpeggiator was
    // asked for.
    const bool noTempo = from[kArpBase] == 0 && from[kArpBase + 1] == 0;
    if ((!programSource && sourceArp >= 2) || noTempo) {
      // The whole area includes arpeggiator B, which a program does not have, so this copy is
      // refused when either side is a program.
      if (programDestination || programSource) {
        TracePrintf("RemoteSynth: command not implemented, code=%d\n", args.code);
        return false;
      }
      // Source and destination can be the same edit buffer, because this command has no early exit
      // for that case; memmove allows it.
      std::memmove(to + kArpBase, from + kArpBase, kArpAreaSize);
    } else {
      // A program source always gives arpeggiator A, whatever source number was passed.
      const uint8_t* block = from + (programSource || sourceArp == 0 ? kArpA : kArpB);
      uint8_t area[kArpAreaSize];
      if (programDestination) {
        // The new contents are put together in a local copy first. Bytes 794 and 795 are not taken
        // from the source, so they keep the destination's values.
        std::memcpy(area, to + kArpBase, kArpAreaSize);
        area[0] = from[kArpBase];
        area[1] = from[kArpBase + 1];
        std::memcpy(area + 4, from + kArpBase + 4, 4);
        std::memcpy(area + 8, block, kArpBlockSize);
        // Writes only 792 to 811 of the 32 bytes prepared, leaving the program's data from 812 on
        // untouched.
        std::memcpy(to + kArpBase, area, kProgramArpSize);
      } else {
        std::memcpy(area, to + kArpBase, kArpAreaSize);
        // Offsets 8 and 20 are 800 and 812 counted from 792. Only the 12-byte block changes, so a
        // combination or song keeps its own tempo.
        std::memcpy(area + (destinationArp == 0 ? 8 : 20), block, kArpBlockSize);
        std::memcpy(to + kArpBase, area, kArpAreaSize);
      }
    }
  }
  return GroupEnding(root, false);
}

bool CmdCopyFromProg(RootContext& root, const CommandArgs& args, int*) {
  IRemoteMIDI* link = root.Link();
  const int mode = root.synth.GetMode();
  const bool song = mode == MODE_MULTI;
  if (link == nullptr || (!song && mode != MODE_COMBIPLAY && mode != MODE_COMBIEDIT)) return false;
  const SoundRef source = ProgramSource(root, (args.a >> 8) & 0xFF, args.a & 0xFF);
  // The masks above drop the sign, so a negative value such as -65536 would decode to bank 0,
  // number 0; the second test catches it.
  if (source.bank < 0 || args.a < 0) return false;
  // Each option has its own byte: effects in the low byte of b, the drum track in its high byte,
  // and the arpeggiator in the high byte of flags. The low byte of flags picks A for 0 and B
  // otherwise.
  const bool effects = (args.b & 0xFF) != 0, drumTrack = (args.b & 0xFF00) != 0, arp = (args.flags & 0xFF00) != 0;
  SynthMemoryImage& image = root.Image();
  {
    CPvlScopedLock hold(&root.Lock());
    const uint8_t* program = records::FindSound(image, source, root.BuiltIn());
    if (program == nullptr) return false;
    uint8_t* set = song ? image.CurrentSongTimbre() : image.CurrentCombi();
    uint8_t* timbre = records::GetTimbreBlock(set, args.c & 0x0F);
    timbre[0] = static_cast<uint8_t>(args.a & 0x7F);
    timbre[1] = static_cast<uint8_t>((args.a >> 8) & 0xFF);
    if (effects) {
      // Covers all eight slots: the five insert effects, then MFX1, MFX2 and TFX.
      for (int k = 0; k < 8; ++k) {
        std::memcpy(records::GetEffectSlot(set, k), records::GetEffectSlot(program, k), records::GetEffectSlotSize(k));
      }
      // The low five bits become the program's value plus one, wrapping at 32, so 9 gives 10 and
      // 31 gives 0. The upper three bits of the timbre byte are kept.
      timbre[22] = static_cast<uint8_t>((timbre[22] & 0xE0) | (((program[843] & 0x1F) + 1) & 0x1F));
    }
    if (drumTrack) {
      uint8_t* drums = records::GetTimbreBlock(set, (args.c >> 8) & 0x0F);
      std::memcpy(set + records::kDrumTrackOffset, program + records::kDrumTrackOffset, 12);
      // This value comes from the drum timbre already in the set, not from the program.
      set[645] = drums[2] & 0x1F;
      if (song) set[646] = 16;
      // If the drum timbre is the same one as the main timbre, these writes come later and replace
      // the program number, bank and byte 22 set above.
      drums[1] = program[831];
      drums[0] = program[830];
      drums[22] = program[827];
      std::memcpy(drums + 17, program + 822, 4);
      drums[21] = program[826];
    }
    if (arp) {
      std::memcpy(set + kArpBase + 4, program + kArpBase + 4, 4);
      const bool toA = (args.flags & 0xFF) == 0;
      std::memcpy(set + (toA ? kArpA : kArpB), program + kArpA, kArpBlockSize);
      // Bits 5 and 6 tie the timbre to the arpeggiator just filled: 0x20 for A, 0x40 for B. The
      // other bits stay as they were.
      timbre[28] = static_cast<uint8_t>((timbre[28] & ~0x60) | ((toA ? 1 : 2) << 5));
    }
    // The tempo comes along only with the drum track or the arpeggiator; copying just the program
    // and its effects leaves the set's tempo alone.
    if (drumTrack || arp) {
      set[kArpBase] = program[kArpBase];
      set[kArpBase + 1] = program[kArpBase + 1];
      if (song) {
        // A song's tempo is also held in the song control data, so both places are written
        // together under the same lock.
        root.SongCtrl()[4] = program[kArpBase];
        root.SongCtrl()[5] = program[kArpBase + 1];
      }
    }
  }
  if (!song) return CombiEnding(root);
  if (drumTrack || arp) return SongEnding(root, true);
  // Only a successful song select is followed by the wait; the ending runs either way.
  if (!RemoteFailed(link->SendSongSelect(root.CurrentSong()))) PvlSleepMs(100);
  return MultiEnding(root);
}

bool CmdCopyMFX(RootContext& root, const CommandArgs& args, int*) {
  SoundRef source{}, destination{};
  if (!SoundSource(root, args.a, args.b, args.c, &source) || !GroupDestination(root, &destination)) return false;
  const int sourceSlot = (args.flags >> 8) & 0xFF, destinationSlot = args.flags & 0xFF;
  // The source counts from 1 over all eight slots, with 0 for the whole master area, so an insert
  // effect can be copied to a master slot. The destination is 0 to 2 for MFX1, MFX2 and TFX.
  if (sourceSlot > 8 || destinationSlot > 2) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    SynthMemoryImage& image = root.Image();
    const uint8_t* from = records::FindSound(image, source, root.BuiltIn());
    uint8_t* to = records::FindWritableSound(image, destination);
    if (from == nullptr || to == nullptr) return false;
    if (sourceSlot == 0) {
      // Moves 616 - 404 = 212 bytes; the destination slot plays no part here. Source and
      // destination may be the same buffer.
      std::memmove(to + kMasterSlotsBegin, from + kMasterSlotsBegin, kMasterSlotsEnd - kMasterSlotsBegin);
    } else {
      // Flags 0x0601 give k = 5 and d = 6, which copies MFX1 to MFX2.
      const int k = sourceSlot - 1, d = kInsertSlots + destinationSlot;
      const uint8_t* slot = records::GetEffectSlot(from, k);
      if (records::GetEffectSlotSpan(slot) == 2 && d != kInsertSlots) return false;  // double size: MFX1 only
      // Exactly the destination slot, and no more than the source slot holds.
      const size_t size = std::min(records::GetEffectSlotSize(k), records::GetEffectSlotSize(d));
      std::memmove(records::GetEffectSlot(to, d), slot, size);
    }
  }
  return GroupEnding(root, false);
}

bool CmdSwapMFX(RootContext& root, const CommandArgs& args, int*) {
  const int a = args.a, b = args.b;
  if (a < 0 || a > 2 || b < 0 || b > 2) return false;
  if (a == b) return true;
  uint8_t* record = GroupBuffer(root);
  if (record == nullptr) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    uint8_t* slotA = records::GetEffectSlot(record, kInsertSlots + a);
    uint8_t* slotB = records::GetEffectSlot(record, kInsertSlots + b);
    const bool mfx1Double = records::GetEffectSlotSpan(records::GetEffectSlot(record, kInsertSlots)) == 2;
    if (records::GetEffectSlotSpan(slotA) == 2 || records::GetEffectSlotSpan(slotB) == 2) return false;
    // As a and b differ and lie in 0 to 2, a sum of 3 can only be the pair MFX2 and TFX.
    if (mfx1Double && a + b == 3) return false;  // MFX1's double effect takes MFX2 and TFX's place
    std::swap_ranges(slotA, slotA + records::kEffectParamSize + 1, slotB);  // parameters and type
  }
  const bool ok = GroupEnding(root, false);
  if (ok && root.synth.GetSoundModeGroup() == 0) {
    const ModeTransition transition{MODE_COMBIPLAY, MODE_COMBIPLAY};
    root.CombiEdit().RefreshAll(&transition);
  }
  return ok;
}

bool CmdCopyOsc(RootContext& root, const CommandArgs& args, int*) {
  const SoundRef source = ProgramSource(root, args.a, args.b);
  if (source.bank < 0 || args.c < 0 || args.c > 1 || args.flags < 0 || args.flags > 1) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    // The target is the current program's buffer in any sound mode, as the mode group is not
    // consulted.
    if (!records::CopyOscillator(root.Image(), source, args.c, kCurrentProgram, args.flags, root.BuiltIn())) {
      return false;
    }
  }
  return ProgramEnding(root);
}

bool CmdSwapOsc(RootContext& root, const CommandArgs&, int*) {
  {
    CPvlScopedLock hold(&root.Lock());
    uint8_t* program = root.Image().CurrentProgram();
    int mode = program[kOscModeOffset] & 7;
    // Values 3 to 7 are treated alike, so 5 is accepted as 3 while 0 and 2 are refused.
    if (mode > 2) mode = 3;
    if (mode != 1 && mode != 3) return false;
    std::swap_ranges(program + kOsc1Block, program + kOsc1Block + kOscBlockSize, program + kOsc2Block);
    // These two bytes lie outside the oscillator blocks and must be swapped separately to stay
    // with their oscillators.
    std::swap(program[kOscPicture], program[kOscPicture + 1]);
  }
  return ProgramEnding(root);
}

bool CmdCopyEG(RootContext& root, const CommandArgs& args, int*) {
  const SoundRef source = ProgramSource(root, args.a, args.b);
  if (source.bank < 0) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    // The envelope choices are passed on as given; if CopyEnvelope refuses them, the command ends
    // before its ending runs.
    if (!records::CopyEnvelope(root.Image(), source, args.c, kCurrentProgram, args.flags, root.BuiltIn())) {
      return false;
    }
  }
  return ProgramEnding(root);
}

bool CmdCopyLFO(RootContext& root, const CommandArgs& args, int*) {
  const SoundRef source = ProgramSource(root, args.a, args.b);
  if (source.bank < 0) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    if (!records::CopyLFO(root.Image(), source, args.c, kCurrentProgram, args.flags, root.BuiltIn())) {
      return false;
    }
  }
  return ProgramEnding(root);
}

bool CmdSwapLFO(RootContext& root, const CommandArgs& args, int*) {
  {
    CPvlScopedLock hold(&root.Lock());
    // One function serves both swap commands: the command code picks the oscillator, and any code
    // other than the first one's means oscillator 2.
    uint8_t* block = root.Image().CurrentProgram() + (args.code == RSCMD_SWAPLFO_OSC1 ? kOsc1Block : kOsc2Block);
    std::swap_ranges(block + records::kLFO1Offset, block + records::kLFO1Offset + kLFOSize,
                     block + records::kLFO2Offset);
  }
  return ProgramEnding(root);
}

bool CmdSwapIFX(RootContext& root, const CommandArgs& args, int*) {
  const int a = args.a, b = args.b;
  if (a < 0 || b < 0) return false;
  // An index past the last slot counts as nothing to do and succeeds, while a negative one fails.
  if (a == b || a >= kInsertSlots || b >= kInsertSlots) return true;
  uint8_t* record = GroupBuffer(root);
  if (record == nullptr) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    auto isDouble = [record](int k) { return records::GetEffectSlotSpan(records::GetEffectSlot(record, k)) == 2; };
    for (int k : {a, b}) {
      if (k > 0 && isDouble(k - 1)) return false;  // the slot belongs to the double effect before it
    }
    // A double effect also takes up the slot after it, so it cannot move into the last one: with a
    // double in slot 1, swapping 1 and 4 is refused.
    if ((isDouble(a) && b == kInsertSlots - 1) || (isDouble(b) && a == kInsertSlots - 1)) return false;
    uint8_t* slotA = records::GetEffectSlot(record, a);
    std::swap_ranges(slotA, slotA + kInsertSlotSize, records::GetEffectSlot(record, b));
  }
  return EffectEnding(root);
}

bool CmdResetToneAdjust(RootContext& root, const CommandArgs& args, int*) {
  SoundRef destination = kCurrentProgram;
  int timbre = 0;
  switch (root.synth.GetSoundModeGroup()) {
    case 0:
      destination = SoundRef{SoundKind::kCurrentCombi, 0, 0};
      timbre = root.CombiPlay().GetValue(kCombiTimbreRow) & 0x0F;
      break;
    case 2:
      // A program keeps the defaults set above: the current program and timbre 0.
      break;
    case 4:
      destination = SoundRef{SoundKind::kCurrentSongTimbre, 0, 0};
      timbre = root.Multi().GetValue(kMultiTimbreRow) & 0x0F;
      break;
    default:
      return false;
  }
  {
    CPvlScopedLock hold(&root.Lock());
    if (!records::ResetToneAdjust(root.Image(), destination, timbre, args.a == 1)) return false;
  }
  return GroupEnding(root, false);
}

bool CmdInitCombi(RootContext& root, const CommandArgs&, int*) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr) return false;
  SynthMemoryImage& image = root.Image();
  int bank = 0, number = 0;
  {
    CPvlScopedLock hold(&root.Lock());
    bank = image.CombiSelection()[0];
    number = image.CombiSelection()[1];
    // Checked before the buffer is overwritten, so a refused command leaves the current
    // combination as it was.
    if (bank >= SynthMemoryImage::kCombiBankCount || number > 127) return false;
    uint8_t* combi = image.CurrentCombi();
    std::memcpy(combi, InitCombiRecord(), SynthMemoryImage::kCombiSize);
    // Writes the bank letter and a three-digit number over bytes 10 to 13, so bank 2, number 47
    // gives C047. This has to follow the copy, which would overwrite it.
    combi[10] = static_cast<uint8_t>('A' + bank);
    combi[11] = static_cast<uint8_t>('0' + number / 100);
    combi[12] = static_cast<uint8_t>('0' + number / 10 % 10);
    combi[13] = static_cast<uint8_t>('0' + number % 10);
  }
  const bool ok = !RemoteFailed(link->SendCurrentCombi(image.CurrentCombi(), SynthMemoryImage::kCombiSize));
  // After a failed send the buffer keeps the initialised combination; only the refresh, knob reset
  // and notification are skipped.
  if (ok) {
    const ModeTransition transition{MODE_COMBIPLAY, MODE_COMBIPLAY};
    root.CombiPlay().RefreshAll(&transition);
    root.RTC().ResetKnobs();
    // Uses the bank and number read under the lock, so the notice names the combination whose
    // label was written even if the selection has changed since.
    root.calls.NotifySoundDataChanged(MODE_COMBIPLAY, {static_cast<uint8_t>(bank), static_cast<uint8_t>(number)});
  }
  PvlSleepMs(100);
  return ok;
}

}  // namespace N58237
