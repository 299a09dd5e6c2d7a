/*
 * Turns the recorded operations into LinkCall entries and hands them to Record, which appends the
 * entry and reads the configured result under one lock. SendModeChange goes through SetMode
 * instead, so it leaves no entry and a configured failure does not reach it. Tests read the list
 * as a copy, with or without emptying it.
 */
#include "tests/support/FakeRemoteMIDI.h"

#include <utility>

namespace N58237 {

void PrintTo(const LinkCall& call, std::ostream* out) {
  *out << call.op << "(";
  // The separator goes before every argument but the first, as in "SendParamChange(1, 2, 3)".
  for (size_t i = 0; i < call.args.size(); ++i) *out << (i ? ", " : "") << call.args[i];
  if (!call.bytes.empty()) {
    *out << "; " << call.bytes.size() << " bytes:";
    // At most 16 bytes are printed, though the count above gives the full size. The cast makes
    // them numbers; a uint8_t would print as a character.
    for (size_t i = 0; i < call.bytes.size() && i < 16; ++i) *out << " " << int(call.bytes[i]);
  }
  *out << ")";
}

std::vector<LinkCall> CFakeRemoteMIDI::Calls() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_calls;
}

std::vector<LinkCall> CFakeRemoteMIDI::TakeCalls() {
  std::lock_guard<std::mutex> lock(m_lock);
  // Taking and emptying in one locked step loses no call recorded by another thread in between.
  return std::exchange(m_calls, {});
}

void CFakeRemoteMIDI::SetSendResult(RemoteResult result) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_result = result;
}

void CFakeRemoteMIDI::SetMode(int mode) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_mode = mode;
}

int CFakeRemoteMIDI::GetMode() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_mode;
}

void CFakeRemoteMIDI::GetCurrentSound(uint8_t* bankAndNumber) {
  if (bankAndNumber == nullptr) return;
  bankAndNumber[0] = 0;
  bankAndNumber[1] = 0;
}

RemoteResult CFakeRemoteMIDI::Record(LinkCall call) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_calls.push_back(std::move(call));
  return m_result;
}

RemoteResult CFakeRemoteMIDI::SendShortTimed(uint64_t timeUs, const uint8_t* bytes, int length) {
  std::vector<uint8_t> message;
  // A null pointer or a length of zero or less is still recorded, with no bytes.
  if (bytes != nullptr && length > 0) message.assign(bytes, bytes + length);
  return Record(LinkCall{"SendShortTimed", {static_cast<int64_t>(timeUs)}, std::move(message)});
}

RemoteResult CFakeRemoteMIDI::SendCurrentSongTimbre(const uint8_t* data, size_t size) {
  std::vector<uint8_t> copy;
  if (data != nullptr) copy.assign(data, data + size);
  return Record(LinkCall{"SendCurrentSongTimbre", {static_cast<int64_t>(size)}, std::move(copy)});
}

RemoteResult CFakeRemoteMIDI::SendMasterVolume(int value) { return Record(LinkCall{"SendMasterVolume", {value}, {}}); }

RemoteResult CFakeRemoteMIDI::SendModeChange(int mode) {
  SetMode(mode);
  return RSR_OK;
}

RemoteResult CFakeRemoteMIDI::SendParamChange(int section, int parameter, int value) {
  return Record(LinkCall::Param(section, parameter, value));
}

RemoteResult CFakeRemoteMIDI::SendDrumKitParamChange(int kit, int key, int parameter, int value) {
  return Record(LinkCall::DrumKitParam(kit, key, parameter, value));
}

RemoteResult CFakeRemoteMIDI::SendArpPatternParamChange(int pattern, int parameter, int step, int value, int extra) {
  return Record(LinkCall::ArpPatternParam(pattern, parameter, step, value, extra));
}

}  // namespace N58237
