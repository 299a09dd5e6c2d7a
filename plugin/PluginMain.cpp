// The plug-in module's entry points: DllMain records the module and opens the trace console,
// main is the only export and the host's way in.
#include <windows.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Boundary.h"
#include "platform/DebugConsole.h"
#include "platform/MessageBox.h"
#include "platform/ModuleHandle.h"
#include "platform/Trace.h"
#include "plugin/N58237Vst.h"

namespace {
// A host that runs the plug-in unattended (the project's test host, a batch renderer) sets
// TESKA_MESSAGE_BOX_ANSWER: "cancel" answers every message box Cancel (No, or OK where that is the
// only button), "ok" answers OK (Yes), "ok:N" answers the first N boxes OK and the rest Cancel, so
// that a question asked again and again (try the transfer again?) still ends. Each box is named
// on the standard output; no question can stop a load or a connection.
void AnswerMessageBoxes() {
  char value[16] = {};
  const DWORD length = GetEnvironmentVariableA("TESKA_MESSAGE_BOX_ANSWER", value, sizeof value);
  if (length == 0 || length >= sizeof value) return;
  long yesCount = 0;
  if (std::strcmp(value, "ok") == 0) {
    yesCount = LONG_MAX;
  } else if (std::strncmp(value, "ok:", 3) == 0) {
    char* end = nullptr;
    yesCount = std::strtol(value + 3, &end, 10);
    if (end == value + 3 || *end != '\0' || yesCount < 0) return;
  } else if (std::strcmp(value, "cancel") != 0) {
    return;
  }
  auto left = std::make_shared<std::atomic<long>>(yesCount);
  PvlSetMessageBoxAnswererForTest([left](const PvlMessageBoxRequest& request) {
    long now = left->load();
    while (now > 0 && now != LONG_MAX && !left->compare_exchange_weak(now, now - 1)) {
    }
    const bool yes = now > 0;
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
  // Given back when Init refuses or throws.
  std::unique_ptr<N58237Vst> plugin(new N58237Vst(audioMaster));
  TraceStep("main.object");
  if (!plugin->Init()) return nullptr;
  return plugin.release()->getAeffect();
}

// Exported as `main` through the .def file (a C++ function cannot be called main here).
// A plug-in that cannot be made (an exception included) answers null: the host reports it.
extern "C" AEffect* VST_CALL main_plugin(audioMasterCallback audioMaster) {
  TraceStepStart();
  return PvlAnswerAtBoundary("main", static_cast<AEffect*>(nullptr), [&]() -> AEffect* {
    if (audioMaster == nullptr || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    static std::once_flag boxes;
    std::call_once(boxes, AnswerMessageBoxes);
    return CreatePlugin(audioMaster);
  });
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
