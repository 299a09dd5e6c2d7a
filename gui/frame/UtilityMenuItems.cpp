#include "gui/frame/UtilityMenuItems.h"

#include <initializer_list>

namespace N58237 {
namespace {

const std::vector<UtilityMenuItem> kStaticItems = {
    {-1, 0, "Separator"},
    {1000, 0, "Write Program..."},
    {1001, 0, "Copy Oscillator..."},
    {1002, 0, "Swap Oscillator..."},
    {1003, 0, "Copy EG..."},
    {1004, 0, "Copy LFO..."},
    {1005, 0, "Swap LFO 1&2 of OSC1..."},
    {1006, 0, "Swap LFO 1&2 of OSC2..."},
    {1007, 0, "Load..."},
    {1008, 0, "Save..."},
    {1009, 0, "Import..."},
    {1010, 0, "Export..."},
    {1011, 0, "Receive All..."},
    {1012, 0, "Transmit All..."},
    {1013, 0, "Receive All Prog..."},
    {1014, 0, "Transmit All Prog..."},
    {1015, 0, "Receive Current Prog..."},
    {1016, 0, "Transmit Current Prog..."},
    {1017, 0, "Receive Current Prog Bank..."},
    {1018, 0, "Transmit Current Prog Bank..."},
    {1019, 0, "Receive All Combi..."},
    {1020, 0, "Transmit All Combi..."},
    {1021, 0, "Receive Current Combi..."},
    {1022, 0, "Transmit Current Combi..."},
    {1023, 0, "Receive Current Combi Bank..."},
    {1024, 0, "Transmit Current Combi Bank..."},
    {1025, 0, "Receive All SEQ..."},
    {1026, 0, "Transmit All SEQ..."},
    {1027, 0, "Receive 1 SEQ..."},
    {1028, 0, "Transmit 1 SEQ..."},
    {1029, 0, "Write Combination..."},
    {1030, 0, "Initialize Combination..."},
    {1031, 0, "Copy Insert Effect..."},
    {1032, 0, "Swap Insert Effect..."},
    {1033, 0, "Copy MFX/TFX..."},
    {1035, 0, "Swap MFX/TFX..."},
    {1036, 0, "Write SEQ..."},
    {1037, 0, "Copy From Combination..."},
    {1038, 0, "Copy Arpeggiator..."},
    {1039, 0, "Copy Drum Track..."},
    {1040, 0, "Copy Tone Adjust..."},
    {1041, 0, "Reset Tone Adjust..."},
    {1042, 0, "Copy From Song..."},
    {1045, 0, "GM Initialize..."},
    {1046, 0, "Delete Song..."},
    {1047, 0, "Copy From Program..."},
    {1048, 0, "Receive Global Data..."},
    {1049, 0, "Transmit Global Data..."},
    {1050, 0, "Receive Drum Kit..."},
    {1051, 0, "Transmit Drum Kit..."},
    {1052, 0, "Write Arpeggio Patterns..."},
    {1053, 0, "Rename Arpeggio Pattern..."},
    {1054, 0, "Receive Arpeggio Patterns..."},
    {1055, 0, "Transmit Arpeggio Patterns..."},
    {1056, 0, "Receive Current Arpeggio Pattern..."},
    {1057, 0, "Transmit Current Arpeggio Pattern..."},
    {1058, 0, "Copy Arpeggio Pattern..."},
    {1059, 0, "Initialize Steps..."},
    {1060, 0, "Copy Step..."},
    {1061, 0, "Delete Step..."},
    {1062, 0, "Insert Step..."},
    {1063, 0, "Rotate Step..."},
    {1064, 0, "Save as Default..."},
    {1065, 0, "Restore Data..."},
    {1066, 0, "Write Global Setting..."},
    {1067, 0, "Copy Scale..."},
    {1068, 0, "Reset Controller MIDI Assign..."},
    {1069, 0, "Write Drum Kits..."},
    {1070, 0, "Rename Drum Kit..."},
    {1071, 0, "Copy Drum Kit..."},
    {1072, 0, "Copy Key Setup..."},
    {1073, 0, "Swap Key Setup..."},
    {1074, 0, "All Sound Off"},
    {1075, 0, "Select Auto Load File..."},
    {1076, 0, "Syncronize RAM Banks..."},
    {1077, 0, "Syncronize QV-LNK Banks..."},
    {1078, 0, "Save Preset..."},
    {1079, 0, "Store Current Setting to Preset..."},
};

// Page lists: -1 is the separator; the groups below stand for the runs the pages share.
constexpr int kF = -100;  // Load, Save, |, Import, Export
constexpr int kP = -101;  // program transfers
constexpr int kC = -102;  // combination transfers
constexpr int kS = -103;  // song transfers
constexpr int kSep = -1;

struct PageList {
  MenuPage page;
  std::initializer_list<int> items;
};

const PageList kPageLists[] = {
    {MenuPage::kProgPlay, {1000, kSep, 1039, kSep, 1038, kSep, 1040, 1041, kSep, kF, kSep, kP}},
    {MenuPage::kProgBasic, {1000, 1001, 1002, 1039, 1038, kSep, kF, kSep, kP}},
    {MenuPage::kProgPitch, {1000, 1001, 1002, 1003, kSep, kF, kSep, kP}},
    {MenuPage::kProgFilter, {1000, 1001, 1002, 1003, kSep, kF, kSep, kP}},
    {MenuPage::kProgAmp, {1000, 1001, 1002, 1003, kSep, kF, kSep, kP}},
    {MenuPage::kProgLFOs, {1000, 1004, 1005, 1006, kSep, kF, kSep, kP}},
    {MenuPage::kProgAMSMixKTrk, {1000, kSep, kF, kSep, kP}},
    {MenuPage::kProgInsertFX, {1000, 1031, 1032, kSep, kF, kSep, kP}},
    {MenuPage::kProgMasterFX, {1000, 1033, 1035, kSep, kF, kSep, kP}},
    {MenuPage::kCombiPlay, {1029, kSep, 1030, 1047, 1038, 1040, 1041, kSep, kF, kSep, kC}},
    {MenuPage::kCombiCommon, {1029, kSep, 1030, 1039, kSep, kF, kSep, kC}},
    {MenuPage::kCombiArp, {1029, kSep, 1030, 1038, kSep, kF, kSep, kC}},
    {MenuPage::kCombiEQ, {1029, 1038, kSep, kF, kSep, kC}},
    {MenuPage::kCombiKeyVelZone, {1029, kSep, kF, kSep, kC}},
    {MenuPage::kCombiTimbreParam, {1029, kSep, kF, kSep, kC}},
    {MenuPage::kCombiInsertFX, {1029, 1031, 1032, kSep, kF, kSep, kC}},
    {MenuPage::kCombiMasterFX, {1029, 1033, 1035, kSep, kF, kSep, kC}},
    {MenuPage::kMultiPlay, {1036, kSep, 1045, 1042, 1037, 1047, 1046, 1038, 1040, 1041, kSep, kF, kSep, kS}},
    {MenuPage::kMultiCommon, {1036, 1037, 1039, kSep, kF, kSep, kS}},
    {MenuPage::kMultiArp, {1036, 1037, 1038, kSep, kF, kSep, kS}},
    {MenuPage::kMultiEQ, {1036, 1037, 1038, kSep, kF, kSep, kS}},
    {MenuPage::kMultiKeyVelZone, {1036, 1037, kSep, kF, kSep, kS}},
    {MenuPage::kMultiTimbreParam, {1036, 1037, kSep, kF, kSep, kS}},
    {MenuPage::kMultiInsertFX, {1036, 1031, kSep, kF, kSep, kS}},
    {MenuPage::kMultiMasterFX, {1036, 1033, 1035, kSep, kF, kSep, kS}},
    {MenuPage::kGlobalSoftwareSetup, {1064, kSep, 1007, 1008, kSep, 1075, kSep, 1009, 1010, kSep, 1011, 1012}},
    {MenuPage::kGlobalSystem, {1066, kSep, kF, kSep, 1011, 1012, 1048, 1049}},
    {MenuPage::kGlobalCategoryName, {1066, kSep, kF, kSep, 1011, 1012, 1048, 1049}},
    {MenuPage::kGlobalUserScale, {1066, 1067, kSep, kF, kSep, 1011, 1012, 1048, 1049}},
    {MenuPage::kGlobalDrumKit, {1069, 1070, 1071, 1072, 1073, kSep, kF, kSep, 1011, 1012, 1050, 1051}},
    {MenuPage::kGlobalArpeggioPattern,
     {1052, 1053, 1058, kSep, kF, kSep, 1059, 1060, 1061, 1062, 1063, kSep, 1011, 1012, 1054, 1055, 1056, 1057}},
};

void AppendId(int id, std::vector<UtilityMenuItem>& list) {
  static const std::initializer_list<int> kFiles = {1007, 1008, kSep, 1009, 1010};
  static const std::initializer_list<int> kProg = {1011, 1012, 1013, 1014, 1017, 1018, 1015, 1016};
  static const std::initializer_list<int> kCombi = {1011, 1012, 1019, 1020, 1023, 1024, 1021, 1022};
  static const std::initializer_list<int> kSeq = {1011, 1012, 1025, 1026, 1027, 1028};
  const std::initializer_list<int>* group = id == kF   ? &kFiles
                                            : id == kP ? &kProg
                                            : id == kC ? &kCombi
                                            : id == kS ? &kSeq
                                                       : nullptr;
  if (group != nullptr) {
    for (int member : *group) AppendId(member, list);
    return;
  }
  if (const UtilityMenuItem* item = FindStaticMenuItem(id)) list.push_back(*item);
}

}  // namespace

const std::vector<UtilityMenuItem>& StaticMenuItems() { return kStaticItems; }

const UtilityMenuItem* FindStaticMenuItem(int32_t id) {
  for (const UtilityMenuItem& item : kStaticItems)
    if (item.id == id) return &item;
  return nullptr;
}

void AppendMenuItems(MenuPage page, std::vector<UtilityMenuItem>& list) {
  for (const PageList& entry : kPageLists)
    if (entry.page == page)
      for (int id : entry.items) AppendId(id, list);
}

}  // namespace N58237
