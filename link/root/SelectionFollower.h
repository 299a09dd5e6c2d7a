#pragma once
// CSelectionFollower: the model root's part that follows the program and mode changes the
// instrument reports. A program change moves the mode group's selection and loads the sound into
// its edit buffer (a song not yet received waits as the pending song); a mode change moves the
// image's mode. The sections then refresh on the GUI thread and the listeners hear of the new
// sound or mode. During an audition either change ends the audition instead, on the GUI thread.
//
// Threads: the changes arrive on the link's receiving threads; the refreshes run on the GUI
// thread. The image is written under the model lock, held for the copy only.
#include "link/interfaces/RemoteResult.h"
#include "link/root/RootContext.h"

namespace N58237 {

class IRemoteMIDI;

class CSelectionFollower {
 public:
  explicit CSelectionFollower(RootContext& context) : m_context(context) {}
  CSelectionFollower(const CSelectionFollower&) = delete;
  CSelectionFollower& operator=(const CSelectionFollower&) = delete;

  RemoteResult OnRcvProgramChange(IRemoteMIDI* link, int bank, int number);
  RemoteResult OnRcvModeChange(IRemoteMIDI* link, int mode);
  // The mode the editor selects: sent to the instrument and followed as the instrument then
  // reports it; Multi is followed first, then sent. GUI thread, with a link.
  void SelectMode(int mode);
  // argument: (AM_REFRESH* << 16) | (bank << 8) | number. GUI thread.
  void RefreshAfterSelection(int argument);
  // argument: (old mode << 8) | new mode. GUI thread.
  void RefreshAfterModeChange(int argument);

  // True (and the song no longer pending) when `song` is the one a program change waits for.
  bool TakePendingSong(int song);

 private:
  RootContext& m_context;
  int m_pendingSong = -1;
};

}  // namespace N58237
