// The model root's current sound and sound modes.
#include "link/root/CurrentSound.h"

#include "link/root/Audition.h"
#include "link/root/RemoteSynthImpl.h"
#include "platform/ByteOrder.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {

using namespace byteorder;

namespace {
// A selection record starts with the bank in byte 0 and the number in byte 1; the user word takes
// bytes 4 to 7, lowest byte first.
constexpr size_t kModeUserWordOffset = 4;
// Tempo rows of the play sections (tempo x 100).
constexpr int kCombiTempoId = ids::CombiPlay::kArpTempo;
constexpr int kProgTempoId = ids::ProgPlay::kArpTempo;
// 120.00 beats per minute, the answer when the mode group has no play section.
constexpr int kDefaultTempo = 12000;
}  // namespace

void CCurrentSound::Reset(int mode) {
  m_lastSoundMode = static_cast<uint8_t>(mode);
  // A mode without an object kind falls back to group 2, Program, so the group starts with a value
  // the switches below handle.
  m_modeGroup = static_cast<uint8_t>(ModeToObjectKind(mode) == kModeGroupNone ? 2 : ModeToObjectKind(mode));
  m_editOscillator = 1;
}

void CCurrentSound::SetSoundModes(uint8_t lastSoundMode, uint8_t group) {
  m_lastSoundMode = lastSoundMode;
  m_modeGroup = group;
}

// A mode that belongs to no group returns before either field is touched, so the last sound mode
// and the group keep describing the same sound.
void CCurrentSound::ApplyModeGroup(int mode) {
  int group = ModeToObjectKind(mode);
  if (group == kModeGroupNone) return;
  m_lastSoundMode = static_cast<uint8_t>(mode);
  m_modeGroup = static_cast<uint8_t>(group);
}

// Writes the mode into the image without a message to the instrument; a caller that needs the
// instrument to follow must send the mode itself.
void CCurrentSound::RestoreModeState(uint8_t mode, uint8_t lastSoundMode, uint8_t group) {
  {
    CPvlScopedLock hold(&m_context.lock);
    m_context.image.ModeByte() = mode;
  }
  m_lastSoundMode = lastSoundMode;
  m_modeGroup = group;
}

// Any number but 1 or 2 is ignored and the previous oscillator stays.
void CCurrentSound::SetEditOscillator(int oscillator) {
  if (oscillator == 1 || oscillator == 2) m_editOscillator = oscillator;
}

// On false the caller's word is left unwritten. The lock covers the read as well as the lookup,
// since the pointer leads into the shared image.
bool CCurrentSound::GetModeUserWord(int mode, int* word) {
  if (word == nullptr) return false;
  CPvlScopedLock hold(&m_context.lock);
  const uint8_t* selection = m_context.image.SelectionOfMode(mode);
  if (selection == nullptr) return false;
  *word = static_cast<int>(GetLE32(selection + kModeUserWordOffset));
  return true;
}

bool CCurrentSound::SetModeUserWord(int mode, const int* word) {
  if (word == nullptr) return false;
  CPvlScopedLock hold(&m_context.lock);
  uint8_t* selection = m_context.image.SelectionOfMode(mode);
  if (selection == nullptr) return false;
  // The cast keeps the bit pattern, so a negative word survives the round trip: -1 is stored as FF
  // FF FF FF and read back as -1.
  PutLE32(selection + kModeUserWordOffset, static_cast<uint32_t>(*word));
  return true;
}

int CCurrentSound::CurrentTempo() {
  switch (m_modeGroup.load()) {
    case 0:
      return m_context.combiPlay.GetValue(kCombiTempoId);
    case 2:
      return m_context.progPlay.GetValue(kProgTempoId);
    case 4:
      return m_context.multi.GetValue(rootrows::kMultiTempoId);
    default:
      return kDefaultTempo;
  }
}

// Bank and number are read under one lock, so they belong to the same selection. Multi has no
// banks and reports 0; an unknown group gives kNoSound. A null pointer is simply handed back.
SoundDesignation* CCurrentSound::Get(SoundDesignation* out) {
  if (out == nullptr) return out;
  SynthMemoryImage& image = m_context.image;
  CPvlScopedLock hold(&m_context.lock);
  switch (m_modeGroup.load()) {
    case 0:
      *out = {image.CombiSelection()[0], image.CombiSelection()[1]};
      break;
    case 2:
      *out = {image.ProgramSelection()[0], image.ProgramSelection()[1]};
      break;
    case 4:
      *out = {0, image.MultiSelection()[1]};
      break;
    default:
      *out = kNoSound;
      break;
  }
  return out;
}

void CCurrentSound::Select(const SoundDesignation* sound) {
  // The group is read once, so the validity check and the selection use the same value even if
  // another thread changes it meanwhile.
  int group = m_modeGroup;
  CRemoteSynthImpl& synth = m_context.synth;
  if (sound == nullptr || m_context.Link() == nullptr || !synth.IsValidSound(group, sound->bank, sound->number)) {
    return;
  }
  if (synth.GetAuditionKind() == AUDITION_SOUND) {
    SelectInAudition(group, sound->bank, sound->number);
  } else {
    SelectInMode(group, sound->bank, sound->number);
  }
}

// Sends no mode change and does not read the sound back; the image takes the requested sound
// directly.
void CCurrentSound::SelectInAudition(int group, int bank, int number) {
  TracePrintf("RemoteSynth: PutCurSound(%d:%d) in audition mode\n", bank, number);
  m_context.Link()->SendProgramChange(bank, number);
  {
    CPvlScopedLock hold(&m_context.lock);
    SynthMemoryImage& image = m_context.image;
    uint8_t* selection = group == 4 ? image.MultiSelection() : image.SelectionOfMode(group);
    // For Multi only the number is stored and the bank byte stays as it was. For other groups the
    // record can be null, and then nothing is stored.
    if (group == 4) {
      selection[1] = static_cast<uint8_t>(number);
    } else if (selection != nullptr) {
      selection[0] = static_cast<uint8_t>(bank);
      selection[1] = static_cast<uint8_t>(number);
    }
  }
  if (group == 2) m_progStorage.Select(bank, number);
}

// The group number doubles as the mode number. If the editor is in another mode, the instrument is
// switched, given 100 ms, sent the program change and switched back at the end.
void CCurrentSound::SelectInMode(int group, int bank, int number) {
  TracePrintf("RemoteSynth: PutCurSound(%d:%d)\n", bank, number);
  IRemoteMIDI* link = m_context.Link();
  int imageMode = m_context.synth.GetMode();
  bool switched = imageMode != group;
  if (switched) {
    link->SendModeChange(group);
    PvlSleepMs(100);
  }
  link->SendProgramChange(bank, number);
  if (group == 2) m_progStorage.Select(bank, number);
  uint8_t current[2] = {0, 0};
  link->GetCurrentSound(current);
  // The sound the link reports, not the one requested, goes through the same handler as a program
  // change from the instrument, so the model follows what was really selected.
  m_context.synth.Receiver()->OnRcvProgramChange(link, current[0], current[1]);
  if (switched) link->SendModeChange(imageMode);
}

}  // namespace N58237
