/*
 * Turns calls about programs, combis, songs, drum kits, arpeggio patterns and settings into MIDI
 * messages for the instrument and returns how each exchange ended. A call works out the object's
 * address and expected message size, a helper such as RequestObject, AskReported or SendReported
 * adds the reply and error patterns, and Run passes the request to the session. Short channel
 * messages bypass the session and go straight to the output's queue. Session traffic needs a
 * finished connect first and fails without one. In many calls a negative bank or number means the
 * whole bank or all banks, and pauses separate the steps of longer sequences.
 */
#include "link/RemoteMIDIImpl.h"

#include <cstdio>
#include <cstring>

#include "link/ProgramBankMap.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {

constexpr RemoteResult kNoSuchSong = RSR_REPORT_NOT_EXIST;
constexpr RemoteResult kWrongLength = RSR_REPORT_WRONG_LENGTH;
// The totals give the single progress flags: SF_TX_PROGRESS is 7 - 5 = 2 and SF_RX_PROGRESS is 13
// - 5 = 8.
constexpr uint8_t kNormal = SF_SEND | SF_WAIT_REPLY;                     // 5
constexpr uint8_t kTransmit = SF_SEND | SF_TX_PROGRESS | SF_WAIT_REPLY;  // 7
constexpr uint8_t kReceive = SF_SEND | SF_WAIT_REPLY | SF_RX_PROGRESS;   // 13
// The global dump also pauses before it is sent.
constexpr uint8_t kTransmitGlobal = kTransmit | SF_RX_PROGRESS;  // 15

// The message sizes (F0..F7) the sessions count with, each from its record or bank.
constexpr unsigned Obj(size_t payload) { return static_cast<unsigned>(ObjectDumpMessageSize(payload)); }
// The dump of a current object comes out three bytes shorter than that of a stored one (2,164
// against 2,167 for a program): its header takes no bank, high or low address byte.
constexpr unsigned Cur(size_t payload) { return static_cast<unsigned>(CurrentDumpMessageSize(payload)); }
constexpr unsigned kProgramDump = Obj(kProgramBytes);                 // 2,167
constexpr unsigned kCurrentProgramDump = Cur(kProgramBytes);          // 2,164
constexpr unsigned kProgramBankDump = Obj(kProgramBankBytes);         // 275,616
constexpr unsigned kCombiDump = Obj(kCombiBytes);                     // 3,017
constexpr unsigned kCurrentCombiDump = Cur(kCombiBytes);              // 3,014
constexpr unsigned kCombiBankDump = Obj(kCombiBankBytes);             // 384,452
constexpr unsigned kSongTimbreDump = Obj(kSongTimbreBytes);           // 3,017
constexpr unsigned kCurrentSongTimbreDump = Cur(kSongTimbreBytes);    // 3,014
constexpr unsigned kSongCtrlDump = Obj(kSongCtrlBytes);               // 6,784
constexpr unsigned kSongEventDump = unsigned(kSongEventNominalSize);  // 30
constexpr unsigned kGlobalDump = Obj(kGlobalBytes);                   // 19,835
constexpr unsigned kDrumKitDump = Obj(kDrumKitBytes);                 // 28,713
constexpr unsigned kDrumKitBankIntDump = Obj(kDrumKitBank0Bytes);     // 918,395
constexpr unsigned kDrumKitBankUserDump = Obj(kDrumKitBank40Bytes);   // 459,204
constexpr unsigned kArpPatternDump = Obj(kArpPatternBytes);           // 498
constexpr unsigned kArpPatternAllDump = Obj(kArpPatternAllBytes);     // 498,153
constexpr unsigned kModeData = unsigned(kModeDataMessageSize);        // 13
// The option-PCM reply's length is not known ahead: the session counts from one byte.
constexpr unsigned kUnknownLength = 1;

// Time-outs of the replies (ms).
constexpr uint32_t kListTimeoutMs = 1000;          // option-PCM information and PCM bank lists
constexpr uint32_t kSampleNamesTimeoutMs = 10000;  // a bank's sample-name list
constexpr uint32_t kProgramWriteTimeoutMs = 2000;
constexpr uint32_t kCombiWriteTimeoutMs = 3000;
constexpr uint32_t kStoreTimeoutMs = 3000;
constexpr uint32_t kArpPatternTimeoutMs = 2000;
constexpr uint32_t kArpPatternAllTimeoutMs = 5000;
constexpr uint32_t kModeChangeTimeoutMs = 5000;
// Pauses the instrument needs between messages (ms).
constexpr uint32_t kPauseMs = 100;
constexpr uint32_t kShortPauseMs = 50;
// MIDI status bytes and controllers of a selection.
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kProgramChange = 0xC0;
constexpr uint8_t kSongSelect = 0xF3;
constexpr uint8_t kBankSelectMSB = 0x00;
constexpr uint8_t kBankSelectLSB = 0x20;
// A new song plays at 120.00 beats a minute.
constexpr uint16_t kNewSongTempoX100 = 12000;
// A first global dump that takes longer than this marks the link as low speed (ms).
constexpr int64_t kLowSpeedLapMs = 2000;

// MIDI data bytes must keep bit 7 clear, as a set bit marks a status byte. Values out of range
// wrap instead of failing: 130 becomes 2 and -1 becomes 127.
uint8_t Byte(int v) { return static_cast<uint8_t>(v & 0x7F); }

// Bank byte of a drum kit: kits from 32 live in 0x40 and up, 16 to a bank; below, the selector
// chooses 0x00 (0, or -1 from the commands) or 0x40 (1).
ObjectAddress KitAddress(int selector, int kit) {
  // Kit 50 gives (50 - 32) / 16 = 1, so bank 0x41, and 50 & 0x0F = 2 as its place in that bank.
  // The mask works without subtracting 32 only because 32 is a multiple of 16. From kit 32 up the
  // selector is ignored.
  if (kit >= kIntDrumKitCount)
    return {static_cast<uint8_t>(kDrumKitBankUser + (kit - kIntDrumKitCount) / 16), 0,
            static_cast<uint8_t>(kit & 0x0F)};
  return {selector == 1 ? kDrumKitBankUser : kDrumKitBankInt, 0, Byte(kit)};
}

}  // namespace

