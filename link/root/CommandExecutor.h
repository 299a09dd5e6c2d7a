#pragma once
// The command executor: every command of the Utility menu and the edit dialogs reaches the model
// through CRemoteSynthImpl::ExecuteCommand, which hands it to the root's CCommandExecutor here. One
// table maps each code to its handler; the handlers are grouped by kind in their own files
// (transfers; sound edits; songs; Global, kits and patterns). They work on the root's image, its
// sections and its link through the root's RootContext, and keep no state between calls.
//
// Conventions: a handler returns whether it succeeded. A handler that reports a link result
// writes it to `out` (when not null) and returns whether it is not negative; one that does not
// leaves `out` alone. Every index is checked before the image is read or written.
//
// Threads: the GUI thread; the transfers block it, the pauses are sleeps on it.
#include <cstdint>
#include <memory>
#include <string>

#include "link/RecordCopy.h"
#include "link/interfaces/RemoteResult.h"
#include "link/root/RootContext.h"

namespace N58237 {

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

using CommandHandler = bool (*)(RootContext& root, const CommandArgs& args, int* out);

// The handler of a code, null for a code without a command.
CommandHandler FindCommandHandler(int code);
// Runs a command: codes without a handler trace "command not implemented" and fail.
bool ExecuteRemoteSynthCommand(RootContext& root, int code, int a, int b, int c, int flags, int* out);

// The model root's command part: it holds what the handlers work on and runs each command.
class CCommandExecutor {
 public:
  explicit CCommandExecutor(RootContext& context) : m_context(context) {}
  CCommandExecutor(const CCommandExecutor&) = delete;
  CCommandExecutor& operator=(const CCommandExecutor&) = delete;
  bool Execute(int code, int a, int b, int c, int flags, int* out) {
    return ExecuteRemoteSynthCommand(m_context, code, a, b, c, flags, out);
  }

 private:
  RootContext& m_context;
};

// ---- Shared pieces of the handlers ----

// Writes result to out (when given) and tells whether it is a success.
bool Report(RemoteResult result, int* out);

// The link's progress window for the life of the object: opened at once (RootContext::
// OpenProgressIfClosed), closed on every way out when the open succeeded (RootContext::
// CloseProgress, which applies a host chunk held meanwhile).
class CProgressScope {
 public:
  explicit CProgressScope(RootContext& root);
  ~CProgressScope();
  CProgressScope(const CProgressScope&) = delete;
  CProgressScope& operator=(const CProgressScope&) = delete;
  // BeginProgress (caption, 1000, 1000, 0) then UpdateProgress (200, 200, label).
  void Step(const char* caption, const char* label);

 private:
  RootContext& m_root;
  bool m_open = false;
};

// The RTC section's knob state across an edit-buffer dump: copied when made, loaded back
// (SetKnobState (state, 255)) when gone, since the instrument's answer to a current-object dump
// resets the knobs.
class CKnobStateGuard {
 public:
  explicit CKnobStateGuard(RootContext& root);
  ~CKnobStateGuard();
  CKnobStateGuard(const CKnobStateGuard&) = delete;
  CKnobStateGuard& operator=(const CKnobStateGuard&) = delete;

