#pragma once
// The simulated instrument's memory from a file: the editor's whole memory image, raw, in its own
// byte layout (model/SynthMemoryImage.h, 4,795,102 bytes): the Global, the drum kits, the user
// arpeggio patterns, the program and combination banks, the 128 song records (a song is in use
// when its empty flag is 0) and the three edit buffers. The mode selections, the mode byte and the
// song-control nibbles are not read: the instrument keeps the sounds and mode it had, and an
// editor's handshake selects its own on the instrument.
//
// The file is untrusted: it is taken only when it has exactly the image's length and every song's
// empty flag is 0 or 1; otherwise nothing of the instrument changes and the reason is returned.
// Portable code: it runs in the stand-in and in the native tests.
#include <cstddef>
#include <cstdint>
#include <string>

class CSimulatedTeska;

namespace winmm_standin {

// The length a memory file must have.
size_t MemoryFileSize();

// Copies a whole image into the instrument, or says why not (the instrument then keeps its memory).
bool ApplyMemoryImage(const uint8_t* bytes, size_t length, CSimulatedTeska* teska, std::string* why);

// Writes the instrument's memory into out (MemoryFileSize() bytes) in the same layout, as the
// image check reads it (N58237::InstrumentImage): the song empty flags, each song's tempo and
// control value from its song-control record, the sound each mode plays (the selected program and
// combination, the current song) and the mode it is in; the rest of the bytes the file does not
// carry are zero.
void ReadMemoryImage(CSimulatedTeska* teska, uint8_t* out);

// Reads the file at path and applies it; a missing, unreadable or malformed file changes nothing.
bool LoadMemoryFile(const std::string& path, CSimulatedTeska* teska, std::string* why);

}  // namespace winmm_standin
