// The model root's smaller operations: the instrument's mode, the current sound, the master
// volume, auditions of sounds, drum kits and arpeggio patterns, the editor's MIDI to the
// instrument, songs and tracks, program records and the protect counter.
#include <algorithm>
#include <cstring>

#include "link/root/RemoteSynthImpl.h"
#include "link/root/RootContext.h"
#include "model/RecordSizes.h"
#include "platform/ByteOrder.h"
#include "platform/Clock.h"
#include "platform/Trace.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

using namespace byteorder;

namespace {
using namespace rootrows;
constexpr size_t kSongNameSize = 24;
constexpr size_t kDrumTrackNumberOffset = 830;
constexpr size_t kDrumTrackBankOffset = 831;
constexpr size_t kCategoryOffset = 846;
constexpr int kDrumCategory = 15;
constexpr size_t kToneAdjustOffset = 864;
constexpr size_t kUserWordOffset = 4;

int ProgramCategory(const uint8_t* record) { return record[kCategoryOffset] & 0x1F; }
}  // namespace

// ---- Small helpers ----

uint8_t* CRemoteSynthImpl::SongRecord(int song) {
  return song >= 0 && song < SynthMemoryImage::kSongCount ? m_image.Song(song) : nullptr;
}

int CRemoteSynthImpl::CurrentSongNumber() {
  CPvlScopedLock hold(&m_modelLock);
  return m_image.MultiSelection()[1];
}

int CRemoteSynthImpl::MultiSongCtrl() { return m_multi.GetValue(kMultiSongCtrlId) & 0xF; }

void CRemoteSynthImpl::SetMultiSongCtrl(int value, int flags) { m_context->SetMultiSongCtrl(value, flags); }

void CRemoteSynthImpl::ApplyModeGroup(int mode) {
  int group = ModeToObjectKind(mode);
  if (group == kModeGroupNone) return;
  m_lastSoundMode = static_cast<uint8_t>(mode);
  m_modeGroup = static_cast<uint8_t>(group);
}

// ---- Modes and volume ----

int CRemoteSynthImpl::SetMode(int mode) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_link == nullptr) return GetMode();
  if (mode == MODE_MULTI) {
    OnRcvModeChange(m_link.get(), MODE_MULTI);
    m_link->SendModeChange(MODE_MULTI);
  } else {
    m_link->SendModeChange(mode);
    OnRcvModeChange(m_link.get(), m_link->GetMode());
  }
  return GetMode();
}

int CRemoteSynthImpl::SetMasterVolume(int volume) {
  int sent = volume < 0 || volume > kFullVolume ? kFullVolume : volume;
  if (m_link != nullptr) m_link->SendMasterVolume(sent);
  OnRcvMasterVolume(m_link.get(), volume);
  return GetMasterVolume();
}

bool CRemoteSynthImpl::GetModeUserWord(int mode, int* word) {
  if (word == nullptr) return false;
  CPvlScopedLock hold(&m_modelLock);
  const uint8_t* selection = m_image.SelectionOfMode(mode);
  if (selection == nullptr) return false;
  *word = static_cast<int>(GetLE32(selection + kUserWordOffset));
  return true;
}

bool CRemoteSynthImpl::SetModeUserWord(int mode, const int* word) {
  if (word == nullptr) return false;
  CPvlScopedLock hold(&m_modelLock);
  uint8_t* selection = m_image.SelectionOfMode(mode);
  if (selection == nullptr) return false;
  PutLE32(selection + kUserWordOffset, static_cast<uint32_t>(*word));
  return true;
}

void CRemoteSynthImpl::SetEditOscillator(int oscillator) {
  if (oscillator == 1 || oscillator == 2) m_editOscillator = oscillator;
}

int CRemoteSynthImpl::GetProgramOscMode(int bank, int number) {
  CPvlScopedLock hold(&m_modelLock);
  const uint8_t* selection = m_image.ProgramSelection();
  const uint8_t* record = nullptr;
  if (selection[0] == bank && selection[1] == number) {
    record = m_image.CurrentProgram();
  } else {
    record = GetProgramRecord(bank, number);
  }
  if (record == nullptr) return 0;
  int mode = record[kOscModeOffset] & 0x07;
  return mode > 2 ? 3 : mode;
}

// ---- The current sound ----

