/*
 * Plays the instrument at the far end of a loopback MIDI connection, so that an editor can be
 * tested without hardware. The constructor hooks OnSent to the editor's output. OnSent records
 * what arrives, joins SysEx blocks into whole messages and passes these to Handle, which
 * dispatches on the function byte. The handlers read or change byte images of the instrument's
 * memory and edit buffers, and answers go back to the editor's input through Reply. One recursive
 * mutex guards this state, so the rules that run while a message is handled can call the locking
 * methods again.
 */
#include "tests/support/SimulatedTeska.h"

#include <algorithm>
#include <cstdio>

#include "platform/Clock.h"

namespace {

constexpr uint8_t kF0 = 0xF0, kF7 = 0xF7;
constexpr uint8_t kSongSelect = 0xF3;
constexpr int kDrumKeySelectorRow = 2;  // a drum kit's row of the key its editor selects
// A song's tempo (x 100, 16 bits little-endian): in its control data and in a timbre set.
constexpr size_t kCtrlTempoByte = 4;
constexpr size_t kTimbreTempoByte = 792;

// A linear congruential generator gives the same bytes for the same seed on each run, so a failing
// test can be repeated. The callers pass different seeds, which keeps one memory area from looking
// like another.
void Fill(std::vector<uint8_t>& v, size_t size, uint32_t seed) {
  v.resize(size);
  uint32_t x = seed * 2654435761u + 1;
  for (auto& b : v) {
    x = x * 1103515245u + 12345u;
    // Bits 16-23 are taken because the low bits of a generator modulo a power of two repeat after
    // very few steps.
    b = static_cast<uint8_t>(x >> 16);
  }
}

// The format byte that goes before the packed data in a dump. The receiving handlers skip over it
// without checking it.
uint8_t FormatOf(uint8_t kind) { return kind == 0x02 || kind == 0x03 || kind == 0x08 ? 0x30 : 0x00; }

std::string Hex(const uint8_t* b, size_t n) {
  std::string s;
  char t[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(t, sizeof t, i ? " %02X" : "%02X", b[i]);
    s += t;
  }
  return s;
}

}  // namespace

// Programs and combinations lie bank after bank, 128 records to a bank, which lets Locate hand out
// a whole bank as one block. The sink is set last, so no message can be handled before the memory
// is filled.
CSimulatedTeska::CSimulatedTeska(CLoopbackMIDIOut* editorOut, CLoopbackMIDIIn* editorIn)
    : m_out(editorOut), m_in(editorIn) {
  Fill(m_programs, kProgramBanks * 128 * kProgramSize, 1);
  Fill(m_combis, kCombiBanks * 128 * kCombiSize, 2);
  Fill(m_songTimbres, kSongs * kSongTimbreSize, 3);
  Fill(m_songCtrls, kSongs * kSongCtrlSize, 4);
  Fill(m_global, kGlobalSize, 5);
  // The filler would put an arbitrary channel into the Global record, so the byte is overwritten
  // to agree with m_channel, against which incoming headers are checked.
  m_global[kGlobalChannelOffset] = m_channel;
  Fill(m_kits, kDrumKits * kDrumKitSize, 6);
  Fill(m_arps, kArpPatterns * kArpPatternSize, 7);
  Fill(m_currentProgram, kProgramSize, 8);
  Fill(m_currentCombi, kCombiSize, 9);
  Fill(m_currentSong, kSongTimbreSize, 10);
  // Song events have no fixed size, so each song keeps a vector of its own. Only song 0 starts as
  // in use, and a dump request for another song is refused until that song is marked as existing.
  m_songEvents.assign(kSongs, std::vector<uint8_t>(12, 0));
  m_songExists.assign(kSongs, false);
  m_songExists[0] = true;
  m_out->SetSink([this](const LoopbackMessage& m) { OnSent(m); });
}

CSimulatedTeska::~CSimulatedTeska() {
  // The sink is cleared before the lock is taken. In the other order a message could still come in
  // after the wait.
  m_out->SetSink(nullptr);
  std::lock_guard<std::recursive_mutex> wait(m_lock);  // a message being handled finishes first
}

