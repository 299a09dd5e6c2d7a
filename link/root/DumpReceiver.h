#pragma once
// CDumpReceiver: the model root's part that takes the dumps the instrument sends, as the link hands
// them to the root. A dump is copied into the image only when its size and indexes fit exactly
// (anything else is refused and changes nothing); edit-buffer dumps are ignored during an audition
// or while the root protects the edit buffers; every change becomes a notice for the pages on the
// GUI thread. The expansion-bank lists fill the registries.
//
// Threads: the link's receiving threads. The image is written under the model lock, held for the
// copy only; notices are posted, never delivered from here.
#include <cstddef>
#include <cstdint>

#include "link/interfaces/RemoteMIDICallback.h"
#include "link/root/RootContext.h"

namespace N58237 {

class CDumpReceiver {
 public:
  explicit CDumpReceiver(RootContext& context) : m_context(context) {}
  CDumpReceiver(const CDumpReceiver&) = delete;
  CDumpReceiver& operator=(const CDumpReceiver&) = delete;

  // The edit buffers.
  RemoteResult OnRcvCurrentProgDump(IRemoteMIDI* link, const uint8_t* data, size_t size);
  RemoteResult OnRcvCurrentCombiDump(IRemoteMIDI* link, const uint8_t* data, size_t size);
  RemoteResult OnRcvCurrentSongTimbreDump(IRemoteMIDI* link, const uint8_t* data, size_t size);
  // Banks, songs, the Global, kits and patterns; a negative bank, number or song is the whole area.
  RemoteResult OnRcvProgDump(IRemoteMIDI* link, int bank, int number, const uint8_t* data, size_t size);
  RemoteResult OnRcvCombiDump(IRemoteMIDI* link, int bank, int number, const uint8_t* data, size_t size);
  RemoteResult OnRcvSongTimbreDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size);
  RemoteResult OnRcvSongCtrlDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size);
  RemoteResult OnRcvSongEventDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size);
  RemoteResult OnRcvGlobalDump(IRemoteMIDI* link, const uint8_t* data, size_t size);
  RemoteResult OnRcvDrumKitDump(IRemoteMIDI* link, int bank, int kit, const uint8_t* data, size_t size);
  RemoteResult OnRcvArpPatternDump(IRemoteMIDI* link, int pattern, const uint8_t* data, size_t size);
  // The expansion banks.
  RemoteResult OnRcvOptionPCMInfo(IRemoteMIDI* link, int info, PCMInfoState* state);
  RemoteResult OnRcvPCMBankInfoBankListDump(IRemoteMIDI* link, bool multisample, PCMInfoState* state,
                                            const uint8_t* data, size_t size);
  RemoteResult OnRcvPCMBankInfoSampleNameListDump(IRemoteMIDI* link, bool multisample, int bank, PCMInfoState* state,
                                                  const uint8_t* data, size_t size);
  RemoteResult OnExBankChanged(IRemoteMIDI* link);

 private:
  RootContext& m_context;
};

}  // namespace N58237
