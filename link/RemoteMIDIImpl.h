#pragma once
// CRemoteMIDIImpl: the link engine. It keeps what the instrument told it (identity, global
// channel, mode, current selections), turns every request of the editor into SysEx sessions and
// short messages, and finds the instrument on the MIDI ports. Answers come back through the
// receiver to IRemoteMIDICallback.
//
// Threads: construction, destruction, the connect procedures, Close and every SysEx operation run
// on the owner (GUI) thread; SendShortTimed, SendProgramChange and SendSongSelect use only the
// output queue and may run beside a transfer. Close must not run while another thread waits in a
// session.
#include <cstdarg>
#include <functional>
#include <memory>
#include <string>

#include "link/LinkState.h"
#include "link/MIDIOut.h"
#include "link/NotifyReceiver.h"
#include "link/SysExReceiver.h"
#include "link/TransferSession.h"
#include "link/interfaces/RemoteMIDI.h"
#include "platform/AsyncDispatch.h"
#include "platform/AsyncProgressUI.h"
#include "platform/ThreadCheck.h"

namespace N58237 {

// What the engine is built on: the GUI-thread dispatcher, the progress dialog and the MIDI device
// classes. Null members take the platform's own; the engine owns what it creates, never what it is
// given.
struct RemoteMIDIEnvironment {
  IAsyncDispatch* dispatcher = nullptr;
  IAsyncProgressUI* progressUI = nullptr;
  std::function<IMIDIIn*()> createInput;
  std::function<IMIDIOut*()> createOutput;
};

// A text formatted into at most 255 characters.
std::string FormatString(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// The name shown for a port: "USB-MIDI" for a WinMM port, with " #" and its position among the
// list's ports of that kind when there are several; "Unknown" for any other kind; "" when the
// port is not in the list.
std::string GetMIDIPortDisplayName(const MIDIPortList& ports, const MIDIPortDesc& port);

class CRemoteMIDIImpl : public IRemoteMIDI {
 public:
  explicit CRemoteMIDIImpl(RemoteMIDIEnvironment environment = {});
  ~CRemoteMIDIImpl() override;
  CRemoteMIDIImpl(const CRemoteMIDIImpl&) = delete;
  CRemoteMIDIImpl& operator=(const CRemoteMIDIImpl&) = delete;

  // Owner of the progress dialog (a native window handle); written by the model root.
  void* ParentWindow = nullptr;

  bool OpenProgress() override;
  void CloseProgress() override;
  bool IsProgressOpen() override;
  bool IsCancelled() override;
  void CancelTransfer() override;
  bool BeginProgress(const char* caption, unsigned range, unsigned span, unsigned base) override;
  void UpdateProgress(unsigned total, unsigned done, const char* label) override;
  RemoteResult WaitWithProgress(uint32_t ms) override;

  bool ConnectByNames(IRemoteMIDICallback* callback, bool standalone, const char* inputName,
                      const char* outputName) override;
  bool ConnectByInName(IRemoteMIDICallback* callback, bool standalone, const char* displayName) override;
  bool ConnectAutoSearch(IRemoteMIDICallback* callback, bool standalone) override;
  void Close() override;
  bool GetPortInfo(MIDIPortDesc* output, MIDIPortDesc* input, uint8_t* identity, uint8_t* modeData) override;

  void ResetTrackBanks() override;
  void ResetTrackState() override;
  int GetMode() override;
  void GetCurrentSound(uint8_t* bankAndNumber) override;
  int GetGlobalChannel() override;
  const uint8_t* GetModeData() override;
  int GetBankMapMode() override;
  int SetBankMapMode(int value) override;
  void SetGlobalChannel(int channel) override;
  int GetOutputDevice() override;
  void SetPrgChgToGUI(bool flag) override;
  bool GetBusyFlag() override;
  int GetVersion() override;

  RemoteResult SendShortTimed(uint64_t timeUs, const uint8_t* bytes, int length) override;
  RemoteResult SendProgramChange(int bank, int program) override;

  RemoteResult RequestMode() override;
  RemoteResult RequestCurrentProgram() override;
  RemoteResult RequestProgram(int bank, int number) override;
  RemoteResult RequestCurrentCombi() override;
  RemoteResult RequestCombi(int bank, int number) override;
  RemoteResult RequestCurrentSongTimbre() override;
  RemoteResult RequestSongTimbre(int song) override;
  RemoteResult RequestSong(int song) override;
  RemoteResult SendEmptySongCtrl(int song, const uint8_t* buffer) override;
  RemoteResult RequestGlobal() override;
  RemoteResult RequestDrumKit(int bankSelector, int kit) override;
  RemoteResult SendArpPattern(int pattern, const uint8_t* data, size_t size, bool store) override;
  RemoteResult RequestArpPattern(int pattern) override;
  RemoteResult RequestSongCtrl(int song) override;
  RemoteResult RequestSongEvent(int song) override;
  RemoteResult RequestOptionPCMInfo() override;
  RemoteResult RequestPCMBankList(bool multisample, size_t expectedSize) override;
  RemoteResult RequestSampleNameList(bool multisample, int bank, size_t expectedSize) override;
  PCMInfoState* GetPCMInfoState() override;

  RemoteResult WriteProgram(int bank, int number) override;
  RemoteResult WriteCombi(int bank, int number) override;
  RemoteResult StoreProgramBank(int bank) override;
  RemoteResult StoreCombiBank(int bank) override;
  RemoteResult StoreCurrentSongTimbre() override;
  RemoteResult StoreDrumKitBank() override;
  RemoteResult StoreArpPatternBank() override;

  RemoteResult SendCurrentProgram(const uint8_t* data, size_t size) override;
  RemoteResult SendProgram(int bank, int number, const uint8_t* data, size_t size, bool write) override;
  RemoteResult SendCurrentCombi(const uint8_t* data, size_t size) override;
  RemoteResult SendCombi(int bank, int number, const uint8_t* data, size_t size, bool write) override;
  RemoteResult SendCurrentSongTimbre(const uint8_t* data, size_t size) override;
  RemoteResult SendSong(int song, uint8_t* songRecords, size_t timbreSize, uint8_t* control, size_t controlSize,
                        const uint8_t* events, size_t eventSize, bool newSong) override;
  RemoteResult SendSongTimbre(int song, const uint8_t* data, size_t size) override;
  RemoteResult SendSongCtrl(int song, const uint8_t* data, size_t size) override;
  RemoteResult SendSongEvent(int song, const uint8_t* data, size_t size) override;
  RemoteResult SendGlobal(const uint8_t* data, size_t size) override;
  RemoteResult SendDrumKit(int bankSelector, int kit, const uint8_t* data, size_t size, bool store) override;

  RemoteResult SendMasterVolume(int value) override;
  RemoteResult SendGMSystemOn() override;
  RemoteResult SendModeChange(int mode) override;
  RemoteResult SendParamChange(int section, int parameter, int value) override;
  RemoteResult SendDrumKitParamChange(int kit, int key, int parameter, int value) override;
  RemoteResult SendArpPatternParamChange(int pattern, int parameter, int step, int value, int extra) override;
  RemoteResult SendSongSelect(int song) override;

  const MIDIPortList* GetInputPortList() override { return &m_inputPorts; }
  const MIDIPortList* GetOutputPortList() override { return &m_outputPorts; }

  // The output's low-speed flag (set by the first global dump after a connect); false without one.
  bool IsLowSpeed();
  // Empties both port lists and enumerates the devices again.
  void RefreshPortLists();
  TransferSession& Session() { return m_session; }
  LinkState& State() { return m_state; }

  // Song records (model/RecordSizes.h): the timbre set, an empty flag, a byte whose low nibble is
  // the song-control value.
  static constexpr size_t kSongRecordBytes = ::N58237::kSongRecordBytes;
  static constexpr size_t kSongTempoOffset = ::N58237::kSongTempoOffset;

 private:
  uint8_t Channel() const { return m_state.globalChannel.load(); }
  bool Connected() const { return m_state.connected.load(); }
  uint8_t LowSpeed(uint8_t flags);
  RemoteResult Run(TransferRequest request);
  // A dump answered by a RESULT REPORT.
  RemoteResult SendReported(SysExBytes header, const uint8_t* data, size_t size, uint8_t flags, unsigned total,
                            uint32_t timeoutMs = 0);
  // A short message answered by a RESULT REPORT.
  RemoteResult AskReported(SysExBytes message, uint32_t timeoutMs);
  // An object dump request answered by the dump (reply kind, 0xFF: any) or a RESULT REPORT.
  RemoteResult RequestObject(uint8_t kind, uint8_t bank, uint8_t hi, uint8_t lo, uint8_t replyKind, uint8_t flags,
                             unsigned expected, bool errorTemplate = true, uint32_t timeoutMs = 0);
  RemoteResult RequestCurrent(uint8_t kind, uint8_t flags, unsigned expected);
  RemoteResult RequestOneSongTimbre(int song);
  // One song's control block, timbre set and events; *noSuchSong tells whether the control block
  // was answered "does not exist" (the song then sends nothing more).
  RemoteResult SendOneSong(int song, uint8_t* record, size_t timbreSize, uint8_t* control, size_t controlSize,
                           const uint8_t* events, size_t eventSize, bool empty, bool* noSuchSong = nullptr);
  RemoteResult StoreRequest(uint8_t kind, uint8_t bank);
  RemoteResult RunDeviceInquiry();

  // Connection.
  bool CommonStart(IRemoteMIDICallback* callback, bool standalone);
  bool TryPair(IMIDIIn* input, const MIDIPortDesc& inPort, CMIDIOut* output, const MIDIPortDesc& outPort,
               unsigned total, unsigned tries, bool traceVersion);
  bool TryNamedPair(IMIDIIn* in, const MIDIPortDesc& inPort, CMIDIOut* out, const MIDIPortDesc& outPort,
                    bool traceVersion);
  bool FinishConnect(bool found, bool windowOpened);
  IMIDIIn* OpenInput(const MIDIPortDesc& port);
  CMIDIOut* OpenOutput(const MIDIPortDesc& port);
  void SetInput(IMIDIIn* input);
  void CloseDevices();

  RemoteMIDIEnvironment m_env;
  std::unique_ptr<IAsyncDispatch> m_ownDispatcher;
  std::unique_ptr<IAsyncProgressUI> m_ownUI;
  IAsyncDispatch* m_dispatcher;
  CThreadCheck m_ownerCheck;

  LinkState m_state;
  TransferSession m_session;
  CSysExReceiver m_receiver;
  CNotifyReceiver m_notifier;
  uint8_t m_memberCode = 0xFF;
  uint8_t m_modeData[kModeDataBytes] = {};

  CMIDIOut* m_output = nullptr;
  IMIDIIn* m_input = nullptr;
  MIDIPortDesc m_openInput;
  MIDIPortDesc m_openOutput;
  MIDIPortList m_inputPorts;
  MIDIPortList m_outputPorts;
  IRemoteMIDICallback* m_callback = nullptr;
  bool m_standalone = false;
};

// The engine on the platform's own devices; null when it cannot be made.
IRemoteMIDI* CreateRemoteMIDI();

// Writes the song tempo x 100 (16 bits, least significant first) into a song's timbre set.
void SetSongTimbreTempo(uint8_t* timbreSet, uint16_t tempoX100);

}  // namespace N58237
