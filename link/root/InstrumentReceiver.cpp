// What the instrument sends, as the link hands it to the model root: dumps are copied into the
// image when their size and indexes fit exactly (anything else is refused and changes nothing),
// parameter changes reach their section without being sent back, mode and program changes move
// the selections, the expansion lists fill the registries, and every change becomes a notice for
// the pages on the GUI thread.
#include "link/root/InstrumentReceiver.h"

#include "link/root/Connection.h"
#include "link/root/DeferredCalls.h"
#include "link/root/DumpReceiver.h"
#include "link/root/Listeners.h"
#include "link/root/RemoteSynthImpl.h"
#include "link/root/SelectionFollower.h"
#include "link/root/ValueRouter.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

// Receives the link's callbacks and passes most of them to the dump receiver, the selection part
// or the value router, returning that part's answer unchanged. Short messages, the master volume
// and the run state are dealt with here. A short message goes to the controller handling if it is
// a control change, then to the realtime sink if there is one, then to the MIDI sinks. The master
// volume is the one value kept here, and both a received and an editor-set volume reach it through
// OnRcvMasterVolume.
RemoteResult CInstrumentReceiver::OnRcvShortMessage(IRemoteMIDI*, uint64_t timeUs, const uint8_t* bytes, int length,
                                                    int source) {
  // Being disconnected is a failure, whereas a message dropped because of protection or because it
  // is empty still answers RSR_OK. The null and length tests must come before bytes[0] is read.
  if (!m_connection.IsConnected()) return RSR_FAILED;
  if (m_context.synth.GetProtectCount() > 0 || bytes == nullptr || length <= 0) return RSR_OK;
  // Masking off the channel accepts control changes on all sixteen channels, 0xB0 to 0xBF; a
  // length of at least 3 is needed before bytes[1] and bytes[2] are read.
  if ((bytes[0] & 0xF0) == 0xB0 && length >= 3) m_context.rtc.OnMIDIIn(bytes[0], bytes[1], bytes[2], source);
  // The sink is fetched once, so the pointer tested is the pointer called.
  IRTMIDISink* sink = m_listeners.RTSink();
  if (sink != nullptr) {
    // The time is split into low and high halves, low first: 0x100000005 goes out as 5 and 1.
    sink->OnRealtimeMIDI(static_cast<uint32_t>(timeUs), static_cast<uint32_t>(timeUs >> 32), bytes, length);
  }
  m_context.calls.NotifyMIDISinks(bytes, length);
  return RSR_OK;
}

// ---- Program and mode changes (the selection part) ----

RemoteResult CInstrumentReceiver::OnRcvProgramChange(IRemoteMIDI* link, int bank, int number) {
  return m_selections.OnRcvProgramChange(link, bank, number);
}

// Mode data is acknowledged and ignored, so the pointer is not read and may be null.
RemoteResult CInstrumentReceiver::OnRcvModeData(IRemoteMIDI*, const uint8_t*) { return RSR_OK; }

RemoteResult CInstrumentReceiver::OnRcvModeChange(IRemoteMIDI* link, int mode) {
  return m_selections.OnRcvModeChange(link, mode);
}

// ---- Dumps (the dump receiver) ----

