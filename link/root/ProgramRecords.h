#pragma once
// CProgramRecords: the model root's part that reaches program records: the image's banks and the
// General MIDI banks beside it, the copy that keeps a program's drum-track reference pointing at a
// drum program, the oscillator mode of a program, and the current program's tone-adjust block
// kept across a reload.
//
// Threads: any thread. Copies into or out of the image hold the model lock for the copy only; the
// record lookups return pointers into the image without the lock, as their callers hold it.
#include <cstdint>

#include "link/root/RootContext.h"

namespace N58237 {

class CProgramRecords {
 public:
  explicit CProgramRecords(RootContext& context) : m_context(context) {}
  CProgramRecords(const CProgramRecords&) = delete;
  CProgramRecords& operator=(const CProgramRecords&) = delete;

  // A program of the image's banks or of the General MIDI banks; null for any other bank.
  uint8_t* Record(int bank, int number);
  bool Put(int bank, int number, const uint8_t* record);
  static uint8_t* RecordIn(SynthMemoryImage* base, int bank, int number);
  // Copies a program whole; a drum-track reference to a program that is not a drum program is
  // moved to the first drum program of the banks.
  void CopyFixReference(uint8_t* destination, const uint8_t* source);
  // 0 Single, 1 Double, 2 Drums, 3 Double Drums; the current program's when it is the one named.
  int OscMode(int bank, int number);
  // The 64-byte tone-adjust block of the current program (offsets 864-927).
  void SaveToneAdjust(uint8_t* saved);
  void RestoreToneAdjust(const uint8_t* saved, bool restore, bool send);

 private:
  RootContext& m_context;
};

}  // namespace N58237
