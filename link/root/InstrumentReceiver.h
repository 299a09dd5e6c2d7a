#pragma once
// CInstrumentReceiver: the model root's part that takes what the instrument sends, as the link
// hands it over through IRemoteMIDICallback. It is the callback the link and the High-Level
// section are given. Dumps go to the dump receiver (DumpReceiver.h), program and mode changes to
// the selection part (SelectionFollower.h), parameter and track changes to the value router
// (ValueRouter.h); short messages, the master volume and the sequencer's run state are handled
// here and become notices for the pages on the GUI thread.
//
// Threads: the link's receiving threads (see RemoteMIDICallback.h); the master volume is read on
// any thread. The part takes no lock of its own: the parts it forwards to copy under the model
// lock, held for the copy only.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "link/interfaces/RemoteMIDICallback.h"
#include "link/root/RootContext.h"

namespace N58237 {

class CConnection;
class CListeners;
class CDumpReceiver;
class CSelectionFollower;
class CValueRouter;

class CInstrumentReceiver : public IRemoteMIDICallback {
 public:
  static constexpr int kFullVolume = 0x3FFF;

  CInstrumentReceiver(RootContext& context, CConnection& connection, CListeners& listeners, CDumpReceiver& dumps,
                      CSelectionFollower& selections, CValueRouter& values)
      : m_context(context),
        m_connection(connection),
        m_listeners(listeners),
        m_dumps(dumps),
        m_selections(selections),
        m_values(values) {}
  CInstrumentReceiver(const CInstrumentReceiver&) = delete;
  CInstrumentReceiver& operator=(const CInstrumentReceiver&) = delete;

  // The last master volume received or sent (0-0x3FFF).
  int MasterVolume() const { return m_masterVolume; }
  // The volume the editor sets: sent within range (full volume otherwise), then taken as if the
  // instrument had sent it.
  void SetMasterVolume(int volume);

  RemoteResult OnRcvShortMessage(IRemoteMIDI* link, uint64_t timeUs, const uint8_t* bytes, int length,
                                 int source) override;
  RemoteResult OnRcvProgramChange(IRemoteMIDI* link, int bank, int program) override;
  RemoteResult OnRcvModeData(IRemoteMIDI* link, const uint8_t* modeData) override;
  RemoteResult OnRcvCurrentProgDump(IRemoteMIDI* link, const uint8_t* data, size_t size) override;
  RemoteResult OnRcvProgDump(IRemoteMIDI* link, int bank, int number, const uint8_t* data, size_t size) override;
  RemoteResult OnRcvCurrentCombiDump(IRemoteMIDI* link, const uint8_t* data, size_t size) override;
  RemoteResult OnRcvCombiDump(IRemoteMIDI* link, int bank, int number, const uint8_t* data, size_t size) override;
  RemoteResult OnRcvCurrentSongTimbreDump(IRemoteMIDI* link, const uint8_t* data, size_t size) override;
  RemoteResult OnRcvSongTimbreDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) override;
  RemoteResult OnRcvSongCtrlDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) override;
  RemoteResult OnRcvSongEventDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) override;
  RemoteResult OnRcvGlobalDump(IRemoteMIDI* link, const uint8_t* data, size_t size) override;
  RemoteResult OnRcvDrumKitDump(IRemoteMIDI* link, int bank, int kit, const uint8_t* data, size_t size) override;
  RemoteResult OnRcvArpPatternDump(IRemoteMIDI* link, int pattern, const uint8_t* data, size_t size) override;
  RemoteResult OnRcvOptionPCMInfo(IRemoteMIDI* link, int info, PCMInfoState* state) override;
  RemoteResult OnRcvPCMBankInfoBankListDump(IRemoteMIDI* link, bool multisample, PCMInfoState* state,
                                            const uint8_t* data, size_t size) override;
  RemoteResult OnRcvPCMBankInfoSampleNameListDump(IRemoteMIDI* link, bool multisample, int bank, PCMInfoState* state,
                                                  const uint8_t* data, size_t size) override;
  RemoteResult OnExBankChanged(IRemoteMIDI* link) override;
  RemoteResult OnRcvMasterVolume(IRemoteMIDI* link, int value) override;
  RemoteResult OnRcvModeChange(IRemoteMIDI* link, int mode) override;
  RemoteResult OnRcvParamChange(IRemoteMIDI* link, int section, int number, int value) override;
  RemoteResult OnRcvDrumKitParamChange(IRemoteMIDI* link, int kit, int key, int parameter, int value) override;
  RemoteResult OnRcvArpPatternParamChange(IRemoteMIDI* link, int pattern, int parameter, int step, int value,
                                          int extra) override;
  RemoteResult OnRcvTrackProgramChange(IRemoteMIDI* link, int mode, int track, int bank, int program) override;
  int GetTrackChannelForRemote(IRemoteMIDI* link, int mode, int track) override;
  RemoteResult OnRcvRealtime(IRemoteMIDI* link, uint8_t status, bool running, bool previous) override;

 private:
  RootContext& m_context;
  CConnection& m_connection;
  CListeners& m_listeners;
  CDumpReceiver& m_dumps;
  CSelectionFollower& m_selections;
  CValueRouter& m_values;
  std::atomic<int> m_masterVolume{kFullVolume};
};

}  // namespace N58237
