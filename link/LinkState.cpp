/*
 * Holds link state for several threads. Bank and number pairs are packed into one 16-bit atomic,
 * so a reader never gets the bank of one selection with the number of another, while the longer
 * byte groups are copied whole under the lock.
 */
#include "link/LinkState.h"

namespace N58237 {

void LinkState::Clear() {
  globalChannel.store(0);
  mode.store(0);
  connected.store(false);
  bankMap.store(false);
  sequencerRunning.store(false);
  pcmInfo.step.store(0);
  pcmInfo.count.store(0);
  {
    CPvlScopedLock lock(&m_lock);
    std::memset(m_identity, 0, sizeof m_identity);
    std::memset(m_modeData, 0, sizeof m_modeData);
  }
  // 0xFFFF reads back as bank 0xFF, number 0xFF, the same answer GetCurrent gives for an index
  // outside 0-2.
  for (auto& c : m_current) c.store(0xFFFF);
  ResetTrackBanks();
}

void LinkState::SetIdentity(const uint8_t* bytes) {
  CPvlScopedLock lock(&m_lock);
  std::memcpy(m_identity, bytes, kIdentityBytes);
}

void LinkState::GetIdentity(uint8_t* out) {
  CPvlScopedLock lock(&m_lock);
  std::memcpy(out, m_identity, kIdentityBytes);
}

void LinkState::SetModeData(const uint8_t* bytes) {
  CPvlScopedLock lock(&m_lock);
  std::memcpy(m_modeData, bytes, kModeDataBytes);
}

void LinkState::GetModeData(uint8_t* out) {
  CPvlScopedLock lock(&m_lock);
  std::memcpy(out, m_modeData, kModeDataBytes);
}

void LinkState::SetCurrent(int which, int bank, int number) {
  if (which < 0 || which > 2) return;
  // Bank 2, number 5 is stored as 0x0205; higher bits of either argument are cut off.
  m_current[which].store(static_cast<uint16_t>(((bank & 0xFF) << 8) | (number & 0xFF)));
}

SoundSelection LinkState::GetCurrent(int which) const {
  if (which < 0 || which > 2) return {0xFF, 0xFF};
  const uint16_t v = m_current[which].load();
  return {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v & 0xFF)};
}

void LinkState::SetTrackMSB(int track, uint8_t msb) {
  if (track < 0 || track >= kTrackCount) return;
  // The other half is kept: after a reset, MSB 0x3F turns 0xFFFF into 0x3FFF.
  m_trackBanks[track].store(static_cast<uint16_t>((msb << 8) | TrackLSB(track)));
}

void LinkState::SetTrackLSB(int track, uint8_t lsb) {
  if (track < 0 || track >= kTrackCount) return;
  m_trackBanks[track].store(static_cast<uint16_t>((TrackMSB(track) << 8) | lsb));
}

void LinkState::ResetTrackBanks() {
  for (auto& t : m_trackBanks) t.store(0xFFFF);
}

}  // namespace N58237
