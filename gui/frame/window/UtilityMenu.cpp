/*
 * Runs one showing of the Utility menu. RunUtilityMenu takes the page's items from the host, adds
 * the fixed entries and the greying, lets the host track the menu and maps the chosen id to an
 * action that the host carries out. All Sound Off runs outside the model's command begin and end
 * notices, the other actions between them. A null synth is accepted: greying and notices are then
 * skipped.
 */
#include "gui/frame/window/UtilityMenu.h"

#include <algorithm>

#include "gui/frame/PageQueries.h"
#include "gui/frame/window/MenuCommands.h"
#include "gui/frame/window/OpenerTables.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/Section.h"
#include "model/SynthMemoryImage.h"
#include "platform/MessageBox.h"
#include "teska_tables/RowIds.h"

namespace N58237 {
namespace mainwin {

std::vector<UtilityMenuItem> BuildShownMenu(const std::vector<UtilityMenuItem>& pageItems, bool inGMBank) {
  std::vector<UtilityMenuItem> shown = pageItems;
  // The separator only follows page items, so an empty page list gives a menu of All Sound Off
  // alone.
  if (!shown.empty()) shown.push_back(*FindStaticMenuItem(UMI_SEPARATOR));
  shown.push_back(*FindStaticMenuItem(UMI_ALLSOUNDOFF));
  for (UtilityMenuItem& item : shown) {
    // The flags are assigned, not or-ed, so a greyed item loses those it came with; pageItems
    // keeps its own, as shown is a copy. The greying goes by id range, so an item numbered between
    // the two ends is greyed too.
    if (item.id == UMI_SEPARATOR)
      item.flags = kMenuFlagSeparator;
    else if (inGMBank && item.id >= UMI_RECEIVECURPROG && item.id <= UMI_TRANSMITCURPROGBANK)
      item.flags = kMenuFlagGreyed;
  }
  return shown;
}

std::string CutMenuLabel(const std::string& label) {
  // The search runs from the end, so "A...B..." gives "A...B"; text after the last dots is dropped
  // with them.
  const size_t at = label.rfind("...");
  return at == std::string::npos ? label : label.substr(0, at);
}

MenuAction ActionOfMenuItem(int32_t id) {
  switch (id) {
    case UMI_WRITEPROG:
    case UMI_WRITECOMBI:
    case UMI_WRITESEQ:
      return MenuAction::kWriteRequest;
    case UMI_LOAD:
    case UMI_SAVE:
    case UMI_IMPORT:
    case UMI_EXPORT:
    case UMI_SELECTAUTOLOAD:
      return MenuAction::kFile;
    case UMI_RENAMEARPPATTERN:
      return MenuAction::kRenameArpPattern;
    case UMI_RENAMEDRUMKIT:
      return MenuAction::kRenameDrumKit;
    case UMI_ALLSOUNDOFF:
      return MenuAction::kAllSoundOff;
    default:
      break;
  }
  // The items that open a blue dialog and those that run one model command are the rows of their
  // tables (kBlueDialogs, the menu commands), so an item is added in one place.
  if (FindBlueDialog(id) != nullptr) return MenuAction::kDialog;
  // Asked after the dialog table, so an id present in both opens its dialog.
  if (IsMenuCommand(id)) return MenuAction::kCommand;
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
  // The label comes from the shown copy, and an id that is not in it ends the run before the model
  // hears of a command.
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
      // Pattern numbers below kArpPresetCount are presets and get the error message instead of the
      // rename dialog. Without a synth or a Global section the same message appears, since the
      // number cannot be read.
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