// The text is cut at 255 characters, the buffer less its final zero, so long port names may come
// out shortened in labels and traces.
std::string FormatString(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// Numbers a port among those of its own kind, in list order, and adds the number only when there
// are several: the second of two WinMM ports is "USB-MIDI #2", a single one plain "USB-MIDI". The
// count therefore runs on after the port is found. A port that is not in the list gives an empty
// string. The label holds only for this list, as another order or count changes it.
std::string GetMIDIPortDisplayName(const MIDIPortList& ports, const MIDIPortDesc& port) {
  int position = 0, count = 0;
  bool found = false;
  for (const MIDIPortDesc& p : ports) {
    if (p.kind != port.kind) continue;
    ++count;
    if (!found) ++position;
    if (p == port) found = true;
  }
  if (!found) return "";
  if (port.kind != kMIDIPortKindWinMM) return "Unknown";
  return count > 1 ? FormatString("USB-MIDI #%d", position) : "USB-MIDI";
}

// Stores the tempo in hundredths of a beat a minute, low byte first: 120.00 is 12000 = 0x2EE0,
// stored as E0 2E. SendOneSong copies these two bytes into the control block in the same order.
void SetSongTimbreTempo(uint8_t* timbreSet, uint16_t tempoX100) {
  timbreSet[CRemoteMIDIImpl::kSongTempoOffset] = static_cast<uint8_t>(tempoX100 & 0xFF);
  timbreSet[CRemoteMIDIImpl::kSongTempoOffset + 1] = static_cast<uint8_t>(tempoX100 >> 8);
}

// Turns any exception from the constructor into a null result, so callers must check the pointer.
IRemoteMIDI* CreateRemoteMIDI() {
  try {
    return new CRemoteMIDIImpl();
  } catch (...) {
    return nullptr;
  }
}

// Parts that the environment does not supply are created and owned here. Members are initialised
// in the order the class declares them, so m_env must come first, then the owned parts, then
// m_dispatcher, and after it the session and the receiver that use it. The checks read m_env
// because the parameter has been moved from.
CRemoteMIDIImpl::CRemoteMIDIImpl(RemoteMIDIEnvironment environment)
    : m_env(std::move(environment)),
      m_ownDispatcher(m_env.dispatcher ? nullptr : CreateAsyncDispatch()),
      m_ownUI(m_env.progressUI ? nullptr : CreateAsyncProgressUI()),
      m_dispatcher(m_env.dispatcher ? m_env.dispatcher : m_ownDispatcher.get()),
      m_session(new ProgressWithUI(m_dispatcher, m_env.progressUI ? m_env.progressUI : m_ownUI.get(), false)),
      m_receiver(&m_state, &m_session, m_dispatcher, this) {
  if (!m_env.createInput) m_env.createInput = [] { return CreateMIDIIn(); };
  if (!m_env.createOutput) m_env.createOutput = [] { return CreateMIDIOut(); };
  m_state.Clear();
  // An aborted session also has to stop the assembler, which may be in the middle of a message.
  // The hook captures this, so the engine must outlive its use by the session.
  m_session.SetAbortHook([this] { m_receiver.Assembler().SetAbort(); });
  // Started last, once the state is cleared and the hook is in place.
  m_receiver.Start();
}

CRemoteMIDIImpl::~CRemoteMIDIImpl() {
  Close();
  // The parameter-change receiver ends after the callback it is in has returned.
  m_receiver.Stop();
  // Follows Stop, so calls still waiting for the receiver are removed before the receiver is
  // destroyed with the engine.
  if (m_dispatcher) m_dispatcher->DropCalls(&m_receiver);
}

// ---- Progress window ----

bool CRemoteMIDIImpl::OpenProgress() {
  // ParentWindow is read again at each opening, so a change made after the connect takes effect
  // with the next window.
  m_session.SetParentWindow(ParentWindow);
  return m_session.OpenProgress();
}
void CRemoteMIDIImpl::CloseProgress() { m_session.CloseProgress(); }
bool CRemoteMIDIImpl::IsProgressOpen() { return m_session.IsProgressOpen(); }
bool CRemoteMIDIImpl::IsCancelled() { return m_session.IsCancelled(); }
void CRemoteMIDIImpl::CancelTransfer() {
  // Without a running session or an open window there is nothing to cancel, and the call does
  // nothing.
  if (m_session.IsActive() || m_session.IsProgressOpen()) m_session.Progress().OnCancel();
}
bool CRemoteMIDIImpl::BeginProgress(const char* caption, unsigned range, unsigned span, unsigned base) {
  return m_session.BeginProgress(caption, range, span, base);
}
void CRemoteMIDIImpl::UpdateProgress(unsigned total, unsigned done, const char* label) {
  m_session.UpdateProgress(total, done, label);
}
RemoteResult CRemoteMIDIImpl::WaitWithProgress(uint32_t ms) { return m_session.WaitWithProgress(ms); }

// ---- State ----

void CRemoteMIDIImpl::ResetTrackBanks() { m_state.ResetTrackBanks(); }
void CRemoteMIDIImpl::ResetTrackState() { static_cast<IRemoteMIDI*>(this)->ResetTrackBanks(); }
int CRemoteMIDIImpl::GetMode() { return m_state.mode.load(); }

// Uses the same slots that SendProgramChange fills: 0 for combi play, 1 for program play, 2 for
// multi. Other modes give 0 and 0. The caller provides room for two bytes.
void CRemoteMIDIImpl::GetCurrentSound(uint8_t* bankAndNumber) {
  const int mode = m_state.mode.load();
  const int which = mode == MODE_COMBIPLAY ? 0 : mode == MODE_PROGPLAY ? 1 : mode == MODE_MULTI ? 2 : -1;
  SoundSelection s{0, 0};
  if (which >= 0) s = m_state.GetCurrent(which);
  bankAndNumber[0] = s.bank;
  bankAndNumber[1] = s.number;
}

int CRemoteMIDIImpl::GetGlobalChannel() { return m_state.globalChannel.load(); }

// Copies the stored state into a buffer of the engine and returns a pointer to it, so the next
// call overwrites what an earlier pointer shows. Nothing is asked of the instrument; call
// RequestMode first for fresh data, as FinishConnect does.
const uint8_t* CRemoteMIDIImpl::GetModeData() {
  m_state.GetModeData(m_modeData);
  return m_modeData;
}

int CRemoteMIDIImpl::GetBankMapMode() { return m_state.bankMap.load() ? 1 : 0; }
// Only the value 1 turns the mapping on; 2 or -1 turn it off and return 0.
int CRemoteMIDIImpl::SetBankMapMode(int value) {
  m_state.bankMap.store(value == 1);
  return value == 1 ? 1 : 0;
}
// The state and the session each hold the channel, and both must change together so that messages
// and reply patterns agree. Only the low four bits count: 17 becomes 1.
void CRemoteMIDIImpl::SetGlobalChannel(int channel) {
  m_state.globalChannel.store(static_cast<uint8_t>(channel & 0x0F));
  m_session.SetGlobalChannel(static_cast<uint8_t>(channel & 0x0F));
}
int CRemoteMIDIImpl::GetOutputDevice() { return m_output ? m_openOutput.kind : 0; }
void CRemoteMIDIImpl::SetPrgChgToGUI(bool flag) {
  // The flag is stored before the receiver is woken, so the receiver finds the new value when it
  // runs.
  m_state.prgChgToGUI.store(flag);
  if (!flag) m_receiver.WakeReceiver();
}
bool CRemoteMIDIImpl::GetBusyFlag() { return m_state.sequencerRunning.load(); }

// Packs three identity bytes with the first one highest: 01 02 03 becomes 0x010203. It reads the
// stored identity, so the value means something only after a device inquiry.
int CRemoteMIDIImpl::GetVersion() {
  uint8_t id[kIdentityBytes];
  m_state.GetIdentity(id);
  return (id[6] << 16) | (id[7] << 8) | id[8];
}

PCMInfoState* CRemoteMIDIImpl::GetPCMInfoState() { return &m_state.pcmInfo; }

// The measurement belongs to the output object, so it goes when Close deletes that object, and a
// new connection starts unmeasured. SendGlobal sets it.
bool CRemoteMIDIImpl::IsLowSpeed() { return m_output && m_output->LapTimer().lowSpeed; }

// On a slow link even a single dump shows its progress: flags 5 become 7. Flags that already have
// the bit stay as they are.
uint8_t CRemoteMIDIImpl::LowSpeed(uint8_t flags) { return IsLowSpeed() ? flags | SF_TX_PROGRESS : flags; }

// ---- Short messages ----

RemoteResult CRemoteMIDIImpl::SendShortTimed(uint64_t timeUs, const uint8_t* bytes, int length) {
  // Goes to the output's queue and not through the session, so RSR_OK means accepted for sending
  // and not that the instrument acted on it.
  if (!Connected() || !m_output) return RSR_FAILED;
  return m_output->Enqueue(static_cast<int64_t>(timeUs), bytes, length);
}

// The current mode decides what is sent: multi mode selects a song and ignores the bank, modes
// above it fail, and the others send a bank and program selection. The choice is recorded in the
// state without a connection too, so GetCurrentSound then reports it.
RemoteResult CRemoteMIDIImpl::SendProgramChange(int bank, int program) {
  TracePrintf("RemoteMIDI: SendProgramChange(%u,%u)\n", static_cast<unsigned>(bank), static_cast<unsigned>(program));
  const int mode = m_state.mode.load();
  if (mode > MODE_MULTI) return RSR_FAILED;
  if (mode == MODE_MULTI) {
    if (Connected()) {
      const RemoteResult r = SendSongSelect(program);
      if (RemoteFailed(r)) return r;
    }
    m_state.SetCurrent(2, 0, program);
    return RSR_OK;
  }
  const ProgramSelection selection = EncodeProgramSelection(mode, bank, m_state.bankMap.load());
  if (RemoteFailed(selection.result)) return RSR_FAILED;
  if (Connected() && m_output) {
    const uint8_t ch = Channel();
    // On channel index 2 the bytes are B2 00 msb, B2 20 lsb and C2 program. The last message has
    // only two bytes; its third is filler, and the loop passes length 2 for it.
    const uint8_t messages[3][3] = {{static_cast<uint8_t>(kControlChange | ch), kBankSelectMSB, selection.msb},
                                    {static_cast<uint8_t>(kControlChange | ch), kBankSelectLSB, selection.lsb},
                                    {static_cast<uint8_t>(kProgramChange | ch), Byte(program), 0}};
    // One time stamp serves all three messages, and they are queued with the bank first, because a
    // bank select takes effect with the program change that follows it.
    const int64_t now = static_cast<int64_t>(PvlClockUs());
    for (int i = 0; i < 3; ++i) {
      const RemoteResult r = m_output->Enqueue(now, messages[i], i == 2 ? 2 : 3);
      if (RemoteFailed(r)) return r;
    }
  }
  // Reached only when every message was queued, so a failed send leaves the recorded selection as
  // it was. The caller's bank number is stored, not the encoded bytes.
  if (mode == MODE_COMBIPLAY) m_state.SetCurrent(0, bank, program);
  if (mode == MODE_PROGPLAY) m_state.SetCurrent(1, bank, program);
  return RSR_OK;
}

// Unlike SendProgramChange, this neither records the song in the state nor succeeds without a
// connection.
RemoteResult CRemoteMIDIImpl::SendSongSelect(int song) {
  if (!Connected() || !m_output) return RSR_FAILED;
  const uint8_t bytes[2] = {kSongSelect, Byte(song)};
  return m_output->Enqueue(static_cast<int64_t>(PvlClockUs()), bytes, 2);
}

// ---- Session helpers ----

RemoteResult CRemoteMIDIImpl::Run(TransferRequest request) {
  // The gate for the session calls of this file: it checks the owner thread and the connection.
  // RunDeviceInquiry calls the session directly because it runs before the link counts as
  // connected.
  TESKA_THREAD_CHECK(m_ownerCheck);
  if (!Connected()) return RSR_FAILED;
  return m_session.RunSession(std::move(request));
}

RemoteResult CRemoteMIDIImpl::SendReported(SysExBytes header, const uint8_t* data, size_t size, uint8_t flags,
                                           unsigned total, uint32_t timeoutMs) {
  // The reply pattern is built for a result report with code 0, and the error pattern is just the
  // header of the same kind of message, so a report with another code ends the wait as a failure
  // instead of running into the time-out. The total is the size of the whole message on the wire,
  // while size counts the bytes of data handed in.
  if (!Connected()) return RSR_FAILED;
  TransferRequest r = TransferRequest::Dump(std::move(header), data, size, flags);
  r.total = total;
  r.reply = MakeResultReportPattern(0, Channel());
  r.error = MakeSysExHeader(SXF_RESULT_REPORT, Channel());
  r.expected = 10;
  r.timeoutMs = timeoutMs;
  return Run(std::move(r));
}

// The counterpart of SendReported for messages without data: writes, stores and mode changes. They
// are answered by the same 10-byte result report.
RemoteResult CRemoteMIDIImpl::AskReported(SysExBytes message, uint32_t timeoutMs) {
  if (!Connected()) return RSR_FAILED;
  const uint8_t ch = Channel();
  return Run(TransferRequest::Ask(std::move(message), MakeResultReportPattern(0, ch),
                                  MakeSysExHeader(SXF_RESULT_REPORT, ch), kNormal)
                 .Expect(10)
                 .Timeout(timeoutMs));
}

// A request succeeds when a dump of replyKind arrives; kAnyReplyKind leaves the kind open, which
// the program requests use. With errorTemplate false no error pattern is set, so a result report
// is not matched as a refusal. The PCM lists ask this way, with time-outs of their own.
RemoteResult CRemoteMIDIImpl::RequestObject(uint8_t kind, uint8_t bank, uint8_t hi, uint8_t lo, uint8_t replyKind,
                                            uint8_t flags, unsigned expected, bool errorTemplate, uint32_t timeoutMs) {
  if (!Connected()) return RSR_FAILED;
  const uint8_t ch = Channel();
  return Run(TransferRequest::Ask(MakeObjectDumpRequest(ch, kind, bank, hi, lo),
                                  MakeSysExHeaderSub(replyKind, SXF_OBJECT_DUMP, ch),
                                  errorTemplate ? MakeSysExHeader(SXF_RESULT_REPORT, ch) : SysExBytes{}, flags)
                 .Expect(expected)
                 .Timeout(timeoutMs));
}

RemoteResult CRemoteMIDIImpl::RequestCurrent(uint8_t kind, uint8_t flags, unsigned expected) {
  if (!Connected()) return RSR_FAILED;
  const uint8_t ch = Channel();
  // For a program the reply may be of any kind; the other objects must answer with the kind that
  // was asked for.
  return Run(
      TransferRequest::Ask(MakeCurrentDumpRequest(ch, kind),
                           MakeSysExHeaderSub(kind == DK_PROGRAM ? kAnyReplyKind : kind, SXF_CURRENT_OBJECT_DUMP, ch),
                           MakeSysExHeader(SXF_RESULT_REPORT, ch), flags)
          .Expect(expected));
}

// ---- Requests ----

RemoteResult CRemoteMIDIImpl::RequestMode() {
  if (!Connected()) return RSR_FAILED;
  return Run(TransferRequest::Ask(MakeModeRequest(Channel()), MakeSysExHeader(SXF_MODE_DATA, Channel()), {}, kNormal)
                 .Expect(kModeData));
}

RemoteResult CRemoteMIDIImpl::RequestCurrentProgram() {
  TracePrintf("Cur Prog Dump Req\n");
  return RequestCurrent(DK_PROGRAM, kNormal, kCurrentProgramDump);
}

// The bank is tested first, so a negative bank asks for all six banks whatever the number is. A
// negative number with a valid bank asks for that whole bank. The loop over the banks stops at the
// first failure and returns it.
RemoteResult CRemoteMIDIImpl::RequestProgram(int bank, int number) {
  if (!Connected()) return RSR_FAILED;
  if (bank < 0) {
    TracePrintf("ALLProg\n");
    RemoteResult r = RSR_OK;
    for (int b = 0; b <= 5 && !RemoteFailed(r); ++b)
      r = RequestObject(DK_PROGRAM_BANK, static_cast<uint8_t>(b), 0, 0, kAnyReplyKind, kReceive, kProgramBankDump);
    return r;
  }
  if (number < 0) return RequestObject(DK_PROGRAM_BANK, Byte(bank), 0, 0, kAnyReplyKind, kReceive, kProgramBankDump);
  return RequestObject(DK_PROGRAM, Byte(bank), 0, Byte(number), kAnyReplyKind, kNormal, kProgramDump);
}

RemoteResult CRemoteMIDIImpl::RequestCurrentCombi() {
  TracePrintf("Send: Cur Combi Request\n");
  return RequestCurrent(DK_COMBI, kNormal, kCurrentCombiDump);
}

// Works like RequestProgram, but with four banks, and the reply must be of the kind requested.
RemoteResult CRemoteMIDIImpl::RequestCombi(int bank, int number) {
  if (!Connected()) return RSR_FAILED;
  if (bank < 0) {
    TracePrintf("Send: ALLCombi Request\n");
    RemoteResult r = RSR_OK;
    for (int b = 0; b <= 3 && !RemoteFailed(r); ++b) {
      TracePrintf("Send: Combi bank Request (0x%02X)\n", b);
      r = RequestObject(DK_COMBI_BANK, static_cast<uint8_t>(b), 0, 0, DK_COMBI_BANK, kReceive, kCombiBankDump);
    }
    return r;
  }
  if (number < 0) {
    TracePrintf("Send: Combi bank Request (0x%02X)\n", bank);
    return RequestObject(DK_COMBI_BANK, Byte(bank), 0, 0, DK_COMBI_BANK, kReceive, kCombiBankDump);
  }
  TracePrintf("Send: Combi Request (0x%02X:%d)\n", bank, number);
  return RequestObject(DK_COMBI, Byte(bank), 0, Byte(number), DK_COMBI, kNormal, kCombiDump);
}

RemoteResult CRemoteMIDIImpl::RequestCurrentSongTimbre() {
  return RequestCurrent(DK_SONG_TIMBRE, kNormal, kCurrentSongTimbreDump);
}

RemoteResult CRemoteMIDIImpl::RequestOneSongTimbre(int song) {
  const ObjectAddress a = SongAddress(song);
  return RequestObject(DK_SONG_TIMBRE, a.bank, a.hi, a.lo, DK_SONG_TIMBRE, kReceive, kSongTimbreDump);
}

RemoteResult CRemoteMIDIImpl::RequestSongTimbre(int song) {
  if (!Connected()) return RSR_FAILED;
  if (song >= 0) return RequestOneSongTimbre(song);
  TracePrintf("ALL SongTimbre Dump Req\n");
  RemoteResult r = RSR_OK;
  for (int s = 0; s < kSongCount; ++s) {
    r = RequestOneSongTimbre(s);
    // A song that does not exist is skipped; any other failure ends the loop.
    if (r == kNoSuchSong) continue;
    if (RemoteFailed(r)) return r;
  }
  // r holds the result of the last song here. If that song does not exist, the run as a whole
  // still counts as a success.
  return r == kNoSuchSong ? RSR_OK : r;
}

RemoteResult CRemoteMIDIImpl::RequestSong(int song) {
  if (!Connected()) return RSR_FAILED;
  if (song >= 0) {
    // The timbre set comes first and the control data only if it arrived, so a song that does not
    // exist costs one request.
    const RemoteResult r = RequestSongTimbre(song);
    if (RemoteFailed(r)) return r;
    PvlSleepMs(kShortPauseMs);
    return RequestSongCtrl(song);
  }
  // Every song is asked for: a song whose timbre set does not come (it does not exist, or the
  // instrument refused the request) is passed over; a failed control-data request ends the loop,
  // and so do a cancelled transfer and an instrument that stopped answering, rather than waiting
  // out a time-out for each song left.
  RemoteResult r = RSR_OK;
  for (int s = 0; s < kSongCount; ++s) {
    r = RequestSongTimbre(s);
    if (r == RSR_CANCELLED || r == RSR_TIMEOUT) return r;
    if (RemoteFailed(r)) continue;
    r = RequestSongCtrl(s);
    if (RemoteFailed(r)) return r;
  }
  // Each pass overwrites r, so this sees only the last song; one that does not exist is no failure
  // of the run.
  return r == kNoSuchSong ? RSR_OK : r;
}

RemoteResult CRemoteMIDIImpl::SendEmptySongCtrl(int song, const uint8_t* buffer) {
  // One byte in place of the full control block produces the wrong length that the check below
  // relies on. The buffer must hold at least that byte.
  const RemoteResult r = SendSongCtrl(song, buffer, 1);
  if (!Connected()) return r;
  PvlSleepMs(kPauseMs);
  // The instrument deletes the song and answers that the length was wrong.
  return r == kWrongLength ? RSR_OK : r;
}

RemoteResult CRemoteMIDIImpl::RequestGlobal() {
  return RequestObject(DK_GLOBAL, 0, 0, 0, DK_GLOBAL, kReceive, kGlobalDump);
}

// A kit number from 0 up asks for one kit. Below that the selector chooses: negative for both
// banks, 0 for the first, 1 for the user bank, and more than 1 sends nothing.
RemoteResult CRemoteMIDIImpl::RequestDrumKit(int bankSelector, int kit) {
  if (!Connected()) return RSR_FAILED;
  if (kit >= 0) {
    const ObjectAddress a = KitAddress(bankSelector, kit);
    return RequestObject(DK_DRUMKIT, a.bank, 0, a.lo, DK_DRUMKIT, kNormal, kDrumKitDump);
  }
  if (bankSelector < 0) {
    TracePrintf("ALLDrumKit\n");
    RemoteResult r =
        RequestObject(DK_DRUMKIT_BANK, kDrumKitBankInt, 0, 0, DK_DRUMKIT_BANK, kReceive, kDrumKitBankIntDump);
    if (RemoteFailed(r)) return r;
    PvlSleepMs(kShortPauseMs);
    r = RequestObject(DK_DRUMKIT_BANK, kDrumKitBankUser, 0, 0, DK_DRUMKIT_BANK, kReceive, kDrumKitBankUserDump);
    if (!RemoteFailed(r)) PvlSleepMs(kShortPauseMs);
    return r;
  }
  if (bankSelector > 1) return RSR_NOTHING_SENT;
  const uint8_t bank = bankSelector == 1 ? kDrumKitBankUser : kDrumKitBankInt;
  return RequestObject(DK_DRUMKIT_BANK, bank, 0, 0, DK_DRUMKIT_BANK, kReceive,
                       bank == kDrumKitBankUser ? kDrumKitBankUserDump : kDrumKitBankIntDump);
}

// A negative pattern sends all patterns as one message, so data must then hold the complete set.
// With store set, the result is that of the store request once the dump has succeeded.
RemoteResult CRemoteMIDIImpl::SendArpPattern(int pattern, const uint8_t* data, size_t size, bool store) {
  TracePrintf("Send: ArpPattern Dump, %d\n", pattern);
  if (!Connected()) return RSR_FAILED;
  RemoteResult r;
  if (pattern >= 0) {
    const ObjectAddress a = ArpPatternAddress(pattern);
    r = SendReported(MakeObjectDumpHeader(Channel(), DK_ARPPATTERN, a.bank, a.hi, a.lo, 0), data, size, kNormal,
                     kArpPatternDump, kArpPatternTimeoutMs);
  } else {
    r = SendReported(MakeObjectDumpHeader(Channel(), DK_ARPPATTERN_ALL, 0, 0, 0, 0), data, size, kTransmit,
                     kArpPatternAllDump, kArpPatternAllTimeoutMs);
  }
  if (!RemoteFailed(r) && store) {
    PvlSleepMs(kPauseMs);
    // There is no store for a single pattern: even after one pattern was sent, the request covers
    // the whole set.
    r = StoreArpPatternBank();
  }
  return r;
}

RemoteResult CRemoteMIDIImpl::RequestArpPattern(int pattern) {
  if (pattern >= 0) {
    TracePrintf("ArpPattern #%d\n", pattern);
    const ObjectAddress a = ArpPatternAddress(pattern);
    return RequestObject(DK_ARPPATTERN, a.bank, a.hi, a.lo, DK_ARPPATTERN, kNormal, kArpPatternDump);
  }
  TracePrintf("ALLArpPattern\n");
  return RequestObject(DK_ARPPATTERN_ALL, 0, 0, 0, DK_ARPPATTERN_ALL, kReceive, kArpPatternAllDump);
}

RemoteResult CRemoteMIDIImpl::RequestSongCtrl(int song) {
  if (!Connected()) return RSR_FAILED;
  // There is no form for all songs here; RequestSong does the looping and calls this for each
  // song.
  if (song < 0) return RSR_NOTHING_SENT;
  const ObjectAddress a = SongAddress(song);
  return RequestObject(DK_SONG_CTRL, a.bank, a.hi, a.lo, DK_SONG_CTRL, kReceive, kSongCtrlDump);
}

RemoteResult CRemoteMIDIImpl::RequestSongEvent(int song) {
  if (!Connected()) return RSR_FAILED;
  if (song < 0) return RSR_NOTHING_SENT;
  const ObjectAddress a = SongAddress(song);
  return RequestObject(DK_SONG_EVENT, a.bank, a.hi, a.lo, DK_SONG_EVENT, kNormal, kSongEventDump);
}

// The reply's length is unknown, so the count starts from one byte. The false argument leaves out
// the error pattern, and the short list time-out limits the wait.
RemoteResult CRemoteMIDIImpl::RequestOptionPCMInfo() {
  return RequestObject(DK_OPTION_PCM_INFO, 0, 0, 0, DK_OPTION_PCM_INFO, kReceive, kUnknownLength, false,
                       kListTimeoutMs);
}

// The length depends on how many banks there are, which is not known here, so the caller supplies
// the expected size.
RemoteResult CRemoteMIDIImpl::RequestPCMBankList(bool multisample, size_t expectedSize) {
  return RequestObject(DK_PCM_BANK_LIST, multisample ? kPCMListMultisamples : kPCMListDrumSamples, 0, 0,
                       DK_PCM_BANK_LIST, kReceive, static_cast<unsigned>(expectedSize), false, kListTimeoutMs);
}

// Bank 200 is split into 200 >> 7 = 1 for the high byte and 200 & 0x7F = 72 for the low one.
RemoteResult CRemoteMIDIImpl::RequestSampleNameList(bool multisample, int bank, size_t expectedSize) {
  // Bank ids run to 255: bit 7 goes in the high index byte.
  return RequestObject(DK_SAMPLE_NAME_LIST, multisample ? kPCMListMultisamples : kPCMListDrumSamples,
                       static_cast<uint8_t>((bank >> 7) & 1), Byte(bank), DK_SAMPLE_NAME_LIST, kReceive,
                       static_cast<unsigned>(expectedSize), false, kSampleNamesTimeoutMs);
}

// ---- Writes and stores ----

RemoteResult CRemoteMIDIImpl::WriteProgram(int bank, int number) {
  // A write names one program by bank and number, while a store names a whole bank. SendProgram
  // uses this after the dump of a single program.
  TracePrintf("Send: Program Write Req ibnk=%d,isnd=%d\n", bank, number);
  return AskReported(MakeWriteRequest(Channel(), DK_PROGRAM, Byte(bank), Byte(number)), kProgramWriteTimeoutMs);
}

RemoteResult CRemoteMIDIImpl::WriteCombi(int bank, int number) {
  TracePrintf("Send: Combi Write Req ibnk=%d,isnd=%d\n", bank, number);
  return AskReported(MakeWriteRequest(Channel(), DK_COMBI, Byte(bank), Byte(number)), kCombiWriteTimeoutMs);
}

// Kinds without a choice of bank pass 0.
RemoteResult CRemoteMIDIImpl::StoreRequest(uint8_t kind, uint8_t bank) {
  return AskReported(MakeStoreBankRequest(Channel(), kind, bank), kStoreTimeoutMs);
}

RemoteResult CRemoteMIDIImpl::StoreProgramBank(int bank) {
  TracePrintf("Send: Program Bank Store Req ibnk=%d\n", bank);
  if (bank >= 0) return StoreRequest(DK_PROGRAM, Byte(bank));
  // Without a connection r starts as a failure, so the loop body does not run and that failure is
  // returned.
  RemoteResult r = Connected() ? RSR_OK : RSR_FAILED;
  for (int b = 0; b <= 5 && !RemoteFailed(r); ++b) {
    TracePrintf("Send Store All BankProg: Bank Prog Store, %d\n", b);
    r = StoreRequest(DK_PROGRAM, static_cast<uint8_t>(b));
  }
  return r;
}

RemoteResult CRemoteMIDIImpl::StoreCombiBank(int bank) {
  TracePrintf("Send: Combi Bank Store Req ibnk=%d\n", bank);
  if (bank >= 0) return StoreRequest(DK_COMBI, Byte(bank));
  // Starts as a failure without a connection, which skips all four banks.
  RemoteResult r = Connected() ? RSR_OK : RSR_FAILED;
  for (int b = 0; b <= 3 && !RemoteFailed(r); ++b) {
    TracePrintf("Send Store ALL BankCombi: Bank Combi Store, %d\n", b);
    r = StoreRequest(DK_COMBI, static_cast<uint8_t>(b));
  }
  return r;
}

RemoteResult CRemoteMIDIImpl::StoreCurrentSongTimbre() {
  TracePrintf("Send: Current Song Timbre Store Req\n");
  return StoreRequest(DK_SONG_TIMBRE, 0);
}

RemoteResult CRemoteMIDIImpl::StoreDrumKitBank() {
  TracePrintf("Send: DrumKit Store Bank Req\n");
  return StoreRequest(DK_DRUMKIT, 0);
}

RemoteResult CRemoteMIDIImpl::StoreArpPatternBank() {
  TracePrintf("Send: Arp Pat Store Bank Req\n");
  return StoreRequest(DK_ARPPATTERN_ALL, 0);
}

// ---- Dumps ----

RemoteResult CRemoteMIDIImpl::SendCurrentProgram(const uint8_t* data, size_t size) {
  TracePrintf("Send: Current Prog Dump\n");
  return SendReported(MakeCurrentDumpHeader(Channel(), DK_PROGRAM, 0), data, size, LowSpeed(kNormal),
                      kCurrentProgramDump);
}

// With a negative bank, data must hold six banks one after another, and size is not used. For a
// single program size is not used either: kProgramBytes are sent, so the buffer must be at least
// that long. Only the dump of one bank goes by the size passed in.
RemoteResult CRemoteMIDIImpl::SendProgram(int bank, int number, const uint8_t* data, size_t size, bool write) {
  TracePrintf("Send: Prog Dump, %d:%d\n", bank, number);
  if (!Connected()) return RSR_FAILED;
  const uint8_t ch = Channel();
  if (bank < 0) {
    TracePrintf("ALLProg Dump\n");
    RemoteResult r = RSR_OK;
    // Each bank is sent, stored if asked, and followed by a pause before the next. A failure ends
    // the loop, and the banks sent before it stay changed in the instrument.
    for (int b = 0; b <= 5; ++b) {
      TracePrintf("Send ALL BankProg: Bank Prog Dump, %d\n", b);
      r = SendReported(MakeObjectDumpHeader(ch, DK_PROGRAM_BANK, static_cast<uint8_t>(b), 0, 0, 0),
                       data + b * kProgramBankBytes, kProgramBankBytes, kTransmit, kProgramBankDump);
      if (RemoteFailed(r)) return r;
      if (write) {
        PvlSleepMs(kPauseMs);
        r = StoreProgramBank(b);
        if (RemoteFailed(r)) return r;
      }
      PvlSleepMs(kShortPauseMs);
    }
    return r;
  }
  // Only banks 0 to 5 can be sent; a higher one returns before any message goes out.
  if (bank >= 6) return RSR_CANCELLED;
  if (number < 0) {
    TracePrintf("Send: 1 Bank Prog Dump, %d:%d\n", bank, number);
    const RemoteResult r = SendReported(MakeObjectDumpHeader(ch, DK_PROGRAM_BANK, Byte(bank), 0, 0, 0), data, size,
                                        kTransmit, kProgramBankDump);
    if (RemoteFailed(r) || !write) return r;
    PvlSleepMs(kPauseMs);
    return StoreProgramBank(bank);
  }
  const RemoteResult r = SendReported(MakeObjectDumpHeader(ch, DK_PROGRAM, Byte(bank), 0, Byte(number), 0), data,
                                      kProgramBytes, LowSpeed(kNormal), kProgramDump);
  if (RemoteFailed(r) || !write) return r;
  // The write request follows the dump only after this pause, and only if the dump was confirmed.
  PvlSleepMs(kPauseMs);
  return WriteProgram(bank, number);
}

RemoteResult CRemoteMIDIImpl::SendCurrentCombi(const uint8_t* data, size_t size) {
  TracePrintf("Send: Current Combi Dump\n");
  return SendReported(MakeCurrentDumpHeader(Channel(), DK_COMBI, 0), data, size, LowSpeed(kNormal), kCurrentCombiDump);
}

// With a negative bank, data must hold four banks back to back and size is not used. Unlike
// SendProgram, the dump of a single combi goes by the size passed in.
RemoteResult CRemoteMIDIImpl::SendCombi(int bank, int number, const uint8_t* data, size_t size, bool write) {
  TracePrintf("Send: Combi Dump, %d:%d\n", bank, number);
  if (!Connected()) return RSR_FAILED;
  const uint8_t ch = Channel();
  if (bank < 0) {
    TracePrintf("ALLCombi Send\n");
    RemoteResult r = RSR_OK;
    for (int b = 0; b <= 3; ++b) {
      r = SendReported(MakeObjectDumpHeader(ch, DK_COMBI_BANK, static_cast<uint8_t>(b), 0, 0, 0),
                       data + b * kCombiBankBytes, kCombiBankBytes, kTransmit, kCombiBankDump);
      if (RemoteFailed(r)) return r;
      if (write) {
        PvlSleepMs(kPauseMs);
        r = StoreCombiBank(b);
        if (RemoteFailed(r)) return r;
      }
      PvlSleepMs(kShortPauseMs);
    }
    return r;
  }
  if (number < 0) {
    TracePrintf("Send: 1 Bank Combi Dump, %d:%d\n", bank, number);
    const RemoteResult r = SendReported(MakeObjectDumpHeader(ch, DK_COMBI_BANK, CombiBankByte(bank), 0, 0, 0), data,
                                        size, kTransmit, kCombiBankDump);
    if (RemoteFailed(r) || !write) return r;
    PvlSleepMs(kPauseMs);
    return StoreCombiBank(bank);
  }
  TracePrintf("Send: 1 Combi Dump, %d:%d\n", bank, number);
  const RemoteResult r = SendReported(MakeObjectDumpHeader(ch, DK_COMBI, Byte(bank), 0, Byte(number), 0), data, size,
                                      LowSpeed(kNormal), kCombiDump);
  if (RemoteFailed(r) || !write) return r;
  PvlSleepMs(kPauseMs);
  // The mask matches Byte(number) in the dump header above, so the write names the same combi that
  // was sent.
  return WriteCombi(bank, number & 0x7F);
}

RemoteResult CRemoteMIDIImpl::SendCurrentSongTimbre(const uint8_t* data, size_t size) {
  return SendReported(MakeCurrentDumpHeader(Channel(), DK_SONG_TIMBRE, kDumpFormatSong), data, size, kNormal,
                      kCurrentSongTimbreDump);
}

// With a negative song, data holds bare timbre sets, kSongTimbreBytes apart, for all kSongCount
// songs, and size is not used. This is not the layout of SendSong, whose records are
// kSongRecordBytes apart.
RemoteResult CRemoteMIDIImpl::SendSongTimbre(int song, const uint8_t* data, size_t size) {
  if (!Connected()) return RSR_FAILED;
  if (song >= 0) {
    const ObjectAddress a = SongAddress(song);
    return SendReported(MakeObjectDumpHeader(Channel(), DK_SONG_TIMBRE, a.bank, a.hi, a.lo, kDumpFormatSong), data,
                        size, LowSpeed(kNormal), kSongTimbreDump);
  }
  RemoteResult r = RSR_OK;
  for (int s = 0; s < kSongCount; ++s) {
    r = SendSongTimbre(s, data + static_cast<size_t>(s) * kSongTimbreBytes, kSongTimbreBytes);
    if (RemoteFailed(r)) return r;
    PvlSleepMs(kShortPauseMs);
  }
  return r;
}

// Callers depend on the exact result: SendOneSong looks for a song that does not exist, and
// SendEmptySongCtrl for a wrong length.
RemoteResult CRemoteMIDIImpl::SendSongCtrl(int song, const uint8_t* data, size_t size) {
  if (!Connected()) return RSR_FAILED;
  if (song < 0) return RSR_NOTHING_SENT;
  const ObjectAddress a = SongAddress(song);
  return SendReported(MakeObjectDumpHeader(Channel(), DK_SONG_CTRL, a.bank, a.hi, a.lo, kDumpFormatSong), data, size,
                      LowSpeed(kNormal), kSongCtrlDump);
}

RemoteResult CRemoteMIDIImpl::SendSongEvent(int song, const uint8_t* data, size_t size) {
  if (!Connected()) return RSR_FAILED;
  if (song < 0) return RSR_NOTHING_SENT;
  const ObjectAddress a = SongAddress(song);
  return SendReported(MakeObjectDumpHeader(Channel(), DK_SONG_EVENT, a.bank, a.hi, a.lo, 0), data, size,
                      LowSpeed(kNormal), kSongEventDump);
}

RemoteResult CRemoteMIDIImpl::SendOneSong(int song, uint8_t* record, size_t timbreSize, uint8_t* control,
                                          size_t controlSize, const uint8_t* events, size_t eventSize, bool empty,
                                          bool* noSuchSong) {
  // Set only from the control step. The same code from the timbre set or the events stays an
  // ordinary failure, so the loop in SendSong does not pass over it.
  if (noSuchSong != nullptr) *noSuchSong = false;
  if (empty) {
    const RemoteResult r = SendEmptySongCtrl(song, control);
    if (noSuchSong != nullptr) *noSuchSong = r == kNoSuchSong;
    return r;
  }
  // The tempo and the nibble in the record replace those in the control block, so the two messages
  // agree. This changes the caller's buffer, which must hold at least six bytes.
  control[4] = record[kSongTempoOffset];
  control[5] = record[kSongTempoOffset + 1];
  // Only the low four bits pass: 0x35 becomes 0x05.
  control[1] = record[kSongCtrlNibbleOffset] & 0x0F;
  RemoteResult r = SendSongCtrl(song, control, controlSize);
  if (noSuchSong != nullptr) *noSuchSong = r == kNoSuchSong;
  if (r == kNoSuchSong || RemoteFailed(r)) return r;
  // The order is control data, timbre set, events, with a pause between them. Each step runs only
  // if the one before succeeded, so a song that does not exist stops here before more is sent.
  PvlSleepMs(kPauseMs);
  r = SendSongTimbre(song, record, timbreSize);
  if (RemoteFailed(r)) return r;
  PvlSleepMs(kPauseMs);
  return SendSongEvent(song, events, eventSize);
}

RemoteResult CRemoteMIDIImpl::SendSong(int song, uint8_t* songRecords, size_t timbreSize, uint8_t* control,
                                       size_t controlSize, const uint8_t* events, size_t eventSize, bool newSong) {
  if (!Connected()) return RSR_FAILED;
  // Bytes 1, 4 and 5 of the control block are written below, so it needs at least six bytes even
  // if the caller filled in fewer.
  if (!songRecords || !control || controlSize < 6) return RSR_FAILED;
  if (newSong) {
    // A new song needs a number; with a negative one nothing is sent, and that counts as success.
    if (song < 0) return RSR_OK;
    // 12000 is 0x2EE0, so byte 4 gets E0 and byte 5 gets 2E. SetSongTimbreTempo puts the same
    // tempo into the timbre set so that the two agree.
    control[4] = static_cast<uint8_t>(kNewSongTempoX100 & 0xFF);
    control[5] = static_cast<uint8_t>(kNewSongTempoX100 >> 8);
    SetSongTimbreTempo(songRecords, kNewSongTempoX100);
    control[1] = 0;
    RemoteResult r = SendSongCtrl(song, control, controlSize);
    if (RemoteFailed(r)) return r;
    PvlSleepMs(kPauseMs);
    r = SendSongTimbre(song, songRecords, timbreSize);
    if (RemoteFailed(r)) return r;
    PvlSleepMs(kPauseMs);
    return SendSongEvent(song, events, eventSize);
  }
  // The byte right after the timbre set tells whether the song is empty, so even for one song the
  // record must be a byte longer than timbreSize suggests.
  if (song >= 0)
    return SendOneSong(song, songRecords, timbreSize, control, controlSize, events, eventSize,
                       songRecords[kSongTimbreBytes] != 0);
  // A song whose control block the instrument does not have is passed over; any other failure,
  // also of a song's timbre set or events, ends the loop.
  RemoteResult r = RSR_OK;
  for (int s = 0; s < kSongCount; ++s) {
    // All songs share one control block and one event buffer. SendOneSong rewrites the tempo and
    // nibble bytes of the block for each song that is not empty; the rest goes out alike for every
    // one.
    uint8_t* record = songRecords + static_cast<size_t>(s) * kSongRecordBytes;
    bool noSuchSong = false;
    r = SendOneSong(s, record, kSongTimbreBytes, control, controlSize, events, eventSize, record[kSongTimbreBytes] != 0,
                    &noSuchSong);
    // The failure must be cleared before the check, or a song that does not exist would end the
    // loop.
    if (noSuchSong) r = RSR_OK;
    if (RemoteFailed(r)) return r;
    // The songs go out as short messages with no progress of their own: the window's bar moves
    // song by song.
    m_session.UpdateProgress(kSongCount, static_cast<unsigned>(s + 1), nullptr);
    PvlSleepMs(kPauseMs);
  }
  return r;
}

// The first global dump on an output also measures the speed of the link. The result stays with
// the output object and decides, through LowSpeed, whether later single dumps show progress.
RemoteResult CRemoteMIDIImpl::SendGlobal(const uint8_t* data, size_t size) {
  TracePrintf("Send: Global Dump\n");
  if (!Connected() || !m_output) return RSR_FAILED;
  TransferLapTimer& lap = m_output->LapTimer();
  if (!lap.done && !lap.running) {
    lap.startMs = PvlClockMs();
    TracePrintf("Start = %d(msec)\n", static_cast<int>(lap.startMs));
    lap.running = true;
  }
  const RemoteResult r = SendReported(MakeObjectDumpHeader(Channel(), DK_GLOBAL, 0, 0, 0, kDumpFormatSong), data, size,
                                      kTransmitGlobal, kGlobalDump);
  // The clock stops however the dump ended, so the measured time includes the wait for the report,
  // and a dump that failed counts as the measurement too.
  if (!lap.done && lap.running) {
    lap.endMs = PvlClockMs();
    lap.lapMs = lap.endMs - lap.startMs;
    TracePrintf("End = %d(msec) Lap = %d(msec)\n", static_cast<int>(lap.endMs), static_cast<int>(lap.lapMs));
    // A classic MIDI line at 31,250 baud carries 3,125 bytes a second, so the 19,835 bytes of this
    // dump take about 6.3 seconds there, well over the limit. Exactly 2,000 ms still counts as
    // fast.
    if (lap.lapMs > kLowSpeedLapMs) {
      lap.lowSpeed = true;
      TracePrintf("****MIDI is LowSpeed Mode****\n");
    }
    lap.done = true;
  }
  return r;
}

RemoteResult CRemoteMIDIImpl::SendDrumKit(int bankSelector, int kit, const uint8_t* data, size_t size, bool store) {
  TracePrintf("Send: Drumkit Dump, %d\n", kit);
  if (!Connected()) return RSR_FAILED;
  const uint8_t ch = Channel();
  RemoteResult r;
  if (kit >= 0) {
    const ObjectAddress a = KitAddress(bankSelector, kit);
    r = SendReported(MakeObjectDumpHeader(ch, DK_DRUMKIT, a.bank, 0, a.lo, 0), data, size, LowSpeed(kNormal),
                     kDrumKitDump);
  } else if (bankSelector < 0) {
    TracePrintf("ALL DrumKit Dump\n");
    // For both banks, data holds the first bank directly followed by the user bank. The sizes come
    // from the constants, and size is not used.
    r = SendReported(MakeObjectDumpHeader(ch, DK_DRUMKIT_BANK, kDrumKitBankInt, 0, 0, 0), data, kDrumKitBank0Bytes,
                     kTransmit, kDrumKitBankIntDump);
    if (!RemoteFailed(r))
      r = SendReported(MakeObjectDumpHeader(ch, DK_DRUMKIT_BANK, kDrumKitBankUser, 0, 0, 0), data + kDrumKitBank0Bytes,
                       kDrumKitBank40Bytes, kTransmit, kDrumKitBankUserDump);
  } else if (bankSelector > 1) {
    return RSR_NOTHING_SENT;
  } else {
    const uint8_t bank = bankSelector == 1 ? kDrumKitBankUser : kDrumKitBankInt;
    r = SendReported(MakeObjectDumpHeader(ch, DK_DRUMKIT_BANK, bank, 0, 0, 0), data, size, kTransmit,
                     bank == kDrumKitBankUser ? kDrumKitBankUserDump : kDrumKitBankIntDump);
  }
  // One store request at the end covers every form, including the dump of both banks and of a
  // single kit.
  if (RemoteFailed(r) || !store) return r;
  PvlSleepMs(kPauseMs);
  return StoreDrumKitBank();
}

// ---- Single messages ----

RemoteResult CRemoteMIDIImpl::SendMasterVolume(int value) {
  if (!Connected()) return RSR_FAILED;
  // The volume has 14 bits, 0 to 16383, and larger values wrap: 16384 becomes 0. With SF_SEND
  // alone no reply is awaited, so success means only that the message was sent.
  return Run(TransferRequest::Message(MakeMasterVolume(Channel(), value & 0x3FFF), SF_SEND));
}

RemoteResult CRemoteMIDIImpl::SendGMSystemOn() {
  if (!Connected()) return RSR_FAILED;
  return Run(TransferRequest::Message(MakeGMSystemOn(), SF_SEND));
}

RemoteResult CRemoteMIDIImpl::SendModeChange(int mode) {
  TracePrintf("Send: Mode Change, %s\n", ModeName(mode).c_str());
  // The mode is recorded before the request and whatever its outcome, also without a connection.
  // SendProgramChange and the kit and pattern changes below go by this value from then on.
  m_state.mode.store(static_cast<uint8_t>(mode));
  return AskReported(MakeModeChange(Channel(), static_cast<uint8_t>(mode)), kModeChangeTimeoutMs);
}

RemoteResult CRemoteMIDIImpl::SendParamChange(int section, int parameter, int value) {
  if (!Connected()) return RSR_FAILED;
  return Run(TransferRequest::Message(
      MakeParamChange(Channel(), static_cast<uint8_t>(section), static_cast<uint16_t>(parameter), value), SF_SEND));
}

RemoteResult CRemoteMIDIImpl::SendDrumKitParamChange(int kit, int key, int parameter, int value) {
  if (!Connected()) return RSR_FAILED;
  const int mode = m_state.mode.load();
  // In modes other than 6 and 8 nothing is sent and the call still reports success, so RSR_OK does
  // not prove that the instrument got the change.
  if (mode != 6 && mode != 8) return RSR_OK;
  return Run(TransferRequest::Message(MakeDrumKitParamChange(Channel(), kit, key, parameter, value), SF_SEND));
}

RemoteResult CRemoteMIDIImpl::SendArpPatternParamChange(int pattern, int parameter, int step, int value, int extra) {
  if (!Connected()) return RSR_FAILED;
  const int mode = m_state.mode.load();
  // Same rule as for the drum kits, but for modes 6 and 9.
  if (mode != 6 && mode != 9) return RSR_OK;
  return Run(TransferRequest::Message(
      MakeArpPatternParamChange(Channel(), pattern, parameter, step, value, static_cast<uint8_t>(extra & 0x7F)),
      SF_SEND));
}

}  // namespace N58237
