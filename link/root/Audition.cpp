// The audition part: what an audition saves, and how it ends.
#include "link/root/Audition.h"

#include <cstring>

#include "link/root/CurrentSound.h"
#include "link/root/DeferredCalls.h"
#include "link/root/RemoteSynthImpl.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {

// Holds what a trial hearing may change and later puts it back or lets the new choice stand. Begin
// copies from the image into m_audition and sets its kind once the copies are done; that kind
// marks a run in progress, so a second Begin or an End without one returns false. End picks a step
// by kind and commit, and the steps that take back a sound resend it through TransmitSavedSound.
// The record is cleared after those steps, because they read its buffer.
void CAuditioner::Reset() {
  m_audition.kind = AUDITION_NONE;
  // 255 is no SynthMode value and no group that TransmitSavedSound handles, so an idle record
  // matches neither.
  m_audition.savedMode = m_audition.savedLastSoundMode = m_audition.savedGroup = 255;
  m_audition.savedBank = m_audition.savedNumber = 0;
  m_audition.savedPattern = 0;
  std::memset(m_audition.buffer, 0, sizeof m_audition.buffer);
  std::memset(m_knobCopy, 0, sizeof m_knobCopy);
}

// A false return leaves the kind at AUDITION_NONE, so a later Begin can still start. The lock
// lives inside each case block and is released before the song control, knob and link calls below
// the switch.
bool CAuditioner::Begin(int kind) {
  if (m_audition.kind != AUDITION_NONE) return false;
  TracePrintf("RemoteSynth: BeginAudition\n");
  int group = m_context.synth.GetSoundModeGroup();
  uint8_t* buffer = m_audition.buffer;
  switch (kind) {
    case AUDITION_SOUND:
    case AUDITION_SOUND_IN_MODE: {
      CPvlScopedLock hold(&m_context.lock);
      if (group == 0) {
        m_audition.savedBank = m_context.image.CombiSelection()[0];
        m_audition.savedNumber = m_context.image.CombiSelection()[1];
        std::memcpy(buffer, m_context.image.CurrentCombi(), SynthMemoryImage::kCombiSize);
      } else if (group == 2) {
        m_audition.savedBank = m_context.image.ProgramSelection()[0];
        m_audition.savedNumber = m_context.image.ProgramSelection()[1];
        std::memcpy(buffer, m_context.image.CurrentProgram(), SynthMemoryImage::kProgramSize);
      } else if (group == 4) {
        m_audition.savedBank = 0;
        m_audition.savedNumber = m_context.image.MultiSelection()[1];
        std::memcpy(buffer, m_context.image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
      } else {
        return false;
      }
      break;
    }
    case AUDITION_DRUMKIT: {
      if (m_context.synth.GetMode() != MODE_GLOBAL) return false;
      ArraySelection selection = m_context.drumKit.GetSelection();
      const uint8_t* kit = m_context.image.DrumKit(selection.index);
      if (kit == nullptr) return false;
      // For a kit the two bytes change meaning: savedBank is the kit index and savedNumber the
      // sub-selection, which RestoreDrumKitAfterAudition uses to select the same place again.
      m_audition.savedBank = static_cast<uint8_t>(selection.index);
      m_audition.savedNumber = static_cast<uint8_t>(selection.sub);
      CPvlScopedLock hold(&m_context.lock);
      std::memcpy(buffer, kit, SynthMemoryImage::kDrumKitSize);
      break;
    }
    case AUDITION_ARPPATTERN: {
      if (m_context.synth.GetMode() != MODE_GLOBAL) return false;
      int pattern = m_context.arpPattern.GetSelection().index;
      // Pattern numbers run to 1,032; the saved byte keeps the user pattern's offset from 5.
      m_audition.savedBank = 0;
      m_audition.savedNumber = 0;
      // The number is kept as an int because a byte ends at 255 and patterns go beyond that.
      m_audition.savedPattern = pattern;
      CPvlScopedLock hold(&m_context.lock);
      const uint8_t* user = m_context.image.ArpPatternByNumber(pattern);
      // A null pattern leaves the start of the buffer as it was; RestorePatternAfterAudition reads
      // that area only for numbers from kArpPresetCount up.
      if (user != nullptr) std::memcpy(buffer, user, SynthMemoryImage::kArpPatternSize);
      // The buffer now holds two records, the pattern from 0 and the sound from 1,024. A pattern
      // must not outgrow 1,024 bytes, and 1,024 plus the largest sound record must stay within
      // kSaveBufferSize.
      uint8_t* sound = buffer + kSavedSoundOffset;
      if (group == 0) std::memcpy(sound, m_context.image.CurrentCombi(), SynthMemoryImage::kCombiSize);
      if (group == 2) std::memcpy(sound, m_context.image.CurrentProgram(), SynthMemoryImage::kProgramSize);
      if (group == 4) std::memcpy(sound, m_context.image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
      break;
    }
    default:
      return false;
  }
  if (kind == AUDITION_SOUND || kind == AUDITION_SOUND_IN_MODE) {
    // The live control value is held outside the copied set, so it is written over the copied
    // byte; TransmitSavedSound later takes it from there.
    if (group == 4) buffer[SynthMemoryImage::kSongCtrlOffset] = static_cast<uint8_t>(m_context.MultiSongCtrl());
    m_context.rtc.GetKnobState(m_knobCopy);
  }
  if (kind == AUDITION_ARPPATTERN && group == 4) {
    // The same byte, shifted by the start of the sound: 1,024 + 2,629 = 3,653.
    buffer[kSavedSoundOffset + SynthMemoryImage::kSongCtrlOffset] = static_cast<uint8_t>(m_context.MultiSongCtrl());
  }
  m_audition.kind = kind;
  m_audition.savedMode = static_cast<uint8_t>(m_context.synth.GetMode());
  m_audition.savedLastSoundMode = static_cast<uint8_t>(m_context.synth.GetLastSoundMode());
  m_audition.savedGroup = static_cast<uint8_t>(m_context.synth.GetSoundModeGroup());
  // Only AUDITION_SOUND moves the instrument to the play mode. With group 2 and the link in mode
  // 3, 3 differs from 2 and mode 2 is sent; savedMode was taken before this, so End can go back to
  // 3.
  if (kind == AUDITION_SOUND && m_context.link != nullptr && m_context.link->GetMode() != group) {
    // The group's play mode: 0 COMBIPLAY, 2 PROGPLAY, 4 MULTI.
    m_context.link->SendModeChange(group);
  }
  m_context.calls.Post(AM_AUDITION, 1);
  return true;
}

// Sends a saved current sound of a mode group back to the instrument and copies it into the
// edit buffer. The song's control value sits at 2,629 of the saved set.
void CAuditioner::TransmitSavedSound(int group, const uint8_t* saved, bool copyBack) {
  if (group == 0) {
    if (m_context.link != nullptr) m_context.link->SendCurrentCombi(saved, SynthMemoryImage::kCombiSize);
    if (copyBack) {
      CPvlScopedLock hold(&m_context.lock);
      std::memcpy(m_context.image.CurrentCombi(), saved, SynthMemoryImage::kCombiSize);
    }
  } else if (group == 2) {
    if (m_context.link != nullptr) m_context.link->SendCurrentProgram(saved, SynthMemoryImage::kProgramSize);
    if (copyBack) {
      CPvlScopedLock hold(&m_context.lock);
      std::memcpy(m_context.image.CurrentProgram(), saved, SynthMemoryImage::kProgramSize);
    }
  } else if (group == 4) {
    if (m_context.link != nullptr) m_context.link->SendCurrentSongTimbre(saved, SynthMemoryImage::kSongTimbreSize);
    // The control value is set through the root with SVF_TRANSMIT, in addition to travelling
    // inside the set.
    m_context.SetMultiSongCtrl(saved[SynthMemoryImage::kSongCtrlOffset], SVF_TRANSMIT);
    if (copyBack) {
      CPvlScopedLock hold(&m_context.lock);
      std::memcpy(m_context.image.CurrentSongTimbre(), saved, SynthMemoryImage::kSongTimbreSize);
    }
  }
}

// A committed kit or pattern needs no step, since what was auditioned simply stays. A committed
// AUDITION_SOUND_IN_MODE only gets its modes back, without the reload that KeepAuditionedSound
// does.
bool CAuditioner::End(bool commit) {
  const int kind = m_audition.kind;
  if (kind == AUDITION_NONE) return false;
  IRemoteMIDI* link = m_context.link.get();
  const bool sound = kind == AUDITION_SOUND || kind == AUDITION_SOUND_IN_MODE;
  if (sound && commit) {
    if (kind == AUDITION_SOUND) KeepAuditionedSound(link);
    RestoreAuditionModes();
  } else if (sound) {
    RestoreSoundAfterAudition(link);
    RestoreAuditionModes();
  } else if (kind == AUDITION_DRUMKIT && !commit) {
    RestoreDrumKitAfterAudition(link);
  } else if (kind == AUDITION_ARPPATTERN && !commit) {
    RestorePatternAfterAudition(link);
  }

  // This must follow the restore steps, which read the buffer and m_knobCopy, and it lets Begin
  // start again.
  Reset();
  m_context.calls.Post(AM_AUDITION, 0);
  TracePrintf("RemoteSynth: EndAudition(%s)\n", commit ? "commit" : "discard");
  return true;
}

// Hands back the three mode values taken by Begin; the instrument's own mode is changed
// separately, by the SendModeChange calls of the two sound steps.
void CAuditioner::RestoreAuditionModes() {
  m_context.parts.sound->RestoreModeState(m_audition.savedMode, m_audition.savedLastSoundMode, m_audition.savedGroup);
}

void CAuditioner::KeepAuditionedSound(IRemoteMIDI* link) {
  const int savedGroup = m_audition.savedGroup;
  // The link goes to the last sound mode first and to the saved mode second. From mode 2, with 3
  // and 6 saved, it is sent 3 and then 6. GetMode is asked again in between, so the second send
  // depends on where the first one left the link.
  if (link != nullptr && link->GetMode() != m_audition.savedLastSoundMode) {
    link->SendModeChange(m_audition.savedLastSoundMode);
  }
  if (link != nullptr && link->GetMode() != m_audition.savedMode) link->SendModeChange(m_audition.savedMode);
  // Keep the auditioned sound.
  if (savedGroup == 0) {
    {
      CPvlScopedLock hold(&m_context.lock);
      const uint8_t* selection = m_context.image.CombiSelection();
      // The selection now names the auditioned sound, so its stored record becomes the edit
      // buffer. A null record leaves the edit buffer unchanged.
      const uint8_t* record = m_context.image.Combi(selection[0], selection[1]);
      if (record != nullptr) std::memcpy(m_context.image.CurrentCombi(), record, SynthMemoryImage::kCombiSize);
    }
    m_context.combiPlay.UpdateFXTypes();
  } else if (savedGroup == 2) {
    {
      CPvlScopedLock hold(&m_context.lock);
      const uint8_t* selection = m_context.image.ProgramSelection();
      const uint8_t* record = m_context.synth.GetProgramRecord(selection[0], selection[1]);
      // Programs are copied through the synth and not with a plain memcpy as combinations are; a
      // memcpy here would skip what that call does to the references.
      if (record != nullptr) m_context.synth.CopyProgramFixReference(m_context.image.CurrentProgram(), record);
    }
    m_context.progPlay.UpdateFXTypes();
  } else if (savedGroup == 4) {
    int ctrl = 0;
    bool sameSong = false;
    {
      CPvlScopedLock hold(&m_context.lock);
      const int chosen = m_context.image.MultiSelection()[1];
      // Decided under the lock but acted on after it, because TransmitSavedSound sends to the link
      // and takes the lock itself.
      sameSong = chosen == m_audition.savedNumber;
      const uint8_t* song = m_context.SongRecord(chosen);
      if (song != nullptr && !sameSong) {
        std::memcpy(m_context.image.CurrentSongTimbre(), song, SynthMemoryImage::kSongTimbreSize);
        // Only the low four bits count: a stored 0x53 gives 3.
        ctrl = song[SynthMemoryImage::kSongCtrlOffset] & 0xF;
      }
    }
    if (sameSong) {
      // The song that was current before the audition keeps its edit buffer, as choosing the
      // current song again does; the instrument, which loaded any other song auditioned on the
      // way and then this one as stored, takes the edit buffer back.
      TransmitSavedSound(savedGroup, m_audition.buffer, true);
    } else {
      m_context.SetMultiSongCtrl(ctrl, 0);
    }
    m_context.multi.UpdateFXTypes();
  }
  m_context.rtc.ResetKnobs();
}

// The order matters: the play mode first, so that the program change is taken in the right mode,
// then the edit buffer, because a program change loads the stored sound and would overwrite the
// edits. With a link the pauses add up to at most 200 + 100 + 100 + 100 = 500 ms.
void CAuditioner::RestoreSoundAfterAudition(IRemoteMIDI* link) {
  const int savedGroup = m_audition.savedGroup;
  const SoundDesignation savedSound{m_audition.savedBank, m_audition.savedNumber};
  if (link != nullptr) {
    if (link->GetMode() != savedGroup) {
      PvlSleepMs(200);
      link->SendModeChange(savedGroup);
      PvlSleepMs(100);
    }
    uint8_t current[2] = {0, 0};
    link->GetCurrentSound(current);
    // The program change is skipped when the link already reports the saved pair: 1/12 against a
    // saved 1/12 sends nothing, 1/13 sends 1/12.
    if (current[0] != savedSound.bank || current[1] != savedSound.number) {
      link->SendProgramChange(savedSound.bank, savedSound.number);
      PvlSleepMs(100);
    }
    // Returns to an edit mode left for the program change: with savedGroup 2 and savedMode 3, the
    // link went to 2 above and goes back to 3 here.
    if (link->GetMode() != m_audition.savedMode) link->SendModeChange(m_audition.savedMode);
  }
  TransmitSavedSound(savedGroup, m_audition.buffer, true);
  if (savedGroup == 0) {
    {
      CPvlScopedLock hold(&m_context.lock);
      m_context.image.CombiSelection()[0] = savedSound.bank;
      m_context.image.CombiSelection()[1] = savedSound.number;
    }
    m_context.combiPlay.UpdateFXTypes();
    m_context.combiPlay.RefreshAll(nullptr);
    m_context.combiEdit.RefreshAll(nullptr);
  } else if (savedGroup == 2) {
    {
      CPvlScopedLock hold(&m_context.lock);
      m_context.image.ProgramSelection()[0] = savedSound.bank;
      m_context.image.ProgramSelection()[1] = savedSound.number;
    }
    m_context.progPlay.UpdateFXTypes();
    m_context.progPlay.ResendToneAdjustValues();
    m_context.progPlay.RefreshAll(nullptr);
    m_context.progEdit.RefreshAll(nullptr);
  } else if (savedGroup == 4) {
    {
      CPvlScopedLock hold(&m_context.lock);
      m_context.image.MultiSelection()[0] = 0;
      m_context.image.MultiSelection()[1] = savedSound.number;
    }
    m_context.multi.UpdateFXTypes();
    m_context.multi.RefreshAll(nullptr);
  }
  // The knobs come last, after a pause, since the instrument's answer to the edit-buffer dump
  // resets them.
  PvlSleepMs(100);
  m_context.rtc.SetKnobState(m_knobCopy, 255);
}

void CAuditioner::RestoreDrumKitAfterAudition(IRemoteMIDI* link) {
  const uint8_t* saved = m_audition.buffer;
  int kit = m_audition.savedBank;
  if (link != nullptr) link->SendDrumKit(-1, kit, saved, SynthMemoryImage::kDrumKitSize, false);
  {
    CPvlScopedLock hold(&m_context.lock);
    uint8_t* target = m_context.image.DrumKit(kit);
    if (target != nullptr) std::memcpy(target, saved, SynthMemoryImage::kDrumKitSize);
  }
  // The saved sub-selection goes above a low byte of 1: 36 gives 36 * 256 + 1 = 9,217.
  m_context.drumKit.SetValue((m_audition.savedNumber << 8) + 1, kit);
  m_context.drumKit.PostSectionChanged();
}

void CAuditioner::RestorePatternAfterAudition(IRemoteMIDI* link) {
  const uint8_t* saved = m_audition.buffer;
  const int savedGroup = m_audition.savedGroup;
  int pattern = m_audition.savedPattern;
  if (pattern >= SynthMemoryImage::kArpPresetCount) {
    if (link != nullptr) {
      // The link counts user patterns from 0, so a number equal to kArpPresetCount is sent as 0.
      // Numbers below it are presets and are neither sent nor written.
      link->SendArpPattern(pattern - SynthMemoryImage::kArpPresetCount, saved, SynthMemoryImage::kArpPatternSize,
                           false);
    }
    CPvlScopedLock hold(&m_context.lock);
    uint8_t* target = m_context.image.ArpPatternByNumber(pattern);
    if (target != nullptr) std::memcpy(target, saved, SynthMemoryImage::kArpPatternSize);
  }
  // Runs for presets too, because Begin saved the current sound for either sort of pattern.
  TransmitSavedSound(savedGroup, saved + kSavedSoundOffset, true);
  if (savedGroup == 0) m_context.combiPlay.RefreshAll(nullptr);
  if (savedGroup == 2) m_context.progPlay.RefreshAll(nullptr);
  if (savedGroup == 4) m_context.multi.RefreshAll(nullptr);
  m_context.arpPattern.Select(pattern, 0);
}

}  // namespace N58237
