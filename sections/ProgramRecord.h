#pragma once
// The program record (1,884 bytes) as the program sections see it: the offsets they read
// directly and the remembered switch values shared by every tone adjust. The built-in init program
// is InitProgramRecord (model/FactoryRecords.h), the tone-adjust routines model/ToneAdjustAssign.h.
// Immutable data and pure functions: any thread.
#include <cstdint>

#include "model/FactoryRecords.h"
#include "model/ParamInfo.h"
#include "model/RecordSizes.h"
#include "model/ToneAdjustAssign.h"

namespace N58237 {

constexpr int kProgramRecordSize = int(kProgramRecordBytes);
constexpr int kProgOSCOffset = int(kProgramOSCOffset);  // the oscillator part: bytes 836..1883
constexpr int kProgOSCSize = int(kProgramOSCBytes);
constexpr int kProgIFXOffset = int(kProgramIFXOffset);  // IFX k at 24 + 76 k
constexpr int kProgIFXBytes = int(kProgramIFXBytes);
constexpr int kProgToneAdjustOffset = int(kProgramToneAdjustOffset);

// The oscillator mode of a program record: the low 3 bits of byte 836, above 2 read as 3
// (0 Single, 1 Double, 2 Drums, 3 Double Drums). 0 for null.
int GetOSCModeOfRecord(const uint8_t* record);
// The drum kit of oscillator 0 or 1 of a program record (zone 0's number decoded as a kit:
// kits 48 and above are stored from 144 on).
int DrumKitOfRecord(const uint8_t* record, int oscillator);
constexpr bool IsDrumMode(int mode) { return mode == 2 || mode == 3; }
constexpr bool IsDoubleMode(int mode) { return mode == 1 || mode == 3; }

// The value a switch's target returns to when the switch is turned off, one per switch slot;
// shared by every tone adjust of the process. Not guarded: written and read on the GUI thread.
extern int16_t ToneAdjustOffValues[8];

}  // namespace N58237
