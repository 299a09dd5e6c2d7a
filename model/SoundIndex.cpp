/*
 * Stateless conversions between flat sound indexes, bank/number pairs, bank names and tempo row
 * ids, with bad input answered by false, "" or -1.
 */
#include "model/SoundIndex.h"

#include "teska_tables/RowIds.h"

namespace N58237 {

bool SplitSoundIndex(int index, int* bank, int* number, int mode) {
  if (index < 0) return false;
  int b = index / 128;
  // In mode 2, index 2175 gives bank 16, number 127, while 2176 gives bank 17 and is refused;
  // other modes except 4 have no upper limit.
  if ((mode == 2 || mode == 3) && b > 16) return false;
  if (mode == 4 && b > 0) return false;
  if (bank) *bank = b;
  if (number) *number = index % 128;
  return true;
}

void MakeBankNumber(uint8_t out[2], int bank, int number) {
  // The casts keep the low 8 bits: -1 becomes 255, which SplitBankNumber reports as none, but 256
  // wraps to bank 0.
  out[0] = uint8_t(bank);
  out[1] = uint8_t(number);
}

bool SplitBankNumber(const uint8_t in[2], int* bank, int* number) {
  if (bank) *bank = in[0];
  if (number) *number = in[1];
  return in[0] != 255 && in[1] != 255;
}

const char* GetProgramBankName(int bank) {
  static const char* const kNames[] = {"A",    "B",    "C",    "D",    "E",    "F",    "GM",   "g(1)", "g(2)",
                                       "g(3)", "g(4)", "g(5)", "g(6)", "g(7)", "g(8)", "g(9)", "g(d)"};
  return bank >= 0 && bank < int(sizeof kNames / sizeof kNames[0]) ? kNames[bank] : "";
}

const char* GetCombiBankName(int bank) {
  static const char* const kNames[] = {"A", "B", "C", "D"};
  return bank >= 0 && bank < 4 ? kNames[bank] : "";
}

int GetTempoParamIdOfGroup(int modeGroup) {
  switch (modeGroup) {
    case 0:
    case 1:
      return ids::CombiPlay::kArpTempo;
    case 2:
    case 3:
      return ids::ProgPlay::kArpTempo;
    case 4:
      return ids::Multi::kSongTempo;
    default:
      return -1;
  }
}

}  // namespace N58237
