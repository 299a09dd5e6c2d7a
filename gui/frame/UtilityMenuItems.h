#pragma once
// The Utility menu's items: the 78 static items (a command id and its label each) and the list
// each page of the main tab sets offers, as one table by page class from which the pages append
// their copies. Constant data; any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace N58237 {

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

}  // namespace N58237
