/*
 * Translates between the performance controls of the main window and the model or MIDI. The wheel
 * and key functions do pure arithmetic on message bytes, while the knob, drum track and
 * arpeggiator functions read sections of the synth. Most of those first ask for the sound-mode
 * group (0, 2 or 4), because the same control has a different parameter id in each group, and then
 * read through Owner, which finds the section that holds the id. The functions return values,
 * labels or messages and leave sending and writing to the caller.
 */
#include "gui/frame/window/RealTimeRules.h"

#include <algorithm>

#include "link/interfaces/RemoteSynth.h"
#include "model/ParamInfo.h"
#include "model/Section.h"
#include "model/SoundIndex.h"
#include "teska_tables/RowIds.h"

namespace N58237::mainwin {
namespace {

constexpr uint32_t kRowDisabled = 0x2;

// A sound section answers its own ids and hands the others to the sub-section that owns them.
ISection* Owner(ISoundSection* sound, int id) {
  if (sound == nullptr) return nullptr;
  ISection* sub = nullptr;
  if (sound->GetSubSection(id, &sub) && sub != nullptr) return sub;
  return sound;
}

// A missing section reads as 0, so callers need no null check of their own.
int ValueOf(ISoundSection* sound, int id) {
  ISection* owner = Owner(sound, id);
  return owner != nullptr ? owner->GetValue(id) : 0;
}

// The -1 for a null synth matches no group, so callers that test the group first never touch the
// null pointer.
int GroupOf(IRemoteSynth* synth) { return synth != nullptr ? synth->GetSoundModeGroup() : -1; }

// The sound-mode group a mode shows (Global shows that of the last sound mode).
int GroupOfMode(IRemoteSynth* synth) {
  switch (synth->GetMode()) {
    case MODE_COMBIPLAY:
    case MODE_COMBIEDIT:
      return 0;
    case MODE_PROGPLAY:
    case MODE_PROGEDIT:
      return 2;
    case MODE_MULTI:
      return 4;
    case MODE_GLOBAL:
      return synth->GetSoundModeGroup();
    default:
      return -1;
  }
}

}  // namespace

// Joins two 7-bit halves, low half first, and scales 0..16383 to 0..maximum. With maximum 200,
// bytes 0 and 64 make 8192 and give 100.
int PitchWheelFromMidi(int maximum, int data1, int data2) {
  return maximum * ((data1 & 0x7F) + 128 * (data2 & 0x7F)) / 16383;
}

MidiMessage PitchWheelMessage(int channel, int value, int maximum) {
  // A maximum of 0 or less sends 0 and avoids the division. The full value gives 16383, sent as
  // 127 and 127.
  const int v = maximum > 0 ? std::clamp(value, 0, maximum) * 16383 / maximum : 0;
  return {uint8_t(0xE0 | (channel & 0x0F)), uint8_t(v & 0x7F), uint8_t((v >> 7) & 0x7F)};
}

// One wheel carries two controllers: 1 moves it up from the middle and 2 moves it down. With
// maximum 200, value 127 gives 200 for controller 1 and 0 for controller 2; -1 marks any other
// controller.
int ModWheelFromController(int maximum, int controller, int value) {
  const int half = maximum / 2;
  const int offset = half * (value & 0x7F) / 127;
  if (controller == 1) return half + offset;
  if (controller == 2) return half - offset;
  return -1;
}

MidiMessage ModWheelMessage(int channel, int value, int maximum) {
  const uint8_t status = uint8_t(0xB0 | (channel & 0x0F));
  if (maximum <= 0) return {status, 2, 127};
  value = std::clamp(value, 0, maximum);
  // With maximum 200, position 150 sends controller 1 with 100 * 127 / 200 = 63. The middle itself
  // goes to the branch below and sends controller 2 with 0.
  if (value > maximum / 2) return {status, 1, uint8_t(((2 * value - maximum) * 127 / maximum) & 0x7F)};
  return {status, 2, uint8_t((127 - value * 254 / maximum) & 0x7F)};
}

MidiMessage KeyMessage(int channel, int note, bool pressed) {
  // The third byte is a fixed 64 for press and release alike.
  return {uint8_t((pressed ? 0x90 : 0x80) | (channel & 0x0F)), uint8_t(note & 0x7F), 64};
}

int PlayChannel(IRemoteSynth* synth) {
  switch (GroupOf(synth)) {
    case 0:
    case 2:
      return synth->GetGlobalChannel() & 0x0F;
    case 4: {
      ISoundSection* multi = synth->GetSoundSection(MODE_MULTI);
      const int track = ValueOf(multi, ids::Multi::kCurrentTrack) & 0x0F;
      // The id is built from the current track's page and the channel's offset in it; the mask
      // above keeps the track within 0 to 15.
      const int channelId = (kMultiTrackFirstPage + track) * kSoundPageStride + ids::MultiTrack::kMidiChannel;
      return ValueOf(multi, channelId) & 0x0F;
    }
    default:
      return 0;
  }
}

KnobShape ShapeKnob(ISection* rtc, int knob, int mode) {
  ParamInfo row{};
  const int id = kFirstKnobParam + knob;
  // Without a parameter row the knob rests in the middle, position 1 of a range of 2.
  if (rtc == nullptr || !rtc->GetParamInfoByID(id, &row)) return {2, 1, false, mode == MODE_GLOBAL};
  const int value = rtc->GetValue(id);
  // Positions start at 0: a row from -64 to 63 with value 0 gives range 127 and position 64.
  // KnobSectionValue adds the minimum back.
  return {row.maxValue - row.minValue, value - row.minValue, (row.flags & kRowDisabled) == 0, true};
}

bool KnobsReportToHost(IRemoteSynth* synth) {
  ISection* rtc = synth != nullptr ? synth->GetRTCSection() : nullptr;
  // Only the arpeggiator knob mode turns reporting off; without a section the answer is true.
  return rtc == nullptr || rtc->GetValue(kKnobModeParam) != kKnobModeArp;
}

int KnobSectionValue(ISection* rtc, int knob, int position) {
  ParamInfo row{};
  if (rtc == nullptr || !rtc->GetParamInfoByID(kFirstKnobParam + knob, &row)) return position;
  return row.minValue + position;
}

float NormalisedAutomationValue(ISection* automation, int index) {
  ParamInfo row{};
  if (automation == nullptr || index < 0 || !automation->GetParamInfo(index, &row)) return 0.0f;
  if (row.maxValue == row.minValue) return 0.0f;
  // A row may run downwards, and std::clamp needs its bounds in order. For a row from 10 to 0,
  // value 5 gives -5 / -10 = 0.5.
  const int lo = std::min(row.minValue, row.maxValue), hi = std::max(row.minValue, row.maxValue);
  const int v = std::clamp(automation->GetValue(row.id), lo, hi);
  return float(double(v - row.minValue) / double(row.maxValue - row.minValue));
}

std::string CutKnobLabel(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\0' || c == '\r' || c == '\n') break;
    if (c == '.' || c == '#') continue;
    out.push_back(c);
  }
  const size_t end = out.find_last_not_of(' ');
  // Trailing spaces are cut last, since dropping a dot or a # can expose them; a text of spaces
  // only becomes empty.
  out.erase(end == std::string::npos ? 0 : end + 1);
  return out;
}

