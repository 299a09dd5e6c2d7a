#pragma once
// IRemoteMIDI: the link engine as the model root and the sections reach it. Every request of the
// editor to the instrument goes through it; what the instrument sends comes back through
// IRemoteMIDICallback. Results are RemoteResult words (callers test the sign) unless an
// operation says otherwise. Every operation that sends SysEx fails with RSR_FAILED without
// sending while the link is not connected; at most one SysEx operation runs at a time, and a
// parameter change issued during a transfer is refused with RSR_BUSY.
//
// Thread contract: the GUI thread or the plug-in's threads. SendShortTimed, SendProgramChange and
// SendSongSelect use only the output queue and may run beside a transfer.
#include <cstddef>
#include <cstdint>

#include "link/interfaces/RemoteMIDICallback.h"
#include "link/interfaces/RemoteResult.h"
#include "platform/MIDIPort.h"

namespace N58237 {

// The output port kind GetOutputDevice reports for a WinMM device.
constexpr int kRemoteOutputWinMM = 1;

class IRemoteMIDI {
 public:
  // Closes the link and stops its threads.
  virtual ~IRemoteMIDI() = default;

  // ---- The modal progress window of transfers ----
  // Opens the window (owned by the editor window); on success clears the cancelled flag, empties
  // the timed output queue and queues all-sound-off. True when it opened.
  virtual bool OpenProgress() = 0;
  virtual void CloseProgress() = 0;
  virtual bool IsProgressOpen() = 0;
  virtual bool IsCancelled() = 0;
  // Cancels the running transfer as the window's Cancel does: its wait ends with RSR_CANCELLED and
  // every later session fails so until the window is closed. Nothing while no transfer runs and no
  // window is open. GUI thread.
  virtual void CancelTransfer() = 0;
  virtual bool BeginProgress(const char* caption, unsigned range, unsigned span, unsigned base) = 0;
  virtual void UpdateProgress(unsigned total, unsigned done, const char* label) = 0;
  // Waits ms while keeping the window responsive; 0, or the refusal of the session.
  virtual RemoteResult WaitWithProgress(uint32_t ms) = 0;

  // ---- Connection ----
  // True when connected and the mode request succeeded.
  virtual bool ConnectByNames(IRemoteMIDICallback* callback, bool standalone, const char* inputName,
                              const char* outputName) = 0;
  virtual bool ConnectByInName(IRemoteMIDICallback* callback, bool standalone, const char* displayName) = 0;
  virtual bool ConnectAutoSearch(IRemoteMIDICallback* callback, bool standalone) = 0;
  virtual void Close() = 0;
  // Copies the ports in use, the identity (9 bytes) and the mode data (kModeDataBytes); each out
  // may be null. Returns the connected flag.
  virtual bool GetPortInfo(MIDIPortDesc* output, MIDIPortDesc* input, uint8_t* identity, uint8_t* modeData) = 0;

  // ---- State learned from the instrument ----
  // All 16 MULTI track bank pairs become 0xFF 0xFF.
  virtual void ResetTrackBanks() = 0;
  // ResetTrackBanks through the interface.
  virtual void ResetTrackState() = 0;
  virtual int GetMode() = 0;
  // Bank and number (2 bytes) of the current combination in mode 0, program in mode 2, song in
  // mode 4; 0, 0 in every other mode.
  virtual void GetCurrentSound(uint8_t* bankAndNumber) = 0;
  virtual int GetGlobalChannel() = 0;
  // The mode data: 4 bytes, 1 byte, the marker 0xAA once it arrived.
  virtual const uint8_t* GetModeData() = 0;
  virtual int GetBankMapMode() = 0;
  // Bank map on for value 1; returns the new flag.
  virtual int SetBankMapMode(int value) = 0;
  virtual void SetGlobalChannel(int channel) = 0;
  // The kind of the open output port (kRemoteOutputWinMM), 0 when none is open.
  virtual int GetOutputDevice() = 0;
  // Holds back received MULTI track program changes while set.
  virtual void SetPrgChgToGUI(bool flag) = 0;
  // The sequencer-running flag (Start or Continue received in MULTI, cleared by Stop).
  virtual bool GetBusyFlag() = 0;
  // Identity version bytes 1-3 as one 24-bit number.
  virtual int GetVersion() = 0;

  // ---- Short messages ----
  // Queues 1-4 bytes as given for the due time (microseconds); RSR_FAILED when not connected.
  virtual RemoteResult SendShortTimed(uint64_t timeUs, const uint8_t* bytes, int length) = 0;
  // Bank select and program change for the mode; in MULTI a song select.
  virtual RemoteResult SendProgramChange(int bank, int program) = 0;

