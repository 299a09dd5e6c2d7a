#pragma once
// The command executor: every command of the Utility menu and the edit dialogs reaches the model
// through CRemoteSynthImpl::ExecuteCommand, which hands it to the root's CCommandExecutor here. One
// table maps each code to its handler; the handlers are grouped by kind in their own files
// (transfers; sound edits; songs; Global, kits and patterns). They work on the root's image, its
// sections and its link through the CommandContext the root hands over when it builds its
// executor, and keep no state between calls.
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

// What the handlers work on: the model root's image with its lock, its link and its sections,
// and the root itself for its public operations. The root fills it in when it builds its
// executor; every reference stays valid for the root's life.
struct CommandContext {
  CRemoteSynthImpl& synth;
  const std::unique_ptr<IRemoteMIDI>& link;
  SynthMemoryImage& image;
  CPvlCriticalSection& lock;
  CRTCSectionImpl& rtc;
  CProgPlaySectionImpl& progPlay;
  CProgEditSectionImpl& progEdit;
  CCombiPlaySectionImpl& combiPlay;
  CCombiEditSectionImpl& combiEdit;
  CMultiSectionImpl& multi;
  CGlobalSectionImpl& global;
  CDrumKitSectionImpl& drumKit;
  CArpPatSectionImpl& arpPattern;
  CSetupSectionImpl& setup;
  uint8_t* songCtrl;          // the song control default the transfers send
  const uint8_t* gmPrograms;  // the General MIDI program banks beside the image
  const uint8_t* gmDrumKits;  // the General MIDI drum kits beside the image

  IRemoteMIDI* Link() { return link.get(); }
  SynthMemoryImage& Image() { return image; }
  CPvlCriticalSection& Lock() { return lock; }
  CRTCSectionImpl& RTC() { return rtc; }
  CProgPlaySectionImpl& ProgPlay() { return progPlay; }
  CProgEditSectionImpl& ProgEdit() { return progEdit; }
  CCombiPlaySectionImpl& CombiPlay() { return combiPlay; }
  CCombiEditSectionImpl& CombiEdit() { return combiEdit; }
  CMultiSectionImpl& Multi() { return multi; }
  CGlobalSectionImpl& Global() { return global; }
  CDrumKitSectionImpl& DrumKit() { return drumKit; }
  CArpPatSectionImpl& ArpPattern() { return arpPattern; }
  CSetupSectionImpl& Setup() { return setup; }
  uint8_t* SongCtrl() { return songCtrl; }
  const uint8_t* GMDrumKits() { return gmDrumKits; }
  // The current song's number (0-127), read under the lock.
  int CurrentSong();
  // The General MIDI programs and kits beside the image, as sources of the record copies.
  records::BuiltInRecords BuiltIn() { return records::BuiltInRecords{gmPrograms, gmDrumKits}; }
};

using CommandHandler = bool (*)(CommandContext& root, const CommandArgs& args, int* out);

// The handler of a code, null for a code without a command.
CommandHandler FindCommandHandler(int code);
// Runs a command: codes without a handler trace "command not implemented" and fail.
bool ExecuteRemoteSynthCommand(CommandContext& root, int code, int a, int b, int c, int flags, int* out);

// The model root's command part: it holds what the handlers work on and runs each command.
class CCommandExecutor {
 public:
  explicit CCommandExecutor(const CommandContext& context) : m_context(context) {}
  CCommandExecutor(const CCommandExecutor&) = delete;
  CCommandExecutor& operator=(const CCommandExecutor&) = delete;
  bool Execute(int code, int a, int b, int c, int flags, int* out) {
    return ExecuteRemoteSynthCommand(m_context, code, a, b, c, flags, out);
  }

 private:
  CommandContext m_context;
};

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
  explicit CKnobStateGuard(CommandContext& root);
  ~CKnobStateGuard();
  CKnobStateGuard(const CKnobStateGuard&) = delete;
  CKnobStateGuard& operator=(const CKnobStateGuard&) = delete;

 private:
  CommandContext& m_root;
  uint8_t m_state[128] = {};
};

// The send-and-refresh endings of the edit commands; each returns the success of its send.
bool ProgramEnding(CommandContext& root);
bool CombiEnding(CommandContext& root);
bool MultiEnding(CommandContext& root);
bool SongEnding(CommandContext& root, bool withSongSelect);
// The ending of the current mode group (0 combination, 2 program, 4 Multi with the song dump when
// songDump); false for another group.
bool GroupEnding(CommandContext& root, bool songDump);

