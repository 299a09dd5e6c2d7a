// The model root's routing of single values between the instrument and the sections.
#include "link/root/ValueRouter.h"

#include "link/root/DeferredCalls.h"
#include "link/root/RemoteSynthImpl.h"

namespace N58237 {

// A section without a case here, 5 among them, drops the change and still returns RSR_OK, so the
// caller cannot tell it from an applied one.
RemoteResult CValueRouter::OnParamChange(int section, int id, int value) {
  // Only the low byte selects the section: 0x103 goes to progEdit like 3.
  switch (section & 0xFF) {
    case 0:
      m_context.combiPlay.OnRcvParamChange(id, value, 2);
      break;
    case 1:
      m_context.combiEdit.OnRcvParamChange(id, value, 2);
      break;
    case 2:
      m_context.progPlay.OnRcvParamChange(id, value, 2);
      break;
    case 3:
      m_context.progEdit.OnRcvParamChange(id, value, 2);
      break;
    case 4:
      m_context.multi.OnRcvParamChange(id, value, 2);
      break;
    case 6:
      m_context.global.OnRcvParamChange(id, value, 2);
      // The global section is given the new value first; syncing before that would work from the
      // earlier pattern id.
      if (id == CGlobalSectionImpl::kArpPatternId) m_context.arpPattern.SyncWithGlobal();
      break;
    default:
      break;
  }
  return RSR_OK;
}

RemoteResult CValueRouter::OnDrumKitParamChange(int kit, int key, int parameter, int value) {
  if (kit < 0 || kit >= SynthMemoryImage::kDrumKitCount || key < 0 || key > 127 || parameter < 0 || parameter > 255) {
    return RSR_FAILED;
  }
  // Key and parameter travel as one id: key 60, parameter 5 gives 60 * 256 + 5 = 15365. The
  // parameter limit of 255 keeps it from running into the next key.
  m_context.drumKit.OnRcvParamChange(key * 256 + parameter, kit, value, 2);
  return RSR_OK;
}

RemoteResult CValueRouter::OnArpPatternParamChange(int pattern, int parameter, int step, int value) {
  if (pattern < 0 || pattern >= SynthMemoryImage::kArpPatternCount || parameter < 0 || parameter > 255) {
    return RSR_FAILED;
  }
  // Parameters 5 to 21 exist per step and carry the step in the second byte: step 3, parameter 5
  // gives 773. For the others the step is ignored.
  int id = parameter >= 5 && parameter <= 21 ? (step & 0xFF) * 256 + parameter : parameter;
  // Incoming patterns count from 0, while the section's index has the presets in front, so pattern
  // 0 becomes kArpPresetCount.
  m_context.arpPattern.OnRcvParamChange(id, pattern + SynthMemoryImage::kArpPresetCount, value, 2);
  return RSR_OK;
}

RemoteResult CValueRouter::OnTrackProgramChange(int mode, int track, int bank, int program) {
  // Another mode or track is no error here: the change is ignored with RSR_OK, unlike the refusals
  // of the two methods above.
  if (mode != MODE_MULTI || track < 0 || track >= kTrackCount) return RSR_OK;
  if (bank < 0) {
    m_context.multi.SetTrackProgram(track, program);
  } else {
    const uint8_t bankProgram[2] = {static_cast<uint8_t>(bank), static_cast<uint8_t>(program)};
    m_context.multi.SetTrackBankProgram(track, bankProgram);
  }
  return RSR_OK;
}

void CValueRouter::RefreshEditBuffer(int message) {
  switch (message) {
    case AM_REFRESHPROG: {
      ModeTransition transition{MODE_PROGPLAY, MODE_PROGPLAY};
      m_context.progPlay.RefreshAll(&transition);
      m_context.progEdit.RefreshAll(&transition);
      break;
    }
    case AM_REFRESHCOMBI:
      m_context.combiPlay.RefreshAll(nullptr);
      m_context.combiEdit.RefreshAll(nullptr);
      break;
    case AM_REFRESHSONG: {
      m_context.multi.RefreshAll(nullptr);
      SoundDesignation current{};
      m_context.calls.NotifyCurrentSoundChanged(*m_context.synth.GetCurrentSound(&current, 0));
      break;
    }
    default:
      // Returning skips the arpeggio sync below, which the three known messages all reach after
      // their sections have refreshed.
      return;
  }
  m_context.arpPattern.SyncWithGlobal();
}

int CValueRouter::TrackChannel(int mode, int track) {
  if (mode == MODE_MULTI && track >= 0 && track < kTrackCount) return m_context.multi.GetTrackMIDIChannel(track);
  return m_context.synth.GetGlobalChannel();
}

void CValueRouter::SetTrackProgram(int mode, int track, SoundDesignation sound) {
  if (mode != MODE_MULTI || track < 0 || track >= kTrackCount) return;
  const uint8_t bankProgram[2] = {sound.bank, sound.number};
  m_context.multi.SetTrackBankProgram(track, bankProgram);
}

void CValueRouter::SetTrackProgramNumber(int mode, int track, int number) {
  if (mode != MODE_MULTI || track < 0 || track >= kTrackCount) return;
  m_context.multi.SetTrackProgram(track, number);
}

}  // namespace N58237