SoundDesignation* CRemoteSynthImpl::GetCurrentSound(SoundDesignation* out, int) {
  if (out == nullptr) return out;
  CPvlScopedLock hold(&m_modelLock);
  switch (m_modeGroup.load()) {
    case 0:
      *out = {m_image.CombiSelection()[0], m_image.CombiSelection()[1]};
      break;
    case 2:
      *out = {m_image.ProgramSelection()[0], m_image.ProgramSelection()[1]};
      break;
    case 4:
      *out = {0, m_image.MultiSelection()[1]};
      break;
    default:
      *out = kNoSound;
      break;
  }
  return out;
}

SoundDesignation* CRemoteSynthImpl::PutCurSound(SoundDesignation* out, const SoundDesignation* sound) {
  int group = m_modeGroup;
  if (sound != nullptr && m_link != nullptr && IsValidSound(group, sound->bank, sound->number)) {
    int bank = sound->bank;
    int number = sound->number;
    if (m_audition.kind == AUDITION_SOUND) {
      TracePrintf("RemoteSynth: PutCurSound(%d:%d) in audition mode\n", bank, number);
      m_link->SendProgramChange(bank, number);
      {
        CPvlScopedLock hold(&m_modelLock);
        uint8_t* selection = group == 4 ? m_image.MultiSelection() : m_image.SelectionOfMode(group);
        if (group == 4) {
          selection[1] = static_cast<uint8_t>(number);
        } else if (selection != nullptr) {
          selection[0] = static_cast<uint8_t>(bank);
          selection[1] = static_cast<uint8_t>(number);
        }
      }
      if (group == 2) m_progStorage.Select(bank, number);
    } else {
      TracePrintf("RemoteSynth: PutCurSound(%d:%d)\n", bank, number);
      int imageMode = GetMode();
      bool switched = imageMode != group;
      if (switched) {
        m_link->SendModeChange(group);
        PvlSleepMs(100);
      }
      m_link->SendProgramChange(bank, number);
      if (group == 2) m_progStorage.Select(bank, number);
      uint8_t current[2] = {0, 0};
      m_link->GetCurrentSound(current);
      OnRcvProgramChange(m_link.get(), current[0], current[1]);
      if (switched) m_link->SendModeChange(imageMode);
    }
  }
  return GetCurrentSound(out, 0);
}

// ---- Auditions ----

void CRemoteSynthImpl::ResetAuditionState() {
  m_audition.kind = AUDITION_NONE;
  m_audition.savedMode = m_audition.savedLastSoundMode = m_audition.savedGroup = 255;
  m_audition.savedBank = m_audition.savedNumber = 0;
  m_audition.savedPattern = 0;
  std::memset(m_audition.buffer, 0, sizeof m_audition.buffer);
  std::memset(m_knobCopy, 0, sizeof m_knobCopy);
}