// The channel is kept twice, in m_channel for message headers and in the Global record for dumps,
// and both are set here under one lock.
void CSimulatedTeska::SetChannel(uint8_t channel) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_channel = channel & 0x0F;
  m_global[kGlobalChannelOffset] = m_channel;
}
uint8_t CSimulatedTeska::Channel() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_channel;
}
void CSimulatedTeska::SetFamily(uint8_t lo, uint8_t hi) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_family[0] = lo;
  m_family[1] = hi;
}
void CSimulatedTeska::SetMode(uint8_t mode) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_mode = mode;
  // Modes 0-4 are remembered as the last sound mode. A higher mode leaves that value alone, so
  // after mode 2 and then mode 6 the last sound mode is still 2. The mode change message in Handle
  // follows the same rule.
  if (mode <= 4) m_lastSoundMode = mode;
}
uint8_t CSimulatedTeska::LastSoundMode() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_lastSoundMode;
}
void CSimulatedTeska::SetArpSelector(uint8_t selector) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_arpSelector = selector != 0 ? 1 : 0;
}
uint8_t CSimulatedTeska::ArpSelector() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_arpSelector;
}
void CSimulatedTeska::SetControlRule(ControlRule rule) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_controlRule = std::move(rule);
}
uint8_t CSimulatedTeska::Mode() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_mode;
}
void CSimulatedTeska::SetProtect(bool on) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_protect = on;
}
void CSimulatedTeska::SetOptionPCM(uint8_t presence) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_optionPCM = presence;
}
void CSimulatedTeska::SetSongExists(int song, bool exists) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (song >= 0 && song < kSongs) m_songExists[song] = exists;
}
bool CSimulatedTeska::SongExists(int song) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return song >= 0 && song < kSongs && m_songExists[song];
}
// The payload is stored unpacked, since ObjectDump packs it when asked. Slot 1 answers requests
// whose bank byte is above 63, slot 0 the rest.
void CSimulatedTeska::SetBankList(bool multisample, std::vector<uint8_t> payload) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_bankList[multisample ? 1 : 0] = std::move(payload);
}
void CSimulatedTeska::SetSampleNames(int bank, std::vector<uint8_t> payload) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_sampleNames[bank] = std::move(payload);
}

// Neither this nor the other record accessors below check the range or take the lock, so the
// caller must pass valid numbers. Bank 2, number 5 is record 2 * 128 + 5 = 261.
uint8_t* CSimulatedTeska::Program(int bank, int number) {
  return &m_programs[(static_cast<size_t>(bank) * 128 + number) * kProgramSize];
}
uint8_t* CSimulatedTeska::Combi(int bank, int number) {
  return &m_combis[(static_cast<size_t>(bank) * 128 + number) * kCombiSize];
}
uint8_t* CSimulatedTeska::SongTimbre(int song) { return &m_songTimbres[static_cast<size_t>(song) * kSongTimbreSize]; }
uint8_t* CSimulatedTeska::SongCtrl(int song) { return &m_songCtrls[static_cast<size_t>(song) * kSongCtrlSize]; }
std::vector<uint8_t>& CSimulatedTeska::SongEvents(int song) { return m_songEvents[song]; }
uint8_t* CSimulatedTeska::Global() { return m_global.data(); }
uint8_t* CSimulatedTeska::DrumKit(int kit) { return &m_kits[static_cast<size_t>(kit) * kDrumKitSize]; }
uint8_t* CSimulatedTeska::ArpPattern(int pattern) { return &m_arps[static_cast<size_t>(pattern) * kArpPatternSize]; }
uint8_t* CSimulatedTeska::CurrentProgram() { return m_currentProgram.data(); }
uint8_t* CSimulatedTeska::CurrentCombi() { return m_currentCombi.data(); }
uint8_t* CSimulatedTeska::CurrentSongTimbre() { return m_currentSong.data(); }
int CSimulatedTeska::CurrentSong() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_song;
}
// Changes the current song's number alone. Unlike SelectSong it neither loads the timbre set into
// the edit buffer nor asks whether the song is in use, and a number out of range is ignored.
void CSimulatedTeska::SetCurrentSong(int song) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (song >= 0 && song < kSongs) m_song = song;
}
void CSimulatedTeska::SetProgramSelection(int bank, int number) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_programSelection = {bank, number};
}
CSimulatedTeska::Selection CSimulatedTeska::ProgramSelection() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_programSelection;
}
void CSimulatedTeska::SetCombiSelection(int bank, int number) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_combiSelection = {bank, number};
}
CSimulatedTeska::Selection CSimulatedTeska::CombiSelection() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_combiSelection;
}

void CSimulatedTeska::SetParamRule(ParamRule rule) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_paramRule = std::move(rule);
}
std::map<std::string, int32_t> CSimulatedTeska::Params() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_params;
}
CSimulatedTeska::DrumKitKey CSimulatedTeska::SelectedDrumKitKey() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_drumKitKey;
}
void CSimulatedTeska::CountUnknownParam() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  ++m_unknownParams;
}
void CSimulatedTeska::SetBankSelect(int msb, int lsb) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_bankMsb = msb;
  m_bankLsb = lsb;
}
std::pair<int, int> CSimulatedTeska::BankSelect() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return {m_bankMsb, m_bankLsb};
}
int CSimulatedTeska::UnknownParams() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_unknownParams;
}
std::map<std::string, int> CSimulatedTeska::ParamCounts() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_paramCounts;
}

