#pragma once
// The built-in records: the init records that the default image and the sections' init images
// are made of (the init program, drum kit, arpeggio pattern and Global record hold their tables'
// defaults), the default Global record, the song control block and the empty song's events, and
// the General MIDI tables (programs and variation sounds voiced by row id through the program
// tables, drum programs, drum kits on the General MIDI percussion map). They are built once, on
// first use, from the factory data generated from data/factory, and never change afterwards.
// Threads: any thread (the first call builds under the language's static-initialisation guard).
#include <cstddef>
#include <cstdint>

#include "model/RecordSizes.h"

namespace N58237 {

constexpr size_t kSongCtrlSize = kSongCtrlRecordBytes;  // the instrument's song control data

const uint8_t* InitProgramRecord();     // 1,884 bytes, "InitProgram A000", the table defaults
const uint8_t* InitCombiRecord();       // 2,628 bytes, "InitCombi A000"
const uint8_t* InitSongTimbreRecord();  // 2,628 bytes, a name of 24 blanks
// The settings records come from model/SettingsRecords.h under these names.
const uint8_t* InitDrumKitRecord();     // 25,112 bytes, "Drumkit00"
const uint8_t* InitArpPatternRecord();  // 424 bytes, "ArpeggioPat000"
const uint8_t* DefaultGlobalRecord();   // 17,344 bytes
const uint8_t* SongCtrlDefault();       // 5,924 bytes
constexpr size_t kSongEventSize = 24;   // the event data of an empty song
const uint8_t* SongEventDefault();      // 24 bytes

// 128 program records of 1,884 bytes each, in GM order.
const uint8_t* GMPrograms();
// 128 program records of the variation sounds, in the order GMVariationIndex numbers them.
const uint8_t* GMVariationPrograms();
// 9 drum program records, "STANDARD Kit" .. "SFX Kit".
const uint8_t* DrumPrograms();
// 9 drum kit records of 25,112 bytes, "STANDARD" .. "SFX".
const uint8_t* GMDrumKits();

// 1,028 arpeggio pattern records of 424 bytes: the user patterns of the instrument's factory
// memory, each with a name of its own and a few steps that play.
const uint8_t* FactoryArpPatterns();

constexpr int kGMDrumKitCount = 9;
// How many voicing values of the factory data named no row of their table (0 when the data and
// the tables agree); builds the GM tables first.
int FactoryUnresolvedValues();

}  // namespace N58237