bool CRemoteSynthImpl::BeginAudition(int kind) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_audition.kind != AUDITION_NONE) return false;
  TracePrintf("RemoteSynth: BeginAudition\n");
  int group = m_modeGroup;
  uint8_t* buffer = m_audition.buffer;
  switch (kind) {
    case AUDITION_SOUND:
    case AUDITION_SOUND_IN_MODE: {
      CPvlScopedLock hold(&m_modelLock);
      if (group == 0) {
        m_audition.savedBank = m_image.CombiSelection()[0];
        m_audition.savedNumber = m_image.CombiSelection()[1];
        std::memcpy(buffer, m_image.CurrentCombi(), SynthMemoryImage::kCombiSize);
      } else if (group == 2) {
        m_audition.savedBank = m_image.ProgramSelection()[0];
        m_audition.savedNumber = m_image.ProgramSelection()[1];
        std::memcpy(buffer, m_image.CurrentProgram(), SynthMemoryImage::kProgramSize);
      } else if (group == 4) {
        m_audition.savedBank = 0;
        m_audition.savedNumber = m_image.MultiSelection()[1];
        std::memcpy(buffer, m_image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
      } else {
        return false;
      }
      break;
    }
    case AUDITION_DRUMKIT: {
      if (GetMode() != MODE_GLOBAL) return false;
      ArraySelection selection = m_drumKit.GetSelection();
      const uint8_t* kit = m_image.DrumKit(selection.index);
      if (kit == nullptr) return false;
      m_audition.savedBank = static_cast<uint8_t>(selection.index);
      m_audition.savedNumber = static_cast<uint8_t>(selection.sub);
      CPvlScopedLock hold(&m_modelLock);
      std::memcpy(buffer, kit, SynthMemoryImage::kDrumKitSize);
      break;
    }
    case AUDITION_ARPPATTERN: {
      if (GetMode() != MODE_GLOBAL) return false;
      int pattern = m_arpPattern.GetSelection().index;
      // Pattern numbers run to 1,032; the saved byte keeps the user pattern's offset from 5.
      m_audition.savedBank = 0;
      m_audition.savedNumber = 0;
      m_audition.savedPattern = pattern;
      CPvlScopedLock hold(&m_modelLock);
      const uint8_t* user = m_image.ArpPatternByNumber(pattern);
      if (user != nullptr) std::memcpy(buffer, user, SynthMemoryImage::kArpPatternSize);
      uint8_t* sound = buffer + kSavedSoundOffset;
      if (group == 0) std::memcpy(sound, m_image.CurrentCombi(), SynthMemoryImage::kCombiSize);
      if (group == 2) std::memcpy(sound, m_image.CurrentProgram(), SynthMemoryImage::kProgramSize);
      if (group == 4) std::memcpy(sound, m_image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
      break;
    }
    default:
      return false;
  }
  if (kind == AUDITION_SOUND || kind == AUDITION_SOUND_IN_MODE) {
    if (group == 4) buffer[SynthMemoryImage::kSongCtrlOffset] = static_cast<uint8_t>(MultiSongCtrl());
    m_rtc.GetKnobState(m_knobCopy);
  }
  if (kind == AUDITION_ARPPATTERN && group == 4) {
    buffer[kSavedSoundOffset + SynthMemoryImage::kSongCtrlOffset] = static_cast<uint8_t>(MultiSongCtrl());
  }
  m_audition.kind = kind;
  m_audition.savedMode = static_cast<uint8_t>(GetMode());
  m_audition.savedLastSoundMode = m_lastSoundMode;
  m_audition.savedGroup = m_modeGroup;
  if (kind == AUDITION_SOUND && m_link != nullptr && m_link->GetMode() != group) {
    // The group's play mode: 0 COMBIPLAY, 2 PROGPLAY, 4 MULTI.
    m_link->SendModeChange(group);
  }
  Post(AM_AUDITION, 1);
  return true;
}

// Sends a saved current sound of a mode group back to the instrument and copies it into the
// edit buffer. The song's control value sits at 2,629 of the saved set.
void CRemoteSynthImpl::TransmitSavedSound(int group, const uint8_t* saved, bool copyBack) {
  if (group == 0) {
    if (m_link != nullptr) m_link->SendCurrentCombi(saved, SynthMemoryImage::kCombiSize);
    if (copyBack) {
      CPvlScopedLock hold(&m_modelLock);
      std::memcpy(m_image.CurrentCombi(), saved, SynthMemoryImage::kCombiSize);
    }
  } else if (group == 2) {
    if (m_link != nullptr) m_link->SendCurrentProgram(saved, SynthMemoryImage::kProgramSize);
    if (copyBack) {
      CPvlScopedLock hold(&m_modelLock);
      std::memcpy(m_image.CurrentProgram(), saved, SynthMemoryImage::kProgramSize);
    }
  } else if (group == 4) {
    if (m_link != nullptr) m_link->SendCurrentSongTimbre(saved, SynthMemoryImage::kSongTimbreSize);
    SetMultiSongCtrl(saved[SynthMemoryImage::kSongCtrlOffset], SVF_TRANSMIT);
    if (copyBack) {
      CPvlScopedLock hold(&m_modelLock);
      std::memcpy(m_image.CurrentSongTimbre(), saved, SynthMemoryImage::kSongTimbreSize);
    }
  }
}

bool CRemoteSynthImpl::EndAudition(bool commit) {
  TESKA_THREAD_CHECK(m_guiThread);
  const int kind = m_audition.kind;
  if (kind == AUDITION_NONE) return false;
  IRemoteMIDI* link = m_link.get();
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

  ResetAuditionState();
  Post(AM_AUDITION, 0);
  TracePrintf("RemoteSynth: EndAudition(%s)\n", commit ? "commit" : "discard");
  return true;
}

void CRemoteSynthImpl::RestoreAuditionModes() {
  {
    CPvlScopedLock hold(&m_modelLock);
    m_image.ModeByte() = m_audition.savedMode;
  }
  m_lastSoundMode = m_audition.savedLastSoundMode;
  m_modeGroup = m_audition.savedGroup;
}

void CRemoteSynthImpl::KeepAuditionedSound(IRemoteMIDI* link) {
  const int savedGroup = m_audition.savedGroup;
  if (link != nullptr && link->GetMode() != m_audition.savedLastSoundMode) {
    link->SendModeChange(m_audition.savedLastSoundMode);
  }
  if (link != nullptr && link->GetMode() != m_audition.savedMode) link->SendModeChange(m_audition.savedMode);
  // Keep the auditioned sound.
  if (savedGroup == 0) {
    {
      CPvlScopedLock hold(&m_modelLock);
      const uint8_t* selection = m_image.CombiSelection();
      const uint8_t* record = m_image.Combi(selection[0], selection[1]);
      if (record != nullptr) std::memcpy(m_image.CurrentCombi(), record, SynthMemoryImage::kCombiSize);
    }
    m_combiPlay.UpdateFXTypes();
  } else if (savedGroup == 2) {
    {
      CPvlScopedLock hold(&m_modelLock);
      const uint8_t* selection = m_image.ProgramSelection();
      const uint8_t* record = GetProgramRecord(selection[0], selection[1]);
      if (record != nullptr) CopyProgramFixReference(m_image.CurrentProgram(), record);
    }
    m_progPlay.UpdateFXTypes();
  } else if (savedGroup == 4) {
    int ctrl = 0;
    {
      CPvlScopedLock hold(&m_modelLock);
      const uint8_t* song = SongRecord(m_image.MultiSelection()[1]);
      if (song != nullptr) {
        std::memcpy(m_image.CurrentSongTimbre(), song, SynthMemoryImage::kSongTimbreSize);
        ctrl = song[SynthMemoryImage::kSongCtrlOffset] & 0xF;
      }
    }
    SetMultiSongCtrl(ctrl, 0);
    m_multi.UpdateFXTypes();
  }
  m_rtc.ResetKnobs();
}

void CRemoteSynthImpl::RestoreSoundAfterAudition(IRemoteMIDI* link) {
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
    if (current[0] != savedSound.bank || current[1] != savedSound.number) {
      link->SendProgramChange(savedSound.bank, savedSound.number);
      PvlSleepMs(100);
    }
    if (link->GetMode() != m_audition.savedMode) link->SendModeChange(m_audition.savedMode);
  }
  TransmitSavedSound(savedGroup, m_audition.buffer, true);
  if (savedGroup == 0) {
    {
      CPvlScopedLock hold(&m_modelLock);
      m_image.CombiSelection()[0] = savedSound.bank;
      m_image.CombiSelection()[1] = savedSound.number;
    }
    m_combiPlay.UpdateFXTypes();
    m_combiPlay.RefreshAll(nullptr);
    m_combiEdit.RefreshAll(nullptr);
  } else if (savedGroup == 2) {
    {
      CPvlScopedLock hold(&m_modelLock);
      m_image.ProgramSelection()[0] = savedSound.bank;
      m_image.ProgramSelection()[1] = savedSound.number;
    }
    m_progPlay.UpdateFXTypes();
    m_progPlay.ResendToneAdjustValues();
    m_progPlay.RefreshAll(nullptr);
    m_progEdit.RefreshAll(nullptr);
  } else if (savedGroup == 4) {
    {
      CPvlScopedLock hold(&m_modelLock);
      m_image.MultiSelection()[0] = 0;
      m_image.MultiSelection()[1] = savedSound.number;
    }
    m_multi.UpdateFXTypes();
    m_multi.RefreshAll(nullptr);
  }
  PvlSleepMs(100);
  m_rtc.SetKnobState(m_knobCopy, 255);
}

