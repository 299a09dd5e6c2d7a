#pragma once
// The command executor: every command of the Utility menu and the edit dialogs reaches the model
// through CRemoteSynthImpl::ExecuteCommand, which hands it to ExecuteRemoteSynthCommand here. One
// table maps each code to its handler; the handlers are grouped by kind in their own files
// (transfers; sound edits; songs; Global, kits and patterns). They work on the root's image, its
// sections and its link through CommandAccess and keep no state between calls.
//
// Conventions: a handler returns whether it succeeded. A handler that reports a link result
// writes it to `out` (when not null) and returns whether it is not negative; one that does not
// leaves `out` alone. Every index is checked before the image is read or written.
//
// Threads: the GUI thread; the transfers block it, the pauses are sleeps on it.
#include <cstdint>
#include <string>

#include "link/RecordCopy.h"
#include "link/interfaces/RemoteResult.h"

class CPvlCriticalSection;

namespace N58237 {

class CRemoteSynthImpl;
class IRemoteMIDI;
class SynthMemoryImage;
class CRTCSectionImpl;
class CProgPlaySectionImpl;
class CProgEditSectionImpl;
class CCombiPlaySectionImpl;
class CCombiEditSectionImpl;
class CMultiSectionImpl;
class CGlobalSectionImpl;
class CDrumKitSectionImpl;
class CArpPatSectionImpl;
class CSetupSectionImpl;

// The executor's own result words.
constexpr RemoteResult RSR_BADMODEGROUP = static_cast<RemoteResult>(0xC0000004u);
constexpr RemoteResult RSR_PRESETPATTERN = static_cast<RemoteResult>(0xC0000041u);

struct CommandArgs {
  int code = 0;
  int a = 0;
  int b = 0;
  int c = 0;
  int flags = 0;
};

// What the handlers reach inside the model root (declared its friend).
struct CommandAccess {
  static IRemoteMIDI* Link(CRemoteSynthImpl& root);
  static SynthMemoryImage& Image(CRemoteSynthImpl& root);
  static CPvlCriticalSection& Lock(CRemoteSynthImpl& root);
  static CRTCSectionImpl& RTC(CRemoteSynthImpl& root);
  static CProgPlaySectionImpl& ProgPlay(CRemoteSynthImpl& root);
  static CProgEditSectionImpl& ProgEdit(CRemoteSynthImpl& root);
  static CCombiPlaySectionImpl& CombiPlay(CRemoteSynthImpl& root);
  static CCombiEditSectionImpl& CombiEdit(CRemoteSynthImpl& root);
  static CMultiSectionImpl& Multi(CRemoteSynthImpl& root);
  static CGlobalSectionImpl& Global(CRemoteSynthImpl& root);
  static CDrumKitSectionImpl& DrumKit(CRemoteSynthImpl& root);
  static CArpPatSectionImpl& ArpPattern(CRemoteSynthImpl& root);
  static CSetupSectionImpl& Setup(CRemoteSynthImpl& root);
  static uint8_t* SongCtrl(CRemoteSynthImpl& root);
  static const uint8_t* GMDrumKits(CRemoteSynthImpl& root);
  static int CurrentSong(CRemoteSynthImpl& root);
  // The General MIDI programs and kits beside the image, as sources of the record copies.
  static records::BuiltInRecords BuiltIn(CRemoteSynthImpl& root);
};

using CommandHandler = bool (*)(CRemoteSynthImpl& root, const CommandArgs& args, int* out);

// The handler of a code, null for a code without a command.
CommandHandler FindCommandHandler(int code);
// Runs a command: codes without a handler trace "command not implemented" and fail.
bool ExecuteRemoteSynthCommand(CRemoteSynthImpl& root, int code, int a, int b, int c, int flags, int* out);

// ---- Shared pieces of the handlers ----

// Writes result to out (when given) and tells whether it is a success.
bool Report(RemoteResult result, int* out);

// The link's progress window for the life of the object: opened at once, closed on every way out
// when the open succeeded.
class CProgressScope {
 public:
  explicit CProgressScope(IRemoteMIDI* link);
  ~CProgressScope();
  CProgressScope(const CProgressScope&) = delete;
  CProgressScope& operator=(const CProgressScope&) = delete;
  // BeginProgress (caption, 1000, 1000, 0) then UpdateProgress (200, 200, label).
  void Step(const char* caption, const char* label);

 private:
  IRemoteMIDI* m_link;
  bool m_open = false;
};

// The RTC section's knob state across an edit-buffer dump: copied when made, loaded back
// (SetKnobState (state, 255)) when gone, since the instrument's answer to a current-object dump
// resets the knobs.
class CKnobStateGuard {
 public:
  explicit CKnobStateGuard(CRemoteSynthImpl& root);
  ~CKnobStateGuard();
  CKnobStateGuard(const CKnobStateGuard&) = delete;
  CKnobStateGuard& operator=(const CKnobStateGuard&) = delete;

 private:
  CRemoteSynthImpl& m_root;
  uint8_t m_state[128] = {};
};

// The send-and-refresh endings of the edit commands; each returns the success of its send.
bool ProgramEnding(CRemoteSynthImpl& root);
bool CombiEnding(CRemoteSynthImpl& root);
bool MultiEnding(CRemoteSynthImpl& root);
bool SongEnding(CRemoteSynthImpl& root, bool withSongSelect);
// The ending of the current mode group (0 combination, 2 program, 4 Multi with the song dump when
// songDump); false for another group.
bool GroupEnding(CRemoteSynthImpl& root, bool songDump);

// The handlers, by file.
// TransferCommands.cpp
bool CmdTransmit(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdReceive(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdWrite(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdTransmitAll(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdReceiveAll(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdSyncExBanks(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdTransmitGlobal(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdReceiveGlobal(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdWriteDrumKit(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdTransmitDrumKit(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdReceiveDrumKit(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdWriteArpPattern(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdTransmitArpPattern(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdReceiveArpPattern(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdSaveAsDefault(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdSavePreset(CRemoteSynthImpl&, const CommandArgs&, int*);
// The high-level preset file in the editor's per-user folder; empty when the folder is missing.
constexpr const char* kHiLvlPresetFileName = "HiLvlPresets.dat";
std::string HiLvlPresetFilePath();
// Reads the saved preset file into the process's table when the file is there and acceptable.
bool LoadSavedHiLvlPresets();
// SoundEditCommands.cpp
bool CmdCopyOsc(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdSwapOsc(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyEG(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyLFO(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdSwapLFO(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdSwapIFX(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyDrumTrack(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyToneAdjust(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyIFX(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyArp(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyMFX(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyFromProg(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdSwapMFX(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdResetToneAdjust(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdInitCombi(CRemoteSynthImpl&, const CommandArgs&, int*);
// SongCommands.cpp
bool CmdCreateSong(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdDeleteSong(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyFromSong(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyFromCombi(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdGMInitialize(CRemoteSynthImpl&, const CommandArgs&, int*);
// The timbre set of a new song: the init combination with a blank name, every timbre on its own
// MIDI channel with status EXT, the insert-effect control channels all routed.
void BuildBlankSongTimbreSet(uint8_t* set);
// GlobalKitCommands.cpp
bool CmdCopyScale(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdResetCCAssign(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyDrumKit(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyKeySetup(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdSwapKeySetup(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyArpPattern(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdInitSteps(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdCopyStep(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdDeleteStep(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdInsertStep(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdRotateStep(CRemoteSynthImpl&, const CommandArgs&, int*);
bool CmdRestoreData(CRemoteSynthImpl&, const CommandArgs&, int*);

}  // namespace N58237
