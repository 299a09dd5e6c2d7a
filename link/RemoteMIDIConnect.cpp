// Finding the instrument: the port lists, the three connect procedures and Close.
#include <exception>

#include "link/RemoteMIDIImpl.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {
constexpr int kInputBuffers = 1024;
constexpr int kInputBufferSize = 2048;
constexpr int kOutputBuffers = 4;
constexpr int kOutputBufferSize = 1024;
constexpr int kOutputQueue = 1024;
// The identity reply: F0 7E, any channel, 06 02 (identity reply), the maker; then family, member
// and version bytes up to F7, 15 bytes in all. The instrument answers within a second.
constexpr uint8_t kAnyChannel = 0xFF;  // a pattern byte that matches any value
constexpr size_t kIdentityReplyBytes = 15;
constexpr uint32_t kInquiryTimeoutMs = 1000;
}  // namespace

// The devices made here serve only to list the ports and are freed at once; the connect procedures
// create fresh ones to open. If a factory yields no device, its list just stays empty.
void CRemoteMIDIImpl::RefreshPortLists() {
  m_inputPorts.clear();
  m_outputPorts.clear();
  if (std::unique_ptr<IMIDIIn> in{m_env.createInput()}) in->enumPorts(m_inputPorts);
  if (std::unique_ptr<IMIDIOut> out{m_env.createOutput()}) out->enumPorts(m_outputPorts);
}

// Returns an open device that the caller owns and must close and delete, or null. A device that
// failed to open is deleted here, so a null result leaves nothing to free.
IMIDIIn* CRemoteMIDIImpl::OpenInput(const MIDIPortDesc& port) {
  IMIDIIn* in = m_env.createInput();
  if (in && in->open(&port, &m_receiver, kInputBuffers, kInputBufferSize)) return in;
  delete in;
  return nullptr;
}

CMIDIOut* CRemoteMIDIImpl::OpenOutput(const MIDIPortDesc& port) {
  IMIDIOut* device = m_env.createOutput();
  if (!device) return nullptr;
  auto* out = new CMIDIOut(device, true);
  if (out->Open(port, kOutputBuffers, kOutputBufferSize, kOutputQueue)) return out;
  delete out;
  return nullptr;
}

// Keeps the engine's pointer and the receiver's in step. Set or clear the input through this
// method only, or the receiver could keep a pointer to a deleted device.
void CRemoteMIDIImpl::SetInput(IMIDIIn* input) {
  m_input = input;
  m_receiver.SetInput(input);
}

// Close must run first, since it clears the callback, the standalone flag and the assembler
// buffers that are set up right after it. The result tells whether the progress window opened,
// which FinishConnect needs in order to close it; it is not the result of the connect.
bool CRemoteMIDIImpl::CommonStart(IRemoteMIDICallback* callback, bool standalone) {
  Close();
  m_callback = callback;
  m_receiver.SetCallback(callback);
  m_receiver.Assembler().Reserve(kRawReserve, kDecodedReserve);
  m_standalone = standalone;
  m_session.SetStandalone(standalone);
  m_session.SetParentWindow(ParentWindow);
  if (!m_session.StartSender()) return false;
  m_state.connected.store(false);
  m_notifier.Start(callback, this);
  const bool opened = OpenProgress();
  RefreshPortLists();
  return opened;
}

// The pair goes into the engine's fields before the inquiry, because the session sends through the
// output set here and the answer comes in through the receiver. After a miss the pair stays in
// those fields, and the caller decides whether to clear them or leave them to Close.
bool CRemoteMIDIImpl::TryPair(IMIDIIn* input, const MIDIPortDesc& inPort, CMIDIOut* output, const MIDIPortDesc& outPort,
                              unsigned total, unsigned tries, bool traceVersion) {
  const std::string text = FormatString("\"%s\" -> \"%s\"", outPort.name.c_str(), inPort.name.c_str());
  UpdateProgress(total, tries, text.c_str());
  TracePrintf("%s\n", text.c_str());
  WaitWithProgress(50);
  SetInput(input);
  m_output = output;
  m_session.SetOutput(output);
  if (RemoteFailed(RunDeviceInquiry())) return false;
  uint8_t id[kIdentityBytes];
  m_state.GetIdentity(id);
  // Joins two 7-bit values, low part first: id[1] = 5 and id[2] = 1 give 128 + 5 = 133. The cast
  // keeps the low eight bits.
  m_memberCode = static_cast<uint8_t>((id[2] << 7) | id[1]);
  m_openOutput = outPort;
  m_openInput = inPort;
  m_session.SetGlobalChannel(Channel());
  TracePrintf("RemoteMIDI: Device Inquiry\n");
  if (traceVersion) TracePrintf("  TESKA version = %08X\n", static_cast<unsigned>(GetVersion()));
  TracePrintf("  globalchannel=%u\n", static_cast<unsigned>(Channel()));
  TracePrintf("  membercode=%u\n", static_cast<unsigned>(m_memberCode));
  // Set only after the identity is in, since Run and the request helpers refuse to work until the
  // link counts as connected.
  m_state.connected.store(true);
  return true;
}