void CRemoteSynthImpl::RestoreDrumKitAfterAudition(IRemoteMIDI* link) {
  const uint8_t* saved = m_audition.buffer;
  int kit = m_audition.savedBank;
  if (link != nullptr) link->SendDrumKit(-1, kit, saved, SynthMemoryImage::kDrumKitSize, false);
  {
    CPvlScopedLock hold(&m_modelLock);
    uint8_t* target = m_image.DrumKit(kit);
    if (target != nullptr) std::memcpy(target, saved, SynthMemoryImage::kDrumKitSize);
  }
  m_drumKit.SetValue((m_audition.savedNumber << 8) + 1, kit);
  m_drumKit.PostSectionChanged();
}

void CRemoteSynthImpl::RestorePatternAfterAudition(IRemoteMIDI* link) {
  const uint8_t* saved = m_audition.buffer;
  const int savedGroup = m_audition.savedGroup;
  int pattern = m_audition.savedPattern;
  if (pattern >= SynthMemoryImage::kArpPresetCount) {
    if (link != nullptr) {
      link->SendArpPattern(pattern - SynthMemoryImage::kArpPresetCount, saved, SynthMemoryImage::kArpPatternSize,
                           false);
    }
    CPvlScopedLock hold(&m_modelLock);
    uint8_t* target = m_image.ArpPatternByNumber(pattern);
    if (target != nullptr) std::memcpy(target, saved, SynthMemoryImage::kArpPatternSize);
  }
  TransmitSavedSound(savedGroup, saved + kSavedSoundOffset, true);
  if (savedGroup == 0) m_combiPlay.RefreshAll(nullptr);
  if (savedGroup == 2) m_progPlay.RefreshAll(nullptr);
  if (savedGroup == 4) m_multi.RefreshAll(nullptr);
  m_arpPattern.Select(pattern, 0);
}

