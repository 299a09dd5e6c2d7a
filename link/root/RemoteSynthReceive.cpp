// What the instrument sends, as the link hands it to the model root: dumps are copied into the
// image when their size and indexes fit exactly (anything else is refused and changes nothing),
// parameter changes reach their section without being sent back, mode and program changes move
// the selections, the expansion lists fill the registries, and every change becomes a notice for
// the pages on the GUI thread.
#include <cstdio>
#include <cstring>
#include <string>

#include "link/root/Connection.h"
#include "link/root/DumpReceiver.h"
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
}  // namespace

void CRemoteSynthImpl::SetConnected(bool connected) { m_connection->SetConnected(connected); }
bool CRemoteSynthImpl::IsConnected() { return m_connection->IsConnected(); }
bool CRemoteSynthImpl::IsConnecting() { return m_connection->IsConnecting(); }
void CRemoteSynthImpl::SetConnecting(bool connecting) { m_connection->SetConnecting(connecting); }
bool CRemoteSynthImpl::IsStandaloneHost() { return m_connection->IsStandalone(); }
int CRemoteSynthImpl::GetLocalControlRestore() const { return m_connection->GetLocalControlRestore(); }

RemoteResult CRemoteSynthImpl::OnRcvShortMessage(IRemoteMIDI*, uint64_t timeUs, const uint8_t* bytes, int length,
                                                 int source) {
  if (!m_connection->IsConnected()) return RSR_FAILED;
  if (m_protect > 0 || bytes == nullptr || length <= 0) return RSR_OK;
  if ((bytes[0] & 0xF0) == 0xB0 && length >= 3) m_rtc.OnMIDIIn(bytes[0], bytes[1], bytes[2], source);
  IRTMIDISink* sink = m_listeners.RTSink();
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

// ---- Dumps (the dump receiver) ----

RemoteResult CRemoteSynthImpl::OnRcvCurrentProgDump(IRemoteMIDI* link, const uint8_t* data, size_t size) {
  return m_dumps->OnRcvCurrentProgDump(link, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvCurrentCombiDump(IRemoteMIDI* link, const uint8_t* data, size_t size) {
  return m_dumps->OnRcvCurrentCombiDump(link, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvCurrentSongTimbreDump(IRemoteMIDI* link, const uint8_t* data, size_t size) {
  return m_dumps->OnRcvCurrentSongTimbreDump(link, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvProgDump(IRemoteMIDI* link, int bank, int number, const uint8_t* data,
                                             size_t size) {
  return m_dumps->OnRcvProgDump(link, bank, number, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvCombiDump(IRemoteMIDI* link, int bank, int number, const uint8_t* data,
                                              size_t size) {
  return m_dumps->OnRcvCombiDump(link, bank, number, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvSongTimbreDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) {
  return m_dumps->OnRcvSongTimbreDump(link, song, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvSongCtrlDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) {
  return m_dumps->OnRcvSongCtrlDump(link, song, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvSongEventDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) {
  return m_dumps->OnRcvSongEventDump(link, song, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvGlobalDump(IRemoteMIDI* link, const uint8_t* data, size_t size) {
  return m_dumps->OnRcvGlobalDump(link, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvDrumKitDump(IRemoteMIDI* link, int bank, int kit, const uint8_t* data,
                                                size_t size) {
  return m_dumps->OnRcvDrumKitDump(link, bank, kit, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvArpPatternDump(IRemoteMIDI* link, int pattern, const uint8_t* data, size_t size) {
  return m_dumps->OnRcvArpPatternDump(link, pattern, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvOptionPCMInfo(IRemoteMIDI* link, int info, PCMInfoState* state) {
  return m_dumps->OnRcvOptionPCMInfo(link, info, state);
}

RemoteResult CRemoteSynthImpl::OnRcvPCMBankInfoBankListDump(IRemoteMIDI* link, bool multisample, PCMInfoState* state,
                                                            const uint8_t* data, size_t size) {
  return m_dumps->OnRcvPCMBankInfoBankListDump(link, multisample, state, data, size);
}

RemoteResult CRemoteSynthImpl::OnRcvPCMBankInfoSampleNameListDump(IRemoteMIDI* link, bool multisample, int bank,
                                                                  PCMInfoState* state, const uint8_t* data,
                                                                  size_t size) {
  return m_dumps->OnRcvPCMBankInfoSampleNameListDump(link, multisample, bank, state, data, size);
}

RemoteResult CRemoteSynthImpl::OnExBankChanged(IRemoteMIDI* link) { return m_dumps->OnExBankChanged(link); }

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
