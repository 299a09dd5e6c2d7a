#pragma once
// The one check of "the instrument equals the editor": the first byte in which two memory images
// (both in SynthMemoryImage's layout: the plug-in's image and the simulated instrument's memory
// as the stand-in reads it out) differ, named by its object and by the parameter row that covers
// it, so that a failing check says which edit went wrong. Objects are compared in address order:
// Global, drum kits, arpeggio patterns, programs, combinations, songs, the current program,
// combination and multi, the sound each mode plays (the program and combination selections, the
// current song) and the mode. Every byte the instrument sends is compared; the parts of the image
// no message of the instrument carries are left out, each named with its reason in one table
// (ImageDifference.cpp): an unused song's timbre set and control value, a song's reserved bytes,
// the editor's own bytes of the mode selections (reserved bytes, user words, the multi's bank
// byte and the song-control value it notes for song files) and the spare byte after the mode.
// Any thread; the caller keeps both buffers still while it runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CSimulatedTeska;

namespace N58237 {

// "" when the images agree; else, for example,
// "combination B012 timbre 3 row 0x0C02 (record byte 1062): plug-in 0x40, instrument 0x41".
// Whether a song is in use is the instrument's empty flag.
std::string FirstImageDifference(const uint8_t* plugin, const uint8_t* instrument);

// The simulated instrument's memory in the image's layout (songs' tempo and control value from
// its song-control records, the empty flag from whether it holds the song, the selected program,
// combination and current song in the mode selections, the mode it is in); what it has no memory
// for (the selections' other bytes, reserved and spare bytes) reads 0.
std::vector<uint8_t> InstrumentImage(CSimulatedTeska& teska);
// The reverse: the instrument's memory becomes what an image holds (a synchronised state), its
// selections and current song included (the current song's edit buffer is the image's).
void LoadInstrumentImage(CSimulatedTeska& teska, const uint8_t* image);

// The row of a record that covers a byte, as "row 0x0123" with the section it belongs to
// ("IFX2 row 0x0005", "timbre 3 row 0x0C02", "tone adjust 3 row 0x1C10"), or "no row".
// kind: 0 program, 1 combination, 2 multi (a song's timbre set), 3 Global, 4 drum kit,
// 5 arpeggio pattern.
std::string RowAtByte(int kind, size_t byte, uint8_t differingBits);

}  // namespace N58237
