#include "gui/frame/window/MenuCommands.h"

#include <limits>

#include "gui/frame/ResultMessages.h"

#include "link/interfaces/RemoteResult.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/Section.h"
#include "platform/MessageBox.h"

namespace N58237::mainwin {
namespace {

constexpr int kProtectArpPattern = static_cast<int>(0x80000208u);
constexpr int kProtectSong = static_cast<int>(0x80000209u);
constexpr int kAll = -1;

// Arguments a row takes from the model when the item runs; every other value is sent as written.
constexpr int kMode = std::numeric_limits<int>::min();  // the model's mode
constexpr int kBank = kMode + 1;                        // the current sound's bank
constexpr int kNumber = kMode + 2;                      // the current sound's number
constexpr int kPattern = kMode + 3;                     // the selected arpeggio pattern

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
    {1002, RSCMD_SWAPOSC},
    {1005, RSCMD_SWAPLFO_OSC1},
    {1006, RSCMD_SWAPLFO_OSC2},
    {1011, RSCMD_RECEIVEALL},
    {1012, RSCMD_TRANSMITALL},
    {1013, RSCMD_RECEIVE, kMode, kAll, kAll, 0xFF},
    {1019, RSCMD_RECEIVE, kMode, kAll, kAll, 0xFF},
    {1025, RSCMD_RECEIVE, kMode, kAll, kAll, 0xFF},
    {1014, RSCMD_TRANSMIT, kMode, kAll, kAll, 0xFF},
    {1020, RSCMD_TRANSMIT, kMode, kAll, kAll, 0xFF},
    {1026, RSCMD_TRANSMIT, kMode, kAll, kAll, 6},
    {1015, RSCMD_RECEIVE, kMode, kBank, kNumber, 0xFF},
    {1021, RSCMD_RECEIVE, kMode, kBank, kNumber, 0xFF},
    {1027, RSCMD_RECEIVE, kMode, kBank, kNumber, 0xFF},
    {1016, RSCMD_TRANSMIT, kMode, kBank, kNumber, 5},
    {1022, RSCMD_TRANSMIT, kMode, kBank, kNumber, 5},
    {1028, RSCMD_TRANSMIT, kMode, kBank, kNumber, 6},
    {1017, RSCMD_RECEIVE, kMode, kBank, kAll, 0xFF},
    {1023, RSCMD_RECEIVE, kMode, kBank, kAll, 0xFF},
    {1018, RSCMD_TRANSMIT, kMode, kBank, kAll, 0xFF},
    {1024, RSCMD_TRANSMIT, kMode, kBank, kAll, 0xFF},
    {1030, RSCMD_INITCOMBI},
    {1045, RSCMD_GMINITIALIZE},
    {1046, RSCMD_DELETESONG, 0, 0, 0, 0, kProtectSong},
    {1048, RSCMD_RECEIVEGLOBAL},
    {1049, RSCMD_TRANSMITGLOBAL},
    {1066, RSCMD_TRANSMITGLOBAL},
    {1050, RSCMD_RECEIVEDRUMKIT, kAll},
    {1051, RSCMD_TRANSMITDRUMKIT, kAll, 255},
    {1069, RSCMD_WRITEDRUMKIT, kAll},
    {1052, RSCMD_WRITEARPPATTERN, kPattern},
    {1054, RSCMD_RECEIVEARPPATTERN, kAll},
    {1055, RSCMD_TRANSMITARPPATTERN, kAll},
    {1056, RSCMD_RECEIVEARPPATTERN, kPattern},
    {1057, RSCMD_TRANSMITARPPATTERN, kPattern},
    {1061, RSCMD_DELETESTEP, kPattern, 0, 0, 0, kProtectArpPattern, true},
    {1062, RSCMD_INSERTSTEP, kPattern, 0, 0, 0, kProtectArpPattern, true},
    {1064, RSCMD_SAVEASDEFAULT},
    {1065, RSCMD_RESTOREDATA},
    {1077, RSCMD_SYNCEXBANKS},
    {1078, RSCMD_SAVEPRESET},
};

void Show(const MessageTarget& target, const std::string& text) {
  PvlMessageBox(text.c_str(), target.caption.c_str(), target.owner, kPvlMBOk, kPvlMBIconError);
}

}  // namespace

bool MapMenuCommand(IRemoteSynth* synth, int32_t menuId, MenuCommandCall* out) {
  if (synth == nullptr || out == nullptr) return false;
  const MenuCommandRow* row = nullptr;
  for (const MenuCommandRow& r : kMenuCommands) {
    if (r.menuId == menuId) row = &r;
  }
  if (row == nullptr) return false;
  auto arg = [synth](int source) -> int {
    switch (source) {
      case kMode:
        return synth->GetMode();
      case kBank:
      case kNumber: {
        SoundDesignation current{};
        synth->GetCurrentSound(&current, 0);
        return source == kBank ? current.bank : current.number;
      }
      case kPattern: {
        IGlobalArraySection* section = synth->GetArpPatternSection();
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

bool RunMenuCommand(IRemoteSynth* synth, int32_t menuId, const std::string& label, const MessageTarget& target) {
  std::string text = label;
  MenuCommandCall call;
  if (!MapMenuCommand(synth, menuId, &call)) return false;
  if (call.protectionParam != 0) {
    ISection* global = synth->GetGlobalSection();
    if (global != nullptr && global->GetValue(call.protectionParam) != 0) {
      Show(target, text + " Error\nWrite Protected.");
      return false;
    }
  }
  if (call.stepInLabel) {
    IGlobalArraySection* section = synth->GetArpPatternSection();
    text += " " + std::to_string((section != nullptr ? section->GetCursor() : 0) + 1);
  }
  const std::string question = text + " ?";
  if (PvlMessageBox(question.c_str(), target.caption.c_str(), target.owner, kPvlMBOkCancel, kPvlMBIconAsk) != 1)
    return false;
  int result = 0;
  if (synth->ExecuteCommand(call.code, call.a, call.b, call.c, call.flags, &result)) return true;
  Show(target, text + ResultMessageSuffix(static_cast<uint32_t>(result)));
  return false;
}

}  // namespace N58237::mainwin
