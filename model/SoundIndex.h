#pragma once
// Sound indexes and bank numbers as the pages and the model pass them around: a flat index
// (bank * 128 + number), a {bank, number} byte pair with 255 for "none", the bank names the pages
// show, and the tempo parameter of a mode group.
// Pure functions; any thread.
#include <cstdint>

namespace N58237 {

// bank = index / 128, number = index % 128. Refused (false, neither output written) for a
// negative index, for modes 2 and 3 (programs) when the bank is above 16, and for mode 4 (multi)
// when the bank is above 0. Callers treat a refused index as naming no sound.
bool SplitSoundIndex(int index, int* bank, int* number, int mode);

// out = {bank, number}.
void MakeBankNumber(uint8_t out[2], int bank, int number);
// Writes both outputs; false when either byte is 255 (none).
bool SplitBankNumber(const uint8_t in[2], int* bank, int* number);

// "A" .. "F", "GM", "g(1)" .. "g(9)", "g(d)" for program banks 0-16; "" otherwise.
const char* GetProgramBankName(int bank);
// "A" .. "D" for combination banks 0-3; "" otherwise.
const char* GetCombiBankName(int bank);

// The sub-section pages of the sound sections (a page is the high byte of a row id): the
// combination's sixteen timbres and the multi's sixteen tracks, one page each in order from these.
constexpr int kSoundPageStride = 0x100;
constexpr int kCombiTimbreFirstPage = 0x0C;
constexpr int kMultiTrackFirstPage = 0x0B;

// The tempo parameter of a sound-mode group: the arpeggiator tempo row of the combination (modes 0,
// 1) or of the program (2, 3), the song tempo row of MULTI (4); -1 for any other group.
int GetTempoParamIdOfGroup(int modeGroup);

}  // namespace N58237