RemoteResult CRemoteMIDIImpl::RunDeviceInquiry() {
  // The session runs before the link counts as connected.
  return m_session.RunSession(TransferRequest::Ask(MakeDeviceInquiry(),
                                                   MakeBytes({kSysExStart, 0x7E, kAnyChannel, 0x06, 0x02, kMakerId}),
                                                   {}, SF_SEND | SF_WAIT_REPLY)
                                  .Expect(kIdentityReplyBytes)
                                  .Timeout(kInquiryTimeoutMs));
}

// Tries the one pair a connect by names opened. Without both devices nothing is tried and what
// was opened is closed; a pair that does not answer stays in the engine's fields for Close.
bool CRemoteMIDIImpl::TryNamedPair(IMIDIIn* in, const MIDIPortDesc& inPort, CMIDIOut* out, const MIDIPortDesc& outPort,
                                   bool traceVersion) {
  if (in && out) {
    BeginProgress("Searching...", 1, 1, 0);
    const bool found = TryPair(in, inPort, out, outPort, 1, 0, traceVersion);
    if (!found) {
      SetInput(in);
      m_output = out;
    }
    return found;
  }
  // A lone device never reached the engine's fields, so Close would not find it; it has to be
  // freed here.
  if (in) in->close();
  delete in;
  if (out) out->Close();
  delete out;
  return false;
}

// Common end of the connect procedures. Finding a pair is not enough: the mode request must
// succeed too, otherwise Close frees the devices and the connect fails. When nothing was found, no
// request is sent.
bool CRemoteMIDIImpl::FinishConnect(bool found, bool windowOpened) {
  if (windowOpened) CloseProgress();
  if (!found || RemoteFailed(RequestMode())) {
    Close();
    return false;
  }
  const uint8_t* mode = GetModeData();
  TracePrintf("RemoteMIDI: Mode And State\n");
  TracePrintf("  mode=%s\n", ModeName(mode[0]).c_str());
  TracePrintf("  protect=%s\n", mode[3] != 0 ? "on" : "off");
  return true;
}

// The names are checked before CommonStart, so a null or empty name returns false and leaves an
// existing connection as it is. Once CommonStart has run, the old connection is gone whatever the
// outcome.
bool CRemoteMIDIImpl::ConnectByNames(IRemoteMIDICallback* callback, bool standalone, const char* inputName,
                                     const char* outputName) {
  TESKA_THREAD_CHECK(m_ownerCheck);
  if (!inputName || !outputName || !*inputName || !*outputName) return false;
  try {
    const bool opened = CommonStart(callback, standalone);
    IMIDIIn* in = nullptr;
    CMIDIOut* out = nullptr;
    MIDIPortDesc inPort, outPort;
    // The first port with the name decides: if it does not open, later ports of the same name are
    // not tried.
    for (const MIDIPortDesc& p : m_inputPorts)
      if (p.name == inputName) {
        inPort = p;
        in = OpenInput(p);
        break;
      }
    for (const MIDIPortDesc& p : m_outputPorts)
      if (p.name == outputName) {
        outPort = p;
        out = OpenOutput(p);
        break;
      }
    return FinishConnect(TryNamedPair(in, inPort, out, outPort, false), opened);
  } catch (const std::exception&) {
    Close();
    return false;
  }
}

// One display name selects both sides, so input and output must get the same label in their own
// lists. "USB-MIDI #2" takes the second WinMM input and the second WinMM output.
bool CRemoteMIDIImpl::ConnectByInName(IRemoteMIDICallback* callback, bool standalone, const char* displayName) {
  TESKA_THREAD_CHECK(m_ownerCheck);
  if (!displayName || !*displayName) return false;
  try {
    const bool opened = CommonStart(callback, standalone);
    IMIDIIn* in = nullptr;
    CMIDIOut* out = nullptr;
    MIDIPortDesc inPort, outPort;
    for (const MIDIPortDesc& p : m_inputPorts)
      if (p.kind == kMIDIPortKindWinMM && GetMIDIPortDisplayName(m_inputPorts, p) == displayName) {
        inPort = p;
        in = OpenInput(p);
        break;
      }
    if (in) {
      for (const MIDIPortDesc& p : m_outputPorts)
        if (p.kind == inPort.kind && GetMIDIPortDisplayName(m_outputPorts, p) == displayName) {
          outPort = p;
          out = OpenOutput(p);
          break;
        }
    }
    return FinishConnect(TryNamedPair(in, inPort, out, outPort, true), opened);
  } catch (const std::exception&) {
    Close();
    return false;
  }
}

