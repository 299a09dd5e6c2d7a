/*
 * Runs Utility-menu items that amount to a single model command. A constant table gives each item
 * its command code, its arguments and its checks; some arguments are markers that MapMenuCommand
 * replaces with the model's current mode, sound or arpeggio pattern. RunMenuCommand takes the
 * finished call through the write-protection test, the confirmation box and the execution, and
 * shows a message when the protection or the command itself stops it. Nothing is stored between
 * calls, so each run reads the model afresh.
 */
#include "gui/frame/window/MenuCommands.h"

#include <limits>

#include "gui/frame/ResultMessages.h"
#include "gui/frame/UtilityMenuItems.h"

#include "link/interfaces/RemoteResult.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/Section.h"
#include "platform/MessageBox.h"

namespace N58237::mainwin {
namespace {

// The top bit is set, so the id is negative as an int. Test a protection id against 0 for
// presence, never with a greater-than.
constexpr int kProtectArpPattern = static_cast<int>(0x80000208u);
constexpr int kProtectSong = static_cast<int>(0x80000209u);
// Not a marker: it passes through MapMenuCommand unchanged and reaches the model as -1.
constexpr int kAll = -1;

// Arguments a row takes from the model when the item runs; every other value is sent as written.
constexpr int kMode = std::numeric_limits<int>::min();  // the model's mode
// The markers sit at the lowest int values so that they cannot be mistaken for a real argument
// such as kAll, 0 or 255.
constexpr int kBank = kMode + 1;                        // the current sound's bank
constexpr int kNumber = kMode + 2;                      // the current sound's number
constexpr int kPattern = kMode + 3;                     // the selected arpeggio pattern

// Rows are filled by position, so the order of the fields matters and trailing ones left out
// become 0 or false. Markers work only in a, b and c; flags and protectionParam are copied as they
// stand.
struct MenuCommandRow {
  int32_t menuId;
  int code;
  int a = 0;
  int b = 0;
  int c = 0;
  int flags = 0;
  int protectionParam = 0;
  bool stepInLabel = false;
};

// The items that run one model command: the transfers of all, the current sound or its bank of the
// mode's kind, and the commands of the other pages.
constexpr MenuCommandRow kMenuCommands[] = {
    {UMI_SWAPOSC, RSCMD_SWAPOSC},
    {UMI_SWAPLFO_OSC1, RSCMD_SWAPLFO_OSC1},
    {UMI_SWAPLFO_OSC2, RSCMD_SWAPLFO_OSC2},
    {UMI_RECEIVEALL, RSCMD_RECEIVEALL},
    {UMI_TRANSMITALL, RSCMD_TRANSMITALL},
    {UMI_RECEIVEALLPROG, RSCMD_RECEIVE, kMode, kAll, kAll, 0xFF},
    {UMI_RECEIVEALLCOMBI, RSCMD_RECEIVE, kMode, kAll, kAll, 0xFF},
    {UMI_RECEIVEALLSEQ, RSCMD_RECEIVE, kMode, kAll, kAll, 0xFF},
    {UMI_TRANSMITALLPROG, RSCMD_TRANSMIT, kMode, kAll, kAll, 0xFF},
    {UMI_TRANSMITALLCOMBI, RSCMD_TRANSMIT, kMode, kAll, kAll, 0xFF},
    {UMI_TRANSMITALLSEQ, RSCMD_TRANSMIT, kMode, kAll, kAll, 6},
    {UMI_RECEIVECURPROG, RSCMD_RECEIVE, kMode, kBank, kNumber, 0xFF},
    {UMI_RECEIVECURCOMBI, RSCMD_RECEIVE, kMode, kBank, kNumber, 0xFF},
    {UMI_RECEIVESEQ, RSCMD_RECEIVE, kMode, kBank, kNumber, 0xFF},
    {UMI_TRANSMITCURPROG, RSCMD_TRANSMIT, kMode, kBank, kNumber, 5},
    {UMI_TRANSMITCURCOMBI, RSCMD_TRANSMIT, kMode, kBank, kNumber, 5},
    {UMI_TRANSMITSEQ, RSCMD_TRANSMIT, kMode, kBank, kNumber, 6},
    {UMI_RECEIVECURPROGBANK, RSCMD_RECEIVE, kMode, kBank, kAll, 0xFF},
    {UMI_RECEIVECURCOMBIBANK, RSCMD_RECEIVE, kMode, kBank, kAll, 0xFF},
    {UMI_TRANSMITCURPROGBANK, RSCMD_TRANSMIT, kMode, kBank, kAll, 0xFF},
    {UMI_TRANSMITCURCOMBIBANK, RSCMD_TRANSMIT, kMode, kBank, kAll, 0xFF},
    {UMI_INITCOMBI, RSCMD_INITCOMBI},
    {UMI_GMINITIALIZE, RSCMD_GMINITIALIZE},
    {UMI_DELETESONG, RSCMD_DELETESONG, 0, 0, 0, 0, kProtectSong},
    {UMI_RECEIVEGLOBAL, RSCMD_RECEIVEGLOBAL},
    {UMI_TRANSMITGLOBAL, RSCMD_TRANSMITGLOBAL},
    {UMI_WRITEGLOBAL, RSCMD_TRANSMITGLOBAL},
    {UMI_RECEIVEDRUMKIT, RSCMD_RECEIVEDRUMKIT, kAll},
    {UMI_TRANSMITDRUMKIT, RSCMD_TRANSMITDRUMKIT, kAll, 255},
    {UMI_WRITEDRUMKIT, RSCMD_WRITEDRUMKIT, kAll},
    {UMI_WRITEARPPATTERN, RSCMD_WRITEARPPATTERN, kPattern},
    {UMI_RECEIVEARPPATTERNS, RSCMD_RECEIVEARPPATTERN, kAll},
    {UMI_TRANSMITARPPATTERNS, RSCMD_TRANSMITARPPATTERN, kAll},
    {UMI_RECEIVECURARPPATTERN, RSCMD_RECEIVEARPPATTERN, kPattern},
    {UMI_TRANSMITCURARPPATTERN, RSCMD_TRANSMITARPPATTERN, kPattern},
    {UMI_DELETESTEP, RSCMD_DELETESTEP, kPattern, 0, 0, 0, kProtectArpPattern, true},
    {UMI_INSERTSTEP, RSCMD_INSERTSTEP, kPattern, 0, 0, 0, kProtectArpPattern, true},
    {UMI_SAVEASDEFAULT, RSCMD_SAVEASDEFAULT},
    {UMI_RESTOREDATA, RSCMD_RESTOREDATA},
    {UMI_SYNCEXBANKS, RSCMD_SYNCEXBANKS},
    {UMI_SAVEPRESET, RSCMD_SAVEPRESET},
};

// The item's row; null for an item without a command.
const MenuCommandRow* FindRow(int32_t menuId) {
  // The search runs to the end of the table, so if an id appeared twice the later row would win.
  const MenuCommandRow* row = nullptr;
  for (const MenuCommandRow& r : kMenuCommands) {
    if (r.menuId == menuId) row = &r;
  }
  return row;
}

void Show(const MessageTarget& target, const std::string& text) {
  PvlMessageBox(text.c_str(), target.caption.c_str(), target.owner, kPvlMBOk, kPvlMBIconError);
}

}  // namespace

bool IsMenuCommand(int32_t menuId) { return FindRow(menuId) != nullptr; }

// Leaves out untouched when it returns false. With mode 2 and bank 3 current,
// UMI_TRANSMITCURPROGBANK becomes RSCMD_TRANSMIT with 2, 3, -1 and flags 0xFF.
bool MapMenuCommand(IRemoteSynth* synth, int32_t menuId, MenuCommandCall* out) {
  if (synth == nullptr || out == nullptr) return false;
  const MenuCommandRow* row = FindRow(menuId);
  if (row == nullptr) return false;
  auto arg = [synth](int source) -> int {
    switch (source) {
      case kMode:
        return synth->GetMode();
      case kBank:
      case kNumber: {
        // Starts zeroed, so bank and number are 0 if the model fills nothing in.
        SoundDesignation current{};
        synth->GetCurrentSound(&current, 0);
        return source == kBank ? current.bank : current.number;
      }
      case kPattern: {
        IGlobalArraySection* section = synth->GetArpPatternSection();
        // Without a pattern section the index falls back to 0.
        return section != nullptr ? section->GetCurrentIndex() : 0;
      }
      default:
        return source;
    }
  };
  MenuCommandCall call;
  call.code = row->code;
  call.a = arg(row->a);
  call.b = arg(row->b);
  call.c = arg(row->c);
  call.flags = row->flags;
  call.protectionParam = row->protectionParam;
  call.stepInLabel = row->stepInLabel;
  *out = call;
  return true;
}

// False covers an unknown item, write protection, a refused confirmation and a failed command
// alike, so the caller cannot tell them apart from the result.
bool RunMenuCommand(IRemoteSynth* synth, int32_t menuId, const std::string& label, const MessageTarget& target) {
  std::string text = label;
  MenuCommandCall call;
  // The arguments are fixed here, before any box opens, so the command uses the sound or pattern
  // that was current when the item was chosen.
  if (!MapMenuCommand(synth, menuId, &call)) return false;
  if (call.protectionParam != 0) {
    ISection* global = synth->GetGlobalSection();
    if (global != nullptr && global->GetValue(call.protectionParam) != 0) {
      // The step number has not joined the text yet, so this message carries the plain label.
      Show(target, text + " Error\nWrite Protected.");
      return false;
    }
  }
  if (call.stepInLabel) {
    IGlobalArraySection* section = synth->GetArpPatternSection();
    // The cursor counts from 0 and the label from 1: cursor 4 adds " 5". The longer text then
    // serves both the question and a failure message.
    text += " " + std::to_string((section != nullptr ? section->GetCursor() : 0) + 1);
  }
  const std::string question = text + " ?";
  // Only the answer 1 goes on; any other result leaves the model unchanged.
  if (PvlMessageBox(question.c_str(), target.caption.c_str(), target.owner, kPvlMBOkCancel, kPvlMBIconAsk) != 1)
    return false;
  int result = 0;
  if (synth->ExecuteCommand(call.code, call.a, call.b, call.c, call.flags, &result)) return true;
  // The result code is used only after a failure, where it selects the ending of the message.
  Show(target, text + ResultMessageSuffix(static_cast<uint32_t>(result)));
  return false;
}

}  // namespace N58237::mainwin