void CSimulatedTeska::SetSilent(bool silent) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_silent = silent;
}
void CSimulatedTeska::SetReplyDelayMs(uint32_t ms) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_delayMs = ms;
}
void CSimulatedTeska::SetTruncateDumps(bool truncate) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_truncate = truncate;
}
void CSimulatedTeska::SetReplyBufferSize(size_t bytes) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  // Reply and SendToEditor step through a message by this size, so a zero would keep their loops
  // from ever ending.
  m_bufferSize = bytes ? bytes : 1;
}
void CSimulatedTeska::SetWrongChannel(bool wrong) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_wrongChannel = wrong;
}
// A code of 0 or more is then reported in answer to each request that reaches that check in
// Handle, and a negative one restores normal answers. Identity requests and parameter changes are
// dealt with earlier and are not affected.
void CSimulatedTeska::SetErrorResult(int code) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_errorCode = code;
}
void CSimulatedTeska::SetRefuseRule(RefuseRule rule) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_refuseRule = std::move(rule);
}

std::vector<CSimulatedTeska::Entry> CSimulatedTeska::Transcript() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_transcript;
}

std::string CSimulatedTeska::TranscriptText() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  std::string text;
  char line[64];
  for (const Entry& e : m_transcript) {
    std::snprintf(line, sizeof line, "+%llu ms  ", static_cast<unsigned long long>(e.pauseMs));
    text += line;
    // A message above 20 bytes is cut to its first 12 and its length, which keeps dumps of many
    // kilobytes readable in a test's output.
    if (e.bytes.size() > 20) {
      text += Hex(e.bytes.data(), 12);
      std::snprintf(line, sizeof line, " ... (%zu bytes)", e.bytes.size());
      text += line;
    } else {
      text += Hex(e.bytes.data(), e.bytes.size());
    }
    text += '\n';
  }
  return text;
}

void CSimulatedTeska::ClearTranscript() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  m_transcript.clear();
  m_replyBuffers.clear();
  // With no last message known, the next entry gets a pause of 0 and not the time since a message
  // that is no longer listed.
  m_haveLast = false;
}

std::vector<size_t> CSimulatedTeska::ReplyBuffers() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_replyBuffers;
}

// Turns each 7 data bytes into 8 bytes that are legal inside SysEx: first a byte that collects the
// top bits, with bit j for data byte j, then the bytes without them. The data 80 01 becomes 01 00
// 01. A shorter last group still gets its leading byte, and a length of 0 gives an empty result
// without touching the pointer.
std::vector<uint8_t> CSimulatedTeska::Pack(const uint8_t* data, size_t length) {
  std::vector<uint8_t> out;
  out.reserve(length / 7 * 8 + 8);
  for (size_t i = 0; i < length; i += 7) {
    const size_t k = std::min<size_t>(7, length - i);
    uint8_t msbs = 0;
    for (size_t j = 0; j < k; ++j)
      if (data[i + j] & 0x80) msbs |= static_cast<uint8_t>(1u << j);
    out.push_back(msbs);
    for (size_t j = 0; j < k; ++j) out.push_back(data[i + j] & 0x7F);
  }
  return out;
}

// The inverse of Pack. The last group may be short: 10 packed bytes are a full group of 7 data
// bytes and a group of one, together 8. A leading byte with nothing after it adds no data.
std::vector<uint8_t> CSimulatedTeska::Unpack(const uint8_t* packed, size_t length) {
  std::vector<uint8_t> out;
  out.reserve(length / 8 * 7 + 7);
  for (size_t i = 0; i < length; i += 8) {
    const uint8_t msbs = packed[i];
    for (size_t j = 1; j < 8 && i + j < length; ++j)
      out.push_back(static_cast<uint8_t>((packed[i + j] & 0x7F) | (((msbs >> (j - 1)) & 1) << 7)));
  }
  return out;
}

void CSimulatedTeska::SelectSong(int song) {
  // A Song Select is answered as a program change is: a song in use becomes the current song, its
  // timbre set the edit buffer, at the tempo its control data keeps (a song has one tempo). The
  // song already current keeps the edits made to it; a song not in use changes nothing.
  if (song < 0 || song >= kSongs || !m_songExists[song] || song == m_song) return;
  // From here on the edit buffer of the song being left is overwritten, so edits to it that
  // HandleStore has not kept are lost.
  m_song = song;
  const uint8_t* timbre = SongTimbre(song);
  std::copy(timbre, timbre + kSongTimbreSize, m_currentSong.begin());
  const uint8_t* ctrl = SongCtrl(song);
  m_currentSong[kTimbreTempoByte] = ctrl[kCtrlTempoByte];
  m_currentSong[kTimbreTempoByte + 1] = ctrl[kCtrlTempoByte + 1];
}