// False leaves labels untouched. The user mode returns true even without a synth, with four empty
// labels.
bool KnobLabels(IRemoteSynth* synth, int knobMode, std::array<std::string, 4>& labels) {
  if (knobMode == kKnobModeTone) {
    labels = {"CUTOFF", "RESONANCE", "EG INT", "RELEASE"};
    return true;
  }
  if (knobMode == kKnobModeArp) {
    labels = {"GATE", "VELOCITY", "SWING", "STEP"};
    return true;
  }
  if (knobMode != kKnobModeUser) return false;
  const int group = synth != nullptr ? GroupOfMode(synth) : -1;
  int first = -1;
  if (group == 0) first = ids::CombiPlay::kKnob5Function;
  if (group == 2) first = ids::ProgPlay::kKnob5Function;
  if (group == 4) first = ids::Multi::kKnob5Function;
  ISoundSection* sound = group >= 0 ? synth->GetSoundSection(group) : nullptr;
  for (int i = 0; i < 4; ++i) {
    // Relies on the four knob function ids following one another from the first.
    ISection* owner = first >= 0 ? Owner(sound, first + i) : nullptr;
    labels[size_t(i)] = owner != nullptr ? CutKnobLabel(owner->GetValueText(first + i).Long()) : std::string();
  }
  return true;
}