 private:
  RootContext& m_root;
  uint8_t m_state[128] = {};
};

// The send-and-refresh endings of the edit commands; each returns the success of its send.
bool ProgramEnding(RootContext& root);
bool CombiEnding(RootContext& root);
bool MultiEnding(RootContext& root);
bool SongEnding(RootContext& root, bool withSongSelect);
// The ending of the current mode group (0 combination, 2 program, 4 Multi with the song dump when
// songDump); false for another group.
bool GroupEnding(RootContext& root, bool songDump);

// The handlers, by file.
// TransferCommands.cpp
bool CmdTransmit(RootContext&, const CommandArgs&, int*);
bool CmdReceive(RootContext&, const CommandArgs&, int*);
bool CmdWrite(RootContext&, const CommandArgs&, int*);
bool CmdTransmitAll(RootContext&, const CommandArgs&, int*);
bool CmdReceiveAll(RootContext&, const CommandArgs&, int*);
bool CmdSyncExBanks(RootContext&, const CommandArgs&, int*);
bool CmdTransmitGlobal(RootContext&, const CommandArgs&, int*);
bool CmdReceiveGlobal(RootContext&, const CommandArgs&, int*);
bool CmdWriteDrumKit(RootContext&, const CommandArgs&, int*);
bool CmdTransmitDrumKit(RootContext&, const CommandArgs&, int*);
bool CmdReceiveDrumKit(RootContext&, const CommandArgs&, int*);
bool CmdWriteArpPattern(RootContext&, const CommandArgs&, int*);
bool CmdTransmitArpPattern(RootContext&, const CommandArgs&, int*);
bool CmdReceiveArpPattern(RootContext&, const CommandArgs&, int*);
bool CmdSaveAsDefault(RootContext&, const CommandArgs&, int*);
bool CmdSavePreset(RootContext&, const CommandArgs&, int*);
// The high-level preset file in the editor's per-user folder; empty when the folder is missing.
constexpr const char* kHiLvlPresetFileName = "HiLvlPresets.dat";
std::string HiLvlPresetFilePath();
// Reads the saved preset file into the process's table when the file is there and acceptable.
bool LoadSavedHiLvlPresets();
// SoundEditCommands.cpp
bool CmdCopyOsc(RootContext&, const CommandArgs&, int*);
bool CmdSwapOsc(RootContext&, const CommandArgs&, int*);
bool CmdCopyEG(RootContext&, const CommandArgs&, int*);
bool CmdCopyLFO(RootContext&, const CommandArgs&, int*);
bool CmdSwapLFO(RootContext&, const CommandArgs&, int*);
bool CmdSwapIFX(RootContext&, const CommandArgs&, int*);
bool CmdCopyDrumTrack(RootContext&, const CommandArgs&, int*);
bool CmdCopyToneAdjust(RootContext&, const CommandArgs&, int*);
bool CmdCopyIFX(RootContext&, const CommandArgs&, int*);
bool CmdCopyArp(RootContext&, const CommandArgs&, int*);
bool CmdCopyMFX(RootContext&, const CommandArgs&, int*);
bool CmdCopyFromProg(RootContext&, const CommandArgs&, int*);
bool CmdSwapMFX(RootContext&, const CommandArgs&, int*);
bool CmdResetToneAdjust(RootContext&, const CommandArgs&, int*);
bool CmdInitCombi(RootContext&, const CommandArgs&, int*);
// SongCommands.cpp
bool CmdCreateSong(RootContext&, const CommandArgs&, int*);
bool CmdDeleteSong(RootContext&, const CommandArgs&, int*);
bool CmdCopyFromSong(RootContext&, const CommandArgs&, int*);
bool CmdCopyFromCombi(RootContext&, const CommandArgs&, int*);
bool CmdGMInitialize(RootContext&, const CommandArgs&, int*);
// The timbre set of a new song: the init combination with a blank name, every timbre on its own
// MIDI channel with status EXT, the insert-effect control channels all routed.
void BuildBlankSongTimbreSet(uint8_t* set);
// GlobalKitCommands.cpp
bool CmdCopyScale(RootContext&, const CommandArgs&, int*);
bool CmdResetCCAssign(RootContext&, const CommandArgs&, int*);
bool CmdCopyDrumKit(RootContext&, const CommandArgs&, int*);
bool CmdCopyKeySetup(RootContext&, const CommandArgs&, int*);
bool CmdSwapKeySetup(RootContext&, const CommandArgs&, int*);
bool CmdCopyArpPattern(RootContext&, const CommandArgs&, int*);
bool CmdInitSteps(RootContext&, const CommandArgs&, int*);
bool CmdCopyStep(RootContext&, const CommandArgs&, int*);
bool CmdDeleteStep(RootContext&, const CommandArgs&, int*);
bool CmdInsertStep(RootContext&, const CommandArgs&, int*);
bool CmdRotateStep(RootContext&, const CommandArgs&, int*);
bool CmdRestoreData(RootContext&, const CommandArgs&, int*);

}  // namespace N58237