  // ---- Requests (dumps the instrument sends back) ----
  virtual RemoteResult RequestMode() = 0;
  virtual RemoteResult RequestCurrentProgram() = 0;
  // bank negative: all banks; number negative: the whole bank.
  virtual RemoteResult RequestProgram(int bank, int number) = 0;
  virtual RemoteResult RequestCurrentCombi() = 0;
  virtual RemoteResult RequestCombi(int bank, int number) = 0;
  virtual RemoteResult RequestCurrentSongTimbre() = 0;
  // song negative: all songs.
  virtual RemoteResult RequestSongTimbre(int song) = 0;
  virtual RemoteResult RequestSong(int song) = 0;
  // Deletes a song on the instrument by sending a 1-byte song control block.
  virtual RemoteResult SendEmptySongCtrl(int song, const uint8_t* buffer) = 0;
  virtual RemoteResult RequestGlobal() = 0;
  // kit negative: a whole bank (or both for a negative selector).
  virtual RemoteResult RequestDrumKit(int bankSelector, int kit) = 0;
  // pattern negative: all patterns; store: then store the pattern bank.
  virtual RemoteResult SendArpPattern(int pattern, const uint8_t* data, size_t size, bool store) = 0;
  virtual RemoteResult RequestArpPattern(int pattern) = 0;
  virtual RemoteResult RequestSongCtrl(int song) = 0;
  virtual RemoteResult RequestSongEvent(int song) = 0;
  virtual RemoteResult RequestOptionPCMInfo() = 0;
  virtual RemoteResult RequestPCMBankList(bool multisample, size_t expectedSize) = 0;
  virtual RemoteResult RequestSampleNameList(bool multisample, int bank, size_t expectedSize) = 0;
  virtual PCMInfoState* GetPCMInfoState() = 0;

  // ---- Writes and stores on the instrument ----
  virtual RemoteResult WriteProgram(int bank, int number) = 0;
  virtual RemoteResult WriteCombi(int bank, int number) = 0;
  // bank negative: all banks.
  virtual RemoteResult StoreProgramBank(int bank) = 0;
  virtual RemoteResult StoreCombiBank(int bank) = 0;
  virtual RemoteResult StoreCurrentSongTimbre() = 0;
  virtual RemoteResult StoreDrumKitBank() = 0;
  virtual RemoteResult StoreArpPatternBank() = 0;

  // ---- Dumps sent to the instrument ----
  virtual RemoteResult SendCurrentProgram(const uint8_t* data, size_t size) = 0;
  // bank negative: all banks; number negative: the whole bank; write: then write or store.
  virtual RemoteResult SendProgram(int bank, int number, const uint8_t* data, size_t size, bool write) = 0;
  virtual RemoteResult SendCurrentCombi(const uint8_t* data, size_t size) = 0;
  virtual RemoteResult SendCombi(int bank, int number, const uint8_t* data, size_t size, bool write) = 0;
  virtual RemoteResult SendCurrentSongTimbre(const uint8_t* data, size_t size) = 0;
  // Song control, timbre set and events of one song (negative: all). The song records and the
  // control buffer are updated with the tempo and the song-control value on the way.
  virtual RemoteResult SendSong(int song, uint8_t* songRecords, size_t timbreSize, uint8_t* control, size_t controlSize,
                                const uint8_t* events, size_t eventSize, bool newSong) = 0;
  virtual RemoteResult SendSongTimbre(int song, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult SendSongCtrl(int song, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult SendSongEvent(int song, const uint8_t* data, size_t size) = 0;
  virtual RemoteResult SendGlobal(const uint8_t* data, size_t size) = 0;
  virtual RemoteResult SendDrumKit(int bankSelector, int kit, const uint8_t* data, size_t size, bool store) = 0;

  // ---- Single messages ----
  // The universal master volume, 0-0x3FFF.
  virtual RemoteResult SendMasterVolume(int value) = 0;
  virtual RemoteResult SendGMSystemOn() = 0;
  // The engine's mode becomes mode at once (also when not connected), then the mode change.
  virtual RemoteResult SendModeChange(int mode) = 0;
  // The 18-byte parameter change: section byte (PartCode), parameter number, raw value.
  virtual RemoteResult SendParamChange(int section, int parameter, int value) = 0;
  // Sent only in modes 6 and 8; elsewhere 0 without sending.
  virtual RemoteResult SendDrumKitParamChange(int kit, int key, int parameter, int value) = 0;
  // Sent only in modes 6 and 9; elsewhere 0 without sending.
  virtual RemoteResult SendArpPatternParamChange(int pattern, int parameter, int step, int value, int extra) = 0;
  virtual RemoteResult SendSongSelect(int song) = 0;

  // ---- Ports found by the connect procedures ----
  virtual const MIDIPortList* GetInputPortList() = 0;
  virtual const MIDIPortList* GetOutputPortList() = 0;
};

}  // namespace N58237
