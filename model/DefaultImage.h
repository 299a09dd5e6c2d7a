#pragma once
// The default memory image: what the editor shows before the instrument or a file has supplied
// data. Global from the default Global record; 48 init drum kits named Drumkit000..Drumkit047;
// 1,028 init arpeggio patterns named ArpeggioPat0000..ArpeggioPat1027; init programs named
// InitProgram A000..F127 and init combinations InitCombi A000..D127; 128 empty songs with blank
// names except song 0, "NEW SONG", in use; the edit buffers; every selection at bank 0, number 0;
// mode PROGPLAY. The reserved byte is left as it was.
// Threads: the caller owns the image while it is built.
#include "model/SynthMemoryImage.h"

namespace N58237 {

// Fills every region of the image and returns it.
SynthMemoryImage& BuildDefaultImage(SynthMemoryImage& image);

}  // namespace N58237
