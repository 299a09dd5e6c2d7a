#pragma once
// Which picker or dialog each opener of the main window shows, with its title and further
// constructor argument, and the look of its modal window. The window builds the chosen class;
// these tables decide. Pure functions; any thread.
#include <cstdint>

namespace N58237 {

class IRemoteSynth;

namespace mainwin {

enum class BrowserClass {
  kNone,
  // Selection pickers
  kLoadProgramBrowser,
  kEffectBrowser,
  kMultisampleBrowser,
  kDrumSampleBrowser,
  kDrumKitBrowser,
  kArpeggioPatternBrowser,
  kDrumPatternBrowser,
  kHiLevelPresetBrowser,
  kHiLevelPresetBrowser2,
  kHiLevelParamIdBrowser,
  // Parameter pickers
  kGlobalArpParamBrowser,
  kGlobalParamBrowser,
  kParamBrowserForToneAdjustAssign,
  kParamBrowser,
  kParamBrowserForAMSSource,
  kParamBrowserForEasyEditPID,
  // Blue dialogs
  kWriteBrowser,
  kRenameBrowser,
  kCopyOSCBrowser,
  kCopyEGBrowser,
  kCopyLFOBrowser,
  kCopyIFXBrowserLayer,
  kSwapIFXBrowserLayer,
  kCopyMFXBrowserLayer,
  kSwapMFXBrowserLayer,
  kCopyFromCombiBrowser,
  kCopyARPBrowserLayer,
  kCopyDrumTrkBrowserLayer,
  kCopyToneAdjustBrowserLayer,
  kResetToneAdjustBrowserLayer,
  kCopyFromSongBrowser,
  kCopyFromProgramBrowser,
  kCopyArpPatternBrowserLayer,
  kInitializeStepsBrowser,
  kARPCopyStepsBrowser,
  kARPRotateStepsBrowser,
  kCopyScaleBrowser,
  kResetCCAsgnBrowser,
  kCopyDKITBrowserLayer,
  kCopyKeySetupBrowser,
  kSwapKeySetupBrowser,
  kStoreHiLevelParamBrowser,
};
const char* BrowserClassName(BrowserClass cls);

enum class OpenerStyle { kRedSelection, kParameter, kBlueDialog };
struct OpenerLook {
  const char* tabSkin;
  const char* pageBackground;
  int tabControlId;
  int uncoveredBottom;  // pixels at the bottom the modal layer leaves free (the keyboard row)
};
OpenerLook LookOf(OpenerStyle style);

struct BrowserChoice {
  BrowserClass cls = BrowserClass::kNone;
  const char* title = nullptr;
  bool flag = false;  // the fifth argument of the program and multisample pickers
};

// A program's oscillator mode in a drum mode (2 Drums, 3 Double Drums) at parameter 0 of the kind's
// section; false without the section.
bool IsDrumOscMode(IRemoteSynth* synth, int kind);
// The selection picker of a browser type; kNone for a type outside the table.
BrowserChoice ChooseSelectBrowser(int type, bool drumFlag);
// A tone-adjust slot's assignment parameter of a combination timbre, the program or a multi track.
bool IsToneAdjustAssignment(int kind, int paramId);
BrowserChoice ChooseParamBrowser(int type, int kind, int paramId);
// "Write Combination", "Write Program", "Write Seq" by mode group; null for another group.
const char* WriteDialogTitle(int modeGroup);
// "Rename Drum Kit" on the Global set's fifth page, "Rename Arpeggio Pattern" on its sixth; null
// otherwise.
const char* RenameDialogTitle(int globalTab);

// The blue dialogs the Utility menu opens by item.
constexpr int kNoSecondArgument = -1;
struct BlueDialogRow {
  int32_t menuId;
  const char* title;
  BrowserClass cls;
  int secondArgument;  // kNoSecondArgument for the (model, title) constructors
  bool savePresetsOnClose;
};
constexpr int kBlueDialogCount = 24;
extern const BlueDialogRow kBlueDialogs[kBlueDialogCount];
const BlueDialogRow* FindBlueDialog(int32_t menuId);

}  // namespace mainwin
}  // namespace N58237
