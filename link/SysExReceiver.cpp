/*
 * Receives the instrument's MIDI input and turns it into state updates, callbacks and completed
 * transfers. Long data passes from OnMIDILong through HandleLong, which joins pieces in the
 * assembler, to ParseSysEx, which sorts the message by function and hands dumps to their own
 * parsers. Short messages update the mode-dependent bank, program and sequencer state in LinkState
 * before being forwarded. Parameter changes and sequencer track program changes are not delivered
 * on the input path: they go into rings that the receive thread empties after m_rcvEvent is set.
 * Start, Stop and OnAsyncDispatch belong to the GUI thread.
 */
#include "link/SysExReceiver.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "link/ProgramBankMap.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {

constexpr int kMultiMode = MODE_MULTI;
// A dump of this many bytes or more that arrives unasked gets a progress window.
constexpr unsigned kProgressWorthyBytes = 0x4000;

// Image regions a received dump may name: 6 user program banks, 4 combination banks, 128 songs,
// 48 drum kits (32 in bank byte 0x00, 16 in 0x40) and 1,028 arpeggio patterns. A dump that names
// anything else is refused before any of it reaches the model.
bool DumpAddressInRange(uint8_t kind, uint8_t bankByte, uint8_t hi, uint8_t lo) {
  switch (kind) {
    case DK_PROGRAM:
    case DK_PROGRAM_BANK:
      return (bankByte & 0x7F) < kProgramBankCount;
    case DK_COMBI:
    case DK_COMBI_BANK: {
      const int bank = CombiBankFromByte(bankByte);
      // Bytes below 0x40 are the bank number itself, while 0x40 decodes to 7 and is then held
      // against the same limit.
      return bank >= 0 && bank < kCombiBankCount;
    }
    case DK_SONG_TIMBRE:
    case DK_SONG_CTRL:
    case DK_SONG_EVENT:
      // The song number takes seven bits from lo and one from hi, so high 1 and low 0 means song
      // 128, one past the last when there are 128 songs.
      return ((lo & 0x7F) | ((hi & 1) << 7)) < kSongCount;
    case DK_DRUMKIT:
      // The index limit depends on the bank: up to 31 in bank byte 0x00 and up to 15 in 0x40, and
      // any other bank byte is refused.
      return (bankByte == kDrumKitBankInt && lo < kIntDrumKitCount) ||
             (bankByte == kDrumKitBankUser && lo < kDrumKitCount - kIntDrumKitCount);
    case DK_DRUMKIT_BANK:
      return bankByte == kDrumKitBankInt || bankByte == kDrumKitBankUser;
    case DK_ARPPATTERN:
      // With 1,028 patterns the last accepted address is high 8, low 3, which is 8 * 128 + 3 =
      // 1027.
      return (lo + hi * 128) < kArpPatternCount;
    default:
      // The remaining kinds, such as the global dump, the full arpeggio dump and the PCM lists,
      // are not checked against a range here.
      return true;
  }
}

}  // namespace

CSysExReceiver::CSysExReceiver(LinkState* state, TransferSession* session, IAsyncDispatch* dispatcher,
                               IRemoteMIDI* engine)
    : m_state(state), m_session(session), m_dispatcher(dispatcher), m_engine(engine) {}

// The thread is joined first because ThreadProc uses the rings, the event and the callback of this
// object. Dropping the calls queued for this object then keeps a late OnAsyncDispatch from
// reaching it after destruction. The dispatcher therefore has to outlive the receiver.
CSysExReceiver::~CSysExReceiver() {
  StopThread();
  if (m_dispatcher) m_dispatcher->DropCalls(this);
}

bool CSysExReceiver::Start() {
  TESKA_THREAD_CHECK(m_guiCheck);
  if (m_rcvThread.IsStarted()) return true;
  // Must be cleared before the thread starts: after an earlier stop the flag is still true, and
  // the new thread would leave at its first wake-up.
  m_quit.store(false);
  return m_rcvThread.Start(this, ThreadPriority::TimeCritical);
}

