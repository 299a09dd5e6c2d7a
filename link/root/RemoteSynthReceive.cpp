// What the instrument sends, as the link hands it to the model root: dumps are copied into the
// image when their size and indexes fit exactly (anything else is refused and changes nothing),
// parameter changes reach their section without being sent back, mode and program changes move
// the selections, the expansion lists fill the registries, and every change becomes a notice for
// the pages on the GUI thread.
#include <cstdio>
#include <cstring>
#include <string>

#include "link/root/RemoteSynthImpl.h"
#include "model/RecordSizes.h"
#include "platform/ByteOrder.h"
#include "platform/Trace.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

using namespace byteorder;

namespace {
using namespace rootrows;
constexpr int kArpSelectorId = CArpPatSectionImpl::kSelectorId;
constexpr size_t kBankEntrySize = 40;
constexpr size_t kSampleEntrySize = 28;
constexpr size_t kIntKitBankSize = SynthMemoryImage::kDrumKitSize * SynthMemoryImage::kIntDrumKitCount;
constexpr size_t kUserKitBankSize =
    SynthMemoryImage::kDrumKitSize * (SynthMemoryImage::kDrumKitCount - SynthMemoryImage::kIntDrumKitCount);

bool SizeIs(const char* what, size_t expected, size_t actual) {
  if (expected == actual) return true;
  TracePrintf("RemoteSynth: %s size incorrect, expected=%u actual=%u\n", what, static_cast<unsigned>(expected),
              static_cast<unsigned>(actual));
  return false;
}
}  // namespace

void CRemoteSynthImpl::SetConnected(bool connected) {
  TracePrintf("RemoteSynth: SetConnected(%s)\n", connected ? "TRUE" : "FALSE");
  m_connected = connected;
}

