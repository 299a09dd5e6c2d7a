#pragma once
// CAuditioner: the model root's audition part. An audition lets the user hear a sound, a drum kit
// or an arpeggio pattern on the instrument and then keep it or go back: Begin saves what the
// audition may change (the current sound of the mode group, the kit or the pattern, the knob
// state and the modes), End either keeps the auditioned sound or sends the saved one back and
// restores the selections, the sections and the modes.
//
// Threads: the GUI thread (the root checks it at its entries). The image is read and written under
// the model lock, held for each copy only, never across a send.
#include <cstddef>
#include <cstdint>

#include "link/root/RootContext.h"
#include "model/SynthMemoryImage.h"
#include "sections/RTCSection.h"

namespace N58237 {

class IRemoteMIDI;

class CAuditioner {
 public:
  static constexpr size_t kSaveBufferSize = SynthMemoryImage::kDrumKitSize;
  // A pattern audition keeps the pattern at 0 and the sound at 1,024 of the save buffer.
  static constexpr size_t kSavedSoundOffset = 1024;

  explicit CAuditioner(RootContext& context) : m_context(context) { Reset(); }
  CAuditioner(const CAuditioner&) = delete;
  CAuditioner& operator=(const CAuditioner&) = delete;

  // Starts an audition of `kind` (AUDITION_*); false when one runs or the kind does not fit the
  // mode. Posts AM_AUDITION 1.
  bool Begin(int kind);
  // Ends the audition that runs, keeping what was auditioned (commit) or going back to what was
  // saved; false when none runs. Posts AM_AUDITION 0.
  bool End(bool commit);
  // The audition that runs (AUDITION_NONE when none).
  int Kind() const { return m_audition.kind; }

 private:
  struct AuditionState {
    int kind = 0;
    uint8_t savedMode = 255;
    uint8_t savedLastSoundMode = 255;
    uint8_t savedGroup = 255;
    uint8_t savedBank = 0;
    uint8_t savedNumber = 0;
    int savedPattern = 0;  // a pattern audition's pattern number (0-1,032)
    uint8_t buffer[kSaveBufferSize] = {};
  };

  void Reset();
  // Sends a saved current sound of a mode group back to the instrument and, when copyBack, into
  // the edit buffer.
  void TransmitSavedSound(int group, const uint8_t* saved, bool copyBack);
  // The steps of End: the modes back as they were; a sound audition kept or taken back; a kit or a
  // pattern audition taken back.
  void RestoreAuditionModes();
  void KeepAuditionedSound(IRemoteMIDI* link);
  void RestoreSoundAfterAudition(IRemoteMIDI* link);
  void RestoreDrumKitAfterAudition(IRemoteMIDI* link);
  void RestorePatternAfterAudition(IRemoteMIDI* link);

  RootContext& m_context;
  AuditionState m_audition;
  uint8_t m_knobCopy[kKnobStateBytes] = {};
};

}  // namespace N58237
