// The dispatch table of the command executor, the root access the handlers use, and the pieces
// the handlers share: the progress window, the knob-state guard and the send-and-refresh endings.
#include "link/root/CommandExecutor.h"

#include <cstring>

#include "link/root/RemoteSynthImpl.h"
#include "model/FactoryRecords.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {

// ---- Root access ----

IRemoteMIDI* CommandAccess::Link(CRemoteSynthImpl& root) { return root.m_link.get(); }
SynthMemoryImage& CommandAccess::Image(CRemoteSynthImpl& root) { return root.m_image; }
CPvlCriticalSection& CommandAccess::Lock(CRemoteSynthImpl& root) { return root.m_modelLock; }
CRTCSectionImpl& CommandAccess::RTC(CRemoteSynthImpl& root) { return root.m_rtc; }
CProgPlaySectionImpl& CommandAccess::ProgPlay(CRemoteSynthImpl& root) { return root.m_progPlay; }
CProgEditSectionImpl& CommandAccess::ProgEdit(CRemoteSynthImpl& root) { return root.m_progEdit; }
CCombiPlaySectionImpl& CommandAccess::CombiPlay(CRemoteSynthImpl& root) { return root.m_combiPlay; }
CCombiEditSectionImpl& CommandAccess::CombiEdit(CRemoteSynthImpl& root) { return root.m_combiEdit; }
CMultiSectionImpl& CommandAccess::Multi(CRemoteSynthImpl& root) { return root.m_multi; }
CGlobalSectionImpl& CommandAccess::Global(CRemoteSynthImpl& root) { return root.m_global; }
CDrumKitSectionImpl& CommandAccess::DrumKit(CRemoteSynthImpl& root) { return root.m_drumKit; }
CArpPatSectionImpl& CommandAccess::ArpPattern(CRemoteSynthImpl& root) { return root.m_arpPattern; }
CSetupSectionImpl& CommandAccess::Setup(CRemoteSynthImpl& root) { return root.m_setup; }
uint8_t* CommandAccess::SongCtrl(CRemoteSynthImpl& root) { return root.m_songCtrlDefault; }
const uint8_t* CommandAccess::GMDrumKits(CRemoteSynthImpl& root) { return root.m_gmDrumKits; }
int CommandAccess::CurrentSong(CRemoteSynthImpl& root) { return root.CurrentSongNumber() & 0x7F; }
records::BuiltInRecords CommandAccess::BuiltIn(CRemoteSynthImpl& root) {
  return records::BuiltInRecords{root.m_gmBanks.Data(), root.m_gmDrumKits};
}

// ---- Dispatch ----

namespace {

struct CommandEntry {
  int code;
  CommandHandler handler;
};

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

bool ExecuteRemoteSynthCommand(CRemoteSynthImpl& root, int code, int a, int b, int c, int flags, int* out) {
  CommandHandler handler = FindCommandHandler(code);
  if (handler == nullptr) {
    TracePrintf("RemoteSynth: command not implemented, code=%d\n", code);
    return false;
  }
  return handler(root, CommandArgs{code, a, b, c, flags}, out);
}

// ---- Shared pieces ----

bool Report(RemoteResult result, int* out) {
  if (out != nullptr) *out = static_cast<int>(result);
  return !RemoteFailed(result);
}

CProgressScope::CProgressScope(IRemoteMIDI* link) : m_link(link) {
  m_open = m_link != nullptr && m_link->OpenProgress();
}

CProgressScope::~CProgressScope() {
  if (m_open) m_link->CloseProgress();
}

void CProgressScope::Step(const char* caption, const char* label) {
  if (m_link == nullptr) return;
  m_link->BeginProgress(caption, 1000, 1000, 0);
  m_link->UpdateProgress(200, 200, label);
}

CKnobStateGuard::CKnobStateGuard(CRemoteSynthImpl& root) : m_root(root) {
  CommandAccess::RTC(m_root).GetKnobState(m_state);
}

CKnobStateGuard::~CKnobStateGuard() { CommandAccess::RTC(m_root).SetKnobState(m_state, 255); }

bool ProgramEnding(CRemoteSynthImpl& root) {
  IRemoteMIDI* link = CommandAccess::Link(root);
  if (link == nullptr) return false;
  SynthMemoryImage& image = CommandAccess::Image(root);
  const bool ok = !RemoteFailed(link->SendCurrentProgram(image.CurrentProgram(), SynthMemoryImage::kProgramSize));
  if (ok) {
    const ModeTransition transition{MODE_PROGPLAY, MODE_PROGPLAY};
    CommandAccess::ProgPlay(root).RefreshAll(&transition);
    CommandAccess::ProgEdit(root).RefreshAll(&transition);
  }
  PvlSleepMs(100);
  return ok;
}

bool CombiEnding(CRemoteSynthImpl& root) {
  IRemoteMIDI* link = CommandAccess::Link(root);
  if (link == nullptr) return false;
  SynthMemoryImage& image = CommandAccess::Image(root);
  const bool ok = !RemoteFailed(link->SendCurrentCombi(image.CurrentCombi(), SynthMemoryImage::kCombiSize));
  if (ok) {
    const ModeTransition transition{MODE_COMBIPLAY, MODE_COMBIPLAY};
    CommandAccess::CombiPlay(root).RefreshAll(&transition);
  }
  PvlSleepMs(100);
  return ok;
}

bool MultiEnding(CRemoteSynthImpl& root) {
  IRemoteMIDI* link = CommandAccess::Link(root);
  if (link == nullptr) return false;
  SynthMemoryImage& image = CommandAccess::Image(root);
  const bool ok =
      !RemoteFailed(link->SendCurrentSongTimbre(image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize));
  if (ok) {
    const ModeTransition transition{MODE_MULTI, MODE_MULTI};
    CommandAccess::Multi(root).RefreshAll(&transition);
  }
  PvlSleepMs(100);
  return ok;
}

bool SongEnding(CRemoteSynthImpl& root, bool withSongSelect) {
  IRemoteMIDI* link = CommandAccess::Link(root);
  if (link == nullptr) return false;
  SynthMemoryImage& image = CommandAccess::Image(root);
  const int song = CommandAccess::CurrentSong(root);
  {
    CPvlScopedLock hold(&CommandAccess::Lock(root));
    std::memcpy(image.Song(song), image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
  }
  if (RemoteFailed(link->SendSong(song, image.Song(song), SynthMemoryImage::kSongTimbreSize,
                                  CommandAccess::SongCtrl(root), kSongCtrlSize, SongEventDefault(), kSongEventSize,
                                  false))) {
    return false;
  }
  if (withSongSelect) {
    if (!RemoteFailed(link->SendSongSelect(song))) PvlSleepMs(100);
  }
  return MultiEnding(root);
}

bool GroupEnding(CRemoteSynthImpl& root, bool songDump) {
  switch (root.GetSoundModeGroup()) {
    case 0:
      return CombiEnding(root);
    case 2:
      return ProgramEnding(root);
    case 4:
      return songDump ? SongEnding(root, false) : MultiEnding(root);
    default:
      return false;
  }
}

}  // namespace N58237
