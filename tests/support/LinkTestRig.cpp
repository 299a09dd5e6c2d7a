/*
 * Builds a complete link in one object and turns test calls into transfer requests that run on the
 * calling thread while the session's sender thread works. Connect opens the output, then the in
 * side, then starts the sender, and marks the link connected once all three have succeeded.
 * Disconnect undoes this, and the destructor relies on it. Time is held still until the sender is
 * idle, so a timeout cannot expire halfway through a sender step.
 */
#include "tests/support/LinkTestRig.h"

#include "platform/Event.h"

namespace N58237 {

LinkTestRig::LinkTestRig(LinkRigOptions options)
    : clock(options.startMs), m_options(options), m_guiThread(std::this_thread::get_id()) {
  receiver.SetCallback(&callback);
  receiver.Start();
  receiver.SetInput(&pair.in);
  receiver.Assembler().Reserve(kRawReserve, kDecodedReserve);
  session.SetOutput(&output);
  session.SetAbortHook([this] { receiver.Assembler().SetAbort(); });
  if (options.teska) teska = std::make_unique<CSimulatedTeska>(&pair.out, &pair.in);
}

LinkTestRig::~LinkTestRig() { Disconnect(); }

bool LinkTestRig::Connect(IMIDIInCallback* input) {
  const MIDIPortDesc port = CLoopbackMIDIIn::DefaultPorts()[0];
  if (!output.Open(port, 4, 1024, 1024)) return false;
  if (!pair.in.open(&port, input ? input : &receiver, m_options.inputBuffers, 2048)) return false;
  if (!session.StartSender()) return false;
  state.connected = true;
  m_connected = true;
  return true;
}

// Clearing m_connected first makes a second call, such as the destructor's, do nothing. The sender
// stops before the ports close, so it has no step left that could use a closed output.
void LinkTestRig::Disconnect() {
  if (!m_connected) return;
  m_connected = false;
  state.connected = false;
  session.StopSender();
  pair.in.close();
  output.Close();
}

RemoteResult LinkTestRig::Send(const SysExBytes& message, uint8_t flags) {
  return session.RunSession(TransferRequest::Message(message, flags));
}

RemoteResult LinkTestRig::Ask(const SysExBytes& message, const SysExBytes& reply, const SysExBytes& error,
                              uint8_t flags, uint32_t timeoutMs) {
  return session.RunSession(TransferRequest::Ask(message, reply, error, flags).Timeout(timeoutMs));
}

RemoteResult LinkTestRig::SendDump(const SysExBytes& header, const std::vector<uint8_t>& payload,
                                   const SysExBytes& reply, const SysExBytes& error, uint8_t flags) {
  TransferRequest request = TransferRequest::Dump(header, payload.data(), payload.size(), flags);
  request.reply = reply;
  request.error = error;
  return session.RunSession(std::move(request));
}

RemoteResult LinkTestRig::RequestDump(const SysExBytes& request, uint8_t flags) {
  const uint8_t channel = state.globalChannel;
  return Ask(request, MakeSysExHeaderSub(0xFF, SXF_OBJECT_DUMP, channel), MakeSysExHeader(SXF_RESULT_REPORT, channel),
             flags);
}

void LinkTestRig::WaitForSender() {
  WaitUntil([this] { return !session.IsSending(); });
}

// Waiting comes before the move so that a sender step sees one time throughout; pumping comes last
// so timers that fall due at the new time run within this call.
void LinkTestRig::AdvanceClock(uint64_t ms) {
  WaitForSender();
  clock.Advance(ms);
  dispatch.Pump();
}

LinkTestRig::TimePassing::TimePassing(LinkTestRig* rig, uint64_t stepMs) {
  m_ticker = std::thread([this, rig, stepMs] {
    while (!m_done.load()) {
      // Both conditions must hold: the GUI thread is blocked on a deadline and the sender has
      // nothing left to do. Otherwise virtual time could outrun work that is still making
      // progress.
      if (PvlIsInTimedWait(rig->m_guiThread) && !rig->session.IsSending())
        rig->clock.Advance(stepMs);
      else
        std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
}

LinkTestRig::TimePassing::~TimePassing() {
  m_done.store(true);
  // Joining here keeps the helper from touching the rig or its clock after WithTimePassing
  // returns.
  m_ticker.join();
}

}  // namespace N58237
