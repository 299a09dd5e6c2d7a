#pragma once
// The bank map of program selection: which bank select pair (MSB, LSB) selects a bank of
// programs or combinations in each mode, and the inverse used for received selections. In MULTI
// a song is selected with Song Select instead. Pure functions: any thread.
#include <cstdint>

#include "link/interfaces/RemoteResult.h"

namespace N58237 {

// Bank select MSBs: user banks (0, or 63 with the bank map on), the GM banks and their
// variations, the GM drum programs.
constexpr uint8_t kBankMSBUser = 0;
constexpr uint8_t kBankMSBUserMapped = 63;
constexpr uint8_t kBankMSBGM = 121;
constexpr uint8_t kBankMSBDrums = 120;
constexpr int kFirstGMBank = 6;   // program banks 6..15: GM and its nine variations
constexpr int kGMDrumsBank = 16;  // the GM drum programs

struct ProgramSelection {
  RemoteResult result;  // RSR_FAILED for a bank or mode that cannot be selected
  bool songSelect;      // MULTI: send F3 with the program number, no bank select
  uint8_t msb;
  uint8_t lsb;
};

// The bytes that select (bank, program) in a mode. With the bank map on, user banks use MSB 63
// instead of 0. Combination modes take banks 0..3, program modes 0..5 (user), 6..15 (GM and
// its variations: MSB 121, LSB bank - 6) and 16 (drum programs: MSB 120, LSB 0).
ProgramSelection EncodeProgramSelection(int mode, int bank, bool bankMap);

// The program bank named by a received pair: MSB 120 gives 16, MSB 121 with LSB 0..9 gives
// LSB + 6, MSB 63 (bank map on) or 0 (off) with LSB 0..5 gives the LSB; anything else -1.
int DecodeProgramBank(uint8_t msb, uint8_t lsb, bool bankMap);
// The combination bank named by a received LSB: the LSB, less 1 when it is 8 or more.
int DecodeCombiBank(uint8_t lsb);

}  // namespace N58237
