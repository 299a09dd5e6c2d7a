#pragma once
// The Utility menu: its 78 static items, the item list each page of the main tab sets offers,
// the copies shown for one showing (separator and greyed flags), the label cut, and the run of one
// showing from the page's list to the dispatched action inside the model's command bracket. The
// window side answers through IUtilityMenuHost. GUI thread; tested natively.
#include <cstdint>
#include <string>
#include <vector>

#include "gui/frame/window/FileTypes.h"

namespace N58237 {

class IRemoteSynth;

struct UtilityMenuItem {
  int32_t id;      // a UtilityMenuId, or -1 for a separator
  uint32_t flags;  // 0 in the static items; bit 0 separator, bit 1 greyed in shown copies
  std::string label;
};

enum UtilityMenuId : int32_t {
  UMI_SEPARATOR = -1,
  UMI_WRITEPROG = 1000,
  UMI_COPYOSC = 1001,
  UMI_SWAPOSC = 1002,
  UMI_COPYEG = 1003,
  UMI_COPYLFO = 1004,
  UMI_SWAPLFO_OSC1 = 1005,
  UMI_SWAPLFO_OSC2 = 1006,
  UMI_LOAD = 1007,
  UMI_SAVE = 1008,
  UMI_IMPORT = 1009,
  UMI_EXPORT = 1010,
  UMI_RECEIVEALL = 1011,
  UMI_TRANSMITALL = 1012,
  UMI_RECEIVECURPROG = 1015,
  UMI_TRANSMITCURPROGBANK = 1018,
  UMI_WRITECOMBI = 1029,
  UMI_WRITESEQ = 1036,
  UMI_RENAMEARPPATTERN = 1053,
  UMI_RENAMEDRUMKIT = 1070,
  UMI_ALLSOUNDOFF = 1074,
  UMI_SELECTAUTOLOAD = 1075,
  UMI_SYNCRAMBANKS = 1076,
  UMI_STOREPRESET = 1079,
};

constexpr uint32_t kMenuFlagSeparator = 0x1;
constexpr uint32_t kMenuFlagGreyed = 0x2;

constexpr int kStaticMenuItemCount = 78;
// The static items in id order, the separator first.
const std::vector<UtilityMenuItem>& StaticMenuItems();
// The static item of an id; null for an id without one.
const UtilityMenuItem* FindStaticMenuItem(int32_t id);

// The pages of the four main tab sets by class, each offering its own list.
enum class MenuPage {
  kNone,
  kProgPlay,
  kProgBasic,
  kProgPitch,
  kProgFilter,
  kProgAmp,
  kProgLFOs,
  kProgAMSMixKTrk,
  kProgInsertFX,
  kProgMasterFX,
  kCombiPlay,
  kCombiCommon,
  kCombiArp,
  kCombiEQ,
  kCombiKeyVelZone,
  kCombiTimbreParam,
  kCombiInsertFX,
  kCombiMasterFX,
  kMultiPlay,
  kMultiCommon,
  kMultiArp,
  kMultiEQ,
  kMultiKeyVelZone,
  kMultiTimbreParam,
  kMultiInsertFX,
  kMultiMasterFX,
  kGlobalSoftwareSetup,
  kGlobalSystem,
  kGlobalCategoryName,
  kGlobalUserScale,
  kGlobalDrumKit,
  kGlobalArpeggioPattern,
};

// Appends copies of the page's static items in its order.
void AppendMenuItems(MenuPage page, std::vector<UtilityMenuItem>& list);

namespace mainwin {

// The copies shown: the page's items, a separator when there are any, "All Sound Off"; the
// separator flagged, 1015-1018 greyed when inGMBank.
std::vector<UtilityMenuItem> BuildShownMenu(const std::vector<UtilityMenuItem>& pageItems, bool inGMBank);
// A label cut at the last "..." ("Write Program..." gives "Write Program").
std::string CutMenuLabel(const std::string& label);

// What choosing an item does.
enum class MenuAction {
  kNone,
  kWriteRequest,
  kCommand,
  kDialog,
  kRenameArpPattern,
  kRenameDrumKit,
  kFile,
  kAllSoundOff
};
MenuAction ActionOfMenuItem(int32_t id);

// The Global page kind of the file lists from the Global set's selected tab (4 drum kit, 5
// arpeggio pattern).
int GlobalPageKindOfTab(int globalTab);

class IUtilityMenuHost {
 public:
  virtual ~IUtilityMenuHost() = default;
  // The selected page of the lit mode button's set; false without a lit button or a page that
  // offers a Utility menu.
  virtual bool GetPageMenuItems(std::vector<UtilityMenuItem>& items) = 0;
  // Shows the items under the Utility button; the chosen id, 0 or -1 when none.
  virtual int TrackUtilityMenu(const std::vector<UtilityMenuItem>& items) = 0;
  // The Global set's selected tab; -1 without one.
  virtual int GetGlobalSelectedTab() = 0;
  virtual void PostWriteRequest() = 0;
  // Each true when the action ran or its window opened.
  virtual bool ExecuteMenuCommand(int32_t id, const std::string& label) = 0;
  virtual bool OpenMenuDialog(int32_t id) = 0;
  virtual bool OpenRenameDialog(int target) = 0;
  virtual bool RunFileItem(int32_t id, int globalPageKind) = 0;
  virtual void AllSoundOff() = 0;
  virtual MessageTarget GetMessageTarget() = 0;
};

// One showing of the menu, from the page's list to the bracketed action. The command bracket's end
// carries whether the action ran (or opened its window).
void RunUtilityMenu(IRemoteSynth* synth, IUtilityMenuHost& host);

}  // namespace mainwin
}  // namespace N58237
