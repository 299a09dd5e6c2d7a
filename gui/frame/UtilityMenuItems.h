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

// The items' ids (1000-1079, with gaps), each named once here: the static items, the page lists,
// the menu's dialogs and commands and the window's openers name them.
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
  UMI_RECEIVEALLPROG = 1013,
  UMI_TRANSMITALLPROG = 1014,
  UMI_RECEIVECURPROG = 1015,
  UMI_TRANSMITCURPROG = 1016,
  UMI_RECEIVECURPROGBANK = 1017,
  UMI_TRANSMITCURPROGBANK = 1018,
  UMI_RECEIVEALLCOMBI = 1019,
  UMI_TRANSMITALLCOMBI = 1020,
  UMI_RECEIVECURCOMBI = 1021,
  UMI_TRANSMITCURCOMBI = 1022,
  UMI_RECEIVECURCOMBIBANK = 1023,
  UMI_TRANSMITCURCOMBIBANK = 1024,
  UMI_RECEIVEALLSEQ = 1025,
  UMI_TRANSMITALLSEQ = 1026,
  UMI_RECEIVESEQ = 1027,
  UMI_TRANSMITSEQ = 1028,
  UMI_WRITECOMBI = 1029,
  UMI_INITCOMBI = 1030,
  UMI_COPYIFX = 1031,
  UMI_SWAPIFX = 1032,
  UMI_COPYMFX = 1033,
  UMI_SWAPMFX = 1035,
  UMI_WRITESEQ = 1036,
  UMI_COPYFROMCOMBI = 1037,
  UMI_COPYARP = 1038,
  UMI_COPYDRUMTRACK = 1039,
  UMI_COPYTONEADJUST = 1040,
  UMI_RESETTONEADJUST = 1041,
  UMI_COPYFROMSONG = 1042,
  UMI_GMINITIALIZE = 1045,
  UMI_DELETESONG = 1046,
  UMI_COPYFROMPROG = 1047,
  UMI_RECEIVEGLOBAL = 1048,
  UMI_TRANSMITGLOBAL = 1049,
  UMI_RECEIVEDRUMKIT = 1050,
  UMI_TRANSMITDRUMKIT = 1051,
  UMI_WRITEARPPATTERN = 1052,
  UMI_RENAMEARPPATTERN = 1053,
  UMI_RECEIVEARPPATTERNS = 1054,
  UMI_TRANSMITARPPATTERNS = 1055,
  UMI_RECEIVECURARPPATTERN = 1056,
  UMI_TRANSMITCURARPPATTERN = 1057,
  UMI_COPYARPPATTERN = 1058,
  UMI_INITSTEPS = 1059,
  UMI_COPYSTEP = 1060,
  UMI_DELETESTEP = 1061,
  UMI_INSERTSTEP = 1062,
  UMI_ROTATESTEP = 1063,
  UMI_SAVEASDEFAULT = 1064,
  UMI_RESTOREDATA = 1065,
  UMI_WRITEGLOBAL = 1066,
  UMI_COPYSCALE = 1067,
  UMI_RESETCCASSIGN = 1068,
  UMI_WRITEDRUMKIT = 1069,
  UMI_RENAMEDRUMKIT = 1070,
  UMI_COPYDRUMKIT = 1071,
  UMI_COPYKEYSETUP = 1072,
  UMI_SWAPKEYSETUP = 1073,
  UMI_ALLSOUNDOFF = 1074,
  UMI_SELECTAUTOLOAD = 1075,
  UMI_SYNCRAMBANKS = 1076,
  UMI_SYNCEXBANKS = 1077,
  UMI_SAVEPRESET = 1078,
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
