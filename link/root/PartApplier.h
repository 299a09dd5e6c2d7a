#pragma once
// CPartApplier: the model root's part that applies what a loaded file holds. A load reads the file
// into a working copy of the image; the applier then takes one kind of part from the copy (a
// bank, all banks, one program, combination or song, the songs, kits or patterns), transmits it
// first when asked, and only then copies it into the image and refreshes what shows it. A refused
// transmission leaves the image as it was.
//
// Threads: the GUI thread. The image is written under the model lock, held for each copy only,
// never across a transmission.
#include <cstddef>
#include <cstdint>

#include "link/root/RootContext.h"

namespace N58237 {

class CPartApplier {
 public:
  explicit CPartApplier(RootContext& context) : m_context(context) {}
  CPartApplier(const CPartApplier&) = delete;
  CPartApplier& operator=(const CPartApplier&) = delete;

  // Applies the part of `type` (FT_*) from copy; index names the bank, kit or pattern of a
  // one-item part. Transmits the part first when `transmit`; a host load stores nothing in the
  // instrument's slots. False for an index outside the image, an unknown type or a failed
  // transmission.
  bool Apply(SynthMemoryImage& copy, int type, int index, bool transmit, bool hostLoad);

  // Puts what a loaded file selects back in range before any record is addressed through it.
  static void CheckSelections(SynthMemoryImage& image, bool gmAllowed);

  // The selections of an image that a part of one sound is stored at.
  struct PartSelections {
    uint8_t program[2] = {};
    uint8_t combi[2] = {};
    int song = 0;
  };
  static PartSelections SelectionsOf(const SynthMemoryImage& image);
  // Writes the records that applying a program, combination or song part of `from` stores into
  // `into` at the selections `at`: the sound's slot (a General MIDI program has none) and its edit
  // buffer. The caller holds the model lock when `into` is the shared image. False for any other
  // type, with nothing written.
  static bool StoreSoundPart(SynthMemoryImage& into, const SynthMemoryImage& from, int type, const PartSelections& at);

 private:
  // A song part's timbre set and song-control value into the song's record.
  static void StoreSongRecord(SynthMemoryImage& into, const SynthMemoryImage& from, int song);
  // The steps of Apply, one per kind of part; a bank of -1 is every bank.
  void NotifyCurrentSound();
  bool ApplyProgramBanks(SynthMemoryImage& copy, int bank, bool transmit, const PartSelections& at);
  bool ApplyCombiBanks(SynthMemoryImage& copy, int bank, bool transmit, const PartSelections& at);
  bool ApplyProgramPart(SynthMemoryImage& copy, bool transmit, bool hostLoad, const PartSelections& at);
  bool ApplyCombiPart(SynthMemoryImage& copy, bool transmit, bool hostLoad, const PartSelections& at);
  bool ApplySongPart(SynthMemoryImage& copy, bool transmit, const PartSelections& at);
  bool ApplyAllSongsPart(SynthMemoryImage& copy, bool transmit, const PartSelections& at);
  // Sends every song of the copy, selects `select` on the instrument and stores its timbre set.
  bool TransmitAllSongs(SynthMemoryImage& copy, int select);
  // The song an all-songs load leaves current: `current` when the copy has it in use, else the
  // copy's first song in use, else 0.
  static int SongToSelect(const SynthMemoryImage& copy, int current);
  bool ApplyKitOrPatternPart(SynthMemoryImage& copy, int type, int index, bool transmit);

  RootContext& m_context;
};

}  // namespace N58237