// ---- MIDI to the instrument ----

bool CRemoteSynthImpl::SendMIDI(uint64_t timeUs, const uint8_t* bytes, int length, int source) {
  if (bytes == nullptr || length <= 0 || m_link == nullptr) return false;
  if (m_link->IsProgressOpen()) return false;
  if ((bytes[0] & 0xF0) == 0xB0 && length >= 3) m_rtc.OnMIDIIn(bytes[0], bytes[1], bytes[2], source);
  return m_link->SendShortTimed(timeUs, bytes, length) >= 0;
}

bool CRemoteSynthImpl::SendMIDINow(const uint8_t* bytes, int length) {
  return SendMIDI(PvlClockMs() * 1000, bytes, length, 0);
}

// ---- Validity, songs and tracks ----

bool CRemoteSynthImpl::IsValidBank(int mode, int bank) {
  if (mode == MODE_PROGPLAY || mode == MODE_PROGEDIT) return bank >= 0 && bank < kProgBankCountAll;
  return true;
}

bool CRemoteSynthImpl::IsSongUsed(int mode, int song) {
  if (mode != MODE_MULTI) return true;
  CPvlScopedLock hold(&m_modelLock);
  const uint8_t* record = SongRecord(song);
  return record != nullptr && record[SynthMemoryImage::kSongEmptyFlagOffset] == 0;
}

bool CRemoteSynthImpl::IsValidSound(int mode, int bank, int number) {
  return IsValidBank(mode, bank) && IsSongUsed(mode, number);
}

void CRemoteSynthImpl::DeleteSong(int song) {
  if (song >= SynthMemoryImage::kSongCount) return;
  int first = song < 0 ? 0 : song;
  int last = song < 0 ? SynthMemoryImage::kSongCount - 1 : song;
  CPvlScopedLock hold(&m_modelLock);
  for (int s = first; s <= last; ++s) {
    uint8_t* record = SongRecord(s);
    record[SynthMemoryImage::kSongEmptyFlagOffset] = 1;
    std::memset(record, ' ', kSongNameSize);
  }
}

void CRemoteSynthImpl::MarkSongUsed(int song) {
  CPvlScopedLock hold(&m_modelLock);
  uint8_t* record = SongRecord(song);
  if (record != nullptr) record[SynthMemoryImage::kSongEmptyFlagOffset] = 0;
}

void CRemoteSynthImpl::SetSongName(int song, const char* text) {
  CPvlScopedLock hold(&m_modelLock);
  uint8_t* record = SongRecord(song);
  if (record == nullptr) return;
  size_t length = text != nullptr ? strnlen(text, kSongNameSize) : 0;
  std::memset(record, ' ', kSongNameSize);
  if (length > 0) std::memcpy(record, text, length);
}

int CRemoteSynthImpl::GetTrackChannel(int mode, int track) {
  if (mode == MODE_MULTI && track >= 0 && track < 16) return m_multi.GetTrackMIDIChannel(track);
  return GetGlobalChannel();
}

int CRemoteSynthImpl::GetTrackChannelForRemote(IRemoteMIDI*, int mode, int track) {
  return GetTrackChannel(mode, track);
}

void CRemoteSynthImpl::SetTrackProgram(int mode, int track, SoundDesignation sound) {
  if (mode != MODE_MULTI || track < 0 || track >= 16) return;
  const uint8_t bankProgram[2] = {sound.bank, sound.number};
  m_multi.SetTrackBankProgram(track, bankProgram);
}

