/*
 * Declares the recorded call and the link engine that collects such calls. The recording overrides
 * build a LinkCall and pass it to Record, while the inline overrides answer at once and leave no
 * trace in the list. A test runs the code, takes the list and compares it with one it built
 * itself, and PrintTo makes a mismatch readable. Calls can arrive from any thread because the
 * list, the result and the mode sit behind m_lock and the global channel is atomic.
 */
#pragma once
// A link engine that sends nothing: it records every parameter change, drum-kit and arpeggio
// change, short message, master volume and current song timbre dump it is asked to send, in call
// order, so that tests compare exact send lists. Every other operation answers success or a
// default. Any thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "link/interfaces/RemoteMIDI.h"

namespace N58237 {

// One recorded send: the operation's name, its number arguments in order, and the bytes it carried
// (the short message, or the dump's data).
struct LinkCall {
  // The name of the method that was called, spelled as in the interface; a test that builds an
  // entry by hand must match it exactly.
  std::string op;
  // 64 bits wide so that microsecond times and sizes fit beside the plain int arguments.
  std::vector<int64_t> args;
  std::vector<uint8_t> bytes;

  // Compares name, arguments and bytes, so two sends are equal only when all three match.
  bool operator==(const LinkCall&) const = default;

  // The engine's own SendParamChange records through this function too, so the name and argument
  // order a test expects cannot drift from what is recorded. The next two work the same way.
  static LinkCall Param(int section, int parameter, int value) {
    return LinkCall{"SendParamChange", {section, parameter, value}, {}};
  }
  static LinkCall DrumKitParam(int kit, int key, int parameter, int value) {
    return LinkCall{"SendDrumKitParamChange", {kit, key, parameter, value}, {}};
  }
  static LinkCall ArpPatternParam(int pattern, int parameter, int step, int value, int extra) {
    return LinkCall{"SendArpPatternParamChange", {pattern, parameter, step, value, extra}, {}};
  }
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of LinkCall.
void PrintTo(const LinkCall& call, std::ostream* out);

class CFakeRemoteMIDI : public IRemoteMIDI {
 public:
  // The sends recorded so far, and the same with the list emptied.
  std::vector<LinkCall> Calls();
  // Lets a test check one step at a time: what is returned here no longer shows in the next list.
  std::vector<LinkCall> TakeCalls();
  // What the recorded sends return (RSR_OK unless a test sets a failure).
  void SetSendResult(RemoteResult result);
  // The mode GetMode reports (SendModeChange also sets it).
  void SetMode(int mode);

