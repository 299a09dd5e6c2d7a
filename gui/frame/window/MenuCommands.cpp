#include "gui/frame/window/MenuCommands.h"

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

void Show(const MessageTarget& target, const std::string& text) {
  PvlMessageBox(text.c_str(), target.caption.c_str(), target.owner, kPvlMBOk, kPvlMBIconError);
}

}  // namespace

bool MapMenuCommand(IRemoteSynth* synth, int32_t menuId, MenuCommandCall* out) {
  if (synth == nullptr || out == nullptr) return false;
  MenuCommandCall call;
  auto sound = [synth]() {
    SoundDesignation current{};
    synth->GetCurrentSound(&current, 0);
    return current;
  };
  auto pattern = [synth]() {
    IGlobalArraySection* section = synth->GetArpPatternSection();
    return section != nullptr ? section->GetCurrentIndex() : 0;
  };
  auto transfer = [&](int code, int b, int c, int flags) {
    call.code = code;
    call.a = synth->GetMode();
    call.b = b;
    call.c = c;
    call.flags = flags;
  };
  switch (menuId) {
    case 1002:
      call.code = RSCMD_SWAPOSC;
      break;
    case 1005:
      call.code = RSCMD_SWAPLFO_OSC1;
      break;
    case 1006:
      call.code = RSCMD_SWAPLFO_OSC2;
      break;
    case 1011:
      call.code = RSCMD_RECEIVEALL;
      break;
    case 1012:
      call.code = RSCMD_TRANSMITALL;
      break;
    case 1013:
    case 1019:
    case 1025:
      transfer(RSCMD_RECEIVE, kAll, kAll, 0xFF);
      break;
    case 1014:
    case 1020:
      transfer(RSCMD_TRANSMIT, kAll, kAll, 0xFF);
      break;
    case 1026:
      transfer(RSCMD_TRANSMIT, kAll, kAll, 6);
      break;
    case 1015:
    case 1021:
    case 1027: {
      const SoundDesignation s = sound();
      transfer(RSCMD_RECEIVE, s.bank, s.number, 0xFF);
      break;
    }
    case 1016:
    case 1022: {
      const SoundDesignation s = sound();
      transfer(RSCMD_TRANSMIT, s.bank, s.number, 5);
      break;
    }
    case 1028: {
      const SoundDesignation s = sound();
      transfer(RSCMD_TRANSMIT, s.bank, s.number, 6);
      break;
    }
    case 1017:
    case 1023:
      transfer(RSCMD_RECEIVE, sound().bank, kAll, 0xFF);
      break;
    case 1018:
    case 1024:
      transfer(RSCMD_TRANSMIT, sound().bank, kAll, 0xFF);
      break;
    case 1030:
      call.code = RSCMD_INITCOMBI;
      break;
    case 1045:
      call.code = RSCMD_GMINITIALIZE;
      break;
    case 1046:
      call.code = RSCMD_DELETESONG;
      call.protectionParam = kProtectSong;
      break;
    case 1048:
      call.code = RSCMD_RECEIVEGLOBAL;
      break;
    case 1049:
    case 1066:
      call.code = RSCMD_TRANSMITGLOBAL;
      break;
    case 1050:
      call.code = RSCMD_RECEIVEDRUMKIT;
      call.a = kAll;
      break;
    case 1051:
      call.code = RSCMD_TRANSMITDRUMKIT;
      call.a = kAll;
      call.b = 255;
      break;
    case 1069:
      call.code = RSCMD_WRITEDRUMKIT;
      call.a = kAll;
      break;
    case 1052:
      call.code = RSCMD_WRITEARPPATTERN;
      call.a = pattern();
      break;
    case 1054:
      call.code = RSCMD_RECEIVEARPPATTERN;
      call.a = kAll;
      break;
    case 1055:
      call.code = RSCMD_TRANSMITARPPATTERN;
      call.a = kAll;
      break;
    case 1056:
      call.code = RSCMD_RECEIVEARPPATTERN;
      call.a = pattern();
      break;
    case 1057:
      call.code = RSCMD_TRANSMITARPPATTERN;
      call.a = pattern();
      break;
    case 1061:
    case 1062:
      call.code = menuId == 1061 ? RSCMD_DELETESTEP : RSCMD_INSERTSTEP;
      call.a = pattern();
      call.protectionParam = kProtectArpPattern;
      call.stepInLabel = true;
      break;
    case 1064:
      call.code = RSCMD_SAVEASDEFAULT;
      break;
    case 1065:
      call.code = RSCMD_RESTOREDATA;
      break;
    case 1077:
      call.code = RSCMD_SYNCEXBANKS;
      break;
    case 1078:
      call.code = RSCMD_SAVEPRESET;
      break;
    default:
      return false;
  }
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