void CSimulatedTeska::Record(bool isLong, const std::vector<uint8_t>& bytes, uint64_t timeUs) {
  // The pause is in whole milliseconds. The comparison also protects the unsigned subtraction,
  // which would wrap to a huge number if a time stamp were not later than the last one.
  const uint64_t pause = m_haveLast && timeUs > m_lastUs ? (timeUs - m_lastUs) / 1000 : 0;
  m_transcript.push_back(Entry{timeUs, pause, isLong, bytes});
  m_lastUs = timeUs;
  m_haveLast = true;
}

// The lock is held until the message is fully handled, its answer included. The SysEx state lives
// in members because a message may be spread over several calls, and it carries the time of its
// first byte into the transcript.
void CSimulatedTeska::OnSent(const LoopbackMessage& message) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (!message.isLong) {
    Record(false, message.bytes, message.timeUs);
    if (message.bytes.size() >= 2 && message.bytes[0] == kSongSelect) SelectSong(message.bytes[1] & 0x7F);
    ApplyChannelMessage(message.bytes);
    return;
  }
  // SysEx arrives in blocks of up to 1,024 bytes; a message is whole at its F7.
  for (uint8_t b : message.bytes) {
    if (b == kF0) {
      // The broken message is put in the transcript but not handled, and the new F0 starts a fresh
      // one.
      if (m_inSysEx && !m_assembling.empty()) Record(true, m_assembling, m_startUs);  // lost its F7
      m_assembling.assign(1, kF0);
      m_inSysEx = true;
      m_startUs = message.timeUs;
      continue;
    }
    if (!m_inSysEx) {
      if (b == kF7) Record(true, {kF7}, message.timeUs);  // a lone F7 ending a broken transfer
      continue;
    }
    m_assembling.push_back(b);
    if (b == kF7) {
      m_inSysEx = false;
      std::vector<uint8_t> whole;
      // The buffer is emptied and m_inSysEx cleared before Handle runs, so a message that comes in
      // on this thread as a result of the answer starts from a clean state.
      whole.swap(m_assembling);
      Record(true, whole, m_startUs);
      Handle(whole);
    }
  }
}

// These seven bytes open both requests and answers, which puts the function at index 6 and the
// first byte of its content at index 7. The handlers' offsets rest on this.
std::vector<uint8_t> CSimulatedTeska::Header(uint8_t function) {
  return {kF0, 0x42, static_cast<uint8_t>(0x30 | m_channel), 0x00, 0x01, 0x15, function};
}

// The simulated faults for answers are applied here in a fixed order: silence, wrong channel,
// truncation, delay, and last the split into buffers. The truncation thus shortens the message
// before it is cut into pieces.
void CSimulatedTeska::Reply(std::vector<uint8_t> message, bool isDump) {
  if (m_silent) return;
  if (m_wrongChannel && message.size() > 2) {
    // The channel is in byte 2 in both layouts, but the instrument's own messages combine it with
    // 0x30 while the universal identity reply carries it bare. Channel 15 wraps round to 0.
    if (message[1] == 0x42)
      message[2] = static_cast<uint8_t>(0x30 | ((m_channel + 1) & 0x0F));
    else
      message[2] = static_cast<uint8_t>((m_channel + 1) & 0x0F);
  }
  if (m_truncate && isDump && message.size() > 14) {
    // Keeps the 12 bytes before an object dump's packed data and half of that data, then closes
    // with a proper F7. A dump of 113 bytes has 100 of data and shrinks to 12 + 50 + 1 = 63, so
    // the receiver gets a well-formed message with too little in it.
    message.resize(12 + (message.size() - 13) / 2);
    message.push_back(kF7);
  }
  // When a message is being answered this wait happens under m_lock, so a test thread that calls a
  // locking method meanwhile waits as well.
  if (m_delayMs) PvlSleepMs(m_delayMs);
  for (size_t i = 0; i < message.size(); i += m_bufferSize) {
    const size_t n = std::min(m_bufferSize, message.size() - i);
    m_replyBuffers.push_back(n);
    m_in->DeliverLong(message.data() + i, static_cast<int>(n));
  }
}

// The handlers use code 0x00 for done, 0x01 for data of the wrong size, 0x02 for protected memory
// and 0x03 for an object that does not exist.
void CSimulatedTeska::Report(uint8_t code) {
  std::vector<uint8_t> m = Header(0x24);
  m.push_back(code);
  m.push_back(kF7);
  Reply(std::move(m), false);
}

// Only control changes (three bytes) and program changes (two bytes, with 0 as the value) reach
// the rule. Notes and other messages pass without effect.
void CSimulatedTeska::ApplyChannelMessage(const std::vector<uint8_t>& bytes) {
  if (!m_controlRule || bytes.size() < 2) return;
  if (bytes.size() >= 3 && (bytes[0] & 0xF0) == 0xB0) m_controlRule(*this, bytes[0], bytes[1] & 0x7F, bytes[2] & 0x7F);
  if ((bytes[0] & 0xF0) == 0xC0) m_controlRule(*this, bytes[0], bytes[1] & 0x7F, 0);
}

