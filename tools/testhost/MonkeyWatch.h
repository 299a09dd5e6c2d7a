#pragma once
// What the monkey reads from the WinMM stand-in beside the plug-in (the simulated instrument's
// memory and the edits it took), and its watch over the edit buffers while it runs.
#include <cstdint>
#include <string>
#include <vector>

// The instrument's whole memory as the stand-in holds it, in the image's layout; empty when
// another winmm.dll is loaded.
std::vector<uint8_t> InstrumentMemory();

// Prints the parameter changes the instrument took during the run, by the part they named, one
// "edits: " line each (nothing when another winmm.dll is loaded).
void PrintEditsByPart();

// The edit buffers every edit goes to (the current program, combination and song timbre set),
// compared between the plug-in's image and the instrument's memory. Each buffer is reported once:
// after its first lasting difference it is left out, and the others stay watched.
class EditBufferWatch {
 public:
  static constexpr int kBuffers = 3;
  struct Difference {
    int buffer = -1;   // -1 when the watched buffers agree
    std::string text;  // "current program byte 807 (row 0x...): plug-in 51, instrument 7F (1 byte differs)"
  };
  // The first difference in a buffer not reported yet. Both images are SynthMemoryImage::kSize
  // bytes.
  Difference First(const uint8_t* plugin, const uint8_t* instrument) const;
  void MarkReported(int buffer) { m_reported |= 1u << buffer; }
  bool AllReported() const { return m_reported == (1u << kBuffers) - 1; }

 private:
  unsigned m_reported = 0;
};
