/*
 * Joins the two directions of a named port to its far end, which echoes the bytes, is a simulated
 * instrument, or is neither. What the editor plays enters at FromEditor; echoes and the
 * instrument's answers go through ToEditor to the attached input device. One lock guards the
 * claims and that device, another the feeding of the simulator, a third the list of short
 * messages.
 */
#include "tools/winmm-standin/PortPair.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "tests/support/LoopbackMIDI.h"
#include "tests/support/SimulatedProgramRule.h"
#include "tests/support/SimulatedTeska.h"
#include "tools/winmm-standin/MIDIDriver.h"
#include "tools/winmm-standin/MemoryFile.h"

namespace winmm_standin {

namespace {
// The instrument's side of the cables: large enough for any buffer the editor plays.
constexpr int kFeedSize = 65536;
}  // namespace

CPortPair::CPortPair(const PortPair& port, const Config& config)
    : m_name(port.name),
      m_loopback(port.farEnd == PortPair::FarEnd::Loopback),
      m_silence(port.farEnd == PortPair::FarEnd::Teska ? config.silentAfterBytes : 0, config.silentForMs) {
  // With any other far end m_sim stays null, and the methods that use the instrument test for
  // that.
  if (port.farEnd != PortPair::FarEnd::Teska) return;
  m_simIn = std::make_unique<CLoopbackMIDIIn>();
  // Built in order of need: the output takes the input's pointer, and the simulator is given both.
  m_simOut = std::make_unique<CLoopbackMIDIOut>(m_simIn.get());
  MIDIPortList ports = CLoopbackMIDIIn::DefaultPorts();
  // Passing this makes the pair the receiver of the OnMIDI calls at the end of the file.
  m_simIn->open(&ports[0], this, 4, 2048);
  m_simOut->open(&ports[0], 1, kFeedSize);
  m_sim = std::make_unique<CSimulatedTeska>(m_simOut.get(), m_simIn.get());
  // The configured channel counts from 1, the simulator's from 0: channel 1 becomes 0.
  m_sim->SetChannel(uint8_t(config.channel - 1));
  m_sim->SetSilent(config.silent);
  m_sim->SetReplyDelayMs(config.replyDelayMs);
  m_sim->SetTruncateDumps(config.truncateDumps);
  m_sim->SetWrongChannel(config.wrongChannel);
  m_sim->SetErrorResult(config.errorResult);
  m_sim->SetProtect(config.protect);
  m_sim->SetParamRule(N58237::InstrumentParamRule());
  m_sim->SetControlRule(N58237::InstrumentControlRule());
  if (!config.filler) {
    // The factory sounds: named programs, combinations and songs that play them, 120.00 BPM.
    N58237::LoadFactoryMemory(*m_sim);
    return;
  }
  // Filler bytes, for the tests that want a memory no factory data shaped.
  N58237::LoadFillerMemory(*m_sim);
}

CPortPair::~CPortPair() {
  // The simulator goes first, since it was given pointers to both ports. The input is closed while
  // the pair it calls is still whole.
  m_sim.reset();
  if (m_simIn) m_simIn->close();
}

bool CPortPair::LoadMemory(const std::string& path, std::string* why) {
  if (!m_sim) {
    if (why) *why = "no instrument on this pair";
    return false;
  }
  // m_feedLock is not taken here, so load the memory before the editor starts to play.
  return LoadMemoryFile(path, m_sim.get(), why);
}

bool CPortPair::ClaimOut() {
  std::lock_guard<std::mutex> lock(m_lock);
  // Test and set share one lock, so of two callers only one gets the port; the other gets false
  // until it is released.
  if (m_outClaimed) return false;
  m_outClaimed = true;
  return true;
}

void CPortPair::ReleaseOut() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_outClaimed = false;
}

bool CPortPair::ClaimIn() {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_inClaimed) return false;
  m_inClaimed = true;
  return true;
}

void CPortPair::ReleaseIn() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_inClaimed = false;
}

void CPortPair::AttachIn(std::shared_ptr<CInDevice> in) {
  std::lock_guard<std::mutex> lock(m_lock);
  // An empty pointer detaches the device, and ToEditor then has nobody to deliver to.
  m_in = std::move(in);
}