// This is for what the instrument sends of its own accord, so the silence, delay and truncation of
// Reply do not apply, and the pieces are not noted in m_replyBuffers. Long messages are still
// split by the buffer size.
void CSimulatedTeska::SendToEditor(const std::vector<uint8_t>& bytes) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (!bytes.empty() && bytes[0] >= 0x80 && bytes[0] < kF0 && bytes.size() <= 3) {
    // A controller or program change the instrument plays acts on its own sounds as one it hears
    // does.
    ApplyChannelMessage(bytes);
    m_in->DeliverShort(bytes.data(), static_cast<int>(bytes.size()));
    return;
  }
  for (size_t i = 0; i < bytes.size(); i += m_bufferSize)
    m_in->DeliverLong(bytes.data() + i, static_cast<int>(std::min(m_bufferSize, bytes.size() - i)));
}

void CSimulatedTeska::ChangeOnPanel(int part, int parameter, int32_t value) {
  std::vector<uint8_t> m;
  {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The rule runs before the message goes out, so the instrument's memory already holds the new
    // value when the editor hears of it.
    if (m_paramRule) m_paramRule(*this, 0x41, part, parameter, value);
    m = Header(0x41);
  }
  // The part; the parameter's bit 15, bits 8-14, bit 7 and bits 0-6; the value's bits 28-31 and
  // four groups of seven bits.
  const uint32_t v = static_cast<uint32_t>(value);
  // Parameter 0x1234 goes out as 00 12 00 34 and the value -1 as 0F 7F 7F 7F 7F. HandleParam reads
  // the same layout back.
  m.insert(m.end(), {static_cast<uint8_t>(part & 0x7F), static_cast<uint8_t>((parameter >> 15) & 1),
                     static_cast<uint8_t>((parameter >> 8) & 0x7F), static_cast<uint8_t>((parameter >> 7) & 1),
                     static_cast<uint8_t>(parameter & 0x7F), static_cast<uint8_t>((v >> 28) & 0x0F),
                     static_cast<uint8_t>((v >> 21) & 0x7F), static_cast<uint8_t>((v >> 14) & 0x7F),
                     static_cast<uint8_t>((v >> 7) & 0x7F), static_cast<uint8_t>(v & 0x7F), kF7});
  SendToEditor(m);
}

// Translates a dump address into a place in the memory and its size in bytes. A null result means
// there is no such object, and since the size may have been set even then, callers must test the
// pointer first.
uint8_t* CSimulatedTeska::Locate(uint8_t kind, uint8_t bank, uint8_t hi, uint8_t lo, size_t* size) {
  // A song number needs eight bits while a SysEx data byte has seven, so its top bit travels in
  // bit 0 of the high byte: hi 1, lo 2 is song 130.
  const int song = lo | ((hi & 1) << 7);
  switch (kind) {
    case 0x00:
      *size = kProgramSize;
      return bank < kProgramBanks && hi == 0 && lo < 128 ? Program(bank, lo) : nullptr;
    case 0x01: {
      // Bank bytes from 0x40 continue the combination banks after 0-6: 0x40 is 64 - 57 = 7 and
      // 0x41 is 8.
      const int b = (bank & 0x40) ? bank - 57 : bank;
      *size = kCombiSize;
      return b >= 0 && b < kCombiBanks && hi == 0 ? Combi(b, lo) : nullptr;
    }
    case 0x02:
      *size = kSongTimbreSize;
      return bank == 0 && song < kSongs ? SongTimbre(song) : nullptr;
    case 0x03:
      *size = kGlobalSize;
      return Global();
    case 0x04: {
      int kit = -1;
      if (bank == 0x00 && lo < 32) kit = lo;
      // Bank 0 addresses kits 0-31, and each bank from 0x40 on adds 16 more. Bank 0x40 with lo 3
      // is kit 35, and bank 0x41 with lo 0 is kit 48.
      if (bank >= 0x40 && lo < 16) kit = 32 + (bank - 0x40) * 16 + lo;
      *size = kDrumKitSize;
      return kit >= 0 && kit < kDrumKits ? DrumKit(kit) : nullptr;
    }
    case 0x08:
      *size = kSongCtrlSize;
      return bank == 0 && song < kSongs ? SongCtrl(song) : nullptr;
    // A whole bank is sent as one block, which works because its 128 records are adjacent in
    // memory.
    case 0x0F:
      *size = 128 * kProgramSize;
      return bank < kProgramBanks ? Program(bank, 0) : nullptr;
    case 0x11: {
      const int b = (bank & 0x40) ? bank - 57 : bank;
      *size = 128 * kCombiSize;
      return b >= 0 && b < kCombiBanks ? Combi(b, 0) : nullptr;
    }
    case 0x12:
      *size = (bank == 0x40 ? 16 : 32) * kDrumKitSize;
      return bank == 0x00 ? DrumKit(0) : bank == 0x40 ? DrumKit(32) : nullptr;
    case 0x16: {
      // Pattern numbers use all seven bits of the high byte, unlike songs: hi 1, lo 5 is pattern
      // 133.
      const int p = hi * 128 + lo;
      *size = kArpPatternSize;
      return p < kArpPatterns ? ArpPattern(p) : nullptr;
    }
    case 0x17:
      *size = kArpPatterns * kArpPatternSize;
      return ArpPattern(0);
    default:
      return nullptr;
  }
}

