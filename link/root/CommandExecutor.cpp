// The dispatch table of the command executor, the root access the handlers use, and the pieces
// the handlers share: the progress window, the knob-state guard and the send-and-refresh endings.
#include "link/root/CommandExecutor.h"

#include <cstring>

#include "link/root/RemoteSynthImpl.h"
#include "model/FactoryRecords.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {

// ---- Dispatch ----

namespace {

// Turns a command code into a handler call and supplies the pieces handlers share.
// ExecuteRemoteSynthCommand looks the code up in a constant table, packs the arguments and returns
// the handler's own result. An edit handler changes the image first and then calls an ending,
// which sends the edit buffer to the instrument and refreshes sections only if that send
// succeeded. GroupEnding chooses the ending by mode group, and SongEnding stores and sends the
// song before it finishes through MultiEnding.
struct CommandEntry {
  int code;
  CommandHandler handler;
};

// The search takes the first match, so a code listed twice would reach only its first handler;
// otherwise the order is free. Both SWAPLFO codes share one handler, which can tell them apart by
// the code in CommandArgs.
constexpr CommandEntry kCommands[] = {
    {RSCMD_TRANSMITALL, CmdTransmitAll},
    {RSCMD_RECEIVEALL, CmdReceiveAll},
    {RSCMD_SYNCEXBANKS, CmdSyncExBanks},
    {RSCMD_TRANSMIT, CmdTransmit},
    {RSCMD_RECEIVE, CmdReceive},
    {RSCMD_WRITE, CmdWrite},
    {RSCMD_TRANSMITGLOBAL, CmdTransmitGlobal},
    {RSCMD_RECEIVEGLOBAL, CmdReceiveGlobal},
    {RSCMD_WRITEDRUMKIT, CmdWriteDrumKit},
    {RSCMD_TRANSMITDRUMKIT, CmdTransmitDrumKit},
    {RSCMD_RECEIVEDRUMKIT, CmdReceiveDrumKit},
    {RSCMD_WRITEARPPATTERN, CmdWriteArpPattern},
    {RSCMD_TRANSMITARPPATTERN, CmdTransmitArpPattern},
    {RSCMD_RECEIVEARPPATTERN, CmdReceiveArpPattern},
    {RSCMD_SAVEASDEFAULT, CmdSaveAsDefault},
    {RSCMD_SAVEPRESET, CmdSavePreset},
    {RSCMD_COPYOSC, CmdCopyOsc},
    {RSCMD_SWAPOSC, CmdSwapOsc},
    {RSCMD_COPYEG, CmdCopyEG},
    {RSCMD_COPYLFO, CmdCopyLFO},
    {RSCMD_SWAPLFO_OSC1, CmdSwapLFO},
    {RSCMD_SWAPLFO_OSC2, CmdSwapLFO},
    {RSCMD_COPYARP, CmdCopyArp},
    {RSCMD_COPYDRUMTRACK, CmdCopyDrumTrack},
    {RSCMD_COPYTONEADJUST, CmdCopyToneAdjust},
    {RSCMD_COPYIFX, CmdCopyIFX},
    {RSCMD_SWAPIFX, CmdSwapIFX},
    {RSCMD_COPYMFX, CmdCopyMFX},
    {RSCMD_SWAPMFX, CmdSwapMFX},
    {RSCMD_COPYFROMPROG, CmdCopyFromProg},
    {RSCMD_RESETTONEADJUST, CmdResetToneAdjust},
    {RSCMD_INITCOMBI, CmdInitCombi},
    {RSCMD_CREATESONG, CmdCreateSong},
    {RSCMD_DELETESONG, CmdDeleteSong},
    {RSCMD_COPYFROMSONG, CmdCopyFromSong},
    {RSCMD_COPYFROMCOMBI, CmdCopyFromCombi},
    {RSCMD_GMINITIALIZE, CmdGMInitialize},
    {RSCMD_COPYSCALE, CmdCopyScale},
    {RSCMD_RESETCCASSIGN, CmdResetCCAssign},
    {RSCMD_COPYDRUMKIT, CmdCopyDrumKit},
    {RSCMD_COPYKEYSETUP, CmdCopyKeySetup},
    {RSCMD_SWAPKEYSETUP, CmdSwapKeySetup},
    {RSCMD_COPYARPPATTERN, CmdCopyArpPattern},
    {RSCMD_INITSTEPS, CmdInitSteps},
    {RSCMD_COPYSTEP, CmdCopyStep},
    {RSCMD_DELETESTEP, CmdDeleteStep},
    {RSCMD_INSERTSTEP, CmdInsertStep},
    {RSCMD_ROTATESTEP, CmdRotateStep},
    {RSCMD_RESTOREDATA, CmdRestoreData},
};

}  // namespace

CommandHandler FindCommandHandler(int code) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.code == code) return entry.handler;
  }
  return nullptr;
}

