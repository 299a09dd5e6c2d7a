#pragma once
// A page or layer that shows MIDI: the frame hands it the short messages it receives from the
// instrument and from the on-screen keyboard. GUI thread.
#include <cstdint>

class IMIDIReceiver {
 public:
  virtual ~IMIDIReceiver() = default;
  virtual void OnMIDI(uint8_t status, uint8_t data1, uint8_t data2) = 0;
};