void CSysExReceiver::Stop() {
  TESKA_THREAD_CHECK(m_guiCheck);
  StopThread();
}

void CSysExReceiver::StopThread() {
  if (!m_rcvThread.IsStarted()) return;
  // The flag has to be set before the event, so that the thread sees it when it wakes. Without the
  // event the thread would keep waiting and Join would not return. A callback that is already
  // running is allowed to finish first.
  m_quit.store(true);
  m_rcvEvent.Set();
  m_rcvThread.Join();
}

void CSysExReceiver::OnMIAddBuffer(IMIDIIn* device, uintptr_t inputHandle, void* header) {
  // A buffer from a device that is no longer the current input is not posted again.
  if (device != m_input.load() || !m_dispatcher) return;
  m_dispatcher->PostMIAddBuffer(inputHandle, header);
}

void CSysExReceiver::OnMIDILong(IMIDIIn* device, uint64_t, const uint8_t* bytes, int length) {
  if (device != m_input.load() || !bytes || length <= 0) return;
  // Exceptions end here instead of passing into the MIDI input code that made the call. The rest
  // of the buffer is then skipped.
  try {
    HandleLong(bytes, static_cast<size_t>(length));
  } catch (const std::exception&) {
    TracePrintf("RemoteMIDI: Exception occurred in OnMIDILong\n");
  }
}

// Splits the buffer at its status bytes. The message under construction lives in the assembler
// between calls, so one message may span several buffers and one buffer may hold several messages.
void CSysExReceiver::HandleLong(const uint8_t* bytes, size_t length) {
  size_t i = 0;
  while (i < length) {
    if (!m_assembler.InMessage()) {
      const uint8_t* f0 = std::find(bytes + i, bytes + length, kSysExStart);
      if (f0 == bytes + length) return;  // bytes before an F0 are dropped
      m_assembler.Start();
      m_assembler.Append(f0, 1, false);
      i = static_cast<size_t>(f0 - bytes) + 1;
      continue;
    }
    // Data bytes up to the next status byte.
    size_t j = i;
    for (; j + 8 <= length; j += 8) {  // eight bytes at a time while none has bit 7 set
      uint64_t eight;
      std::memcpy(&eight, bytes + j, 8);
      // The mask tests bit 7 of all eight bytes at once, and memcpy allows any alignment. The loop
      // only narrows the search: with 20 data bytes it advances to 16, and the byte loop below
      // covers the last four or finds the exact status byte inside a block.
      if (eight & 0x8080808080808080ull) break;
    }
    while (j < length && bytes[j] < 0x80) ++j;
    const bool final = j < length && bytes[j] == kSysExEnd;
    m_assembler.Append(bytes + i, j - i, final);
    // The buffer ended inside a message. It is parsed as unfinished so that a dump can start
    // decoding and report progress before its F7 arrives.
    if (j == length) {
      if (m_assembler.Aborted()) return;
      ParseSysEx(false);
      // Nobody asked for this data, so a progress window may be needed. Opening it is left to
      // OnAsyncDispatch, and the header must be long enough to identify the dump.
      if (!m_session->IsActive() && !m_session->IsProgressOpen() && m_dispatcher) {
        unsigned expected = 0;
        SysExBytes header;
        if (m_assembler.Snapshot(&expected, &header) && header.size() >= kCurrentHeaderLength &&
            expected >= kProgressWorthyBytes)
          m_dispatcher->Dispatch(this, kMsgReceiveProgress, 0, true);
      }
      return;
    }
    const uint8_t status = bytes[j];
    i = j + 1;
    if (final) {
      // A message aborted or found invalid on the way is dropped whole at its F7.
      if (!m_assembler.Aborted()) ParseSysEx(true);
      // The reset has to follow ParseSysEx, which still reads the raw bytes and the decoded
      // payload from the assembler.
      m_assembler.Reset();
    } else if (status == kSysExStart) {
      // The F7 was lost: the message so far is dropped and the new one starts here.
      if (!m_assembler.Aborted())
        TracePrintf("RemoteMIDI: SysEx truncated by a new F0, %u bytes dropped\n", m_assembler.Received());
      m_assembler.Reset();
      // Steps back onto the F0 so that the search at the top of the loop finds it and starts the
      // new message there.
      i = j;
    } else if (status < 0xF8 && !m_assembler.Aborted()) {
      // Real-time bytes (F8-FF) may sit anywhere; any other status byte breaks the message.
      TracePrintf("RemoteMIDI: SysEx refused, status byte 0x%02X inside the message\n", status);
      // The message stays open but marked, so its remaining data is swallowed up to the F7 or the
      // next F0 instead of being taken for something new.
      m_assembler.SetAbort();
    }
  }
}

