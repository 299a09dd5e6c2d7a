// The loaded-part applier: each kind of part a file holds, transmitted and then applied.
#include "link/root/PartApplier.h"

#include <cstring>

#include "files/FileIO.h"
#include "link/root/DeferredCalls.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/FactoryRecords.h"
#include "platform/Clock.h"

namespace N58237 {

using namespace rootrows;

// Takes one part of a loaded file from a working image into the live image, and to the instrument
// when asked. Apply corrects the selections in the working image, notes the live ones and chooses
// a method by the part's type. Most methods transmit first and return false on failure before the
// live image changes; a single song is written to its slot first, because it is sent from there.
// The live image is written under the lock, which is released before sections and listeners are
// told.
void CPartApplier::CheckSelections(SynthMemoryImage& image, bool gmAllowed) {
  uint8_t& mode = image.ModeByte();
  if (mode > MODE_MULTI) mode = MODE_COMBIPLAY;
  uint8_t* program = image.ProgramSelection();
  // With gmAllowed the bank may also be a General MIDI one, which has no slot in the image.
  const int banks = gmAllowed ? kProgBankCountAll : SynthMemoryImage::kProgramBankCount;
  // Bank and number are corrected separately, so a good bank survives a bad number: {1, 200}
  // becomes {1, 0}.
  if (program[0] >= banks) program[0] = 0;
  if (program[1] > 127) program[1] = 0;
  uint8_t* combi = image.CombiSelection();
  if (combi[0] >= SynthMemoryImage::kCombiBankCount) combi[0] = 0;
  if (combi[1] > 127) combi[1] = 0;
  uint8_t* multi = image.MultiSelection();
  if (multi[0] != 0) multi[0] = 0;
  if (multi[1] >= SynthMemoryImage::kSongCount) multi[1] = 0;
}

// The selections of the image when a part of a file is applied: what the edit buffers reload from.
CPartApplier::PartSelections CPartApplier::SelectionsOf(const SynthMemoryImage& image) {
  PartSelections at;
  std::memcpy(at.program, image.ProgramSelection(), 2);
  std::memcpy(at.combi, image.CombiSelection(), 2);
  // The song number is the low seven bits: 0x85 gives song 5.
  at.song = image.MultiSelection()[1] & 0x7F;
  return at;
}

// Writes the current timbre set of one image into a song slot of another. The control value is not
// taken from the timbre set but from the third selection byte, and is merged in last so that the
// copy cannot overwrite it.
void CPartApplier::StoreSongRecord(SynthMemoryImage& into, const SynthMemoryImage& from, int song) {
  const int ctrl = from.MultiSelection()[2] & 0x0F;
  uint8_t* record = into.Song(song);
  // A song number without a slot leaves the image unchanged.
  if (record == nullptr) return;
  std::memcpy(record, from.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
  // The upper four bits stay as copied and the lower four take the control value: 0x72 with a
  // control of 5 becomes 0x75.
  record[SynthMemoryImage::kSongCtrlOffset] =
      static_cast<uint8_t>((record[SynthMemoryImage::kSongCtrlOffset] & 0xF0) | ctrl);
}

namespace {
// A sound into its slot, when it has one in the image, and into its edit buffer.
void StoreSound(uint8_t* slot, uint8_t* editBuffer, const uint8_t* sound, size_t size) {
  if (slot != nullptr) std::memcpy(slot, sound, size);
  std::memcpy(editBuffer, sound, size);
}
}  // namespace

// Copies a single sound between two images without transmitting, locking or notifying; Apply's
// methods hold the lock around it when the target is the live image. The slot comes from at, not
// from the selection in from. Returns false, with nothing copied, for types that are not a single
// sound.
bool CPartApplier::StoreSoundPart(SynthMemoryImage& into, const SynthMemoryImage& from, int type,
                                  const PartSelections& at) {
  switch (type) {
    case FT_PROG:
    case FT_VSTPROG:
      // The General MIDI banks lie outside the image and are read-only: a GM program selected
      // takes the part in its edit buffer only.
      StoreSound(into.Program(at.program[0], at.program[1]), into.CurrentProgram(), from.CurrentProgram(),
                 SynthMemoryImage::kProgramSize);
      return true;
    case FT_COMBI:
    case FT_VSTCOMBI:
      StoreSound(into.Combi(at.combi[0], at.combi[1]), into.CurrentCombi(), from.CurrentCombi(),
                 SynthMemoryImage::kCombiSize);
      return true;
    case FT_SEQ:
    case FT_VSTSEQ:
      StoreSongRecord(into, from, at.song);
      // The edit buffer takes the timbre set as it is; the control value is merged into the slot's
      // record alone.
      std::memcpy(into.CurrentSongTimbre(), from.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
      return true;
    default:
      return false;
  }
}

// The parts land where the live selections point, except banks, kits and patterns, which go by
// index. Returns false for an unknown type, an index out of range or a failed transmission.
bool CPartApplier::Apply(SynthMemoryImage& c, int type, int index, bool transmit, bool hostLoad) {
  // Corrects the caller's working image in place, before anything is read from it.
  CheckSelections(c, true);
  PartSelections at;
  {
    // Copied once under the lock, so that the whole operation works on the same slots even though
    // a transmission may take a while.
    CPvlScopedLock hold(&m_context.lock);
    at = SelectionsOf(m_context.image);
  }
  switch (type) {
    case FT_ALLPROG:
      return ApplyProgramBanks(c, -1, transmit, at);
    case FT_PROGBANK:
      // Tested here because ApplyProgramBanks reads a negative bank as all banks; an index of -1
      // must not turn one bank into all of them.
      if (index < 0 || index >= SynthMemoryImage::kProgramBankCount) return false;
      return ApplyProgramBanks(c, index, transmit, at);
    case FT_ALLCOMBI:
      return ApplyCombiBanks(c, -1, transmit, at);
    case FT_COMBIBANK:
      // The same guard for the combinations.
      if (index < 0 || index >= SynthMemoryImage::kCombiBankCount) return false;
      return ApplyCombiBanks(c, index, transmit, at);
    case FT_PROG:
    case FT_VSTPROG:
      return ApplyProgramPart(c, transmit, hostLoad, at);
    case FT_COMBI:
    case FT_VSTCOMBI:
      return ApplyCombiPart(c, transmit, hostLoad, at);
    case FT_SEQ:
    case FT_VSTSEQ:
      return ApplySongPart(c, transmit, at);
    case FT_ALLSEQ:
      return ApplyAllSongsPart(c, transmit, at);
    case FT_ALLDRUMKIT:
    case FT_DRUMKIT:
    case FT_ALLARP:
    case FT_ARP:
      return ApplyKitOrPatternPart(c, type, index, transmit);
    default:
      return false;
  }
}

void CPartApplier::NotifyCurrentSound() {
  SoundDesignation sound{};
  m_context.calls.NotifyCurrentSoundChanged(*m_context.synth.GetCurrentSound(&sound, 0));
}

// Replaces one program bank, or all of them when bank is negative, then reloads the edit buffer if
// the selected program may have changed.
bool CPartApplier::ApplyProgramBanks(SynthMemoryImage& c, int bank, bool transmit, const PartSelections& at) {
  const bool all = bank < 0;
  const int first = all ? 0 : bank;
  const size_t size = all ? SynthMemoryImage::kProgramsSize : SynthMemoryImage::kProgramBankSize;
  // The link gets bank unchanged, so -1 reaches it with the size of all banks. A failure returns
  // before the live image is touched.
  if (transmit && RemoteFailed(m_context.link->SendProgram(bank, -1, c.ProgramBank(first), size, true))) return false;
  m_context.CopyLocked(m_context.image.ProgramBank(first), c.ProgramBank(first), size);
  // With a program of bank 3 selected, loading bank 3 or all banks reloads the edit buffer, while
  // loading bank 1 leaves the user's edits alone.
  if (all || at.program[0] == bank) {
    // Looked up after the copy above, so an image slot already holds the file's program. The
    // General MIDI source can be needed only when all banks are loaded, since a single bank is
    // always one of the image's.
    const uint8_t* source = at.program[0] < SynthMemoryImage::kProgramBankCount
                                ? m_context.image.Program(at.program[0], at.program[1])
                                : m_context.gmBanks.Program(at.program[0], at.program[1]);
    if (source != nullptr) {
      CPvlScopedLock hold(&m_context.lock);
      m_context.synth.CopyProgramFixReference(m_context.image.CurrentProgram(), source);
    }
  }
  // 255 stands for all: {255, 255} for every bank, {2, 255} for the whole of bank 2.
  m_context.calls.NotifySoundDataChanged(MODE_PROGPLAY, {all ? uint8_t{255} : static_cast<uint8_t>(bank), 255});
  NotifyCurrentSound();
  return true;
}

// The combination counterpart of ApplyProgramBanks. There are no banks outside the image here, so
// the edit buffer reloads straight from its slot.
bool CPartApplier::ApplyCombiBanks(SynthMemoryImage& c, int bank, bool transmit, const PartSelections& at) {
  const bool all = bank < 0;
  const int first = all ? 0 : bank;
  const size_t size = all ? SynthMemoryImage::kCombisSize : SynthMemoryImage::kCombiBankSize;
  if (transmit && RemoteFailed(m_context.link->SendCombi(bank, -1, c.CombiBank(first), size, true))) return false;
  m_context.CopyLocked(m_context.image.CombiBank(first), c.CombiBank(first), size);
  // Runs after the bank copy, so it reads the new data. The masks keep the slot within 4 banks of
  // 128, because CheckSelections corrected the file's selections and not the live ones held in at.
  if (all || at.combi[0] == bank)
    m_context.CopyLocked(m_context.image.CurrentCombi(), m_context.image.Combi(at.combi[0] & 3, at.combi[1] & 0x7F),
                         SynthMemoryImage::kCombiSize);
  m_context.calls.NotifySoundDataChanged(MODE_COMBIPLAY, {all ? uint8_t{255} : static_cast<uint8_t>(bank), 255});
  NotifyCurrentSound();
  return true;
}

// Puts the file's program into the selected slot and the edit buffer, on the instrument first when
// transmitting. If either message fails, the editor keeps its own program.
bool CPartApplier::ApplyProgramPart(SynthMemoryImage& c, bool transmit, bool hostLoad, const PartSelections& at) {
  IRemoteMIDI* link = m_context.link.get();
  // The General MIDI banks are read-only: a GM program selected takes the file in its edit
  // buffer only.
  const bool stored = at.program[0] < SynthMemoryImage::kProgramBankCount;
  if (transmit) {
    // The instrument's write request stores its edit buffer: the edit buffer takes the
    // file's program first, so that the slot holds the file's program after the write.
    if (RemoteFailed(link->SendCurrentProgram(c.CurrentProgram(), SynthMemoryImage::kProgramSize))) return false;
    // A load by the host still sends the program to its slot, but with the store argument false.
    if (stored && RemoteFailed(link->SendProgram(at.program[0], at.program[1], c.CurrentProgram(),
                                                 SynthMemoryImage::kProgramSize, !hostLoad)))
      return false;
  }
  {
    // The lock covers the slot and the edit buffer together, and is released before the sections
    // are refreshed.
    CPvlScopedLock hold(&m_context.lock);
    StoreSoundPart(m_context.image, c, FT_PROG, at);
  }
  m_context.progPlay.ClearEditorByte();
  m_context.progPlay.RefreshAll(nullptr);
  m_context.progEdit.RefreshAll(nullptr);
  // Comes after the refreshes, once the image and both program sections have the new program.
  m_context.progPlay.ReapplyToneAdjust();
  m_context.calls.NotifySoundDataChanged(MODE_PROGPLAY, {c.ProgramSelection()[0], c.ProgramSelection()[1]});
  NotifyCurrentSound();
  return true;
}

// Follows the same order as ApplyProgramPart, but needs no test for a read-only bank: the slot
// message is sent whenever transmit is set.
bool CPartApplier::ApplyCombiPart(SynthMemoryImage& c, bool transmit, bool hostLoad, const PartSelections& at) {
  IRemoteMIDI* link = m_context.link.get();
  const uint8_t* combi = at.combi;
  if (transmit) {
    // As for a program: the edit buffer first, then the slot and its write request.
    if (RemoteFailed(link->SendCurrentCombi(c.CurrentCombi(), SynthMemoryImage::kCombiSize))) return false;
    if (RemoteFailed(link->SendCombi(combi[0], combi[1], c.CurrentCombi(), SynthMemoryImage::kCombiSize, !hostLoad)))
      return false;
  }
  {
    CPvlScopedLock hold(&m_context.lock);
    StoreSoundPart(m_context.image, c, FT_COMBI, at);
  }
  m_context.combiPlay.ClearTimbreEditorBytes();
  m_context.combiPlay.RefreshAll(nullptr);
  m_context.combiEdit.RefreshAll(nullptr);
  m_context.calls.NotifySoundDataChanged(MODE_COMBIPLAY, {c.CombiSelection()[0], c.CombiSelection()[1]});
  NotifyCurrentSound();
  return true;
}

// Puts the file's timbre set into the selected song and makes it the current one. The slot in the
// live image is filled before the transmission, and SendSong reads it from there.
bool CPartApplier::ApplySongPart(SynthMemoryImage& c, bool transmit, const PartSelections& at) {
  IRemoteMIDI* link = m_context.link.get();
  const int song = at.song;
  const int ctrl = c.MultiSelection()[2] & 0x0F;
  {
    CPvlScopedLock hold(&m_context.lock);
    StoreSongRecord(m_context.image, c, song);
  }
  if (transmit) {
    uint8_t control[kSongCtrlSize];
    std::memcpy(control, m_context.songCtrl, sizeof control);
    // The record sent already has the file's control value merged in by StoreSongRecord.
    if (RemoteFailed(link->SendSong(song, m_context.image.Song(song), SynthMemoryImage::kSongTimbreSize, control,
                                    sizeof control, SongEventDefault(), 24, false)))
      return false;
    // The store request stores the current song's edit buffer: it takes the file's timbre
    // set first, as the editor's does below.
    if (RemoteFailed(link->SendCurrentSongTimbre(c.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize)))
      return false;
    // Gives the instrument time to take the timbre set before it is told to store it.
    PvlSleepMs(100);
    link->StoreCurrentSongTimbre();
  }
  // Outside the transmit branch, so the editor's buffer takes the timbre set with or without an
  // instrument.
  m_context.CopyLocked(m_context.image.CurrentSongTimbre(), c.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
  // The section takes the value; the instrument hears of it only with the song itself.
  m_context.SetMultiSongCtrl(ctrl, transmit ? SVF_ALL : SVF_NOTIFY);
  m_context.multi.RefreshAll(nullptr);
  NotifyCurrentSound();
  return true;
}

// A zero flag marks a song in use. The current song is kept if it is in use, else the lowest one
// in use is taken: with songs 0 and 4 empty, 1 in use and 4 current, the answer is 1. A file
// without any song in use gives 0.
int CPartApplier::SongToSelect(const SynthMemoryImage& copy, int current) {
  if (copy.Song(current)[SynthMemoryImage::kSongEmptyFlagOffset] == 0) return current;
  for (int s = 0; s < SynthMemoryImage::kSongCount; ++s)
    if (copy.Song(s)[SynthMemoryImage::kSongEmptyFlagOffset] == 0) return s;
  return 0;
}

bool CPartApplier::ApplyAllSongsPart(SynthMemoryImage& c, bool transmit, const PartSelections& at) {
  // Transmitted, the instrument is left on the current song when the file holds it, else on the
  // file's first song in use; the editor follows it there, so that both edit the same song.
  const int song = transmit ? SongToSelect(c, at.song) : at.song;
  // The songs are sent from the working image, so a failure leaves the live songs and selection as
  // they were.
  if (transmit && !TransmitAllSongs(c, song)) return false;
  int ctrl = 0;
  {
    // Songs, selection, edit buffer and control value change under one hold of the lock, so a
    // reader that takes the lock finds them in agreement. The order matters: the edit buffer is
    // loaded from the songs just copied.
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(m_context.image.Song(0), c.Song(0), SynthMemoryImage::kSongsSize);
    m_context.image.MultiSelection()[1] = static_cast<uint8_t>(song);
    std::memcpy(m_context.image.CurrentSongTimbre(), m_context.image.Song(song), SynthMemoryImage::kSongTimbreSize);
    ctrl = m_context.image.Song(song)[SynthMemoryImage::kSongCtrlOffset] & 0x0F;
  }
  m_context.SetMultiSongCtrl(ctrl, transmit ? SVF_ALL : SVF_NOTIFY);
  m_context.multi.RefreshAll(nullptr);
  m_context.calls.NotifySoundDataChanged(MODE_MULTI, {255, 255});
  NotifyCurrentSound();
  return true;
}

// Sends every song, then makes select the current song on the instrument and has it stored. The
// answer reflects the song transmission alone; selecting and storing are skipped when that failed.
bool CPartApplier::TransmitAllSongs(SynthMemoryImage& c, int select) {
  IRemoteMIDI* link = m_context.link.get();
  const bool opened = m_context.OpenProgressIfClosed();
  link->BeginProgress("All SEQ Transmitting...", 1000, 1000, 0);
  link->UpdateProgress(200, 200, "SEQ");
  uint8_t control[kSongCtrlSize];
  std::memcpy(control, m_context.songCtrl, sizeof control);
  const RemoteResult r = link->SendSong(-1, c.Song(0), SynthMemoryImage::kSongTimbreSize, control, sizeof control,
                                        SongEventDefault(), 24, false);
  if (!RemoteFailed(r)) {
    PvlSleepMs(100);
    // The song is chosen by a Song Select in every mode: outside the multi a program change would
    // choose a program on the instrument, which the editor would not follow.
    if (link->GetMode() == MODE_MULTI) {
      link->SendProgramChange(0, select);
    } else {
      link->SendSongSelect(select);
    }
    PvlSleepMs(100);
    // Comes last because it acts on the current song, which the message above has just chosen.
    link->StoreCurrentSongTimbre();
  }
  // Reached after a failure too, so a display opened here does not stay open.
  if (opened) m_context.CloseProgress();
  return !RemoteFailed(r);
}

// Kits and patterns have no edit buffer to reload, so each case is the same sequence: check the
// index, transmit, copy into the live image, post the section's change.
bool CPartApplier::ApplyKitOrPatternPart(SynthMemoryImage& c, int type, int index, bool transmit) {
  IRemoteMIDI* link = m_context.link.get();
  switch (type) {
    case FT_ALLDRUMKIT:
      if (transmit && RemoteFailed(link->SendDrumKit(-1, -1, c.DrumKit(0), SynthMemoryImage::kDrumKitsSize, true)))
        return false;
      m_context.CopyLocked(m_context.image.DrumKit(0), c.DrumKit(0), SynthMemoryImage::kDrumKitsSize);
      m_context.PostSectionChanged(&m_context.drumKit);
      return true;
    case FT_DRUMKIT: {
      if (index < 0 || index >= SynthMemoryImage::kDrumKitCount) return false;
      // The file counts kits straight through while the link wants bank and kit: the index
      // kIntDrumKitCount + 2 becomes bank 1, kit 2. The image copy below keeps the straight index.
      const int bank = index < SynthMemoryImage::kIntDrumKitCount ? 0 : 1;
      const int kit = bank == 0 ? index : index - SynthMemoryImage::kIntDrumKitCount;
      if (transmit &&
          RemoteFailed(link->SendDrumKit(bank, kit, c.DrumKit(index), SynthMemoryImage::kDrumKitSize, true)))
        return false;
      m_context.CopyLocked(m_context.image.DrumKit(index), c.DrumKit(index), SynthMemoryImage::kDrumKitSize);
      m_context.PostSectionChanged(&m_context.drumKit);
      return true;
    }
    case FT_ALLARP:
      if (transmit && RemoteFailed(link->SendArpPattern(-1, c.ArpPattern(0), SynthMemoryImage::kArpPatternsSize, true)))
        return false;
      m_context.CopyLocked(m_context.image.ArpPattern(0), c.ArpPattern(0), SynthMemoryImage::kArpPatternsSize);
      m_context.PostSectionChanged(&m_context.arpPattern);
      return true;
    case FT_ARP: {
      // The index counts the presets first: kArpPresetCount + 3 is user pattern 3. A preset's
      // index comes out negative and is refused, since only user patterns have a place in the
      // image.
      const int pattern = index - SynthMemoryImage::kArpPresetCount;
      if (pattern < 0 || pattern >= SynthMemoryImage::kArpPatternCount) return false;
      if (transmit &&
          RemoteFailed(link->SendArpPattern(pattern, c.ArpPattern(pattern), SynthMemoryImage::kArpPatternSize, true)))
        return false;
      m_context.CopyLocked(m_context.image.ArpPattern(pattern), c.ArpPattern(pattern),
                           SynthMemoryImage::kArpPatternSize);
      m_context.PostSectionChanged(&m_context.arpPattern);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace N58237
