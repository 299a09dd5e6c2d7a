#pragma once
// Conversion of the sibling model T26's records into this synthesizer's layouts, used by the
// bank-file importer. Each converter takes the sibling record as bytes and fills an output
// vector; a record of the wrong size leaves the output empty (or, for Global, unchanged), and the
// importer skips it. 16-bit fields change from the sibling's big-endian to our little-endian.
//
// Thread contract: pure functions over their arguments, any thread.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace N58237 {

using ByteVector = std::vector<uint8_t>;

// Sibling record sizes.
inline constexpr size_t kT26ProgramSize = 1788;
inline constexpr size_t kT26CombiSize = 2628;
inline constexpr size_t kT26DrumKitSize = 12824;
inline constexpr size_t kT26ArpPatternSize = 424;
inline constexpr size_t kT26GlobalSize = 17344;

// Output cleared first; stays empty unless `in` has the sibling size. The program and
// combination converters raise ImportVqbError when the block moves do not come out exactly.
void ConvertT26Program(const ByteVector& in, ByteVector& out);
void ConvertT26Combi(const ByteVector& in, ByteVector& out);
void ConvertT26DrumKit(const ByteVector& in, ByteVector& out);
void ConvertT26ArpPattern(const ByteVector& in, ByteVector& out);
// `out` holds a copy of the current Global record; changed only when both are 17,344 bytes.
void ConvertT26Global(const ByteVector& in, ByteVector& out);

// Sibling effect type 0..170 -> this synthesizer's 0..193; above 170 -> 0.
int RemapT26EffectType(int type);
// Multisample and drum-sample slots: a bank byte and a number. True with both updated when the
// sibling sample has a valid counterpart; false with both unchanged otherwise.
bool RemapT26Multisample(int& number, uint8_t& bank);
bool RemapT26DrumSample(int& number, uint8_t& bank);
bool CheckMultisampleNumber(int bank, int number);
bool CheckDrumSampleNumber(int bank, int number);
// Category byte for an oscillator whose first slot held sibling (bank, number); 0 for none.
uint8_t T26OscCategory(int bank, int number);

}  // namespace N58237