RemoteResult CRemoteSynthImpl::OnRcvShortMessage(IRemoteMIDI*, uint64_t timeUs, const uint8_t* bytes, int length,
                                                 int source) {
  if (!m_connected) return RSR_FAILED;
  if (m_protect > 0 || bytes == nullptr || length <= 0) return RSR_OK;
  if ((bytes[0] & 0xF0) == 0xB0 && length >= 3) m_rtc.OnMIDIIn(bytes[0], bytes[1], bytes[2], source);
  IRTMIDISink* sink = m_rtSink;
  if (sink != nullptr) {
    sink->OnRealtimeMIDI(static_cast<uint32_t>(timeUs), static_cast<uint32_t>(timeUs >> 32), bytes, length);
  }
  NotifyMIDISinks(bytes, length);
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvProgramChange(IRemoteMIDI* link, int bank, int number) {
  if (IsAuditioning()) {
    Post(AM_ABORTAUDITION, (((0x100 + (bank & 0xFF)) << 8) + (number & 0xFF)));
    return RSR_OK;
  }
  if (m_protect > 0) return RSR_OK;
  int refreshed = 0;
  switch (m_modeGroup.load()) {
    case 4: {
      if (number < 0 || number >= SynthMemoryImage::kSongCount) return RSR_FAILED;
      if (!IsSongUsed(MODE_MULTI, number)) {
        m_pendingSong = number;
        return RSR_FAILED;
      }
      int oldCtrl = MultiSongCtrl();
      int ctrl = 0;
      {
        CPvlScopedLock hold(&m_modelLock);
        uint8_t* selection = m_image.MultiSelection();
        selection[0] = 0;
        if (selection[1] != number) {
          uint8_t* old = SongRecord(selection[1]);
          if (old != nullptr) {
            uint8_t& byte = old[SynthMemoryImage::kSongCtrlOffset];
            byte = static_cast<uint8_t>((byte & 0xF0) | (oldCtrl & 0xF));
          }
          std::memcpy(m_image.CurrentSongTimbre(), SongRecord(number), SynthMemoryImage::kSongTimbreSize);
          selection[1] = static_cast<uint8_t>(number);
        }
        ctrl = SongRecord(number)[SynthMemoryImage::kSongCtrlOffset] & 0xF;
      }
      SetMultiSongCtrl(ctrl, 0);
      refreshed = AM_REFRESHSONG;
      if (link != nullptr) link->ResetTrackState();
      break;
    }
    case 2: {
      if (number < 0 || number >= SynthMemoryImage::kSoundsPerBank || !IsValidBank(MODE_PROGPLAY, bank)) {
        return RSR_FAILED;
      }
      {
        CPvlScopedLock hold(&m_modelLock);
        m_image.ProgramSelection()[0] = static_cast<uint8_t>(bank);
        m_image.ProgramSelection()[1] = static_cast<uint8_t>(number);
        CopyProgramFixReference(m_image.CurrentProgram(), GetProgramRecord(bank, number));
      }
      m_progPlay.ClearEditorByte();
      refreshed = AM_REFRESHPROG;
      break;
    }
    case 0: {
      if (bank < 0 || bank >= SynthMemoryImage::kCombiBankCount || number < 0 ||
          number >= SynthMemoryImage::kSoundsPerBank) {
        return RSR_FAILED;
      }
      {
        CPvlScopedLock hold(&m_modelLock);
        m_image.CombiSelection()[0] = static_cast<uint8_t>(bank);
        m_image.CombiSelection()[1] = static_cast<uint8_t>(number);
        std::memcpy(m_image.CurrentCombi(), m_image.Combi(bank, number), SynthMemoryImage::kCombiSize);
      }
      m_combiPlay.ClearTimbreEditorBytes();
      refreshed = AM_REFRESHCOMBI;
      break;
    }
    default:
      break;
  }
  // The sections follow on the GUI thread (at once when this runs there), then the listeners hear
  // of the new sound.
  const int argument = (refreshed << 16) | ((bank & 0xFF) << 8) | (number & 0xFF);
  if (m_dispatcher == nullptr)
    RefreshAfterSelection(argument);
  else
    m_dispatcher->Dispatch(this, AM_SOUNDSELECTED, argument, false);
  return RSR_OK;
}

void CRemoteSynthImpl::RefreshAfterSelection(int argument) {
  switch (argument >> 16) {
    case AM_REFRESHSONG:
      m_multi.RefreshAll(nullptr);
      break;
    case AM_REFRESHPROG:
      m_progPlay.RefreshAll(nullptr);
      m_progEdit.RefreshAll(nullptr);
      m_progPlay.ReapplyToneAdjust();
      break;
    case AM_REFRESHCOMBI:
      m_combiPlay.RefreshAll(nullptr);
      m_combiEdit.RefreshAll(nullptr);
      break;
    default:
      break;
  }
  m_rtc.ResetKnobs();
  m_arpPattern.SyncWithGlobal();
  NotifyCurrentSoundChanged({static_cast<uint8_t>((argument >> 8) & 0xFF), static_cast<uint8_t>(argument & 0xFF)});
}

RemoteResult CRemoteSynthImpl::OnRcvModeData(IRemoteMIDI*, const uint8_t*) { return RSR_OK; }

RemoteResult CRemoteSynthImpl::OnRcvModeChange(IRemoteMIDI* link, int mode) {
  if (IsAuditioning()) {
    Post(AM_ABORTAUDITION, (ABORTAUD_BYMODE << 16) + (mode & 0xFF));
    return RSR_OK;
  }
  if (mode < 0 || mode == 5 || mode > MODE_GLOBAL) return RSR_OK;
  ModeTransition transition{};
  {
    CPvlScopedLock hold(&m_modelLock);
    transition = {m_image.ModeByte(), mode};
    m_image.ModeByte() = static_cast<uint8_t>(mode);
  }
  ApplyModeGroup(mode);
  // The sections follow on the GUI thread (at once when this runs there).
  const int argument = ((transition.oldMode & 0xFF) << 8) | (mode & 0xFF);
  if (m_dispatcher == nullptr)
    RefreshAfterModeChange(argument);
  else
    m_dispatcher->Dispatch(this, AM_MODEREFRESH, argument, false);
  if (link != nullptr) link->ResetTrackBanks();
  return RSR_OK;
}

void CRemoteSynthImpl::RefreshAfterModeChange(int argument) {
  const int mode = argument & 0xFF;
  ModeTransition transition{(argument >> 8) & 0xFF, mode};
  switch (mode) {
    case MODE_COMBIPLAY:
      m_combiPlay.RefreshAll(&transition);
      break;
    case MODE_COMBIEDIT:
      m_combiEdit.RefreshAll(&transition);
      break;
    case MODE_PROGPLAY:
      m_progPlay.RefreshAll(&transition);
      break;
    case MODE_PROGEDIT:
      m_progEdit.RefreshAll(&transition);
      break;
    case MODE_MULTI:
      m_multi.RefreshAll(&transition);
      break;
    default:
      m_global.RefreshAll(&transition);
      m_drumKit.PostSectionChanged();
      break;
  }
  m_arpPattern.SyncWithGlobal();
  m_arpPattern.SetValueEx(kArpSelectorId, m_arpPattern.GetValue(kArpSelectorId), SVF_NOTIFY, 0);
  Post(AM_MODE, mode);
}

// ---- Edit buffers ----

RemoteResult CRemoteSynthImpl::OnRcvCurrentProgDump(IRemoteMIDI*, const uint8_t* data, size_t size) {
  if (IsAuditioning() || m_protect > 0) return RSR_OK;
  if (data == nullptr || !SizeIs("PROG", SynthMemoryImage::kProgramSize, size)) return RSR_FAILED;
  uint8_t saved[kToneAdjustSize];
  SaveToneAdjustBlock(saved);
  {
    CPvlScopedLock hold(&m_modelLock);
    std::memcpy(m_image.CurrentProgram(), data, SynthMemoryImage::kProgramSize);
  }
  RestoreToneAdjustBlock(saved, true, false);
  PostEditBufferRefresh(AM_REFRESHPROG);
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvCurrentCombiDump(IRemoteMIDI*, const uint8_t* data, size_t size) {
  if (IsAuditioning() || m_protect > 0) return RSR_OK;
  if (data == nullptr || !SizeIs("COMBI", SynthMemoryImage::kCombiSize, size)) return RSR_FAILED;
  {
    CPvlScopedLock hold(&m_modelLock);
    std::memcpy(m_image.CurrentCombi(), data, SynthMemoryImage::kCombiSize);
  }
  m_combiPlay.ClearTimbreEditorBytes();
  PostEditBufferRefresh(AM_REFRESHCOMBI);
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvCurrentSongTimbreDump(IRemoteMIDI*, const uint8_t* data, size_t size) {
  if (IsAuditioning() || m_protect > 0) return RSR_OK;
  if (data == nullptr || !SizeIs("SONG TIMBRE", SynthMemoryImage::kSongTimbreSize, size)) return RSR_FAILED;
  int tempo = m_multi.GetValue(kMultiTempoId);
  {
    CPvlScopedLock hold(&m_modelLock);
    std::memcpy(m_image.CurrentSongTimbre(), data, SynthMemoryImage::kSongTimbreSize);
    PutLE16(m_image.CurrentSongTimbre() + kSongTempoOffset, static_cast<uint16_t>(tempo));
  }
  PostEditBufferRefresh(AM_REFRESHSONG);
  return RSR_OK;
}

void CRemoteSynthImpl::PostEditBufferRefresh(int message) {
  if (m_dispatcher == nullptr || IsGUIThread()) {
    RefreshEditBuffer(message);
    return;
  }
  m_dispatcher->PostNotice(this, message, 0);
}

void CRemoteSynthImpl::RefreshEditBuffer(int message) {
  switch (message) {
    case AM_REFRESHPROG: {
      ModeTransition transition{MODE_PROGPLAY, MODE_PROGPLAY};
      m_progPlay.RefreshAll(&transition);
      m_progEdit.RefreshAll(&transition);
      break;
    }
    case AM_REFRESHCOMBI:
      m_combiPlay.RefreshAll(nullptr);
      m_combiEdit.RefreshAll(nullptr);
      break;
    case AM_REFRESHSONG: {
      m_multi.RefreshAll(nullptr);
      SoundDesignation current{};
      NotifyCurrentSoundChanged(*GetCurrentSound(&current, 0));
      break;
    }
    default:
      return;
  }
  m_arpPattern.SyncWithGlobal();
}

// ---- Banks ----

RemoteResult CRemoteSynthImpl::OnRcvProgDump(IRemoteMIDI*, int bank, int number, const uint8_t* data, size_t size) {
  if (data == nullptr) return RSR_FAILED;
  if (bank < 0) {
    if (!SizeIs("PROG", SynthMemoryImage::kProgramsSize, size)) return RSR_FAILED;
    {
      CPvlScopedLock hold(&m_modelLock);
      std::memcpy(m_image.ProgramBank(0), data, SynthMemoryImage::kProgramsSize);
    }
    Post(AM_SOUNDDATA, 0x2FFFF);
    return RSR_OK;
  }
  if (bank >= SynthMemoryImage::kProgramBankCount || number >= SynthMemoryImage::kSoundsPerBank) return RSR_FAILED;
  size_t expected = number < 0 ? SynthMemoryImage::kProgramBankSize : SynthMemoryImage::kProgramSize;
  if (!SizeIs("PROG", expected, size)) return RSR_FAILED;
  {
    CPvlScopedLock hold(&m_modelLock);
    uint8_t* target = number < 0 ? m_image.ProgramBank(bank) : m_image.Program(bank, number);
    std::memcpy(target, data, expected);
  }
  NotifySoundDataChanged(MODE_PROGPLAY, {static_cast<uint8_t>(bank), static_cast<uint8_t>(number < 0 ? 255 : number)});
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvCombiDump(IRemoteMIDI*, int bank, int number, const uint8_t* data, size_t size) {
  if (data == nullptr) return RSR_FAILED;
  if (bank < 0) {
    if (!SizeIs("COMBI", SynthMemoryImage::kCombisSize, size)) return RSR_FAILED;
    {
      CPvlScopedLock hold(&m_modelLock);
      std::memcpy(m_image.CombiBank(0), data, SynthMemoryImage::kCombisSize);
    }
    Post(AM_SOUNDDATA, 0xFFFF);
    return RSR_OK;
  }
  if (bank >= SynthMemoryImage::kCombiBankCount || number >= SynthMemoryImage::kSoundsPerBank) return RSR_FAILED;
  size_t expected = number < 0 ? SynthMemoryImage::kCombiBankSize : SynthMemoryImage::kCombiSize;
  if (!SizeIs("COMBI", expected, size)) return RSR_FAILED;
  {
    CPvlScopedLock hold(&m_modelLock);
    uint8_t* target = number < 0 ? m_image.CombiBank(bank) : m_image.Combi(bank, number);
    std::memcpy(target, data, expected);
  }
  NotifySoundDataChanged(MODE_COMBIPLAY, {static_cast<uint8_t>(bank), static_cast<uint8_t>(number < 0 ? 255 : number)});
  return RSR_OK;
}

// ---- Songs ----

RemoteResult CRemoteSynthImpl::OnRcvSongTimbreDump(IRemoteMIDI*, int song, const uint8_t* data, size_t size) {
  if (data == nullptr) return RSR_FAILED;
  if (song < 0) {
    if (!SizeIs("SONG TIMBRE", SynthMemoryImage::kSongsSize, size)) return RSR_FAILED;
    {
      CPvlScopedLock hold(&m_modelLock);
      std::memcpy(m_image.Song(0), data, SynthMemoryImage::kSongsSize);
    }
    Post(AM_SOUNDDATA, 0x4FFFF);
    return RSR_OK;
  }
  if (song >= SynthMemoryImage::kSongCount || size != SynthMemoryImage::kSongTimbreSize) {
    TracePrintf("RemoteSynth: SONG %d TIMBRE size incorrect, expected=%u actual=%u\n", song,
                static_cast<unsigned>(SynthMemoryImage::kSongTimbreSize), static_cast<unsigned>(size));
    return RSR_FAILED;
  }
  {
    CPvlScopedLock hold(&m_modelLock);
    std::memcpy(m_image.Song(song), data, SynthMemoryImage::kSongTimbreSize);
  }
  MarkSongUsed(song);
  Post(AM_SOUNDDATA, 0x40000 + song);
  TracePrintf("RemoteSynth: OnRcvSongTimbreDump(), pv=%08X cv=%08X\n", 2628u, static_cast<unsigned>(size));
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvSongCtrlDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) {
  if (data == nullptr || song < 0 || song >= SynthMemoryImage::kSongCount) return RSR_FAILED;
  if (!SizeIs("SONG CTRL", sizeof m_songCtrlDefault, size)) return RSR_FAILED;
  int ctrl = data[1] & 0xF;
  int tempo = data[4] | data[5] << 8;
  bool current = false;
  {
    CPvlScopedLock hold(&m_modelLock);
    uint8_t* record = m_image.Song(song);
    uint8_t& byte = record[SynthMemoryImage::kSongCtrlOffset];
    byte = static_cast<uint8_t>((byte & 0xF0) | ctrl);
    PutLE16(record + kSongTempoOffset, static_cast<uint16_t>(tempo));
    current = m_image.MultiSelection()[1] == song;
  }
  if (current) {
    m_multi.SetValueEx(kMultiTempoId, tempo, SVF_NOTIFY, 0);
    m_multi.SetValueEx(kMultiSongCtrlId, ctrl, SVF_NOTIFY, 0);
  } else if (song == m_pendingSong) {
    m_pendingSong = -1;
    OnRcvProgramChange(link, 0, song);
  }
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvSongEventDump(IRemoteMIDI*, int, const uint8_t*, size_t) { return RSR_OK; }

// ---- Settings ----

RemoteResult CRemoteSynthImpl::OnRcvGlobalDump(IRemoteMIDI*, const uint8_t* data, size_t size) {
  if (data == nullptr || !SizeIs("GLOBAL", SynthMemoryImage::kGlobalSize, size)) return RSR_FAILED;
  {
    CPvlScopedLock hold(&m_modelLock);
    std::memcpy(m_image.Global(), data, SynthMemoryImage::kGlobalSize);
  }
  m_global.RefreshAll(nullptr);
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvDrumKitDump(IRemoteMIDI*, int bank, int kit, const uint8_t* data, size_t size) {
  if (data == nullptr) return RSR_FAILED;
  uint8_t* target = nullptr;
  size_t expected = 0;
  if (bank < 0) {
    target = m_image.DrumKit(0);
    expected = SynthMemoryImage::kDrumKitsSize;
  } else if (kit < 0) {
    if (bank == 0) {
      target = m_image.DrumKit(0);
      expected = kIntKitBankSize;
    } else if (bank == 1) {
      target = m_image.DrumKit(SynthMemoryImage::kIntDrumKitCount);
      expected = kUserKitBankSize;
    }
  } else {
    // Bank 0 holds kits 0-31, bank 1 kits 0-15 (image kits 32-47); nothing else is a kit.
    target = m_image.DrumKitInBank(bank, kit);
    expected = SynthMemoryImage::kDrumKitSize;
  }
  if (target == nullptr) {
    TracePrintf("RemoteSynth: DRUMKIT bank %d kit %d out of range\n", bank, kit);
    return RSR_FAILED;
  }
  if (!SizeIs("DRUMKIT", expected, size)) return RSR_FAILED;
  {
    CPvlScopedLock hold(&m_modelLock);
    std::memcpy(target, data, expected);
  }
  m_drumKit.PostSectionChanged();
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvArpPatternDump(IRemoteMIDI*, int pattern, const uint8_t* data, size_t size) {
  if (data == nullptr || pattern >= SynthMemoryImage::kArpPatternCount) return RSR_FAILED;
  size_t expected = pattern < 0 ? SynthMemoryImage::kArpPatternsSize : SynthMemoryImage::kArpPatternSize;
  if (!SizeIs("ARPPATTERN", expected, size)) return RSR_FAILED;
  {
    CPvlScopedLock hold(&m_modelLock);
    std::memcpy(m_image.ArpPattern(pattern < 0 ? 0 : pattern), data, expected);
  }
  m_arpPattern.SyncWithGlobal();
  return RSR_OK;
}

// ---- Expansion banks ----

RemoteResult CRemoteSynthImpl::OnRcvOptionPCMInfo(IRemoteMIDI*, int info, PCMInfoState* state) {
  TracePrintf("Option Bank is \"%s\"\n", info == 3 ? "Exist" : "None");
  if (info != 3) return 1;
  if (state != nullptr) {
    state->step = 20;
    state->count = 276;
  }
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvPCMBankInfoBankListDump(IRemoteMIDI*, bool multisample, PCMInfoState*,
                                                            const uint8_t* data, size_t size) {
  const char* kind = multisample ? "MS" : "DS";
  TracePrintf("OnRcvPCMBankInfoBankListDump() Option Bank List(%s)\n", kind);
  CExBankRegistry* registry = m_registries.Get(!multisample);
  if (registry == nullptr) {
    TracePrintf("NumSmplList---**!!! Failed !!!***---\n");
    return RSR_FAILED;
  }
  if ((data == nullptr && size != 0) || size % kBankEntrySize != 0) {
    TracePrintf("RemoteSynth: %s bank list size %u is not a whole number of entries\n", kind,
                static_cast<unsigned>(size));
    return RSR_FAILED;
  }
  TracePrintf("%s Bank Info -------------------\n", kind);
  TracePrintf("#: Bank, Smpl, S_ID, Long Name  \n");
  size_t entries = size / kBankEntrySize;
  for (size_t i = 0; i < entries; ++i) {
    const uint8_t* entry = data + i * kBankEntrySize;
    int id = entry[0];
    int count = GetBE16(entry + 38);
    char shortId[5];
    char longName[33];
    std::snprintf(shortId, sizeof shortId, "%-4.4s", std::string(reinterpret_cast<const char*>(entry + 2), 4).c_str());
    std::snprintf(longName, sizeof longName, "%-.32s",
                  std::string(reinterpret_cast<const char*>(entry + 6), 32).c_str());
    TracePrintf("%d: %4d, %4d, %-4.4s, %-32.32s", static_cast<int>(i), id, count, shortId, longName);
    if (id > 3 && count != 0) {
      TracePrintf(registry->AddBank(id, shortId, longName, count) ? "...Added" : "....Already Exist");
    }
    TracePrintf("\n");
  }
  TracePrintf("------------------------%s Bank Info\n", kind);
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvPCMBankInfoSampleNameListDump(IRemoteMIDI*, bool multisample, int bank,
                                                                  PCMInfoState*, const uint8_t* data, size_t size) {
  const char* kind = multisample ? "MS" : "DS";
  TracePrintf("OnRcvPCMBankInfoSampleNameListDump(%s, Bank=%d) \n", kind, bank);
  if (bank < 4) return RSR_OK;
  CExBankRegistry* registry = m_registries.Get(!multisample);
  CExBankInfo* info = registry != nullptr ? registry->FindBank(bank) : nullptr;
  if (info == nullptr) return RSR_FAILED;
  size_t count = static_cast<size_t>(info->GetSampleCount() > 0 ? info->GetSampleCount() : 0);
  if ((data == nullptr && size != 0) || size != count * kSampleEntrySize) {
    TracePrintf("RemoteSynth: %s bank %d sample names size incorrect, expected=%u actual=%u\n", kind, bank,
                static_cast<unsigned>(count * kSampleEntrySize), static_cast<unsigned>(size));
    return RSR_FAILED;
  }
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = data + i * kSampleEntrySize;
    const char* raw = reinterpret_cast<const char*>(entry + 2);
    bool visible = false;
    for (int c = 0; c < 24 && raw[c] != '\0'; ++c) {
      if (static_cast<uint8_t>(raw[c]) > ' ') visible = true;
    }
    char name[25];
    if (visible) {
      std::snprintf(name, sizeof name, "%-24.24s", std::string(raw, strnlen(raw, 24)).c_str());
    } else {
      std::snprintf(name, sizeof name, "----");
    }
    info->AddSample(GetBE16(entry), entry[27] & 0x07, (entry[26] & 0x01) == 0, name);
  }
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnExBankChanged(IRemoteMIDI*) {
  // The question is a message box: it belongs on the GUI thread, never on the receiving one.
  Post(AM_EXBANKCHANGED, 0);
  return RSR_OK;
}

// ---- Single values and parameter changes ----

RemoteResult CRemoteSynthImpl::OnRcvMasterVolume(IRemoteMIDI*, int value) {
  int volume = value < 0 || value > kFullVolume ? kFullVolume : value;
  m_masterVolume = volume;
  Post(AM_MASTERVOLUME, volume);
  m_rtc.SetMasterVolumeKnobs(volume);
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvParamChange(IRemoteMIDI*, int section, int id, int value) {
  switch (section & 0xFF) {
    case 0:
      m_combiPlay.OnRcvParamChange(id, value, 2);
      break;
    case 1:
      m_combiEdit.OnRcvParamChange(id, value, 2);
      break;
    case 2:
      m_progPlay.OnRcvParamChange(id, value, 2);
      break;
    case 3:
      m_progEdit.OnRcvParamChange(id, value, 2);
      break;
    case 4:
      m_multi.OnRcvParamChange(id, value, 2);
      break;
    case 6:
      m_global.OnRcvParamChange(id, value, 2);
      if (id == CGlobalSectionImpl::kArpPatternId) m_arpPattern.SyncWithGlobal();
      break;
    default:
      break;
  }
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvDrumKitParamChange(IRemoteMIDI*, int kit, int key, int parameter, int value) {
  if (kit < 0 || kit >= SynthMemoryImage::kDrumKitCount || key < 0 || key > 127 || parameter < 0 || parameter > 255) {
    return RSR_FAILED;
  }
  m_drumKit.OnRcvParamChange(key * 256 + parameter, kit, value, 2);
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvArpPatternParamChange(IRemoteMIDI*, int pattern, int parameter, int step, int value,
                                                          int) {
  if (pattern < 0 || pattern >= SynthMemoryImage::kArpPatternCount || parameter < 0 || parameter > 255) {
    return RSR_FAILED;
  }
  int id = parameter >= 5 && parameter <= 21 ? (step & 0xFF) * 256 + parameter : parameter;
  m_arpPattern.OnRcvParamChange(id, pattern + SynthMemoryImage::kArpPresetCount, value, 2);
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvTrackProgramChange(IRemoteMIDI*, int mode, int track, int bank, int program) {
  if (mode != MODE_MULTI || track < 0 || track >= 16) return RSR_OK;
  if (bank < 0) {
    m_multi.SetTrackProgram(track, program);
  } else {
    const uint8_t bankProgram[2] = {static_cast<uint8_t>(bank), static_cast<uint8_t>(program)};
    m_multi.SetTrackBankProgram(track, bankProgram);
  }
  return RSR_OK;
}

RemoteResult CRemoteSynthImpl::OnRcvRealtime(IRemoteMIDI*, uint8_t, bool running, bool previous) {
  if (static_cast<uint8_t>(running) != static_cast<uint8_t>(previous)) Post(AM_SEQRUN, running ? 1 : 0);
  return RSR_OK;
}

}  // namespace N58237
