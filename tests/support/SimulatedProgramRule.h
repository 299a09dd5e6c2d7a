#pragma once
// The simulated instrument's handling of program parameter changes, from the same parameter tables
// as the editor: a change for the program play part (section byte 2) or the program edit part
// (section byte 3) is stored into the instrument's current program at the row's offset and bits,
// as the value the message carries (the instrument keeps its own codes, such as drum kits from 144
// or Double Drums as 5). A parameter without a row, a text row or a row of a kind the instrument
// does not store this way only lands in the change log (CSimulatedTeska::Params).
// Thread contract: the rule runs on the simulated instrument's thread, like every rule.
#include "tests/support/SimulatedTeska.h"

namespace N58237 {

CSimulatedTeska::ParamRule ProgramTableParamRule();

// The instrument's whole handling of parameter changes: the program rule above; drum-kit changes
// stored into the named kit and arpeggio-pattern changes into the named user pattern, at their
// rows' offsets and bits (a kit's bus code 12, Off, kept as 6); and the Multi part's current
// track and song tempo (0x3B00, 0x3B01) stored into the current song's control data (the control
// value in the low 4 bits of byte 1, the tempo in bytes 4-5), the song the last Song Select named.
// A kit layer's new sample or sample bank clears that layer's start offset, as the editor does.
CSimulatedTeska::ParamRule InstrumentParamRule();

// Replaces the instrument's memory (its filler bytes) with a coherent one built from the factory
// data: the Global defaults with their category names; program bank A the General MIDI programs,
// bank B their variation sounds, banks C-F the two again; combinations whose first timbre plays
// the program of the same bank letter and number and which carry its name; songs whose first
// track does the same, song 0 in use, every song at 120.00 BPM; the nine General MIDI kits first
// among the drum kits, init kits after them; init arpeggio patterns; the current program,
// combination and song timbre set those of A000 and song 0.
void LoadFactoryMemory(CSimulatedTeska& teska);

// Sets every layer of every drum kit to play from its sample's start, where filler bytes would
// name start offsets a sample may not have (an editor clears those as soon as it shows them).
void ClearDrumKitStartOffsets(CSimulatedTeska& teska);

}  // namespace N58237