// An unknown code returns false and leaves out untouched, so a caller should not read out as a
// result in that case.
bool ExecuteRemoteSynthCommand(RootContext& root, int code, int a, int b, int c, int flags, int* out) {
  CommandHandler handler = FindCommandHandler(code);
  if (handler == nullptr) {
    TracePrintf("RemoteSynth: command not implemented, code=%d\n", code);
    return false;
  }
  return handler(root, CommandArgs{code, a, b, c, flags}, out);
}

// ---- Shared pieces ----

bool Report(RemoteResult result, int* out) {
  // The result is written on failure as well, so the caller can see which one it was.
  // RSR_BADMODEGROUP, for example, is 0xC0000004, which as a 32-bit signed value is -1,073,741,820
  // and so counts as failed.
  if (out != nullptr) *out = static_cast<int>(result);
  return !RemoteFailed(result);
}

// m_open is true only if this object opened the window. A scope made while another one holds it
// open gets false, and its destructor leaves the closing to the outer scope.
CProgressScope::CProgressScope(RootContext& root) : m_root(root) { m_open = m_root.OpenProgressIfClosed(); }

CProgressScope::~CProgressScope() {
  if (m_open) m_root.CloseProgress();
}

void CProgressScope::Step(const char* caption, const char* label) {
  IRemoteMIDI* link = m_root.Link();
  if (link == nullptr) return;
  link->BeginProgress(caption, 1000, 1000, 0);
  link->UpdateProgress(200, 200, label);
}

CKnobStateGuard::CKnobStateGuard(RootContext& root) : m_root(root) { m_root.RTC().GetKnobState(m_state); }

// Locals are destroyed in reverse order, so a guard declared after a CProgressScope loads the
// knobs back before the window closes.
CKnobStateGuard::~CKnobStateGuard() { m_root.RTC().SetKnobState(m_state, 255); }

// Expects the edit to be in the current program already. A false return does not undo it: the
// image keeps the change even if the instrument did not take it.
bool ProgramEnding(RootContext& root) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr) return false;
  SynthMemoryImage& image = root.Image();
  const bool ok = !RemoteFailed(link->SendCurrentProgram(image.CurrentProgram(), SynthMemoryImage::kProgramSize));
  if (ok) {
    // The transition goes from a mode to itself, as the contents changed and the mode did not.
    const ModeTransition transition{MODE_PROGPLAY, MODE_PROGPLAY};
    root.ProgPlay().RefreshAll(&transition);
    root.ProgEdit().RefreshAll(&transition);
  }
  // The pause follows a failed send too; only a missing link skips it.
  PvlSleepMs(100);
  return ok;
}

bool CombiEnding(RootContext& root) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr) return false;
  SynthMemoryImage& image = root.Image();
  const bool ok = !RemoteFailed(link->SendCurrentCombi(image.CurrentCombi(), SynthMemoryImage::kCombiSize));
  if (ok) {
    const ModeTransition transition{MODE_COMBIPLAY, MODE_COMBIPLAY};
    root.CombiPlay().RefreshAll(&transition);
  }
  PvlSleepMs(100);
  return ok;
}

bool MultiEnding(RootContext& root) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr) return false;
  SynthMemoryImage& image = root.Image();
  const bool ok =
      !RemoteFailed(link->SendCurrentSongTimbre(image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize));
  if (ok) {
    const ModeTransition transition{MODE_MULTI, MODE_MULTI};
    root.Multi().RefreshAll(&transition);
  }
  PvlSleepMs(100);
  return ok;
}

// Stores the edit buffer as the current song, then sends that stored record, so the two agree. The
// lock covers the copy alone and is gone before the send. If the song dump fails, the function
// returns false with the image already updated and the edit buffer unsent.
bool SongEnding(RootContext& root, bool withSongSelect) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr) return false;
  SynthMemoryImage& image = root.Image();
  const int song = root.CurrentSong();
  {
    CPvlScopedLock hold(&root.Lock());
    std::memcpy(image.Song(song), image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
  }
  if (RemoteFailed(link->SendSong(song, image.Song(song), SynthMemoryImage::kSongTimbreSize, root.SongCtrl(),
                                  kSongCtrlSize, SongEventDefault(), kSongEventSize, false))) {
    return false;
  }
  if (withSongSelect) {
    // A failed song select only skips the pause; the result still comes from MultiEnding, which
    // sends the edit buffer after the select.
    if (!RemoteFailed(link->SendSongSelect(song))) PvlSleepMs(100);
  }
  return MultiEnding(root);
}

bool GroupEnding(RootContext& root, bool songDump) {
  switch (root.synth.GetSoundModeGroup()) {
    case 0:
      return CombiEnding(root);
    case 2:
      return ProgramEnding(root);
    case 4:
      // songDump matters for group 4 alone, and the song is never selected from here.
      return songDump ? SongEnding(root, false) : MultiEnding(root);
    default:
      return false;
  }
}

}  // namespace N58237