// Runs at the end of a buffer and again at the F7, so it may see the same message several times
// while it grows. Everything except the two dump parsers waits for final before acting. The raw
// bytes start at F0 and exclude the F7.
void CSysExReceiver::ParseSysEx(bool final) {
  const SysExBytes& raw = m_assembler.Raw();
  const size_t L = raw.size();
  if (L == 0) return;
  IRemoteMIDICallback* cb = m_callback.load();
  const uint8_t channel = m_state->globalChannel.load();

  // Identity reply of this family.
  if (L >= 14 && raw[1] == 0x7E && raw[3] == 0x06 && raw[4] == 0x02 && raw[5] == kMakerId && raw[6] == 0x15 &&
      raw[7] == 0x01) {
    if (!final) return;
    m_state->SetIdentity(raw.data() + 5);
    // The channel is taken from the reply before the session is completed, so whoever waits for
    // the identity already finds it set. That is also why this test comes before IsOwnMessage,
    // which needs the channel to be right.
    m_state->globalChannel.store(raw[2] & 0x0F);
    m_session->CompleteOnPattern(raw.data(), L, RSR_OK);
    return;
  }
  // Universal real-time messages for this device.
  if (L >= 5 && raw[0] == kSysExStart && raw[1] == 0x7F && raw[2] == channel && raw[3] == 0x04) {
    if (raw[4] != 0x01) {
      if (final)
        TracePrintf("RemoteMIDI: unhandled unversal SysEx (realtime) code=0x%02X length=%u\n", raw[4],
                    static_cast<unsigned>(L));
    } else if (L >= 7 && final && cb) {
      // The low seven bits come first: data bytes 00 40 give 64 * 128 = 8192.
      cb->OnRcvMasterVolume(m_engine, (raw[5] & 0x7F) | ((raw[6] & 0x7F) << 7));
    }
    return;
  }
  // A message for another channel fails this test as well and is only traced.
  if (!IsOwnMessage(raw.data(), L, channel)) {
    if (final)
      TracePrintf("RemoteMIDI: unhandled SysEx length=%u, %02X %02X %02X %02X\n", static_cast<unsigned>(L), raw[0],
                  L > 1 ? raw[1] : 0, L > 2 ? raw[2] : 0, L > 3 ? raw[3] : 0);
    return;
  }
  switch (raw[6]) {
    case SXF_RESULT_REPORT: {
      if (!final || L < 8) return;
      const RemoteResult word = ResultFromReportCode(raw[7]);
      TracePrintf(ReportTraceFormat(raw[7]), static_cast<unsigned>(raw[7]));
      m_session->CompleteOnPattern(raw.data(), L, word);
      return;
    }
    case SXF_PARAM_CHANGE: {
      ParamChangeMsg m;
      if (!final || !DecodeParamChange(raw.data(), L, &m)) return;
      // The callback for this change runs later in ThreadProc. The session is completed even when
      // the ring is full, because the reply itself did arrive; only the change is lost.
      const bool queued = m_paramRing.Push({m.section, m.number, m.value});
      m_session->CompleteOnPattern(raw.data(), L, RSR_OK);
      if (queued)
        m_rcvEvent.Set();
      else
        TracePrintf("RemoteMIDI: parameter change queue full, change 0x%04X dropped\n", m.number);
      return;
    }
    case SXF_MODE_DATA: {
      if (!final || L < 12) return;
      // Five bytes come from the message, which is why 12 bytes are required with the header; the
      // sixth is a constant. State and mode are stored before the callback runs, so the callback
      // sees the new mode.
      const uint8_t data[kModeDataBytes] = {raw[7], raw[8], raw[9], raw[10], raw[11], 0xAA};
      m_state->SetModeData(data);
      m_state->mode.store(raw[7]);
      const RemoteResult r = cb ? cb->OnRcvModeData(m_engine, data) : RSR_OK;
      m_session->CompleteOnPattern(raw.data(), L, r);
      return;
    }
    case SXF_MODE_CHANGE: {
      if (!final || L < 8) return;
      m_state->mode.store(raw[7]);
      TracePrintf("Rcv: Mode Change, mode=%s\n", ModeName(raw[7]).c_str());
      // Without a callback the message counts as handled, and the session gets RSR_OK.
      const RemoteResult r = cb ? cb->OnRcvModeChange(m_engine, raw[7]) : RSR_OK;
      m_session->CompleteOnPattern(raw.data(), L, r);
      return;
    }
    case SXF_DRUMKIT_PARAM_CHANGE: {
      DrumKitParamChangeMsg m;
      if (!final || !DecodeDrumKitParamChange(raw.data(), L, &m)) return;
      TracePrintf("Rcv: Drumkit Parameter Change, k=%u, s=%u, p=0x%02X, v=%d\n", m.kit, m.key, m.parameter, m.value);
      // Unlike a plain parameter change, this one is delivered directly on the input path, so a
      // slow callback delays further reception.
      const RemoteResult r = cb ? cb->OnRcvDrumKitParamChange(m_engine, m.kit, m.key, m.parameter, m.value) : RSR_OK;
      m_session->CompleteOnPattern(raw.data(), L, r);
      return;
    }
    case SXF_ARPPAT_PARAM_CHANGE: {
      ArpPatternParamChangeMsg m;
      if (!final || !DecodeArpPatternParamChange(raw.data(), L, &m)) return;
      TracePrintf("Rcv: Arppat Parameter Change, patno=%u, p=0x%02X, iv=%u, v=%d\n", m.pattern, m.parameter, m.step,
                  m.value);
      const RemoteResult r =
          cb ? cb->OnRcvArpPatternParamChange(m_engine, m.pattern, m.parameter, m.step, m.value, m.extra) : RSR_OK;
      m_session->CompleteOnPattern(raw.data(), L, r);
      return;
    }
    case SXF_OBJECT_DUMP:
      ParseObjectDump(raw, L, final);
      return;
    case SXF_CURRENT_OBJECT_DUMP:
      ParseCurrentDump(raw, L, final);
      return;
    default:
      return;
  }
}

