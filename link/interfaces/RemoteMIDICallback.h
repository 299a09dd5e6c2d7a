#pragma once
// What the link hands to the model root: every message parsed from the instrument's input, as
// calls of IRemoteMIDICallback. The first argument of each is the link engine. Results are
// RemoteResult words that complete a waiting session (a reply handled with 0 ends the request
// with success). Calls come from the MIDI input thread, except OnRcvParamChange and
// OnRcvTrackProgramChange (the parameter-change receiver thread) and OnExBankChanged (the
// notification receiver thread).
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "link/interfaces/RemoteResult.h"

namespace N58237 {

class IRemoteMIDI;

// The expansion-bank info exchange: the callbacks set the step to 20 before a bank list is
// expected and to 21 before a sample name list (0 otherwise), and the count to the expected
// message size; the parser takes list dumps only at their step.
struct PCMInfoState {
  std::atomic<int> step{0};
  std::atomic<int> count{0};
};

// Received mode data: bytes 7-10 and 11 of the message, then the marker 0xAA.
constexpr size_t kModeDataBytes = 6;

class IRemoteMIDICallback {
 public:
  virtual ~IRemoteMIDICallback() = default;
  virtual RemoteResult OnRcvShortMessage(IRemoteMIDI* link, uint64_t timeUs, const uint8_t* bytes, int length,
                                         int source) = 0;
  virtual RemoteResult OnRcvProgramChange(IRemoteMIDI* link, int bank, int program) = 0;
  virtual RemoteResult OnRcvModeData(IRemoteMIDI* link, const uint8_t* modeData) = 0;
  virtual RemoteResult OnRcvCurrentProgDump(IRemoteMIDI* link, const uint8_t* data, size_t size) = 0;
  // number -1: a whole bank.
  virtual RemoteResult OnRcvProgDump(IRemoteMIDI* link, int bank, int number, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult OnRcvCurrentCombiDump(IRemoteMIDI* link, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult OnRcvCombiDump(IRemoteMIDI* link, int bank, int number, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult OnRcvCurrentSongTimbreDump(IRemoteMIDI* link, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult OnRcvSongTimbreDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult OnRcvSongCtrlDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult OnRcvSongEventDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult OnRcvGlobalDump(IRemoteMIDI* link, const uint8_t* data, size_t size) = 0;
  // bank: 1 for bank byte 0x40, else the bank byte; kit -1: a whole bank.
  virtual RemoteResult OnRcvDrumKitDump(IRemoteMIDI* link, int bank, int kit, const uint8_t* data, size_t size) = 0;
  // pattern -1: all patterns.
  virtual RemoteResult OnRcvArpPatternDump(IRemoteMIDI* link, int pattern, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult OnRcvOptionPCMInfo(IRemoteMIDI* link, int info, PCMInfoState* state) = 0;
  virtual RemoteResult OnRcvPCMBankInfoBankListDump(IRemoteMIDI* link, bool multisample, PCMInfoState* state,
                                                    const uint8_t* data, size_t size) = 0;
  virtual RemoteResult OnRcvPCMBankInfoSampleNameListDump(IRemoteMIDI* link, bool multisample, int bank,
                                                          PCMInfoState* state, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult OnExBankChanged(IRemoteMIDI* link) = 0;
  virtual RemoteResult OnRcvMasterVolume(IRemoteMIDI* link, int value) = 0;
  virtual RemoteResult OnRcvModeChange(IRemoteMIDI* link, int mode) = 0;
  virtual RemoteResult OnRcvParamChange(IRemoteMIDI* link, int section, int number, int value) = 0;
  virtual RemoteResult OnRcvDrumKitParamChange(IRemoteMIDI* link, int kit, int key, int parameter, int value) = 0;
  virtual RemoteResult OnRcvArpPatternParamChange(IRemoteMIDI* link, int pattern, int parameter, int step, int value,
                                                  int extra) = 0;
  virtual RemoteResult OnRcvTrackProgramChange(IRemoteMIDI* link, int mode, int track, int bank, int program) = 0;
  // The MIDI channel of a MULTI track.
  virtual int GetTrackChannelForRemote(IRemoteMIDI* link, int mode, int track) = 0;
  virtual RemoteResult OnRcvRealtime(IRemoteMIDI* link, uint8_t status, bool running, bool previous) = 0;
};

}  // namespace N58237
