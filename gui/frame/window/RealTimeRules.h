#pragma once
// The arithmetic of the main window's keyboard, wheels and real-time knobs: the MIDI messages the
// controls send, the wheel positions the instrument's messages give, the channel each mode group
// plays on, the knob ranges and labels, the host's normalised knob value and All Sound Off.
// No window: any thread, tested natively.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace N58237 {

class IRemoteSynth;
class ISection;
class ISoundSection;

namespace mainwin {

using MidiMessage = std::array<uint8_t, 3>;

// ---- Wheels (pitch wheel 0..max around its middle; modulation wheel: controller 1 above the
// middle, controller 2 below it) ----
int PitchWheelFromMidi(int maximum, int data1, int data2);
MidiMessage PitchWheelMessage(int channel, int value, int maximum);
// -1 for a controller other than 1 and 2 (the wheel stays).
int ModWheelFromController(int maximum, int controller, int value);
MidiMessage ModWheelMessage(int channel, int value, int maximum);
MidiMessage KeyMessage(int channel, int note, bool pressed);

// The channel the on-screen controls play on: the global channel in the combination and program
// groups, the current track's channel in the multi group, 0 otherwise; always 0-15.
int PlayChannel(IRemoteSynth* synth);

// ---- Knobs ----
constexpr int kKnobModeTone = 0;
constexpr int kKnobModeUser = 1;
constexpr int kKnobModeArp = 2;
constexpr int kKnobModeParam = 0x8000;
constexpr int kFirstKnobParam = 0x8011;

// A real-time knob as the model's row gives it.
struct KnobShape {
  int maximum;
  int value;
  bool enabled;
  bool visible;
};
// With a row: 0..max - min at value - min, disabled for a row flagged disabled. Without a row:
// maximum 2, value 1, disabled, shown only in Global mode.
KnobShape ShapeKnob(ISection* rtc, int knob, int mode);
// Whether knob moves reach the host: not in ARP knob mode.
bool KnobsReportToHost(IRemoteSynth* synth);
// The section value a knob position writes: the row's minimum + position.
int KnobSectionValue(ISection* rtc, int knob, int position);
// The host's value of automation entry i: (v - min) / (max - min) with v clamped; 0 without the
// entry or when its minimum equals its maximum.
float NormalisedAutomationValue(ISection* automation, int index);

// A USER label from a value text: cut at the first NUL, CR or LF, every "." and "#" left out,
// trailing blanks removed.
std::string CutKnobLabel(const std::string& text);
// The four labels of a knob mode; false for a mode that leaves them as they are.
bool KnobLabels(IRemoteSynth* synth, int knobMode, std::array<std::string, 4>& labels);

// ---- Play-section switches ----
// The play section of the model's mode group (combination, program, multi); null otherwise.
ISoundSection* ModeGroupPlaySection(IRemoteSynth* synth);
// A drum pattern is assigned when its bank or number is not 0; outside the three groups it counts
// as assigned.
bool IsDrumPatternAssigned(IRemoteSynth* synth);
int DrumTrackParam(int modeGroup);
int ArpeggiatorParam(int modeGroup);
// The state a switch press asks for (the report without its press bit 0 gives 1); the drum track
// only turns on with an assigned pattern.
int DrumTrackStateForPress(IRemoteSynth* synth, int32_t report);
int ArpeggiatorStateForPress(int32_t report);
// What the two switches show.
int DrumTrackShown(IRemoteSynth* synth);
int ArpeggiatorShown(IRemoteSynth* synth);

// All Sound Off: controllers 120 and 123 on every channel for the instrument, then note-offs on
// channel 1 for every note for the editor's MIDI path.
std::vector<MidiMessage> AllSoundOffControllers();
std::vector<MidiMessage> AllSoundOffNotes();

}  // namespace mainwin
}  // namespace N58237
