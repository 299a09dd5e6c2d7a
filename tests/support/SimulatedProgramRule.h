#pragma once
// The simulated instrument's handling of parameter changes, from the same parameter tables as
// the editor. A change lands in the instrument's current record of the part its section byte
// names (0 and 1 the combination, 2 and 3 the program, 4 the song's timbre set), at the offset and
// bits of the row the id names: the part's own table, its effect slots (the table of the slot's
// stored type), its timbres, tracks and tone adjusts, each at its place in the record, stored in
// the raw form the message carries (the instrument keeps its own codes, such as drum kits from
// 144 or Double Drums as 5). Bus rows and chain destinations are turned back from their wire
// form. The instrument's own follow-ups that the editor mirrors without sending are made here
// too: a new effect type loads its default parameters, a switch's mode change leaves it off, a
// tone-adjust assignment takes its target's value, a program tone-adjust value reaches its
// target and an oscillator edit the slot assigned to it, and a timbre's new program brings its
// tone adjust along while the follow switch is on. A change no row takes is answered with
// nothing, as every parameter change, and counted (CSimulatedTeska::UnknownParams).
// Thread contract: the rule runs on the simulated instrument's thread, like every rule.
#include "tests/support/SimulatedTeska.h"

namespace N58237 {

// The program parts alone (section bytes 2 and 3).
CSimulatedTeska::ParamRule ProgramTableParamRule();

// The instrument's whole handling of parameter changes: every part as above; drum-kit changes
// stored into the named kit and arpeggio-pattern changes into the named user pattern, at their
// rows' offsets and bits (a kit's bus code 12, Off, kept as 6); and the Multi part's current
// track and song tempo (kCurrentTrack, kSongTempo) stored into the current song's control data
// (the control value in the low 4 bits of byte 1, the tempo in bytes 4-5). A song has one tempo:
// a change of the song tempo or of the arpeggiator tempo (the Multi's own, or the Global
// arpeggiator's in a multi) sets both the control data's tempo and the current timbre set's
// tempo word, the song tempo's "MIDI" code (3999, a song following the MIDI clock) included.
// A kit layer's new sample or sample bank clears that layer's start offset, as the editor does.
// The Global part's arpeggiator rows (part code 6) are stored into the arpeggiator of the sound
// mode the instrument was last in (A or B by the last arpeggio-pattern selector).
CSimulatedTeska::ParamRule InstrumentParamRule();

// What the instrument does with the control changes it hears: on the channel its sound listens on
// (the global channel, a multi's current track's), a controller that a Global assignment names
// drives the sound's arpeggiator on switch or gate, velocity, swing or step control; CC 8 pans the
// insert effects of a combination or multi whose control channel is the message's; CC 5, 10, 91
// and 93 set the portamento, pan and master-effect sends of each combination timbre that plays on
// the message's channel and receives the controller, and in a multi CC 7 its volume as well. A bank
// select and program change on the global channel choose the stored program (program play) or
// combination (combination play) the instrument then plays: its record becomes the edit buffer and
// the instrument's program or combination selection names it.
CSimulatedTeska::ControlRule InstrumentControlRule();

// Replaces the instrument's memory (its filler bytes) with a coherent one built from the factory
// data: the Global defaults with their category names; program bank A the General MIDI programs,
// bank B their variation sounds, banks C-F the two again; combinations whose first timbre plays
// the program of the same bank letter and number and which carry its name and category; songs
// whose first track does the same, the factory songs in use under their names (the unused songs
// hold the init timbre set, as the instrument's cleared songs do), every song at 120.00 BPM; the
// drum kits the factory data names, each a General MIDI kit; the factory arpeggio patterns, each
// with a name of its own and a few steps that play; program A000, combination A000 and song 0
// selected, their records in the edit buffers.
void LoadFactoryMemory(CSimulatedTeska& teska);

// Keeps the instrument's filler bytes (a memory no factory data shaped, for the fault tests) but
// for what a real instrument never holds: every song, and the current song's timbre set, at
// 120.00 BPM (a real song's tempo lies between 40.00 and 300.00 BPM, which an editor rightly
// clamps to), so that an editor can mirror the memory exactly.
void LoadFillerMemory(CSimulatedTeska& teska);

}  // namespace N58237