// An empty result means the object does not exist. Otherwise the message has 12 bytes before the
// packed data, the offset at which HandleObjectDump starts to unpack.
std::vector<uint8_t> CSimulatedTeska::ObjectDump(uint8_t kind, uint8_t bank, uint8_t hi, uint8_t lo) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  std::vector<uint8_t> m = Header(0x73);
  m.insert(m.end(), {kind, bank, hi, lo, FormatOf(kind)});
  const uint8_t* data = nullptr;
  size_t size = 0;
  const int song = lo | ((hi & 1) << 7);
  if (kind == 0x09) {
    if (song >= kSongs) return {};
    data = m_songEvents[song].data();
    size = m_songEvents[song].size();
  } else if (kind == 0x13) {
    m.push_back(m_optionPCM);  // byte 12, after the header, is the presence code
  } else if (kind == 0x14) {
    const auto& list = m_bankList[bank > 63 ? 1 : 0];
    data = list.data();
    size = list.size();
  } else if (kind == 0x15) {
    const auto& names = m_sampleNames[song];
    data = names.data();
    size = names.size();
  } else {
    data = Locate(kind, bank, hi, lo, &size);
    if (!data) return {};
  }
  const std::vector<uint8_t> packed = Pack(data, size);
  m.insert(m.end(), packed.begin(), packed.end());
  m.push_back(kF7);
  return m;
}

// The order of the checks matters. Identity requests come first because they lack the instrument's
// header, a message for another channel or device is dropped without an answer, and parameter
// changes branch off before the simulated errors because they are never answered.
void CSimulatedTeska::Handle(const std::vector<uint8_t>& m) {
  const size_t n = m.size();  // includes F7
  // Universal messages.
  if (n == 6 && m[1] == 0x7E && (m[2] == 0x7F || m[2] == m_channel) && m[3] == 0x06 && m[4] == 0x01) {
    Reply({kF0, 0x7E, m_channel, 0x06, 0x02, 0x42, m_family[0], m_family[1], 0x00, 0x00, 0x01, 0x02, 0x03, 0x00, kF7},
          false);
    return;
  }
  if (n < 8 || m[1] != 0x42 || m[2] != (0x30 | m_channel) || m[3] != 0x00 || m[4] != 0x01 || m[5] != 0x15) return;
  const uint8_t function = m[6];
  if (function == 0x41 || function == 0x53 || function == 0x54) {
    HandleParam(m);
    return;
  }
  if (m_errorCode >= 0) {
    Report(static_cast<uint8_t>(m_errorCode));
    return;
  }
  // A code of 0 or more from the rule is reported in place of the normal handling, and kNoAnswer
  // drops the request without a word. With another negative value, or with no rule set, the
  // request goes on to the switch.
  if (const int code = m_refuseRule ? m_refuseRule(m) : -1; code >= 0) {
    Report(static_cast<uint8_t>(code));
    return;
  } else if (code == kNoAnswer) {
    return;
  }
  switch (function) {
    case 0x12: {  // mode request
      std::vector<uint8_t> r = Header(0x42);
      r.insert(r.end(), {m_mode, 0x00, 0x00, static_cast<uint8_t>(m_protect ? 1 : 0), 0x00, kF7});
      Reply(std::move(r), false);
      return;
    }
    case 0x4E:  // mode change
      // Nine bytes are the seven of the header, one of content and the F7, so m[7] is sure to be
      // content and not the end mark.
      if (n < 9) return;
      m_mode = m[7];
      if (m_mode <= 4) m_lastSoundMode = m_mode;
      Report(0x00);
      return;
    case 0x74: {  // current object dump request
      if (n < 9) return;
      const uint8_t kind = m[7];
      const std::vector<uint8_t>* buffer = kind == 0   ? &m_currentProgram
                                           : kind == 1 ? &m_currentCombi
                                           : kind == 2 ? &m_currentSong
                                                       : nullptr;
      if (!buffer) {
        Report(0x03);
        return;
      }
      std::vector<uint8_t> r = Header(0x75);
      r.insert(r.end(), {kind, FormatOf(kind)});
      const std::vector<uint8_t> packed = Pack(buffer->data(), buffer->size());
      r.insert(r.end(), packed.begin(), packed.end());
      r.push_back(kF7);
      Reply(std::move(r), true);
      return;
    }
    case 0x72:
      HandleObjectDumpRequest(m);
      return;
    case 0x73:
      HandleObjectDump(m);
      return;
    case 0x75:
      HandleCurrentDump(m);
      return;
    case 0x76:
      HandleStore(m);
      return;
    case 0x77:
      HandleWrite(m);
      return;
    default:
      return;
  }
}

