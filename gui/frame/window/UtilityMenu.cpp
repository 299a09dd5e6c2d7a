#include "gui/frame/window/UtilityMenu.h"

#include <algorithm>

#include "gui/frame/PageQueries.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/Section.h"
#include "model/SynthMemoryImage.h"
#include "platform/MessageBox.h"
#include "teska_tables/RowIds.h"

namespace N58237 {
namespace mainwin {

std::vector<UtilityMenuItem> BuildShownMenu(const std::vector<UtilityMenuItem>& pageItems, bool inGMBank) {
  std::vector<UtilityMenuItem> shown = pageItems;
  if (!shown.empty()) shown.push_back(*FindStaticMenuItem(UMI_SEPARATOR));
  shown.push_back(*FindStaticMenuItem(UMI_ALLSOUNDOFF));
  for (UtilityMenuItem& item : shown) {
    if (item.id == UMI_SEPARATOR)
      item.flags = kMenuFlagSeparator;
    else if (inGMBank && item.id >= UMI_RECEIVECURPROG && item.id <= UMI_TRANSMITCURPROGBANK)
      item.flags = kMenuFlagGreyed;
  }
  return shown;
}

std::string CutMenuLabel(const std::string& label) {
  const size_t at = label.rfind("...");
  return at == std::string::npos ? label : label.substr(0, at);
}

MenuAction ActionOfMenuItem(int32_t id) {
  switch (id) {
    case 1000:
    case 1029:
    case 1036:
      return MenuAction::kWriteRequest;
    case 1002:
    case 1005:
    case 1006:
    case 1030:
    case 1045:
    case 1046:
    case 1064:
    case 1065:
    case 1066:
    case 1069:
    case 1077:
    case 1078:
      return MenuAction::kCommand;
    case 1007:
    case 1008:
    case 1009:
    case 1010:
    case 1075:
      return MenuAction::kFile;
    case 1053:
      return MenuAction::kRenameArpPattern;
    case 1070:
      return MenuAction::kRenameDrumKit;
    case 1074:
      return MenuAction::kAllSoundOff;
    case 1001:
    case 1003:
    case 1004:
    case 1031:
    case 1032:
    case 1033:
    case 1035:
    case 1037:
    case 1038:
    case 1039:
    case 1040:
    case 1041:
    case 1042:
    case 1047:
    case 1058:
    case 1059:
    case 1060:
    case 1063:
    case 1067:
    case 1068:
    case 1071:
    case 1072:
    case 1073:
    case 1079:
      return MenuAction::kDialog;
    default:
      break;
  }
  // The transfer rows (1011-1028), the Global, drum-kit and arpeggio-pattern transfers, writes and
  // step edits.
  if ((id >= 1011 && id <= 1028) || (id >= 1048 && id <= 1052) || (id >= 1054 && id <= 1057) || id == 1061 ||
      id == 1062)
    return MenuAction::kCommand;
  return MenuAction::kNone;
}

int GlobalPageKindOfTab(int globalTab) {
  if (globalTab == 4) return kGlobalPageDrumKit;
  if (globalTab == 5) return kGlobalPageArpPattern;
  return kGlobalPageOther;
}

void RunUtilityMenu(IRemoteSynth* synth, IUtilityMenuHost& host) {
  std::vector<UtilityMenuItem> pageItems;
  if (!host.GetPageMenuItems(pageItems)) return;
  bool inGMBank = false;
  if (synth != nullptr) {
    SoundDesignation current{};
    synth->GetCurrentSound(&current, 0);
    inGMBank = IsGMBank(synth, synth->GetSoundModeGroup(), current.bank);
  }
  const std::vector<UtilityMenuItem> shown = BuildShownMenu(pageItems, inGMBank);
  const int chosen = host.TrackUtilityMenu(shown);
  if (chosen == 0 || chosen == -1) return;
  auto it =
      std::find_if(shown.begin(), shown.end(), [chosen](const UtilityMenuItem& item) { return item.id == chosen; });
  if (it == shown.end()) return;
  const std::string label = CutMenuLabel(it->label);
  const int pageKind = GlobalPageKindOfTab(host.GetGlobalSelectedTab());

  const MenuAction action = ActionOfMenuItem(chosen);
  if (action == MenuAction::kAllSoundOff) {
    host.AllSoundOff();
    return;
  }
  if (synth != nullptr) synth->NotifyCommandBegin();
  switch (action) {
    case MenuAction::kWriteRequest:
      host.PostWriteRequest();
      break;
    case MenuAction::kCommand:
      host.ExecuteMenuCommand(chosen, label);
      break;
    case MenuAction::kDialog:
      host.OpenMenuDialog(chosen);
      break;
    case MenuAction::kRenameDrumKit:
      host.OpenRenameDialog(0);
      break;
    case MenuAction::kRenameArpPattern: {
      ISection* global = synth != nullptr ? synth->GetGlobalSection() : nullptr;
      if (global != nullptr && global->GetValue(ids::Global::kArpPattern) >= SynthMemoryImage::kArpPresetCount) {
        host.OpenRenameDialog(2);
      } else {
        const MessageTarget target = host.GetMessageTarget();
        const std::string text = label + " Error!\nPreset data.";
        PvlMessageBox(text.c_str(), target.caption.c_str(), target.owner, kPvlMBOk, kPvlMBIconError);
      }
      break;
    }
    case MenuAction::kFile:
      host.RunFileItem(chosen, pageKind);
      break;
    default:
      break;
  }
  // The bracket closes the same way whatever became of the action (done, cancelled or failed):
  // its end only tells the listeners that the command is over.
  if (synth != nullptr) synth->NotifyCommandEnd(1);
}

}  // namespace mainwin
}  // namespace N58237
