// The plug-in module's entry points: DllMain records the module and opens the trace console,
// main is the only export and the host's way in.
#include <windows.h>

#include <cstdio>

#include "platform/DebugConsole.h"
#include "platform/ModuleHandle.h"
#include "platform/Trace.h"
#include "plugin/N58237Vst.h"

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