// Called for each piece of a growing dump. Until final it only keeps the decoder going and reports
// progress; the payload is delivered once, at the end. Too short a header or an unknown kind
// returns without completing the session.
void CSysExReceiver::ParseObjectDump(const SysExBytes& raw, size_t L, bool final) {
  if (L < kObjectHeaderLength) return;
  const uint8_t kind = raw[7];
  const DumpKindInfo* info = FindDumpKind(kind);
  if (!info) return;
  IRemoteMIDICallback* cb = m_callback.load();
  if (kind == DK_OPTION_PCM_INFO) {
    if (!final || L < 13) return;
    TracePrintf("Rcv: Option PCM is exist = %d(%s)\n", raw[12], raw[12] == 3 ? "Exist" : "None");
    const RemoteResult r = cb ? cb->OnRcvOptionPCMInfo(m_engine, raw[12], &m_state->pcmInfo) : RSR_OK;
    m_session->CompleteOnPattern(raw.data(), L, r);
    return;
  }
  long expected = info->objectMessage;
  // The table row describes the 32-kit bank, so the size is worked out again from the bank byte,
  // as 0x40 holds 16 kits.
  if (kind == DK_DRUMKIT_BANK) expected = static_cast<long>(ObjectDumpMessageSize(DrumKitBankPayload(raw[8])));
  if (kind == DK_PCM_BANK_LIST || kind == DK_SAMPLE_NAME_LIST) {
    // The lists are accepted only at their own step of the PCM query, 20 for banks and 21 for
    // sample names. Their size is not fixed, so it comes from the count kept for that query.
    if (m_state->pcmInfo.step.load() != (kind == DK_PCM_BANK_LIST ? 20 : 21)) return;
    expected = m_state->pcmInfo.count.load();
  }
  // The lower limit of zero keeps a negative size from turning into a huge unsigned one.
  m_assembler.BeginDecode(static_cast<unsigned>(std::max(expected, 0L)), kObjectHeaderLength, final);
  // While decoding, Raw() holds the header only.
  const SysExBytes& header = m_assembler.Raw();
  m_session->OnReplyProgress(header.data(), std::min(header.size(), kObjectHeaderLength), m_assembler.Received());
  if (!final) return;
  const std::vector<uint8_t>& payload = m_assembler.Payload();
  // The payload belongs to the assembler, which HandleLong resets after parsing, so a callback
  // that needs the data later has to copy it.
  const RemoteResult r = DeliverObjectDump(header, payload.data(), payload.size());
  m_session->CompleteOnPattern(header.data(), header.size(), r);
}

