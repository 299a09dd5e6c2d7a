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
#include "link/root/SelectionFollower.h"
#include "link/root/ValueRouter.h"
#include "model/RecordSizes.h"
#include "platform/ByteOrder.h"
#include "platform/Trace.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

using namespace byteorder;

// The connection part holds the connected, connecting and standalone state, so these calls forward
// without a null check and need m_connection to be built first. OnRcvShortMessage tests the same
// connected flag before it lets any incoming message through.
void CRemoteSynthImpl::SetConnected(bool connected) { m_connection->SetConnected(connected); }
bool CRemoteSynthImpl::IsConnected() { return m_connection->IsConnected(); }
bool CRemoteSynthImpl::IsConnecting() { return m_connection->IsConnecting(); }
void CRemoteSynthImpl::SetConnecting(bool connecting) { m_connection->SetConnecting(connecting); }
bool CRemoteSynthImpl::IsStandaloneHost() { return m_connection->IsStandalone(); }
int CRemoteSynthImpl::GetLocalControlRestore() const { return m_connection->GetLocalControlRestore(); }

// Messages pass two gates first: without a connection the link gets RSR_FAILED, while a protected,
// null or empty message gets RSR_OK and goes nowhere. What passes reaches the RTC section, then
// the realtime sink, then the MIDI listeners.
RemoteResult CRemoteSynthImpl::OnRcvShortMessage(IRemoteMIDI*, uint64_t timeUs, const uint8_t* bytes, int length,
                                                 int source) {
  if (!m_connection->IsConnected()) return RSR_FAILED;
  // The protect count is raised and lowered by SetDumpProgramProgramChangeProtect; while it is
  // above zero messages are dropped but still reported as taken. The null and length tests must
  // stay ahead of the first read of bytes[0].
  if (m_protect > 0 || bytes == nullptr || length <= 0) return RSR_OK;
  // The mask removes the channel, so B3 07 64 counts as a control change (B3 & F0 = B0). The
  // length test covers the reads of bytes[1] and bytes[2], and the whole status byte is passed on,
  // so the channel is still in its low four bits.
  if ((bytes[0] & 0xF0) == 0xB0 && length >= 3) m_model.rtc.OnMIDIIn(bytes[0], bytes[1], bytes[2], source);
  // The pointer is read once into a local, so the null test and the call use the same sink even if
  // another one is set in between.
  IRTMIDISink* sink = m_listeners.RTSink();
  if (sink != nullptr) {
    // The sink takes the 64-bit microsecond time as two 32-bit halves, low half first: 0x100000005
    // arrives as 5 and 1. The low half alone would wrap after about 71 minutes. The call is made
    // directly on the delivering thread, not through the dispatcher.
    sink->OnRealtimeMIDI(static_cast<uint32_t>(timeUs), static_cast<uint32_t>(timeUs >> 32), bytes, length);
  }
  // Every message that passed the gates goes out here, whether or not it was a control change and
  // whether or not a realtime sink is set.
  NotifyMIDISinks(bytes, length);
  return RSR_OK;
}

// ---- Program and mode changes (the selection part) ----

RemoteResult CRemoteSynthImpl::OnRcvProgramChange(IRemoteMIDI* link, int bank, int number) {
  // The selection part does the work on the calling thread; its result goes back to the link
  // unchanged.
  return m_selections->OnRcvProgramChange(link, bank, number);
}

void CRemoteSynthImpl::RefreshAfterSelection(int argument) { m_selections->RefreshAfterSelection(argument); }

// Mode data is acknowledged without being read, so its arrival changes nothing in the model.
RemoteResult CRemoteSynthImpl::OnRcvModeData(IRemoteMIDI*, const uint8_t*) { return RSR_OK; }

RemoteResult CRemoteSynthImpl::OnRcvModeChange(IRemoteMIDI* link, int mode) {
  return m_selections->OnRcvModeChange(link, mode);
}

void CRemoteSynthImpl::RefreshAfterModeChange(int argument) { m_selections->RefreshAfterModeChange(argument); }

void CRemoteSynthImpl::SetPendingSong(int song) { m_pendingSong = song; }

// ---- Dumps (the dump receiver) ----

RemoteResult CRemoteSynthImpl::OnRcvCurrentProgDump(IRemoteMIDI* link, const uint8_t* data, size_t size) {
  // Nothing is checked at this level for any of the dumps: data and size travel together so that
  // the dump receiver can compare the size with the record before it copies, and its result is the
  // link's answer.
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

// On the GUI thread, or when there is no dispatcher to post to, the refresh is finished when this
// returns. From any other thread it is only queued, so a caller there must not rely on its effect
// yet.
void CRemoteSynthImpl::PostEditBufferRefresh(int message) {
  if (m_dispatcher == nullptr || IsGUIThread()) {
    RefreshEditBuffer(message);
    return;
  }
  m_dispatcher->PostNotice(this, message, 0);
}

// Runs on whatever thread calls it; PostEditBufferRefresh is the entry that chooses the thread.
void CRemoteSynthImpl::RefreshEditBuffer(int message) { m_values->RefreshEditBuffer(message); }

// ---- Single values and parameter changes ----

RemoteResult CRemoteSynthImpl::OnRcvMasterVolume(IRemoteMIDI*, int value) {
  // A value outside 0 to kFullVolume is replaced by full volume, not moved to the nearest limit:
  // -1 becomes kFullVolume, not 0. The field, the notice and the knobs below all take this
  // corrected value, so they agree.
  int volume = value < 0 || value > kFullVolume ? kFullVolume : value;
  m_masterVolume = volume;
  Post(AM_MASTERVOLUME, volume);
  m_model.rtc.SetMasterVolumeKnobs(volume);
  return RSR_OK;
}

// The link argument is dropped here and in the calls below: the value router gets only the address
// of the parameter and its value.
RemoteResult CRemoteSynthImpl::OnRcvParamChange(IRemoteMIDI*, int section, int id, int value) {
  return m_values->OnParamChange(section, id, value);
}

RemoteResult CRemoteSynthImpl::OnRcvDrumKitParamChange(IRemoteMIDI*, int kit, int key, int parameter, int value) {
  return m_values->OnDrumKitParamChange(kit, key, parameter, value);
}

// The last argument is not passed on; pattern, parameter, step and value are all the router needs.
RemoteResult CRemoteSynthImpl::OnRcvArpPatternParamChange(IRemoteMIDI*, int pattern, int parameter, int step, int value,
                                                          int) {
  return m_values->OnArpPatternParamChange(pattern, parameter, step, value);
}

RemoteResult CRemoteSynthImpl::OnRcvTrackProgramChange(IRemoteMIDI*, int mode, int track, int bank, int program) {
  return m_values->OnTrackProgramChange(mode, track, bank, program);
}

RemoteResult CRemoteSynthImpl::OnRcvRealtime(IRemoteMIDI*, uint8_t, bool running, bool previous) {
  // Only a change of the run state is posted: stopped to running posts 1, running to stopped posts
  // 0, and a repeated state posts nothing. The realtime byte itself is not looked at.
  if (static_cast<uint8_t>(running) != static_cast<uint8_t>(previous)) Post(AM_SEQRUN, running ? 1 : 0);
  return RSR_OK;
}

}  // namespace N58237
