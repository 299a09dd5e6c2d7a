#pragma once
// The Utility menu's showing: the copies shown (separator and greyed flags), the label cut, and the
// run of one showing from the page's list to the dispatched action inside the model's command
// bracket. The
// window side answers through IUtilityMenuHost. GUI thread; tested natively.
#include <cstdint>
#include <string>
#include <vector>

#include "gui/frame/UtilityMenuItems.h"
#include "gui/frame/window/FileTypes.h"

namespace N58237 {

class IRemoteSynth;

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
  // The selected page of the tab set on screen (the lit mode button's, or the Easy-Edit set that
  // stands in for the Program set); false without a lit button or a page that offers a Utility
  // menu.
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