RemoteResult CSysExReceiver::DeliverObjectDump(const SysExBytes& h, const uint8_t* data, size_t size) {
  const uint8_t kind = h[7], bankByte = h[8], hi = h[9], lo = h[10];
  if (!DumpAddressInRange(kind, bankByte, hi, lo)) {
    TracePrintf("RemoteMIDI: dump refused, kind=0x%02X bank=0x%02X index=%02X %02X out of range\n", kind, bankByte, hi,
                lo);
    // The failure is returned, not swallowed, so ParseObjectDump still completes the session and a
    // waiting request learns of the refusal.
    return RSR_FAILED;
  }
  IRemoteMIDICallback* cb = m_callback.load();
  const int song = (lo & 0x7F) | ((hi & 1) << 7);
  const int combiBank = CombiBankFromByte(bankByte);
  switch (kind) {
    case DK_PROGRAM:
      TracePrintf("Rcv: 1 Prog Dump\n");
      return cb ? cb->OnRcvProgDump(m_engine, bankByte & 0x7F, lo & 0x7F, data, size) : RSR_OK;
    case DK_COMBI:
      TracePrintf("Rcv: Combi Dump, %d:%d\n", combiBank, lo & 0x7F);
      return cb ? cb->OnRcvCombiDump(m_engine, combiBank, lo & 0x7F, data, size) : RSR_OK;
    case DK_SONG_TIMBRE:
      TracePrintf("Rcv: Song Timbre Dump, %d\n", song);
      return cb ? cb->OnRcvSongTimbreDump(m_engine, song, data, size) : RSR_OK;
    case DK_GLOBAL:
      TracePrintf("Rcv: Global Dump\n");
      return cb ? cb->OnRcvGlobalDump(m_engine, data, size) : RSR_OK;
    case DK_DRUMKIT:
      TracePrintf("Rcv: Drumkit Dump, %02X:%02X [%d](%d)\n", bankByte, lo, DrumKitBankFromByte(bankByte), lo);
      return cb ? cb->OnRcvDrumKitDump(m_engine, DrumKitBankFromByte(bankByte), lo, data, size) : RSR_OK;
    case DK_SONG_CTRL:
      TracePrintf("Rcv: Song Ctrl Dump, %d\n", song);
      return cb ? cb->OnRcvSongCtrlDump(m_engine, song, data, size) : RSR_OK;
    case DK_SONG_EVENT:
      TracePrintf("Rcv: Song Event Dump, %d\n", song);
      return cb ? cb->OnRcvSongEventDump(m_engine, song, data, size) : RSR_OK;
    case DK_PROGRAM_BANK:
      TracePrintf("Rcv: Prog Bank Dump (%d)\n", bankByte & 0x7F);
      // Whole banks share the callback of the single dump, with -1 in place of the index.
      // Combination, drum-kit and arpeggio dumps follow the same rule.
      return cb ? cb->OnRcvProgDump(m_engine, bankByte & 0x7F, -1, data, size) : RSR_OK;
    case DK_COMBI_BANK:
      TracePrintf("Rcv: Combi Bank Dump (%d)\n", combiBank);
      return cb ? cb->OnRcvCombiDump(m_engine, combiBank, -1, data, size) : RSR_OK;
    case DK_DRUMKIT_BANK:
      TracePrintf("Rcv: Drumkit Bank Dump, %d\n", DrumKitBankFromByte(bankByte));
      return cb ? cb->OnRcvDrumKitDump(m_engine, DrumKitBankFromByte(bankByte), -1, data, size) : RSR_OK;
    case DK_PCM_BANK_LIST:
      TracePrintf("Rcv: %s Bank List\n", bankByte > 63 ? "MS" : "DS");
      return cb ? cb->OnRcvPCMBankInfoBankListDump(m_engine, bankByte > 63, &m_state->pcmInfo, data, size) : RSR_OK;
    case DK_SAMPLE_NAME_LIST: {
      // The bank of a sample name list uses the same split as a song number: seven bits in lo and
      // the eighth in hi.
      const int bank = (lo & 0x7F) | ((hi & 1) << 7);
      TracePrintf("Rcv(OptSmplList): 7) %02X %02X %02X %02X .. Bank = %d\n", kind, bankByte, hi, lo, bank);
      return cb ? cb->OnRcvPCMBankInfoSampleNameListDump(m_engine, bankByte > 63, bank, &m_state->pcmInfo, data, size)
                : RSR_OK;
    }
    case DK_ARPPATTERN:
      TracePrintf("Rcv: Arp Pattern Dump, Pat=%d\n", lo + hi * 128);
      return cb ? cb->OnRcvArpPatternDump(m_engine, lo + hi * 128, data, size) : RSR_OK;
    case DK_ARPPATTERN_ALL:
      TracePrintf("Rcv: ALL Arp Pattern Dump\n");
      return cb ? cb->OnRcvArpPatternDump(m_engine, -1, data, size) : RSR_OK;
    default:
      return RSR_OK;
  }
}