  // Opening succeeds but keeps no state: IsProgressOpen stays false and nothing is ever reported
  // as cancelled.
  bool OpenProgress() override { return true; }
  void CloseProgress() override {}
  bool IsProgressOpen() override { return false; }
  bool IsCancelled() override { return false; }
  void CancelTransfer() override {}
  bool BeginProgress(const char*, unsigned, unsigned, unsigned) override { return true; }
  void UpdateProgress(unsigned, unsigned, const char*) override {}
  // Returns at once, so code that waits for a transfer sees it finished without any reply having
  // arrived.
  RemoteResult WaitWithProgress(uint32_t) override { return RSR_OK; }
  bool ConnectByNames(IRemoteMIDICallback*, bool, const char*, const char*) override { return true; }
  bool ConnectByInName(IRemoteMIDICallback*, bool, const char*) override { return true; }
  bool ConnectAutoSearch(IRemoteMIDICallback*, bool) override { return true; }
  void Close() override {}
  // Reports success without writing the outputs, which keep whatever the caller put there.
  bool GetPortInfo(MIDIPortDesc*, MIDIPortDesc*, uint8_t*, uint8_t*) override { return true; }
  void ResetTrackBanks() override {}
  // Goes through the virtual call, so a class derived from this one that overrides ResetTrackBanks
  // sees both resets.
  void ResetTrackState() override { ResetTrackBanks(); }
  int GetMode() override;
  void GetCurrentSound(uint8_t* bankAndNumber) override;
  int GetGlobalChannel() override { return m_globalChannel; }
  // Points at a member that is all zero and not written in this class; it is valid as long as the
  // engine lives.
  const uint8_t* GetModeData() override { return m_modeData; }
  int GetBankMapMode() override { return 0; }
  // Any value but 1 comes back as 0. Nothing is stored, so GetBankMapMode still answers 0 after a
  // 1 was set.
  int SetBankMapMode(int value) override { return value == 1 ? 1 : 0; }
  void SetGlobalChannel(int channel) override { m_globalChannel = channel; }
  int GetOutputDevice() override { return kRemoteOutputWinMM; }
  void SetPrgChgToGUI(bool) override {}
  bool GetBusyFlag() override { return false; }
  int GetVersion() override { return 0; }
  RemoteResult SendShortTimed(uint64_t timeUs, const uint8_t* bytes, int length) override;
  // Like the other inline operations that return RSR_OK, this is not recorded and ignores
  // SetSendResult. A test that needs to see such a send has to make it a recording override first.
  RemoteResult SendProgramChange(int, int) override { return RSR_OK; }
  RemoteResult RequestMode() override { return RSR_OK; }
  RemoteResult RequestCurrentProgram() override { return RSR_OK; }
  RemoteResult RequestProgram(int, int) override { return RSR_OK; }
  RemoteResult RequestCurrentCombi() override { return RSR_OK; }
  RemoteResult RequestCombi(int, int) override { return RSR_OK; }
  RemoteResult RequestCurrentSongTimbre() override { return RSR_OK; }
  RemoteResult RequestSongTimbre(int) override { return RSR_OK; }
  RemoteResult RequestSong(int) override { return RSR_OK; }
  RemoteResult SendEmptySongCtrl(int, const uint8_t*) override { return RSR_OK; }
  RemoteResult RequestGlobal() override { return RSR_OK; }
  RemoteResult RequestDrumKit(int, int) override { return RSR_OK; }
  RemoteResult SendArpPattern(int, const uint8_t*, size_t, bool) override { return RSR_OK; }
  RemoteResult RequestArpPattern(int) override { return RSR_OK; }
  RemoteResult RequestSongCtrl(int) override { return RSR_OK; }
  RemoteResult RequestSongEvent(int) override { return RSR_OK; }
  RemoteResult RequestOptionPCMInfo() override { return RSR_OK; }
  RemoteResult RequestPCMBankList(bool, size_t) override { return RSR_OK; }
  RemoteResult RequestSampleNameList(bool, int, size_t) override { return RSR_OK; }
  // Hands out the member itself, so what a caller changes in it is seen by the next caller.
  PCMInfoState* GetPCMInfoState() override { return &m_pcmInfo; }
  RemoteResult WriteProgram(int, int) override { return RSR_OK; }
  RemoteResult WriteCombi(int, int) override { return RSR_OK; }
  RemoteResult StoreProgramBank(int) override { return RSR_OK; }
  RemoteResult StoreCombiBank(int) override { return RSR_OK; }
  RemoteResult StoreCurrentSongTimbre() override { return RSR_OK; }
  RemoteResult StoreDrumKitBank() override { return RSR_OK; }
  RemoteResult StoreArpPatternBank() override { return RSR_OK; }
  RemoteResult SendCurrentProgram(const uint8_t*, size_t) override { return RSR_OK; }
  RemoteResult SendProgram(int, int, const uint8_t*, size_t, bool) override { return RSR_OK; }
  RemoteResult SendCurrentCombi(const uint8_t*, size_t) override { return RSR_OK; }
  RemoteResult SendCombi(int, int, const uint8_t*, size_t, bool) override { return RSR_OK; }
  RemoteResult SendCurrentSongTimbre(const uint8_t* data, size_t size) override;
  RemoteResult SendSong(int, uint8_t*, size_t, uint8_t*, size_t, const uint8_t*, size_t, bool) override {
    return RSR_OK;
  }
  RemoteResult SendSongTimbre(int, const uint8_t*, size_t) override { return RSR_OK; }
  RemoteResult SendSongCtrl(int, const uint8_t*, size_t) override { return RSR_OK; }
  RemoteResult SendSongEvent(int, const uint8_t*, size_t) override { return RSR_OK; }
  RemoteResult SendGlobal(const uint8_t*, size_t) override { return RSR_OK; }
  RemoteResult SendDrumKit(int, int, const uint8_t*, size_t, bool) override { return RSR_OK; }
  RemoteResult SendMasterVolume(int value) override;
  RemoteResult SendGMSystemOn() override { return RSR_OK; }
  RemoteResult SendModeChange(int mode) override;
  RemoteResult SendParamChange(int section, int parameter, int value) override;
  RemoteResult SendDrumKitParamChange(int kit, int key, int parameter, int value) override;
  RemoteResult SendArpPatternParamChange(int pattern, int parameter, int step, int value, int extra) override;
  RemoteResult SendSongSelect(int) override { return RSR_OK; }
  // Inputs and outputs share one list, so both always show the same ports.
  const MIDIPortList* GetInputPortList() override { return &m_ports; }
  const MIDIPortList* GetOutputPortList() override { return &m_ports; }

 private:
  RemoteResult Record(LinkCall call);

  // Guards m_calls, m_result and m_mode.
  std::mutex m_lock;
  std::vector<LinkCall> m_calls;
  RemoteResult m_result = RSR_OK;
  // The same start value as modeByte in CFakeHostProxy, so link and proxy agree until a test
  // changes one.
  int m_mode = 2;
  // Atomic because its inline getter and setter do not take m_lock.
  std::atomic<int> m_globalChannel{0};
  uint8_t m_modeData[kModeDataBytes] = {};
  PCMInfoState m_pcmInfo;
  MIDIPortList m_ports;
};

}  // namespace N58237