// The handlers, by file.
// TransferCommands.cpp
bool CmdTransmit(CommandContext&, const CommandArgs&, int*);
bool CmdReceive(CommandContext&, const CommandArgs&, int*);
bool CmdWrite(CommandContext&, const CommandArgs&, int*);
bool CmdTransmitAll(CommandContext&, const CommandArgs&, int*);
bool CmdReceiveAll(CommandContext&, const CommandArgs&, int*);
bool CmdSyncExBanks(CommandContext&, const CommandArgs&, int*);
bool CmdTransmitGlobal(CommandContext&, const CommandArgs&, int*);
bool CmdReceiveGlobal(CommandContext&, const CommandArgs&, int*);
bool CmdWriteDrumKit(CommandContext&, const CommandArgs&, int*);
bool CmdTransmitDrumKit(CommandContext&, const CommandArgs&, int*);
bool CmdReceiveDrumKit(CommandContext&, const CommandArgs&, int*);
bool CmdWriteArpPattern(CommandContext&, const CommandArgs&, int*);
bool CmdTransmitArpPattern(CommandContext&, const CommandArgs&, int*);
bool CmdReceiveArpPattern(CommandContext&, const CommandArgs&, int*);
bool CmdSaveAsDefault(CommandContext&, const CommandArgs&, int*);
bool CmdSavePreset(CommandContext&, const CommandArgs&, int*);
// The high-level preset file in the editor's per-user folder; empty when the folder is missing.
constexpr const char* kHiLvlPresetFileName = "HiLvlPresets.dat";
std::string HiLvlPresetFilePath();
// Reads the saved preset file into the process's table when the file is there and acceptable.
bool LoadSavedHiLvlPresets();
// SoundEditCommands.cpp
bool CmdCopyOsc(CommandContext&, const CommandArgs&, int*);
bool CmdSwapOsc(CommandContext&, const CommandArgs&, int*);
bool CmdCopyEG(CommandContext&, const CommandArgs&, int*);
bool CmdCopyLFO(CommandContext&, const CommandArgs&, int*);
bool CmdSwapLFO(CommandContext&, const CommandArgs&, int*);
bool CmdSwapIFX(CommandContext&, const CommandArgs&, int*);
bool CmdCopyDrumTrack(CommandContext&, const CommandArgs&, int*);
bool CmdCopyToneAdjust(CommandContext&, const CommandArgs&, int*);
bool CmdCopyIFX(CommandContext&, const CommandArgs&, int*);
bool CmdCopyArp(CommandContext&, const CommandArgs&, int*);
bool CmdCopyMFX(CommandContext&, const CommandArgs&, int*);
bool CmdCopyFromProg(CommandContext&, const CommandArgs&, int*);
bool CmdSwapMFX(CommandContext&, const CommandArgs&, int*);
bool CmdResetToneAdjust(CommandContext&, const CommandArgs&, int*);
bool CmdInitCombi(CommandContext&, const CommandArgs&, int*);
// SongCommands.cpp
bool CmdCreateSong(CommandContext&, const CommandArgs&, int*);
bool CmdDeleteSong(CommandContext&, const CommandArgs&, int*);
bool CmdCopyFromSong(CommandContext&, const CommandArgs&, int*);
bool CmdCopyFromCombi(CommandContext&, const CommandArgs&, int*);
bool CmdGMInitialize(CommandContext&, const CommandArgs&, int*);
// The timbre set of a new song: the init combination with a blank name, every timbre on its own
// MIDI channel with status EXT, the insert-effect control channels all routed.
void BuildBlankSongTimbreSet(uint8_t* set);
// GlobalKitCommands.cpp
bool CmdCopyScale(CommandContext&, const CommandArgs&, int*);
bool CmdResetCCAssign(CommandContext&, const CommandArgs&, int*);
bool CmdCopyDrumKit(CommandContext&, const CommandArgs&, int*);
bool CmdCopyKeySetup(CommandContext&, const CommandArgs&, int*);
bool CmdSwapKeySetup(CommandContext&, const CommandArgs&, int*);
bool CmdCopyArpPattern(CommandContext&, const CommandArgs&, int*);
bool CmdInitSteps(CommandContext&, const CommandArgs&, int*);
bool CmdCopyStep(CommandContext&, const CommandArgs&, int*);
bool CmdDeleteStep(CommandContext&, const CommandArgs&, int*);
bool CmdInsertStep(CommandContext&, const CommandArgs&, int*);
bool CmdRotateStep(CommandContext&, const CommandArgs&, int*);
bool CmdRestoreData(CommandContext&, const CommandArgs&, int*);

}  // namespace N58237
