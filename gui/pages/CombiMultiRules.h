#pragma once
// The rules of the Combination and Multi pages that need no control: the parameter-id tables of
// each page family (the Combination and the Multi column side by side, as data), which MIDI lamps
// a note lights, where a click on the Play page's boxes leads, and the Utility-menu lists by
// family and mode. Pure functions; any thread.
#include <cstdint>
#include <vector>

#include "gui/frame/UtilityMenuItems.h"

namespace N58237 {

// Which of the two modes a page family is built for; the index of the column in every id table.
enum class CMMode : int { kCombi = 0, kMulti = 1 };

constexpr int kTimbreCount = 16;
// The multi's current track (0..15), in the multi section (kind 4).
constexpr int kMultiCurrentTrackId = 0x3B00;

// The id base of Combination timbre t and of Multi track t: a parameter with local id p of column t
// is base + p.
constexpr int CombiTimbreSection(int t) { return (t + 12) << 8; }
constexpr int MultiTrackSection(int t) { return (t + 11) << 8; }
constexpr int ColumnSection(CMMode mode, int t) {
  return mode == CMMode::kCombi ? CombiTimbreSection(t) : MultiTrackSection(t);
}
// The section kind of a family's page: 0 combination play, 4 multi.
constexpr int SectionKindOf(CMMode mode) { return mode == CMMode::kCombi ? 0 : 4; }
// The mode of a page's section kind: 0 and 1 are Combination, 4 Multi; -1 otherwise.
int ModeOfSectionKind(int kind);
// The id of column t's MIDI channel parameter (0..15 channels 1..16, 16 the global channel) for a
// page of that section kind; -1 for other kinds or a column outside 0..15.
int ColumnChannelId(int sectionKind, int t);

// ---- MIDI lamps ----------------------------------------------------------------------------------

struct LampContext {
  bool pageVisible;
  int soundModeGroup;  // IRemoteSynth::GetSoundModeGroup: 0 combination, 2 program, 4 multi
  int synthMode;       // IRemoteSynth::GetMode
  int globalChannel;   // 0..15
};

// The sound section a note is read against: mode 1 counts as 0, 0 and 4 stand for themselves;
// -1 when the notes light nothing (a hidden page, a program mode group, any other mode).
int LampSectionMode(const LampContext& context);
// Whether a column whose channel parameter is `channel` lights for this message. Only note-ons
// (0x9n) light a lamp. A column on its own channel lights when the channel matches; a Combination
// column on the global channel (16) lights when the note comes on the global channel.
bool LampLights(const LampContext& context, uint8_t status, int channel);

}  // namespace N58237