void CSysExReceiver::ParseCurrentDump(const SysExBytes& raw, size_t L, bool final) {
  if (L < kCurrentHeaderLength) return;
  const uint8_t kind = raw[7];
  // Only programs, combinations and song timbres have a current dump. The check also guarantees
  // that FindDumpKind returns a row with a real size, so the pointer needs no test of its own.
  if (kind > DK_SONG_TIMBRE) return;
  const DumpKindInfo* info = FindDumpKind(kind);
  m_assembler.BeginDecode(static_cast<unsigned>(info->currentMessage), kCurrentHeaderLength, final);
  const SysExBytes& header = m_assembler.Raw();
  m_session->OnReplyProgress(header.data(), std::min(header.size(), kCurrentHeaderLength), m_assembler.Received());
  if (!final) return;
  IRemoteMIDICallback* cb = m_callback.load();
  const std::vector<uint8_t>& payload = m_assembler.Payload();
  RemoteResult r = RSR_OK;
  switch (kind) {
    case DK_PROGRAM:
      TracePrintf("Rcv: Current Prog Dump\n");
      if (cb) r = cb->OnRcvCurrentProgDump(m_engine, payload.data(), payload.size());
      break;
    case DK_COMBI:
      TracePrintf("Rcv: Current Combi Dump\n");
      if (cb) r = cb->OnRcvCurrentCombiDump(m_engine, payload.data(), payload.size());
      break;
    default:
      TracePrintf("Rcv: Current Song Timbre Dump\n");
      if (cb) r = cb->OnRcvCurrentSongTimbreDump(m_engine, payload.data(), payload.size());
      break;
  }
  // The session is matched against the header alone, since the packed data is no longer in the raw
  // bytes once decoding has begun.
  m_session->CompleteOnPattern(header.data(), header.size(), r);
}

