// The plug-in module's entry points: DllMain records the module and opens the trace console,
// main is the only export and the host's way in.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/DebugConsole.h"
#include "platform/MessageBox.h"
#include "platform/ModuleHandle.h"
#include "platform/Trace.h"
#include "plugin/N58237Vst.h"

namespace {
// A host that runs the plug-in unattended (the project's test host, a batch renderer) sets
// TESKA_MESSAGE_BOX_ANSWER to "ok" or "cancel": every message box is then answered with it at once
// and named on the standard output, so that no question can stop a load or a connection.
void AnswerMessageBoxes() {
  char value[16] = {};
  const DWORD length = GetEnvironmentVariableA("TESKA_MESSAGE_BOX_ANSWER", value, sizeof value);
  if (length == 0 || length >= sizeof value) return;
  const bool yes = std::strcmp(value, "ok") == 0;
  if (!yes && std::strcmp(value, "cancel") != 0) return;
  PvlSetMessageBoxAnswererForTest([yes](const PvlMessageBoxRequest& request) {
    PvlMessageBoxAnswer answer = PvlMessageBoxAnswer::Ok;
    if (request.buttonKind == kPvlMBYesNo) {
      answer = yes ? PvlMessageBoxAnswer::Yes : PvlMessageBoxAnswer::No;
    } else if (request.buttonKind == kPvlMBOkCancel) {
      answer = yes ? PvlMessageBoxAnswer::Ok : PvlMessageBoxAnswer::Cancel;
    }
    const std::string firstLine = request.text.substr(0, request.text.find('\n'));
    const char* const names[] = {"ok", "cancel", "yes", "no"};
    const int which = answer == PvlMessageBoxAnswer::Ok       ? 0
                      : answer == PvlMessageBoxAnswer::Cancel ? 1
                      : answer == PvlMessageBoxAnswer::Yes    ? 2
                                                              : 3;
    std::printf("message box \"%s\": %s -> %s\n", request.caption.c_str(), firstLine.c_str(), names[which]);
    std::fflush(stdout);
    return answer;
  });
}
}  // namespace

AEffect* CreatePlugin(audioMasterCallback audioMaster) {
  auto* plugin = new N58237Vst(audioMaster);
  if (!plugin->Init()) {
    delete plugin;
    return nullptr;
  }
  return plugin->getAeffect();
}

// Exported as `main` through the .def file (a C++ function cannot be called main here).
extern "C" AEffect* VST_CALL main_plugin(audioMasterCallback audioMaster) {
  if (audioMaster == nullptr || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  static std::once_flag boxes;
  std::call_once(boxes, AnswerMessageBoxes);
  return CreatePlugin(audioMaster);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    PvlSetModuleHandle(instance);
    if (TraceLevel == 2) {
      PvlOpenDebugConsole();
      std::printf("TESKAEditorPlugin\n");
    }
  } else if (reason == DLL_PROCESS_DETACH) {
    if (TraceLevel == 2) PvlCloseDebugConsole();
  }
  return TRUE;
}
