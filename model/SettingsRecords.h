#pragma once
// The built-in records of the shared settings: the arpeggio pattern init record and the five
// preset patterns, the drum kit init record, the default Global record and the editor setup's
// factory block. Each is built once, on first use, from its table's defaults (through the rows'
// accessors) and then the bytes that other behaviour depends on are set explicitly.
//
// Thread contract: the first call of each builds it with the parameter-table pool, so it must come
// from the thread that builds sections (the model root's constructor); afterwards any thread.
#include <cstddef>
#include <cstdint>

#include "model/SynthMemoryImage.h"

namespace N58237 {

constexpr size_t kSetupBlockSize = 404;

// "ArpeggioPat000": Length 8, every Fixed Note C4 (60), every step Gate 50 and Velocity 64.
const uint8_t* ArpPatternInitRecord();
// "UP", "DOWN", "ALT1", "ALT2", "RANDOM", one after the other; all bytes after the names are 0.
const uint8_t* ArpPatternPresetRecords();
// "Drumkit00": zeros except the bottom velocities of layers 1..7 of every key, which are 1.
const uint8_t* DrumKitInitRecord();
// The Global defaults: 128 external-control sets "External Set 000".."127" and the category names.
const uint8_t* GlobalDefaultRecord();
// The editor setup's factory block.
const uint8_t* SetupFactoryBlock();

// The category names of the default Global record (category 15 is "Drums").
constexpr int kCategoryCount = 18;
constexpr int kSubCategoryCount = 8;
const char* DefaultCategoryName(int category);

}  // namespace N58237