void CRemoteSynthImpl::SetTrackProgramNumber(int mode, int track, int number) {
  if (mode != MODE_MULTI || track < 0 || track >= 16) return;
  m_multi.SetTrackProgram(track, number);
}

void CRemoteSynthImpl::SaveSongCtrlNibble() {
  int value = MultiSongCtrl();
  CPvlScopedLock hold(&m_modelLock);
  m_image.MultiSelection()[2] = static_cast<uint8_t>(value & 0xF);
}

int CRemoteSynthImpl::SetSongCtrlNibble(int value) {
  CPvlScopedLock hold(&m_modelLock);
  uint8_t* record = SongRecord(m_image.MultiSelection()[1]);
  if (record != nullptr) {
    uint8_t& byte = record[SynthMemoryImage::kSongCtrlOffset];
    byte = static_cast<uint8_t>((byte & 0xF0) | (value & 0xF));
  }
  return value & 0xF;
}

void CRemoteSynthImpl::SetSongTempo(int tempo) {
  CPvlScopedLock hold(&m_modelLock);
  uint8_t* record = SongRecord(m_image.MultiSelection()[1]);
  if (record != nullptr) PutLE16(record + kSongTempoOffset, static_cast<uint16_t>(tempo));
}

int CRemoteSynthImpl::GetSongTempo() {
  CPvlScopedLock hold(&m_modelLock);
  const uint8_t* record = SongRecord(m_image.MultiSelection()[1]);
  return record != nullptr ? GetLE16(record + kSongTempoOffset) : 0;
}

void CRemoteSynthImpl::SetDumpProgramProgramChangeProtect(bool protect) {
  int count = protect ? ++m_protect : --m_protect;
  TracePrintf("SetDumpProgramProgramChangeProtect(%s) %d\n", protect ? "true" : "false", count);
}

// ---- Program records ----

void CRemoteSynthImpl::CopyProgramFixReference(uint8_t* destination, const uint8_t* source) {
  if (destination == nullptr || source == nullptr) return;
  CPvlScopedLock hold(&m_modelLock);
  std::memmove(destination, source, SynthMemoryImage::kProgramSize);
  const uint8_t* referenced =
      GetProgramRecord(destination[kDrumTrackBankOffset], destination[kDrumTrackNumberOffset] & 0x7F);
  if (referenced == nullptr || ProgramCategory(referenced) == kDrumCategory) return;
  for (int bank = 0; bank < kProgBankCountAll; ++bank) {
    for (int number = 0; number < SynthMemoryImage::kSoundsPerBank; ++number) {
      const uint8_t* record = GetProgramRecord(bank, number);
      if (record == nullptr || ProgramCategory(record) != kDrumCategory) continue;
      destination[kDrumTrackNumberOffset] = static_cast<uint8_t>(number);
      destination[kDrumTrackBankOffset] = static_cast<uint8_t>(bank);
      return;
    }
  }
}

void CRemoteSynthImpl::SaveToneAdjustBlock(uint8_t* saved) {
  if (saved == nullptr) return;
  CPvlScopedLock hold(&m_modelLock);
  std::memcpy(saved, m_image.CurrentProgram() + kToneAdjustOffset, kToneAdjustSize);
}

void CRemoteSynthImpl::RestoreToneAdjustBlock(const uint8_t* saved, bool restore, bool send) {
  if (saved == nullptr) return;
  if (restore) {
    CPvlScopedLock hold(&m_modelLock);
    uint8_t* program = m_image.CurrentProgram();
    for (size_t i = 0; i < 8; ++i) {
      if (saved[4 * i] == program[864 + 4 * i]) {
        program[866 + 4 * i] = saved[2 + 4 * i];
        program[867 + 4 * i] = saved[3 + 4 * i];
      }
      if (saved[32 + 4 * i] == program[896 + 4 * i]) program[897 + 4 * i] = saved[33 + 4 * i];
    }
  }
  if (!send) return;
  for (int i = 0; i < 8; ++i) {
    int on = 0;
    {
      CPvlScopedLock hold(&m_modelLock);
      on = m_image.CurrentProgram()[897 + 4 * i] != 0 ? 1 : 0;
    }
    m_progPlay.SetValueEx(0x101 + 3 * i, on, SVF_TRANSMIT, 0);
    int id = 0x119 + 2 * i;
    m_progPlay.SetValueEx(id, m_progPlay.GetStoredValue(id), SVF_TRANSMIT, 0);
  }
}

}  // namespace N58237
