/*
 * Decides which picker or dialog an opener shows, under which title and with which window look.
 * Selection and parameter pickers are chosen by a type number, with the section kind and parameter
 * id refining some answers, while the Utility menu's dialogs come from a constant table searched
 * by item id. The results are plain values or pointers to constant data, so nothing has to be
 * released. Apart from IsDrumOscMode, which reads one value from the model, the answers depend on
 * the arguments alone. An unmatched request gives kNone, an empty name or a null pointer,
 * depending on the function, except that LookOf falls back to the blue look.
 */
#include "gui/frame/window/OpenerTables.h"

#include "gui/frame/UtilityMenuItems.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/Section.h"

namespace N58237::mainwin {

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a new BrowserClass that has no name here. The returned literals live as long as the program.
const char* BrowserClassName(BrowserClass cls) {
  switch (cls) {
    case BrowserClass::kNone:
      return "";
    case BrowserClass::kLoadProgramBrowser:
      return "LoadProgramBrowser";
    case BrowserClass::kEffectBrowser:
      return "EffectBrowser";
    case BrowserClass::kMultisampleBrowser:
      return "MultisampleBrowser";
    case BrowserClass::kDrumSampleBrowser:
      return "DrumSampleBrowser";
    case BrowserClass::kDrumKitBrowser:
      return "DrumKitBrowser";
    case BrowserClass::kArpeggioPatternBrowser:
      return "ArpeggioPatternBrowser";
    case BrowserClass::kDrumPatternBrowser:
      return "DrumPatternBrowser";
    case BrowserClass::kHiLevelPresetBrowser:
      return "HiLevelPresetBrowser";
    case BrowserClass::kHiLevelPresetBrowser2:
      return "HiLevelPresetBrowser2";
    case BrowserClass::kHiLevelParamIdBrowser:
      return "HiLevelParamIdBrowser";
    case BrowserClass::kGlobalArpParamBrowser:
      return "GlobalArpParamBrowser";
    case BrowserClass::kGlobalParamBrowser:
      return "GlobalParamBrowser";
    case BrowserClass::kParamBrowserForToneAdjustAssign:
      return "ParamBrowserForToneAdjustAssign";
    case BrowserClass::kParamBrowser:
      return "ParamBrowser";
    case BrowserClass::kParamBrowserForAMSSource:
      return "ParamBrowserForAMSSource";
    case BrowserClass::kParamBrowserForEasyEditPID:
      return "ParamBrowserForEasyEditPID";
    case BrowserClass::kWriteBrowser:
      return "WriteBrowser";
    case BrowserClass::kRenameBrowser:
      return "RenameBrowser";
    case BrowserClass::kCopyOSCBrowser:
      return "CopyOSCBrowser";
    case BrowserClass::kCopyEGBrowser:
      return "CopyEGBrowser";
    case BrowserClass::kCopyLFOBrowser:
      return "CopyLFOBrowser";
    case BrowserClass::kCopyIFXBrowserLayer:
      return "CopyIFXBrowserLayer";
    case BrowserClass::kSwapIFXBrowserLayer:
      return "SwapIFXBrowserLayer";
    case BrowserClass::kCopyMFXBrowserLayer:
      return "CopyMFXBrowserLayer";
    case BrowserClass::kSwapMFXBrowserLayer:
      return "SwapMFXBrowserLayer";
    case BrowserClass::kCopyFromCombiBrowser:
      return "CopyFromCombiBrowser";
    case BrowserClass::kCopyARPBrowserLayer:
      return "CopyARPBrowserLayer";
    case BrowserClass::kCopyDrumTrkBrowserLayer:
      return "CopyDrumTrkBrowserLayer";
    case BrowserClass::kCopyToneAdjustBrowserLayer:
      return "CopyToneAdjustBrowserLayer";
    case BrowserClass::kResetToneAdjustBrowserLayer:
      return "ResetToneAdjustBrowserLayer";
    case BrowserClass::kCopyFromSongBrowser:
      return "CopyFromSongBrowser";
    case BrowserClass::kCopyFromProgramBrowser:
      return "CopyFromProgramBrowser";
    case BrowserClass::kCopyArpPatternBrowserLayer:
      return "CopyArpPatternBrowserLayer";
    case BrowserClass::kInitializeStepsBrowser:
      return "InitializeStepsBrowser";
    case BrowserClass::kARPCopyStepsBrowser:
      return "ARPCopyStepsBrowser";
    case BrowserClass::kARPRotateStepsBrowser:
      return "ARPRotateStepsBrowser";
    case BrowserClass::kCopyScaleBrowser:
      return "CopyScaleBrowser";
    case BrowserClass::kResetCCAsgnBrowser:
      return "ResetCCAsgnBrowser";
    case BrowserClass::kCopyDKITBrowserLayer:
      return "CopyDKITBrowserLayer";
    case BrowserClass::kCopyKeySetupBrowser:
      return "CopyKeySetupBrowser";
    case BrowserClass::kSwapKeySetupBrowser:
      return "SwapKeySetupBrowser";
    case BrowserClass::kStoreHiLevelParamBrowser:
      return "StoreHiLevelParamBrowser";
  }
  // Reached only by a value outside the enumerators; it keeps the result non-null.
  return "";
}

OpenerLook LookOf(OpenerStyle style) {
  switch (style) {
    case OpenerStyle::kRedSelection:
      // This look and the parameter look leave 72 pixels uncovered at the bottom.
      return {"Tab_RedBrowser", "Background_RedBrowser", 80173, 72};
    case OpenerStyle::kParameter:
      return {"Tab_ParamBrowser", "Background_ParamBrowser", 80174, 72};
    case OpenerStyle::kBlueDialog:
    // Shares the blue look, so an unknown style still gets usable skin names instead of null
    // pointers. This look covers the window down to its bottom edge.
    default:
      return {"Tab_BlueBrowser", "Background_BlueBrowser_Small", 80173, 0};
  }
}

bool IsDrumOscMode(IRemoteSynth* synth, int kind) {
  // The section is looked up anew on each call, so the answer follows the model's present value.
  ISection* section = ResolveSectionKind(synth, kind, 0);
  if (section == nullptr) return false;
  const int mode = section->GetValue(0);
  return mode == 2 || mode == 3;
}

// Types 12 to 14 are not handled here but in ChooseParamBrowser; the caller has to pick the
// function that fits the type. The drumFlag argument matters for type 2 only.
BrowserChoice ChooseSelectBrowser(int type, bool drumFlag) {
  switch (type) {
    case 0:
      return {BrowserClass::kLoadProgramBrowser, "Select Program", false};
    case 1:
      return {BrowserClass::kEffectBrowser, "Select Effect", false};
    case 2:
      // The flag both changes the title and travels on in the choice: the class stays
      // kMultisampleBrowser even when the title says "Select Drumkit".
      return {BrowserClass::kMultisampleBrowser, drumFlag ? "Select Drumkit" : "Select Multisample", drumFlag};
    case 3:
      return {BrowserClass::kDrumSampleBrowser, "Select Drumsample", false};
    case 4:
      return {BrowserClass::kDrumKitBrowser, "Select Drum Kit", false};
    case 5:
      return {BrowserClass::kArpeggioPatternBrowser, "Load ArpeggioPattern", false};
    case 6:
      // The same class as type 0; only the title and the true flag set the drum variant apart.
      return {BrowserClass::kLoadProgramBrowser, "Select Drum Program", true};
    case 7:
      return {BrowserClass::kDrumPatternBrowser, "Select Drum Pattern", false};
    case 9:
      return {BrowserClass::kHiLevelPresetBrowser, "Select Preset", false};
    case 10:
      return {BrowserClass::kHiLevelPresetBrowser2, "Select Preset", false};
    case 11:
      return {BrowserClass::kHiLevelParamIdBrowser, "Select Parameter", false};
    default:
      // An empty choice has kNone, a null title and a false flag, so cls must be checked before
      // the title is used as text.
      return {};
  }
}

// Splits the id into a low byte, the offset within a page, and the next byte, the page, and both
// must fit. For SK_COMBIPLAY, 0x1C03 is page 28 with offset 3 and gives true, while 0x1C04 gives
// false because 4 is not a slot offset.
bool IsToneAdjustAssignment(int kind, int paramId) {
  // The sixteen offsets are 3 apart up to 24 and 2 apart from there to 38, so a plain division
  // cannot replace the list.
  static constexpr int kSlotOffsets[] = {0, 3, 6, 9, 12, 15, 18, 21, 24, 26, 28, 30, 32, 34, 36, 38};
  const int low = paramId & 0xFF;
  // Bits above the lower sixteen are ignored.
  const int sub = (paramId >> 8) & 0xFF;
  bool slot = false;
  for (int offset : kSlotOffsets) slot = slot || low == offset;
  if (!slot) return false;
  switch (kind) {
    case SK_COMBIPLAY:
      // Sixteen pages, 28 to 43, both ends included.
      return sub >= 28 && sub <= 43;
    case SK_PROGPLAY:
      // The program has a single page of slots, where the other two kinds have sixteen.
      return sub == 1;
    case SK_MULTI:
      // Page 43 belongs to this range and also ends the combination's, so the page alone does not
      // decide; the kind has to be tested first.
      return sub >= 43 && sub <= 58;
    default:
      return false;
  }
}

// Only type 12 looks at kind and paramId; types 13 and 14 have one fixed answer each. As in
// ChooseSelectBrowser, other types give an empty choice.
BrowserChoice ChooseParamBrowser(int type, int kind, int paramId) {
  switch (type) {
    case 12:
      // For this kind and for SK_GLOBAL the section kind settles the picker and paramId is not
      // looked at.
      if (kind == SK_ARPPATTERN) return {BrowserClass::kGlobalArpParamBrowser, "User Arpeggio Parameter", false};
      if (kind == SK_GLOBAL) return {BrowserClass::kGlobalParamBrowser, "Global Parameter", false};
      if (IsToneAdjustAssignment(kind, paramId))
        return {BrowserClass::kParamBrowserForToneAdjustAssign, "Select Parameter", false};
      // The general picker takes whatever is left, including the parameters of a sound section
      // that are not tone-adjust slots.
      return {BrowserClass::kParamBrowser, "Select Parameter", false};
    case 13:
      return {BrowserClass::kParamBrowserForAMSSource, "Select AMS Source", false};
    case 14:
      return {BrowserClass::kParamBrowserForEasyEditPID, "Select Target", false};
    default:
      return {};
  }
}

// Takes a mode group, not a mode: 1 or 3 gives null just as an unknown value does. Test the result
// before using it as text.
const char* WriteDialogTitle(int modeGroup) {
  switch (modeGroup) {
    case 0:
      return "Write Combination";
    case 2:
      return "Write Program";
    case 4:
      return "Write Seq";
    default:
      return nullptr;
  }
}

const char* RenameDialogTitle(int globalTab) {
  // Tabs count from 0, so 4 is the fifth page. Reordering the pages of that tab set means changing
  // both numbers here.
  if (globalTab == 4) return "Rename Drum Kit";
  if (globalTab == 5) return "Rename Arpeggio Pattern";
  return nullptr;
}

// The array size is fixed by kBlueDialogCount, so a new row needs a higher count too. Too many
// rows fail to compile, but too few would leave zeroed rows with a null title at the end. In the
// fourth column 0 is a real argument, which is why its absence is marked by kNoSecondArgument, -1.
// Only the UMI_STOREPRESET row asks for presets to be saved on close.
const BlueDialogRow kBlueDialogs[kBlueDialogCount] = {
    {UMI_COPYOSC, "Copy Oscillator", BrowserClass::kCopyOSCBrowser, kNoSecondArgument, false},
    {UMI_COPYEG, "Copy EG", BrowserClass::kCopyEGBrowser, kNoSecondArgument, false},
    {UMI_COPYLFO, "Copy LFO", BrowserClass::kCopyLFOBrowser, kNoSecondArgument, false},
    {UMI_COPYIFX, "Copy Insert Effect", BrowserClass::kCopyIFXBrowserLayer, 1, false},
    {UMI_SWAPIFX, "Swap Insert Effect", BrowserClass::kSwapIFXBrowserLayer, 1, false},
    {UMI_COPYMFX, "Copy Master/Total Effect", BrowserClass::kCopyMFXBrowserLayer, 1, false},
    {UMI_SWAPMFX, "Swap MFX/TFX", BrowserClass::kSwapMFXBrowserLayer, 1, false},
    {UMI_COPYFROMCOMBI, "Copy From Combination", BrowserClass::kCopyFromCombiBrowser, kNoSecondArgument, false},
    {UMI_COPYARP, "Copy Arpreggiator", BrowserClass::kCopyARPBrowserLayer, 1, false},
    {UMI_COPYDRUMTRACK, "Copy Drum Track", BrowserClass::kCopyDrumTrkBrowserLayer, 1, false},
    {UMI_COPYTONEADJUST, "Copy Tone Adjust", BrowserClass::kCopyToneAdjustBrowserLayer, kNoSecondArgument, false},
    {UMI_RESETTONEADJUST, "Reset Tone Adjust", BrowserClass::kResetToneAdjustBrowserLayer, kNoSecondArgument, false},
    {UMI_COPYFROMSONG, "Copy From Song", BrowserClass::kCopyFromSongBrowser, kNoSecondArgument, false},
    {UMI_COPYFROMPROG, "Copy From Program", BrowserClass::kCopyFromProgramBrowser, kNoSecondArgument, false},
    {UMI_COPYARPPATTERN, "Copy Arpeggio Pattern", BrowserClass::kCopyArpPatternBrowserLayer, 1, false},
    {UMI_INITSTEPS, "Initialize Steps", BrowserClass::kInitializeStepsBrowser, 0, false},
    {UMI_COPYSTEP, "Copy Step", BrowserClass::kARPCopyStepsBrowser, 0, false},
    {UMI_ROTATESTEP, "Rotate Steps", BrowserClass::kARPRotateStepsBrowser, 0, false},
    {UMI_COPYSCALE, "Copy Scale", BrowserClass::kCopyScaleBrowser, kNoSecondArgument, false},
    {UMI_RESETCCASSIGN, "Reset Controller MIDI Assign", BrowserClass::kResetCCAsgnBrowser, kNoSecondArgument, false},
    {UMI_COPYDRUMKIT, "Copy Drum Kit", BrowserClass::kCopyDKITBrowserLayer, 1, false},
    {UMI_COPYKEYSETUP, "Copy Key Setup", BrowserClass::kCopyKeySetupBrowser, 0, false},
    {UMI_SWAPKEYSETUP, "Swap Key Setup", BrowserClass::kSwapKeySetupBrowser, 0, false},
    {UMI_STOREPRESET, "Store Preset data", BrowserClass::kStoreHiLevelParamBrowser, 1, true},
};

// Gives the first matching row as a pointer into the constant table, valid for the whole run and
// not to be freed. Null means that the item opens no dialog from this table, which includes the
// write and rename dialogs.
const BlueDialogRow* FindBlueDialog(int32_t menuId) {
  for (const BlueDialogRow& row : kBlueDialogs)
    if (row.menuId == menuId) return &row;
  return nullptr;
}

}  // namespace N58237::mainwin