void CSimulatedTeska::HandleObjectDumpRequest(const std::vector<uint8_t>& m) {
  if (m.size() < 12) return;
  const uint8_t kind = m[7], bank = m[8], hi = m[9], lo = m[10];
  const int song = lo | ((hi & 1) << 7);
  // Songs that are not in use still have bytes in the memory, so they must be refused here, before
  // ObjectDump would send them.
  if ((kind == 0x02 || kind == 0x08 || kind == 0x09) && (song >= kSongs || !m_songExists[song])) {
    Report(0x03);
    return;
  }
  std::vector<uint8_t> dump = ObjectDump(kind, bank, hi, lo);
  if (dump.empty()) {
    if (kind != 0x13 && kind != 0x14 && kind != 0x15) Report(0x03);
    return;
  }
  // The option presence answer is not marked as a dump, so the truncation setting leaves it whole.
  Reply(std::move(dump), kind != 0x13);
}

void CSimulatedTeska::HandleObjectDump(const std::vector<uint8_t>& m) {
  if (m.size() < 13) return;
  const uint8_t kind = m[7], bank = m[8], hi = m[9], lo = m[10];
  // The 12 bytes before the data and the F7 at the end are left out, 13 in all.
  const std::vector<uint8_t> data = Unpack(m.data() + 12, m.size() - 13);
  const int song = lo | ((hi & 1) << 7);
  if (kind == 0x09) {
    if (song >= kSongs) return Report(0x03);
    // Event data may have any length and replaces the song's vector, so it does not pass through
    // the size check that the fixed records need.
    m_songEvents[song] = data;
    return Report(0x00);
  }
  size_t size = 0;
  uint8_t* target = Locate(kind, bank, hi, lo, &size);
  if (!target) return Report(0x03);
  if (m_protect) return Report(0x02);
  // The exact size is required before the copy. This keeps the copy inside the target, and a
  // truncated dump leaves the memory as it was.
  if (data.size() != size) return Report(0x01);
  std::copy(data.begin(), data.end(), target);
  if (kind == 0x02 || kind == 0x08) m_songExists[song] = true;
  // The current song plays what arrives for it: its edit buffer takes a new timbre set, so that a
  // Song Select and the song store that follow a transmission keep what was sent.
  if (kind == 0x02 && song == m_song) m_currentSong = data;
  Report(0x00);
}

void CSimulatedTeska::HandleCurrentDump(const std::vector<uint8_t>& m) {
  if (m.size() < 10) return;
  const uint8_t kind = m[7];
  std::vector<uint8_t>* buffer = kind == 0   ? &m_currentProgram
                                 : kind == 1 ? &m_currentCombi
                                 : kind == 2 ? &m_currentSong
                                             : nullptr;
  if (!buffer) return Report(0x03);
  // A current object dump names no bank or number, so its data starts at index 9 and not 12. The
  // protect switch is not consulted, as an edit buffer is not stored memory.
  const std::vector<uint8_t> data = Unpack(m.data() + 9, m.size() - 10);
  if (data.size() != buffer->size()) return Report(0x01);
  *buffer = data;
  Report(0x00);
}

void CSimulatedTeska::HandleStore(const std::vector<uint8_t>& m) {
  if (m.size() < 10) return;
  const uint8_t kind = m[7], bank = m[8];
  const bool ok = (kind == 0x00 && bank < kProgramBanks) || (kind == 0x01 && bank < kCombiBanks) ||
                  ((kind == 0x02 || kind == 0x04 || kind == 0x17) && bank == 0);
  if (!ok) return Report(0x03);
  if (m_protect) return Report(0x02);
  // Banks, kits and patterns land in the memory with their dumps. The current song's store keeps
  // its edit buffer as the song: the timbre set, and its tempo in the song's control data (a song
  // has one tempo). The song is in use from then on.
  if (kind == 0x02) {
    // The target is the current song, as the message does not name one. The tempo goes the
    // opposite way from SelectSong, which copies it from the control data into the edit buffer.
    std::copy(m_currentSong.begin(), m_currentSong.end(), SongTimbre(m_song));
    uint8_t* ctrl = SongCtrl(m_song);
    ctrl[kCtrlTempoByte] = m_currentSong[kTimbreTempoByte];
    ctrl[kCtrlTempoByte + 1] = m_currentSong[kTimbreTempoByte + 1];
    m_songExists[m_song] = true;
  }
  Report(0x00);
}

