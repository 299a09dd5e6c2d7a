/*
 * Translates between bank numbers and bank select bytes in both directions, keeping no state.
 * Encoding starts from a failed result that only a valid mode and bank replace; decoding answers
 * -1 for a pair that names no program bank.
 */
#include "link/ProgramBankMap.h"

namespace N58237 {

ProgramSelection EncodeProgramSelection(int mode, int bank, bool bankMap) {
  const uint8_t userMsb = bankMap ? kBankMSBUserMapped : kBankMSBUser;
  ProgramSelection s{RSR_FAILED, false, 0, 0};
  if (bank < 0) return s;
  switch (mode) {
    case 0:
    case 1:
      if (bank > 3) return s;
      s = {RSR_OK, false, userMsb, static_cast<uint8_t>(bank)};
      return s;
    case 2:
    case 3:
      // Bank 3 keeps its number as LSB; bank 7 becomes MSB 121, LSB 1. A bank above 16 matches no
      // branch and leaves the result failed.
      if (bank <= 5)
        s = {RSR_OK, false, userMsb, static_cast<uint8_t>(bank)};
      else if (bank < kGMDrumsBank)
        s = {RSR_OK, false, kBankMSBGM, static_cast<uint8_t>(bank - kFirstGMBank)};
      else if (bank == kGMDrumsBank)
        s = {RSR_OK, false, kBankMSBDrums, 0};
      return s;
    case 4:
      s = {RSR_OK, true, 0, 0};
      return s;
    default:
      return s;
  }
}

int DecodeProgramBank(uint8_t msb, uint8_t lsb, bool bankMap) {
  if (msb == kBankMSBDrums) return kGMDrumsBank;
  // GM and its nine variation banks are banks 6..15; an LSB beyond them names no bank.
  if (msb == kBankMSBGM) return lsb < kGMDrumsBank - kFirstGMBank ? lsb + kFirstGMBank : -1;
  if (msb == (bankMap ? kBankMSBUserMapped : kBankMSBUser) && lsb <= 5) return lsb;
  return -1;
}

int DecodeCombiBank(uint8_t lsb) { return lsb >= 8 ? lsb - 1 : lsb; }

}  // namespace N58237