// Opens the WinMM inputs once and keeps them open, then opens the outputs one after another and
// tries each against those inputs until a pair answers or the user cancels.
bool CRemoteMIDIImpl::ConnectAutoSearch(IRemoteMIDICallback* callback, bool standalone) {
  TESKA_THREAD_CHECK(m_ownerCheck);
  try {
    const bool opened = CommonStart(callback, standalone);
    struct Kept {
      IMIDIIn* device;
      MIDIPortDesc port;
    };
    std::vector<Kept> inputs;
    for (const MIDIPortDesc& p : m_inputPorts) {
      if (p.kind != kMIDIPortKindWinMM) continue;
      if (IMIDIIn* in = OpenInput(p)) inputs.push_back({in, p});
    }
    // Upper bound for the progress bar: 3 outputs and 2 inputs give 6. Pairs of different port
    // kinds are included here but skipped below, so fewer may be tried.
    const unsigned total = static_cast<unsigned>(m_outputPorts.size() * inputs.size());
    BeginProgress("Searching...", total, total, 0);
    unsigned tries = 0;
    bool found = false;
    for (const MIDIPortDesc& outPort : m_outputPorts) {
      if (found || IsCancelled()) break;
      CMIDIOut* out = OpenOutput(outPort);
      if (!out) continue;
      for (const Kept& in : inputs) {
        if (IsCancelled()) break;
        if (in.port.kind != outPort.kind) continue;
        if (TryPair(in.device, in.port, out, outPort, total, tries++, true)) {
          found = true;
          break;
        }
        // Clears m_input after a miss, so that the clean-up below skips only the input that
        // answered.
        SetInput(nullptr);
      }
      if (!found) {
        // The session and the engine must let go of the output before it is deleted.
        m_session.SetOutput(nullptr);
        m_output = nullptr;
        delete out;
      }
    }
    for (const Kept& in : inputs) {
      // The input that answered now belongs to the engine, and CloseDevices frees it later.
      if (in.device == m_input) continue;
      in.device->close();
      delete in.device;
    }
    TracePrintf("RemoteMIDI: %u pairs tried\n", tries);
    return FinishConnect(found, opened);
  } catch (const std::exception&) {
    Close();
    return false;
  }
}

// The session and the receiver lose their pointers before the devices are deleted. The null checks
// make a second call harmless.
void CRemoteMIDIImpl::CloseDevices() {
  m_session.SetOutput(nullptr);
  IMIDIIn* in = m_input;
  SetInput(nullptr);
  if (in) {
    in->close();
    delete in;
  }
  if (m_output) {
    m_output->Close();
    delete m_output;
    m_output = nullptr;
  }
}

// Also runs at the start of each connect and from the destructor, so it must work with nothing
// open. The sender and the notifier stop before the devices go away.
void CRemoteMIDIImpl::Close() {
  TESKA_THREAD_CHECK(m_ownerCheck);
  m_session.StopSender();
  m_notifier.Stop();
  CloseDevices();
  m_state.connected.store(false);
  m_standalone = false;
  m_receiver.Assembler().Release();
  SetGlobalChannel(0);
  m_state.Clear();
  m_memberCode = 0xFF;
  if (m_session.IsActive()) m_session.AbandonSession();
  m_receiver.Assembler().Reset();
  m_callback = nullptr;
  m_receiver.SetCallback(nullptr);
  m_openInput = MIDIPortDesc();
  m_openOutput = MIDIPortDesc();
}

// Each pointer may be null to skip that item. After Close the port descriptions are default ones,
// and the result is the connection state.
bool CRemoteMIDIImpl::GetPortInfo(MIDIPortDesc* output, MIDIPortDesc* input, uint8_t* identity, uint8_t* modeData) {
  if (output) *output = m_openOutput;
  if (input) *input = m_openInput;
  if (identity) m_state.GetIdentity(identity);
  if (modeData) m_state.GetModeData(modeData);
  return Connected();
}

}  // namespace N58237