void CSysExReceiver::OnMIDIShort(IMIDIIn* device, uint64_t timeUs, const uint8_t* bytes, int length) {
  if (device != m_input.load() || !bytes || length <= 0) return;
  try {
    IRemoteMIDICallback* cb = m_callback.load();
    const uint8_t s = bytes[0];
    // A missing data byte reads as zero; the branches below check the length where they depend on
    // one.
    const uint8_t d1 = length > 1 ? bytes[1] & 0x7F : 0;
    const uint8_t d2 = length > 2 ? bytes[2] & 0x7F : 0;
    const int mode = m_state->mode.load();
    const uint8_t channel = m_state->globalChannel.load();
    const bool multi = mode == kMultiMode;
    const bool running = m_state->sequencerRunning.load();
    const bool bankMap = m_state->bankMap.load();

    if (multi && (s == 0xFA || s == 0xFB || s == 0xFC)) {
      // FA (start) and FB (continue) mean running, FC (stop) means stopped. The callback gets the
      // new state together with the one read before the store, so it can tell a change from a
      // repeat.
      const bool now = s != 0xFC;
      m_state->sequencerRunning.store(now);
      if (cb) cb->OnRcvRealtime(m_engine, s, now, running);
    } else if ((s & 0xF0) == 0xB0 && length >= 3) {
      const int ch = s & 0x0F;
      if (multi) {
        if (running && cb) {
          for (int t = 0; t < kTrackCount; ++t) {
            // Several tracks may listen on the same channel, so the loop goes on after a match and
            // updates each of them.
            if (cb->GetTrackChannelForRemote(m_engine, kMultiMode, t) != ch) continue;
            if (d1 == 0) m_state->SetTrackMSB(t, d2);
            if (d1 == 32) m_state->SetTrackLSB(t, d2);
          }
        }
      } else if (ch == channel) {
        // Outside the sequencer only the global channel counts, and its bank select goes into slot
        // 0. Controller 0 is the high part and 32 the low part.
        if (d1 == 0) m_state->SetTrackMSB(0, d2);
        if (d1 == 32) m_state->SetTrackLSB(0, d2);
      }
    } else if ((s & 0xF0) == 0xC0 && length >= 2) {
      const int ch = s & 0x0F;
      if (multi) {
        if (running && cb) {
          bool queued = false;
          for (int t = 0; t < kTrackCount; ++t) {
            if (cb->GetTrackChannelForRemote(m_engine, kMultiMode, t) != ch) continue;
            // The bank comes from the bank select values stored earlier for this track, so those
            // messages must arrive before the program change.
            const int bank = DecodeProgramBank(m_state->TrackMSB(t), m_state->TrackLSB(t), bankMap);
            if (m_trackRing.Push({t, bank, d1}))
              queued = true;
            else
              TracePrintf("RemoteMIDI: track program change queue full, track %d dropped\n", t + 1);
          }
          // One wake-up after the loop is enough for all tracks, because the thread empties the
          // ring in one go.
          if (queued) m_rcvEvent.Set();
        }
      } else if (ch == channel && mode <= 3) {
        const uint8_t msb = m_state->TrackMSB(0), lsb = m_state->TrackLSB(0);
        int bank;
        if (mode <= 1) {
          bank = DecodeCombiBank(lsb);
        } else {
          bank = DecodeProgramBank(msb, lsb, bankMap);
          // A bank pair that decodes to no bank falls back to bank 0.
          if (bank < 0) bank = 0;
        }
        // Only the play modes record the current selection, combinations in slot 0 and programs in
        // slot 1. In the edit modes the callback is still told of the change.
        if (mode == MODE_COMBIPLAY) m_state->SetCurrent(0, bank, d1);
        if (mode == MODE_PROGPLAY) m_state->SetCurrent(1, bank, d1);
        if (cb) cb->OnRcvProgramChange(m_engine, bank, d1);
        TracePrintf("Rcv: ProgramChange(%u, %u)\n", static_cast<unsigned>(bank), static_cast<unsigned>(d1));
      }
    } else if (s == 0xF3 && multi && length >= 2) {
      // F3 is the MIDI song select message; the song number is kept in slot 2 with bank 0.
      m_state->SetCurrent(2, 0, d1);
      if (cb) cb->OnRcvProgramChange(m_engine, 0, d1);
      TracePrintf("Rcv: ProgramChange(0, %u)\n", static_cast<unsigned>(d1));
    }
    // Every message that passed the first check is forwarded, handled above or not, and by then
    // the state is already up to date.
    if (cb) cb->OnRcvShortMessage(m_engine, timeUs, bytes, length, kShortMessageSourceLink);
  } catch (const std::exception&) {
    TracePrintf("RemoteMIDI: Exception occurred in OnMIDIShort\n");
  }
}

