/*
 * Decodes the oscillator mode and drum kits from program record bytes and holds the tone adjusts'
 * shared off-values.
 */
#include "sections/ProgramRecord.h"

namespace N58237 {

int16_t ToneAdjustOffValues[8] = {};

int GetOSCModeOfRecord(const uint8_t* record) {
  if (record == nullptr) return 0;
  int mode = record[kProgOSCOffset] & 0x07;
  return mode > 2 ? 3 : mode;
}

int DrumKitOfRecord(const uint8_t* record, int oscillator) {
  if (record == nullptr) return 0;
  const uint8_t* zone0 = record + kProgOSCOffset + 170 + 440 * (oscillator & 1);
  int r = (zone0[0] | zone0[1] << 8) & 0x3FFF;
  if (r <= 47) return r;
  // A number of 100 becomes 4 | 32, kit 36.
  if (r <= 143) return (r & 0x0F) | 0x20;
  return r - 96;
}

}  // namespace N58237
