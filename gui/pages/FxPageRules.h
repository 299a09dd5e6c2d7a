#pragma once
// The rules of the insert- and master-effect pages of all three sound modes that need no control:
// the id tables of each page family (Program, Combination and Multi side by side), the routing
// graph binder's fourteen parameter lists, the send bars' enables, which effect pages a parameter
// change marks, the master page's overlay picture, the sub-tab numbering and the drum flag of a
// timbre's "DKit" bus choice. Pure functions and constant data; any thread.
#include <array>
#include <cstdint>
#include <vector>

#include "gui/frame/UtilityMenuItems.h"

namespace N58237 {

enum class FxMode { kProgram, kCombination, kMulti };

// The section kind of a mode's sound: 2 program play, 0 combination, 4 multi.
int FxSectionKind(FxMode mode);

// ---- Insert-effect family -----------------------------------------------------------------------

struct InsertFxTable {
  int sectionKind;
  // IFX1's ids; IFX n adds n - 1.
  int typeId, onOffId, panId, busId, send1Id, send2Id, ctrlBusId, chainId, chainToId;
  // The routing graph's id: the page finds the graph its layout made by it.
  int graphId;
  // Layout pages of sub-tabs 1 and 2 (bus select or per-timbre routing, then the settings).
  int layouts[2];
  // Section base of timbre 1 (0x100 further per timbre); -1 for a program.
  int timbreBase;
  MenuPage menu;
};
const InsertFxTable& InsertFxIds(FxMode mode);

// The label id of a parameter's control: the frame hides or greys it with the control.
constexpr int LabelIdOf(int paramId) { return paramId + 0x17F00; }

// The section id of timbre t (0-15) in a Combination or Multi; -1 for a program or t outside.
int TimbreSectionBase(FxMode mode, int timbre);

// The routing graph binder's lists L1-L14, each as its ids (single lists and lists ended by -1
// carry their -1, as the binder takes them).
using FxRoutingLists = std::array<std::vector<int>, 14>;
FxRoutingLists InsertRoutingLists(FxMode mode);

// The Combination and Multi leaves' control-type query: 0 IFX1 type, 1 IFX1 on/off, 2 the first
// timbre's section base; -1 otherwise (and always in Program mode).
int InsertParamIdForControlType(FxMode mode, int controlType);

// The Program page's send bars, in the order 0x0F03, 0x0F04, 0x1F03, 0x1F04 (OSC1 to MFX1, to
// MFX2, OSC2 to MFX1, to MFX2). Values are -1 when no section answers.
std::array<bool, 4> SendBarEnables(int busSelect, int oscMode, int useDrumKit);
const std::array<int, 4>& SendBarIds();

// What a parameter change does to the effect pages: a mask of slots marked for rebuild (bit s for
// slot s, 0-4 IFX1-IFX5, 5-7 MFX1, MFX2, TFX) and whether the page repaints.
struct FxMarks {
  unsigned slots = 0;
  bool repaint = false;
  bool operator==(const FxMarks&) const = default;
};
FxMarks InsertFxMarksFor(FxMode mode, int paramId);
// A new current sound: all five insert pages, no repaint of its own.
FxMarks InsertFxMarksForNewSound();

// ---- Master-effect family -----------------------------------------------------------------------

// Routing control index 0-12: 0-2 MFX1, MFX2, TFX types; 3-5 their on/offs; 6-8 "Return 1",
// "Return 2", "Master"; 9 chain; 10 chain direction; 11, 12 the labels of MFX2 on/off and
// "Return 2". -1 for any other index.
int MasterRoutingParamId(FxMode mode, int index);
// Layout pages of the chain page (sub-tab 0) and the common FX LFO page (sub-tab 4).
int MasterChainLayout(FxMode mode);
int MasterLfoLayout(FxMode mode);
MenuPage MasterMenuPage(FxMode mode);

FxMarks MasterFxMarksFor(FxMode mode, int paramId);
FxMarks MasterFxMarksForNewSound();

// The overlay picture of the master routing box and where it goes; null for none.
struct MasterOverlay {
  const char* picture;
  int x, y;
};
// A double-size MFX1 (IsDoubleEffectType) takes the MFX2 slot as well.
MasterOverlay MasterOverlayFor(int mfx1Type, int chain, int direction);

// ---- Sub-tab numbering (GoToPage counts from 0) -------------------------------------------------

enum InsertFxSubTab { kInsertBusSelect = 0, kInsertSettings = 1, kInsertFirstEffect = 2, kInsertSubTabs = 7 };
enum MasterFxSubTab { kMasterChain = 0, kMasterFirstEffect = 1, kMasterCommonLfos = 4, kMasterSubTabs = 5 };
// The sub-tab of an effect slot on its page (0-4 on the insert page, 5-7 on the master page); -1
// for a slot the page does not hold.
int InsertSubTabOfSlot(int slot);
int MasterSubTabOfSlot(int slot);

// ---- Drum-kit bus choice ------------------------------------------------------------------------

// The flag that governs a timbre's "DKit" bus choice: 1 (offered) for a drum program (oscillator
// mode 2 or 3) or when the program cannot be read (mode < 0), 0 otherwise.
uint8_t DrumFlagOfOscMode(int oscMode);

}  // namespace N58237