void CPortPair::FromEditor(bool isLong, const uint8_t* bytes, size_t length) {
  // Counted even when nothing is at the far end.
  m_fromEditor += length;
  if (m_loopback) {
    ToEditor(isLong, bytes, length);
    return;
  }
  if (!m_sim) return;
  if (!isLong && m_shortLog) {
    std::string text = "winmm stand-in: \"" + m_name + "\" hears";
    char hex[4];
    for (size_t i = 0; i < length; ++i) {
      std::snprintf(hex, sizeof hex, " %02X", bytes[i]);
      text += hex;
    }
    m_shortLog(text + "\n");
  }
  if (!isLong) {
    uint32_t word = 0;
    // Packed with the first byte lowest: 90 3C 64 is kept as 0x643C90.
    for (size_t i = 0; i < length && i < 3; ++i) word |= uint32_t(bytes[i]) << (8 * i);
    std::lock_guard<std::mutex> heard(m_shortLock);
    // The older half goes at once, so the cost of moving the rest does not fall on each message.
    if (m_heard.size() >= kShortKept) m_heard.erase(m_heard.begin(), m_heard.begin() + kShortKept / 2);
    m_heard.push_back(word);
  }
  // Messages enter the simulator one at a time. ToEditor does not take this lock, so an answer
  // sent during the feed cannot block on it.
  std::lock_guard<std::mutex> feed(m_feedLock);
  if (!isLong) {
    m_simOut->sendShort(bytes, int(length));
  } else {
    // 70,000 bytes go as 65,536 and then 4,464, because the port was opened with kFeedSize.
    for (size_t i = 0; i < length; i += kFeedSize) {
      m_simOut->sendSysEx(bytes + i, int(std::min<size_t>(kFeedSize, length - i)), 0);
    }
  }
  // Neither side needs the history: a long session must not grow without end.
  m_simOut->ClearSent();
  m_sim->ClearTranscript();
}

bool CPortPair::ReadMemory(uint8_t* out, size_t size) {
  // The size must match exactly, since ReadMemoryImage writes a whole image without knowing the
  // room.
  if (!m_sim || out == nullptr || size != MemoryFileSize()) return false;
  std::lock_guard<std::mutex> feed(m_feedLock);  // no request is answered meanwhile
  ReadMemoryImage(m_sim.get(), out);
  return true;
}

bool CPortPair::SendFromInstrument(const uint8_t* bytes, size_t length) {
  if (!m_sim || bytes == nullptr || length == 0) return false;
  std::lock_guard<std::mutex> feed(m_feedLock);
  m_sim->SendToEditor(std::vector<uint8_t>(bytes, bytes + length));
  return true;
}

// -1 means that the pair has no instrument.
int CPortPair::Mode() { return m_sim ? int(m_sim->Mode()) : -1; }

bool CPortPair::Param(const std::string& key, int32_t* value) {
  if (!m_sim) return false;
  const std::map<std::string, int32_t> params = m_sim->Params();
  auto it = params.find(key);
  if (it == params.end()) return false;
  // A null value only asks whether the key exists; on failure *value is left alone.
  if (value) *value = it->second;
  return true;
}

std::string CPortPair::ParamCounts() {
  std::string text;
  if (!m_sim) return text;
  for (const auto& [part, count] : m_sim->ParamCounts()) text += std::to_string(count) + " " + part + "\n";
  return text;
}

std::vector<uint32_t> CPortPair::ShortMessages() {
  std::lock_guard<std::mutex> heard(m_shortLock);
  return m_heard;
}

void CPortPair::ToEditor(bool isLong, const uint8_t* bytes, size_t length) {
  // This copy keeps the device alive after m_lock is released, so Arrive can take the device's own
  // lock without m_lock being held.
  std::shared_ptr<CInDevice> in;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    in = m_in;
    // A silent instrument sends nothing; the message under way when it falls silent is cut.
    if (!m_loopback) length = m_silence.Pass(length, NowUs() / 1000);
  }
  // Counts what is left after the silence cut, even when no device is attached.
  m_toEditor += length;
  if (in && length > 0) in->Arrive(isLong, bytes, length);
}

void CPortPair::OnMIDIShort(IMIDIIn*, uint64_t, const uint8_t* bytes, int length) {
  ToEditor(false, bytes, size_t(length));
}

void CPortPair::OnMIDILong(IMIDIIn*, uint64_t, const uint8_t* bytes, int length) {
  ToEditor(true, bytes, size_t(length));
}

void CPortPair::OnMIAddBuffer(IMIDIIn*, uintptr_t inputHandle, void* header) {
  // Arrive copies the bytes it is given, so nothing here still needs the buffer.
  MIDIInReturnBuffer(inputHandle, header);
}

}  // namespace winmm_standin
