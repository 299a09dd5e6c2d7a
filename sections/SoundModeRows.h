#pragma once
// The rows of each sound mode's play section that the real-time control, the automation and the
// Global CC controls reach: one table per mode, so that a section reaching "the current sound's
// IFX3 on/off" or "its knob page" names the family instead of a number of its own.
// Families of rows follow their first: knobs 5-8, the arpeggiator's gate, velocity, swing and step
// controls, IFX1-IFX5 and MFX1-MFX2 on/off, the five IFX channels and pans, and the timbres or
// tracks one page of ids apart from the first part's rows. Threads: constants only.
#include "sections/TimbreSetIds.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

struct SoundModeRows {
  int page;
  int knob5Function;
  int arpOn;
  int arpGateControl;
  int ifx1On;
  int mfx1On;
  int tfxOn;
  int ifx1Channel;  // -1: the program has none
  int ifx1Pan;
  int partBase;  // -1: the program has no parts
};

inline constexpr SoundModeRows kProgramModeRows = {ids::ProgPlay::kRealtimeControlMode,
                                                   ids::ProgPlay::kKnob5Function,
                                                   ids::ProgPlay::kArpOn,
                                                   ids::ProgPlay::kArpGateControl,
                                                   ids::ProgPlay::kIfx1On,
                                                   ids::ProgPlay::kMfx1On,
                                                   ids::ProgPlay::kTfxOn,
                                                   -1,
                                                   ids::ProgPlay::kIfx1Pan,
                                                   -1};
// The combination's and the multi's rows of the same families.
inline constexpr SoundModeRows kCombiModeRows = {
    ids::CombiPlay::kRtcMode,    ids::CombiPlay::kKnob5Function,
    ids::CombiPlay::kArpSwitch1, ids::CombiPlay::kArpValue1,
    ids::CombiPlay::kIfx1On,     ids::CombiPlay::kMfx1On,
    ids::CombiPlay::kTfxOn,      ids::CombiPlay::kIfx1ControlChannel,
    ids::CombiPlay::kIfx1Pan,    ids::CombiTimbre::kProgram + (kCombiPlayIds.firstTimbrePage << 8)};
inline constexpr SoundModeRows kMultiModeRows = {
    ids::Multi::kRtcMode,    ids::Multi::kKnob5Function,
    ids::Multi::kArpSwitch1, ids::Multi::kArpValue1,
    ids::Multi::kIfx1On,     ids::Multi::kMfx1On,
    ids::Multi::kTfxOn,      ids::Multi::kIfx1ControlChannel,
    ids::Multi::kIfx1Pan,    ids::MultiTrack::kProgram + (kMultiIds.firstTimbrePage << 8)};
// The multi's current track.
inline constexpr int kMultiCurrentTrackRow = ids::Multi::kCurrentTrack;

// The rows of a timbre or track from its part base, and the distance between two parts.
inline constexpr int kPartStride = 0x100;
inline constexpr int kPartPan = 1;
inline constexpr int kPartVolume = 2;
inline constexpr int kPartStatus = 3;
inline constexpr int kPartChannel = 4;
inline constexpr int kPartPortamento = 10;
inline constexpr int kPartSend1 = 59;
inline constexpr int kPartSend2 = 60;

// The effect on/off row of slot k (0..4 IFX1-IFX5, 5 MFX1, 6 MFX2, 7 TFX).
constexpr int EffectSwitchRow(const SoundModeRows& rows, int k) {
  return k < 5 ? rows.ifx1On + k : k < 7 ? rows.mfx1On + k - 5 : rows.tfxOn;
}

}  // namespace N58237
