#pragma once
// What the WinMM stand-in offers: its MIDI port pairs, whether the wire is paced, and the switches
// of the simulated instrument. Read from the text of an ini file:
//
//   [ports]
//   pair = USB-MIDI, teska       ; an output and an input of this name, answered by the instrument
//   pair = Spare Port, silent    ; a pair nothing answers
//   pair = Loop Cable, loopback  ; a cable from the output back to the input (any number of
//                                ; pairs; the first "pair" line replaces the default "USB-MIDI")
//   [wire]
//   pacing = on                  ; MIDI wire speed: 31,250 baud, ten bits a byte, both directions
//   buffer_wait_ms = 2000        ; how long input waits for a free buffer before data is lost
//   [teska]
//   channel = 1                  ; the instrument's global channel, 1..16
//   silent = off                 ; it answers nothing
//   reply_delay_ms = 0           ; it answers late
//   truncate_dumps = off         ; its dumps lose the second half of their payload
//   wrong_channel = off          ; its replies carry the next channel
//   error_result = off           ; every answer is a result report with this code (0..127)
//   protect = off                ; its memory is write-protected: stores and writes are refused
//   silent_after = 0             ; it falls silent once this many bytes went to the editor,
//                                ; cutting the message under way (0: never)
//   silent_for_ms = 0            ; how long that silence lasts before it answers again (0: for good)
//   filler = off                 ; its memory starts from filler bytes (on) instead of the
//                                ; factory sounds with names (off)
//   memory = teska-memory.bin    ; its memory: the editor's whole image, raw (see MemoryFile.h);
//                                ; a relative path starts at the ini's folder. A bad file is
//                                ; refused in the log (or on the standard error without one)
//   [log]
//   file = -                     ; "-" writes to the standard error, else appends to the file
//   short = off                  ; also names each short message the instrument hears
#include <cstdint>
#include <string>
#include <vector>

namespace winmm_standin {

struct PortPair {
  enum class FarEnd { Teska, Silent, Loopback };
  std::string name;
  FarEnd farEnd = FarEnd::Teska;
};

struct Config {
  std::vector<PortPair> pairs{{"USB-MIDI", PortPair::FarEnd::Teska}};
  bool pacing = false;
  uint32_t bufferWaitMs = 2000;
  int channel = 1;
  bool silent = false;
  uint32_t replyDelayMs = 0;
  bool truncateDumps = false;
  bool wrongChannel = false;
  int errorResult = -1;
  bool protect = false;
  uint64_t silentAfterBytes = 0;
  uint32_t silentForMs = 0;
  bool filler = false;     // filler bytes in place of the factory memory
  std::string memoryFile;  // empty: the instrument's own default memory
  std::string logFile;
  bool logShort = false;
};

// Reads the ini text over the defaults. A line that cannot be understood is skipped and named in
// errors ("line N: ...").
Config ParseConfig(const std::string& text, std::vector<std::string>* errors);

}  // namespace winmm_standin