intptr_t CSysExReceiver::OnAsyncDispatch(uintptr_t data, int) {
  TESKA_THREAD_CHECK(m_guiCheck);
  if (data != kMsgReceiveProgress) return 0;
  // Time has passed since HandleLong asked for the window, so its conditions are tested again: a
  // session may have started, or the dump may have ended or been dropped.
  if (m_session->IsActive() || m_session->IsProgressOpen()) return 0;
  unsigned expected = 0;
  SysExBytes header;
  if (!m_assembler.Snapshot(&expected, &header)) return 0;
  if (header.size() < kCurrentHeaderLength || expected < kProgressWorthyBytes || !m_state->connected.load()) return 0;
  return m_session->RunSession(TransferRequest::Receive(expected, header));
}

// Sleeps until data is queued or the thread is to stop. On quit it leaves at once, and entries
// still in the rings are not delivered.
uint32_t CSysExReceiver::ThreadProc() {
  for (;;) {
    m_rcvEvent.Wait();
    if (m_quit.load()) break;
    // After the track ring is emptied the loop returns to the parameter ring, so changes queued
    // during the callbacks are taken before sleeping again.
    for (;;) {
      ReceivedParamChange p;
      while (m_paramRing.Peek(&p)) {
        // Affects the trace only. High bytes 35 to 50 with a zero low byte stand for tracks 1 to
        // 16: number 0x2300 with value 130 is traced as track 01, B:002.
        if ((p.number >> 8) >= 35 && (p.number >> 8) <= 50 && (p.number & 0xFF) == 0)
          TracePrintf("RcvParamChg: ProgChange Track%02d -> %c:%03d\n", (p.number >> 8) - 34, 'A' + p.value / 128,
                      p.value % 128);
        if (IRemoteMIDICallback* cb = m_callback.load()) cb->OnRcvParamChange(m_engine, p.section, p.number, p.value);
        // The entry is released only after its callback has returned, so it takes up its place in
        // the ring until then.
        m_paramRing.Advance();
      }
      // Track program changes wait in their ring while the pages take them themselves.
      if (m_state->prgChgToGUI.load() || m_trackRing.Empty()) break;
      ReceivedTrackProgram t;
      while (m_trackRing.Peek(&t)) {
        TracePrintf("Rcv: ProgChange Track%02d -> %c:%03d\n", t.track + 1, 'A' + t.bank, t.program);
        if (IRemoteMIDICallback* cb = m_callback.load())
          cb->OnRcvTrackProgramChange(m_engine, kMultiMode, t.track, t.bank, t.program);
        m_trackRing.Advance();
      }
    }
  }
  return 0;
}

}  // namespace N58237