// Stores the edit buffer of a program or combination at the bank and number the message names. The
// selected program or combination stays as it was.
void CSimulatedTeska::HandleWrite(const std::vector<uint8_t>& m) {
  if (m.size() < 12) return;
  const uint8_t kind = m[7], bank = m[8], number = m[10];
  if (kind == 0x00 && bank < kProgramBanks && number < 128) {
    if (m_protect) return Report(0x02);
    std::copy(m_currentProgram.begin(), m_currentProgram.end(), Program(bank, number));
    return Report(0x00);
  }
  if (kind == 0x01 && bank < kCombiBanks && number < 128) {
    if (m_protect) return Report(0x02);
    std::copy(m_currentCombi.begin(), m_currentCombi.end(), Combi(bank, number));
    return Report(0x00);
  }
  Report(0x03);
}

void CSimulatedTeska::HandleParam(const std::vector<uint8_t>& m) {
  const uint8_t function = m[6];
  // Joins four bits and four groups of seven into 32, and the cast restores the sign: 0F 7F 7F 7F
  // 7F is -1.
  auto value = [&](size_t at) {
    const uint32_t v = (static_cast<uint32_t>(m[at] & 0x0F) << 28) | (static_cast<uint32_t>(m[at + 1] & 0x7F) << 21) |
                       (static_cast<uint32_t>(m[at + 2] & 0x7F) << 14) |
                       (static_cast<uint32_t>(m[at + 3] & 0x7F) << 7) | (m[at + 4] & 0x7F);
    return static_cast<int32_t>(v);
  };
  int section, parameter;
  int32_t v;
  char key[48];
  if (function == 0x41 && m.size() >= 18) {
    section = m[7];
    parameter = ((m[8] & 1) << 15) | ((m[9] & 0x7F) << 8) | ((m[10] & 1) << 7) | (m[11] & 0x7F);
    v = value(12);
    std::snprintf(key, sizeof key, "param %02X %04X", section, parameter);
  } else if (function == 0x53 && m.size() >= 18) {
    // Kits from 32 on are marked by bit 6 of the bank byte: 0x40 gives 2 << 4 = 32 and 0x41 gives
    // 48, plus the low four bits of the next byte.
    const int kit = (m[8] & 0x40) ? (((m[8] - 0x3E) << 4) | (m[9] & 0x0F)) : (m[9] & 0x1F);
    // The rule has a single section argument, so kit and key share it: kit 35, key 60 is 35 * 128
    // + 60 = 4540. Dividing by 128 gives the kit back, and the remainder is the key.
    section = kit * 128 + (m[7] & 0x7F);  // kit and key
    parameter = ((m[10] & 0x7F) << 7) | (m[11] & 0x7F);
    v = value(12);
    std::snprintf(key, sizeof key, "kit %d key %d %04X", kit, m[7] & 0x7F, parameter);
    if (parameter == kDrumKeySelectorRow) m_drumKitKey = DrumKitKey{kit, v};
  } else if (function == 0x54 && m.size() >= 20) {
    section = (m[8] << 7) | m[9];  // pattern
    // The step is in a different byte depending on the row: m[11] for row 5, m[10] for rows 6-21.
    // Other rows get step 0, so whatever those bytes hold cannot split one parameter over several
    // keys.
    const int number = m[13], step = number == 5 ? m[11] : number >= 6 && number <= 21 ? m[10] : 0;
    // Step 3 of row 6 becomes 0x0306, the step in the high byte and the row in the low one.
    parameter = (step & 0x7F) << 8 | number;
    v = value(14);
    std::snprintf(key, sizeof key, "arp %d step %d %04X", section, step, number);
  } else {
    return;
  }
  // Only the latest value is kept for a key, while m_paramCounts goes up with each change,
  // repeated ones included.
  m_params[key] = v;
  static const char* const kParts[] = {
      "combination play", "combination edit", "program play", "program edit", "multi", "part 05", "Global"};
  char part[16];
  std::snprintf(part, sizeof part, "part %02X", section & 0xFF);
  // Kit and pattern changes are counted by function, because their section is a packed number and
  // not a part. The check against 7 keeps the index inside kParts, and higher sections are counted
  // under their hex number.
  ++m_paramCounts[function == 0x53   ? "drum kit"
                  : function == 0x54 ? "arpeggio pattern"
                  : section < 7      ? kParts[section]
                                     : part];
  // The rule runs after the change has been recorded and still under the lock, so it may call back
  // into this object, for example to count a parameter it does not know.
  if (m_paramRule) m_paramRule(*this, function, section, parameter, v);
}