RemoteResult CInstrumentReceiver::OnRcvCurrentProgDump(IRemoteMIDI* link, const uint8_t* data, size_t size) {
  // Data and size go on unexamined, here and in the other dump callbacks; the dump receiver
  // decides whether a dump fits.
  return m_dumps.OnRcvCurrentProgDump(link, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvCurrentCombiDump(IRemoteMIDI* link, const uint8_t* data, size_t size) {
  return m_dumps.OnRcvCurrentCombiDump(link, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvCurrentSongTimbreDump(IRemoteMIDI* link, const uint8_t* data, size_t size) {
  return m_dumps.OnRcvCurrentSongTimbreDump(link, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvProgDump(IRemoteMIDI* link, int bank, int number, const uint8_t* data,
                                                size_t size) {
  // A negative bank or number must pass through untouched, since it stands for the whole area and
  // is not an error.
  return m_dumps.OnRcvProgDump(link, bank, number, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvCombiDump(IRemoteMIDI* link, int bank, int number, const uint8_t* data,
                                                 size_t size) {
  return m_dumps.OnRcvCombiDump(link, bank, number, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvSongTimbreDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) {
  // Here too a negative song means all songs, so no range check belongs in this step.
  return m_dumps.OnRcvSongTimbreDump(link, song, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvSongCtrlDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) {
  return m_dumps.OnRcvSongCtrlDump(link, song, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvSongEventDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) {
  return m_dumps.OnRcvSongEventDump(link, song, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvGlobalDump(IRemoteMIDI* link, const uint8_t* data, size_t size) {
  return m_dumps.OnRcvGlobalDump(link, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvDrumKitDump(IRemoteMIDI* link, int bank, int kit, const uint8_t* data,
                                                   size_t size) {
  return m_dumps.OnRcvDrumKitDump(link, bank, kit, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvArpPatternDump(IRemoteMIDI* link, int pattern, const uint8_t* data,
                                                      size_t size) {
  return m_dumps.OnRcvArpPatternDump(link, pattern, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvOptionPCMInfo(IRemoteMIDI* link, int info, PCMInfoState* state) {
  return m_dumps.OnRcvOptionPCMInfo(link, info, state);
}

RemoteResult CInstrumentReceiver::OnRcvPCMBankInfoBankListDump(IRemoteMIDI* link, bool multisample, PCMInfoState* state,
                                                               const uint8_t* data, size_t size) {
  return m_dumps.OnRcvPCMBankInfoBankListDump(link, multisample, state, data, size);
}

RemoteResult CInstrumentReceiver::OnRcvPCMBankInfoSampleNameListDump(IRemoteMIDI* link, bool multisample, int bank,
                                                                     PCMInfoState* state, const uint8_t* data,
                                                                     size_t size) {
  return m_dumps.OnRcvPCMBankInfoSampleNameListDump(link, multisample, bank, state, data, size);
}

RemoteResult CInstrumentReceiver::OnExBankChanged(IRemoteMIDI* link) { return m_dumps.OnExBankChanged(link); }

// ---- Single values and parameter changes ----

RemoteResult CInstrumentReceiver::OnRcvMasterVolume(IRemoteMIDI*, int value) {
  // An out-of-range value becomes full volume, not the nearest limit: both -1 and 0x4000 give
  // 0x3FFF, while 0 stays 0.
  int volume = value < 0 || value > kFullVolume ? kFullVolume : value;
  // Stored before the notice is posted, so a page that reacts by calling MasterVolume() finds the
  // new value or a later one.
  m_masterVolume = volume;
  m_context.calls.Post(AM_MASTERVOLUME, volume);
  m_context.rtc.SetMasterVolumeKnobs(volume);
  return RSR_OK;
}

// Without a link nothing is sent, but the volume is still stored, posted and shown on the knobs.
// The unadjusted volume is handed on because OnRcvMasterVolume applies the same range rule, which
// keeps the stored value equal to the one sent. A change to that rule must be made in both places.
void CInstrumentReceiver::SetMasterVolume(int volume) {
  int sent = volume < 0 || volume > kFullVolume ? kFullVolume : volume;
  if (m_context.link != nullptr) m_context.link->SendMasterVolume(sent);
  OnRcvMasterVolume(m_context.Link(), volume);
}

RemoteResult CInstrumentReceiver::OnRcvParamChange(IRemoteMIDI*, int section, int id, int value) {
  // The router is not given the link, here or in the three callbacks that follow.
  return m_values.OnParamChange(section, id, value);
}

RemoteResult CInstrumentReceiver::OnRcvDrumKitParamChange(IRemoteMIDI*, int kit, int key, int parameter, int value) {
  return m_values.OnDrumKitParamChange(kit, key, parameter, value);
}

// The last argument is accepted to match the interface but is not passed to the router.
RemoteResult CInstrumentReceiver::OnRcvArpPatternParamChange(IRemoteMIDI*, int pattern, int parameter, int step,
                                                             int value, int) {
  return m_values.OnArpPatternParamChange(pattern, parameter, step, value);
}

RemoteResult CInstrumentReceiver::OnRcvTrackProgramChange(IRemoteMIDI*, int mode, int track, int bank, int program) {
  return m_values.OnTrackProgramChange(mode, track, bank, program);
}

// Unlike the other callbacks this is a question: the link gets the track's channel as the return
// value, not a RemoteResult.
int CInstrumentReceiver::GetTrackChannelForRemote(IRemoteMIDI*, int mode, int track) {
  return m_values.TrackChannel(mode, track);
}

// Posts on a change of run state only: stopped to running posts 1, running to stopped posts 0, and
// a repeated state posts nothing. The status byte plays no part.
RemoteResult CInstrumentReceiver::OnRcvRealtime(IRemoteMIDI*, uint8_t, bool running, bool previous) {
  if (static_cast<uint8_t>(running) != static_cast<uint8_t>(previous)) m_context.calls.Post(AM_SEQRUN, running ? 1 : 0);
  return RSR_OK;
}

}  // namespace N58237
