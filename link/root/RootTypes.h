#pragma once
// What the model root and its parts share besides RootContext: rows and record offsets, what the
// root is built on, the deferred calls it posts to itself and the audition kinds.
#include <cstddef>
#include <functional>

#include "link/interfaces/RemoteMIDI.h"
#include "model/GMProgramBanks.h"
#include "platform/AsyncDispatch.h"
#include "platform/AsyncProgressUI.h"
#include "platform/MIDIPort.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

// Rows and record offsets the model root's files share.
namespace rootrows {
constexpr int kMultiSongCtrlId = ids::Multi::kCurrentTrack;  // the song-control value of the current song
constexpr int kMultiTempoId = ids::Multi::kSongTempo;
constexpr size_t kOscModeOffset = 836;  // program: bits 0-2: 0 Single, 1 Double, 2 Drums, 3 Double Drums
constexpr size_t kToneAdjustSize = 64;
constexpr int kProgBankCountAll = GMProgramBanks::kLastBank + 1;  // 17: every program bank with the GM ones
}  // namespace rootrows

// What the root is built on. Empty members take the platform's own: a dispatcher made on the
// calling thread, the link engine from CreateRemoteMIDI. Tests hand in a dispatcher pumped by
// hand, the progress window and MIDI devices of the link test rig, or a whole link of their own.
// The clock and the message boxes are the process's injectable ones (PvlSetClock,
// PvlSetMessageBoxAnswererForTest); the settings store follows its own folder rule.
struct RemoteSynthEnvironment {
  IAsyncDispatch* dispatcher = nullptr;  // borrowed; the root deletes only a dispatcher it made
  IAsyncProgressUI* progressUI = nullptr;
  std::function<IMIDIIn*()> createInput;
  std::function<IMIDIOut*()> createOutput;
  // A link of the test's own (owned by the root from then on), made with the root's dispatcher.
  std::function<IRemoteMIDI*(IAsyncDispatch*)> createLink;
};

// The deferred calls the root posts to itself (data word of Dispatch).
enum AsyncMessage : int {
  AM_ABORTAUDITION = 1,
  AM_CONNECTION = 4,
  AM_MASTERVOLUME = 6,
  AM_MODE = 7,
  AM_CURSOUND = 8,
  AM_SOUNDDATA = 9,
  AM_AUDITION = 10,
  AM_MIDI = 11,
  AM_COMMANDBEGIN = 13,
  AM_COMMANDEND = 14,
  AM_SEQRUN = 15,
  // The root's own: the expansion-bank question, asked on the GUI thread.
  AM_EXBANKCHANGED = 100,
  // The root's own: the sections of an edit buffer the instrument sent refresh on the GUI thread
  // (posted as notices, so a burst of dumps costs one refresh).
  AM_REFRESHPROG = 101,
  AM_REFRESHCOMBI = 102,
  AM_REFRESHSONG = 103,
  // The root's own: the sections' refresh after a program change or a mode change the instrument
  // reported, on the GUI thread (never merged: each carries its sound or its transition).
  AM_SOUNDSELECTED = 104,
  AM_MODEREFRESH = 105,
};
enum AbortAuditionCode : int { ABORTAUD_BYMODE = 0, ABORTAUD_BYSOUND = 1 };

// Audition kinds.
enum AuditionKind : int {
  AUDITION_NONE = 0,
  AUDITION_SOUND = 1,          // with a switch to the sound's play mode
  AUDITION_SOUND_IN_MODE = 2,  // without a mode switch
  AUDITION_DRUMKIT = 3,
  AUDITION_ARPPATTERN = 4,
};

}  // namespace N58237
