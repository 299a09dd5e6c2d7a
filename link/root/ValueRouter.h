#pragma once
// CValueRouter: the model root's part that routes single values between the instrument and the
// sections: a parameter change the instrument sent reaches its section without being sent back,
// a track's program reaches the Multi section, and the sections of an edit buffer the
// instrument sent refresh on the GUI thread.
//
// Threads: the parameter changes run on the link's receiving threads, each section copying under
// the model lock; RefreshEditBuffer runs on the GUI thread only (refreshing switches section
// tables); the track operations run on the GUI thread.
#include "link/interfaces/RemoteResult.h"
#include "link/interfaces/RemoteSynth.h"
#include "link/root/RootContext.h"

namespace N58237 {

class CValueRouter {
 public:
  static constexpr int kTrackCount = 16;

  explicit CValueRouter(RootContext& context) : m_context(context) {}
  CValueRouter(const CValueRouter&) = delete;
  CValueRouter& operator=(const CValueRouter&) = delete;

  RemoteResult OnParamChange(int section, int id, int value);
  // Refused (RSR_FAILED) when the kit, key, pattern or parameter is out of range.
  RemoteResult OnDrumKitParamChange(int kit, int key, int parameter, int value);
  RemoteResult OnArpPatternParamChange(int pattern, int parameter, int step, int value);
  // A bank below 0 changes the program number alone.
  RemoteResult OnTrackProgramChange(int mode, int track, int bank, int program);
  // message: AM_REFRESHPROG, AM_REFRESHCOMBI or AM_REFRESHSONG; any other does nothing.
  void RefreshEditBuffer(int message);

  // A Multi track's MIDI channel; the global channel for other modes and tracks.
  int TrackChannel(int mode, int track);
  void SetTrackProgram(int mode, int track, SoundDesignation sound);
  void SetTrackProgramNumber(int mode, int track, int number);

 private:
  RootContext& m_context;
};

}  // namespace N58237