ISoundSection* ModeGroupPlaySection(IRemoteSynth* synth) {
  const int group = GroupOf(synth);
  if (group != 0 && group != 2 && group != 4) return nullptr;
  return synth->GetPlaySection(group);
}

bool IsDrumPatternAssigned(IRemoteSynth* synth) {
  const int group = GroupOf(synth);
  // Groups without a drum track count as assigned. This also covers a null synth, which must not
  // be used below.
  if (group != 0 && group != 2 && group != 4) return true;
  ISoundSection* play = synth->GetPlaySection(group);
  const int bankId = group == 4   ? ids::Multi::kDrumBank
                     : group == 0 ? ids::CombiPlay::kDrumBank
                                  : ids::ProgPlay::kDrumBank;
  const int patternId = group == 4   ? ids::Multi::kDrumPattern
                        : group == 0 ? ids::CombiPlay::kDrumPattern
                                     : ids::ProgPlay::kDrumPattern;
  // Only bank 0 together with pattern 0 means that no pattern is assigned.
  return ValueOf(play, bankId) != 0 || ValueOf(play, patternId) != 0;
}

int DrumTrackParam(int modeGroup) {
  if (modeGroup == 4) return ids::Multi::kDrumSwitch4;
  if (modeGroup == 0) return ids::CombiPlay::kDrumSwitch4;
  return ids::ProgPlay::kDrumTrackOn;
}

int ArpeggiatorParam(int modeGroup) {
  if (modeGroup == 0) return ids::CombiPlay::kArpSwitch1;
  if (modeGroup == 4) return ids::Multi::kArpSwitch1;
  return ids::ProgPlay::kArpOn;
}

int DrumTrackStateForPress(IRemoteSynth* synth, int32_t report) {
  // The top bit of the report is masked off: 0 and 0x80000000 both ask for on, 1 asks for off. On
  // is granted only with a pattern assigned.
  const int asked = (report & 0x7FFFFFFF) == 0 ? 1 : 0;
  return asked == 1 && IsDrumPatternAssigned(synth) ? 1 : 0;
}

int ArpeggiatorStateForPress(int32_t report) { return (report & 0x7FFFFFFF) == 0 ? 1 : 0; }

int DrumTrackShown(IRemoteSynth* synth) {
  ISoundSection* play = ModeGroupPlaySection(synth);
  if (play == nullptr) return 0;
  // A switch that is on in the model still shows as off while no pattern is assigned.
  return IsDrumPatternAssigned(synth) && ValueOf(play, DrumTrackParam(GroupOf(synth))) != 0 ? 1 : 0;
}

int ArpeggiatorShown(IRemoteSynth* synth) {
  ISoundSection* play = ModeGroupPlaySection(synth);
  return play != nullptr ? ValueOf(play, ArpeggiatorParam(GroupOf(synth))) : 0;
}

std::vector<MidiMessage> AllSoundOffControllers() {
  std::vector<MidiMessage> out;
  for (int channel = 0; channel < 16; ++channel) {
    // Controllers 120 (all sound off) and 123 (all notes off) go to each of the 16 channels, 32
    // messages in all.
    out.push_back({uint8_t(0xB0 + channel), 120, 0});
    out.push_back({uint8_t(0xB0 + channel), 123, 0});
  }
  return out;
}

std::vector<MidiMessage> AllSoundOffNotes() {
  std::vector<MidiMessage> out;
  // Status 0x80 addresses the first channel only, with one note-off per key.
  for (int note = 0; note < 128; ++note) out.push_back({0x80, uint8_t(note), 0});
  return out;
}

}  // namespace N58237::mainwin
