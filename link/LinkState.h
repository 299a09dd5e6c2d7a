#pragma once
// What the link learned from the instrument and keeps between messages: the global channel, the
// mode and mode data, the identity, the current selections per mode, the bank select last seen per
// MULTI track, the sequencer-running flag, the bank map and the expansion-info exchange state.
// Written by the receiving threads and the engine; read by any thread. Single values are atomic;
// the byte groups (identity, mode data) are copied under a lock.
#include <atomic>
#include <cstdint>
#include <cstring>

#include "link/interfaces/RemoteMIDICallback.h"
#include "platform/CriticalSection.h"

namespace N58237 {

constexpr size_t kIdentityBytes = 9;  // identity reply bytes 5-13: maker, family (2), member (2), version (4)
constexpr int kTrackCount = 16;

struct SoundSelection {
  uint8_t bank;
  uint8_t number;
};

class LinkState {
 public:
  LinkState() { Clear(); }

  // Back to the state of a closed link.
  void Clear();

  std::atomic<uint8_t> globalChannel{0};
  std::atomic<uint8_t> mode{0};
  std::atomic<bool> connected{false};
  std::atomic<bool> bankMap{false};
  std::atomic<bool> sequencerRunning{false};
  std::atomic<bool> prgChgToGUI{false};
  PCMInfoState pcmInfo;

  void SetIdentity(const uint8_t* bytes);
  void GetIdentity(uint8_t* out);
  void SetModeData(const uint8_t* bytes);  // 6 bytes: message bytes 7-10, 11, marker
  void GetModeData(uint8_t* out);

  // Current selections: 0 combination (COMBIPLAY), 1 program (PROGPLAY), 2 song (MULTI).
  void SetCurrent(int which, int bank, int number);
  SoundSelection GetCurrent(int which) const;

  // Bank select pairs per MULTI track; the first pair doubles as the global-channel pair.
  void SetTrackMSB(int track, uint8_t msb);
  void SetTrackLSB(int track, uint8_t lsb);
  uint8_t TrackMSB(int track) const { return static_cast<uint8_t>(m_trackBanks[track].load() >> 8); }
  uint8_t TrackLSB(int track) const { return static_cast<uint8_t>(m_trackBanks[track].load() & 0xFF); }
  void ResetTrackBanks();

 private:
  CPvlCriticalSection m_lock;
  uint8_t m_identity[kIdentityBytes] = {};
  uint8_t m_modeData[kModeDataBytes] = {};
  std::atomic<uint16_t> m_current[3] = {};
  std::atomic<uint16_t> m_trackBanks[kTrackCount] = {};
};

}  // namespace N58237
