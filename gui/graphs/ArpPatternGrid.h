#pragma once
// The arpeggio displays' decisions: which symbol the pattern grid shows at each step and tone,
// which cells of the arpeggiator assignment are lit, and which oscillator picture is shown and
// when it is veiled. Portable.
#include <cstdint>
#include <string>

#include "gui/graphs/GraphRecords.h"

namespace pvlgraph {

constexpr int32_t kArpSteps = 48;
constexpr int32_t kArpTones = 12;
constexpr int32_t kArpModeByte = 24;
constexpr uint8_t kArpFrameBit = 0x10;
constexpr int32_t kArpLengthByte = 25;
constexpr int32_t kArpFirstStep = 40;
constexpr int32_t kArpStepBytes = 8;
constexpr int32_t kArpSquareGate = 101;

struct ArpSymbol {
  bool frame = false;   // frame symbols, else solid
  bool square = false;  // squares, else circles
  bool dimmed = false;  // at or beyond the pattern length
  bool lit = false;
  const char* Name() const;  // the picture's name
};

// The pattern grid reads only the record; preset patterns (0..4) and no pattern show nothing lit.
bool ArpPatternEnabled(const ArpPatternView& view);
int32_t ArpPatternLength(const ArpPatternView& view);
// The tone word of a step: step bytes 4 and 5, little-endian, tone k at bit k.
uint16_t ArpToneWord(const ArpPatternView& view, int32_t step);
// Grid row t shows tone 11 - t (tone 11 on top).
ArpSymbol ArpSymbolAt(const ArpPatternView& view, int32_t step, int32_t row);

// The arpeggiator assignment: 16 cells, columns outside 0..15 ignored.
class ArpAssignCells {
 public:
  static constexpr int32_t kColumns = 16;
  bool Set(int32_t column, int32_t value);
  bool Get(ArpAssignCell* out, int32_t column) const;
  // Cell i of row r (1 or 2) is lit when its value equals r.
  bool Lit(int32_t column, int32_t row) const;

 private:
  int32_t values_[kColumns] = {};
};

// The oscillator picture's name ("OscImage%03d") and whether the graph bound with id shows it
// active: the second oscillator's image (75521) only when its mode value is neither 0 nor 2.
std::string OscImageName(int32_t image);
bool OscImageActive(int32_t bindingId, int32_t second);
constexpr int32_t kOsc2ImageId = 75521;

}  // namespace pvlgraph
