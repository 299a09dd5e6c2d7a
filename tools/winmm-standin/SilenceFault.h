#pragma once
// The instrument falling silent in the middle of a transfer, as when its cable is pulled: once a
// given number of bytes has gone to the editor, the message under way is cut at that byte and
// nothing more reaches the editor for a while (or for good); then it answers again. It fires
// once. Portable: the stand-in's port pair asks it about every block it sends to the editor.
// Not thread-safe: the caller holds its own lock.
#include <cstddef>
#include <cstdint>

namespace winmm_standin {

class CSilenceFault {
 public:
  // afterBytes 0: never silent. forMs 0: silent for good once it fires.
  CSilenceFault(uint64_t afterBytes, uint32_t forMs) : m_after(afterBytes), m_forMs(forMs) {}

  // How many of the next length bytes reach the editor at nowMs (the rest are lost).
  size_t Pass(size_t length, uint64_t nowMs);
  // Whether the silence has begun and not yet ended at nowMs.
  bool Silent(uint64_t nowMs) const;
  bool Fired() const { return m_fired; }

 private:
  uint64_t m_after;
  uint32_t m_forMs;
  uint64_t m_passed = 0;
  bool m_fired = false;
  uint64_t m_sinceMs = 0;
};

}  // namespace winmm_standin
