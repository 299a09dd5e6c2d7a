#pragma once
// Everything the instrument sends arrives here: short messages one by one, SysEx in input
// buffers that may cut a message anywhere. The receiver reassembles SysEx from F0 to F7, decodes
// dump payloads while they arrive, recognises every message of the protocol, hands each one to
// IRemoteMIDICallback and completes the running session when the awaited answer has arrived.
// Parameter changes and MULTI track program changes go through rings to a worker thread of their
// own, so the input thread never waits for the model. A large dump that nobody asked for gets a
// receive-progress session on the GUI thread.
//
// Threads: OnMIDILong/OnMIDIShort on the MIDI input thread (one at a time); OnAsyncDispatch on
// the dispatcher's (GUI) thread only, the thread that created the receiver; SetCallback/SetInput while no input
// arrives; the rest any thread. The assembler lock is never held across a callback.
#include <atomic>
#include <cstdint>

#include "link/LinkState.h"
#include "link/ReceiveAssembler.h"
#include "link/ReceiveRing.h"
#include "link/TransferSession.h"
#include "link/interfaces/RemoteMIDICallback.h"
#include "platform/AsyncDispatch.h"
#include "platform/Event.h"
#include "platform/MIDIPort.h"
#include "platform/ThreadCheck.h"
#include "platform/XThread.h"

namespace N58237 {

struct ReceivedParamChange {
  int section;
  int number;
  int value;
};

struct ReceivedTrackProgram {
  int track;
  int bank;
  int program;
};

// The source tag of short messages handed to OnRcvShortMessage.
constexpr int kShortMessageSourceLink = 5;
// Reserved at each connect: no dump of the protocol reallocates while it arrives.
constexpr size_t kRawReserve = 2048;
constexpr size_t kDecodedReserve = 0xA00000;

class CSysExReceiver : public IMIDIInCallback, public IAsyncDispatchHandler, private IXThreadProc {
 public:
  // engine is handed to every callback; session is completed by answers; dispatcher (GUI thread,
  // may be null) runs the receive-progress session and gives input buffers back.
  CSysExReceiver(LinkState* state, TransferSession* session, IAsyncDispatch* dispatcher, IRemoteMIDI* engine);
  ~CSysExReceiver() override;
  CSysExReceiver(const CSysExReceiver&) = delete;
  CSysExReceiver& operator=(const CSysExReceiver&) = delete;

  // Starts and stops the parameter-change receiver thread (the engine does so at connect and
  // close; the destructor stops it). Until it runs, received changes wait in their rings. Owner
  // thread only.
  bool Start();
  void Stop();

  void SetCallback(IRemoteMIDICallback* callback) { m_callback.store(callback); }
  // Input from any other device is ignored.
  void SetInput(IMIDIIn* input) { m_input.store(input); }
  ReceiveAssembler& Assembler() { return m_assembler; }
  // Wakes the parameter-change receiver (after PrgChgToGUI was cleared).
  void WakeReceiver() { m_rcvEvent.Set(); }

  // IMIDIInCallback
  void OnMIDIShort(IMIDIIn* device, uint64_t timeUs, const uint8_t* bytes, int length) override;
  void OnMIDILong(IMIDIIn* device, uint64_t timeUs, const uint8_t* bytes, int length) override;
  void OnMIAddBuffer(IMIDIIn* device, uintptr_t inputHandle, void* header) override;
  // IAsyncDispatchHandler: message 1 starts the receive-progress session of an unrequested dump.
  intptr_t OnAsyncDispatch(uintptr_t data, int argument) override;

  static constexpr uintptr_t kMsgReceiveProgress = 1;

  size_t DroppedParamChanges() const { return m_paramRing.Dropped(); }
  size_t DroppedTrackPrograms() const { return m_trackRing.Dropped(); }

 private:
  void HandleLong(const uint8_t* bytes, size_t length);
  void ParseSysEx(bool final);
  void ParseObjectDump(const SysExBytes& raw, size_t length, bool final);
  void ParseCurrentDump(const SysExBytes& raw, size_t length, bool final);
  RemoteResult DeliverObjectDump(const SysExBytes& raw, const uint8_t* data, size_t size);
  uint32_t ThreadProc() override;
  void StopThread();

  LinkState* m_state;
  TransferSession* m_session;
  IAsyncDispatch* m_dispatcher;
  IRemoteMIDI* m_engine;
  std::atomic<IRemoteMIDICallback*> m_callback{nullptr};
  std::atomic<IMIDIIn*> m_input{nullptr};
  ReceiveAssembler m_assembler;
  CReceiveRing<ReceivedParamChange> m_paramRing;
  CReceiveRing<ReceivedTrackProgram> m_trackRing;
  CThreadCheck m_guiCheck;  // the thread that created the receiver runs the dispatcher
  CPvlEvent m_rcvEvent;
  std::atomic<bool> m_quit{false};
  CXThread m_rcvThread;
};

}  // namespace N58237
