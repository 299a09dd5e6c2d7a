#pragma once
// The command dialogs' own texts: titles, commands, failure and write-protected messages, and the
// items of their lists (values from 0 in the order given).
//
// Thread contract: constant data.
#include <array>
#include <span>

namespace N58237::dialogs {

// One command dialog: its title (the tab label), the command it runs (0: none), its failure text
// and the text its write-protected message starts with (null: it reads no protection).
struct DialogInfo {
  const char* className;
  const char* title;
  int code;
  const char* failure;
  const char* protectedFailure;
};

enum DialogKind : int {
  kCopyOSC,
  kCopyEG,
  kCopyLFO,
  kCopyARP,
  kCopyDrumTrk,
  kCopyIFX,
  kCopyMFX,
  kCopyFromCombi,
  kCopyFromProgram,
  kCopyFromSong,
  kCopyDKIT,
  kCopyArpPattern,
  kCopyScale,
  kWrite,
  kCopySteps,
  kInitializeSteps,
  kRotateSteps,
  kCopyKeySetup,
  kSwapKeySetup,
  kSwapIFX,
  kSwapMFX,
  kCopyToneAdjust,
  kResetToneAdjust,
  kResetCCAsgn,
  kRename,
  kStorePreset,
  kDialogKindCount
};

const DialogInfo& GetDialogInfo(DialogKind kind);
// The Write dialog's title by mode group: 0 "Write Combination", 2 "Write Program", 4 "Write Seq".
const char* WriteTitle(int modeGroup);
// The Rename dialog's title by target: 0 "Rename Drum Kit", 2 "Rename Arpeggio Pattern"; null else.
const char* RenameTitle(int target);

extern const std::array<const char*, 2> kOscBlocks;
extern const std::array<const char*, 5> kEgBlocks;
extern const std::array<const char*, 5> kLfoBlocks;
extern const std::array<const char*, 3> kArpSources;  // the third only outside Program
extern const std::array<const char*, 2> kArpDestinations;
extern const std::array<const char*, 6> kIfxSources;
extern const std::array<const char*, 5> kIfxDestinations;
extern const std::array<const char*, 9> kMfxSources;
extern const std::array<const char*, 3> kMfxDestinations;  // also the Swap MFX/TFX slots
extern const std::array<const char*, 26> kScaleSources;
extern const std::array<const char*, 12> kScaleKeys;
extern const std::array<const char*, 17> kScaleDestinations;
extern const std::array<const char*, 2> kInitializeTypes;
extern const std::array<const char*, 2> kRotateDirections;
extern const std::array<const char*, 2> kToneAdjustCopyWhat;
extern const std::array<const char*, 2> kResetChoices;

}  // namespace N58237::dialogs
