/*
 * Loads a plug-in DLL, calls into it through its dispatcher and keeps the thread's window messages
 * moving. The module is loaded first and freed last, because the entry and the effect's code live
 * in it.
 */
#include "tools/testhost/VstHost.h"

bool LoadPluginModule(const std::string& path, PluginModule* out, std::string* why) {
  // A leading slash marks a Unix path: "/tmp/a.dll" becomes "Z:/tmp/a.dll". Other paths pass
  // unchanged.
  const std::string windowsPath = !path.empty() && path[0] == '/' ? "Z:" + path : path;
  HMODULE module = LoadLibraryA(windowsPath.c_str());
  if (module == nullptr) {
    if (why) *why = "load: failed (" + std::to_string(GetLastError()) + ")";
    return false;
  }
  auto entry = reinterpret_cast<VstMainProc>(reinterpret_cast<void*>(GetProcAddress(module, "main")));
  if (entry == nullptr) {
    FreeLibrary(module);
    if (why) *why = "load: no main export";
    return false;
  }
  out->module = module;
  out->entry = entry;
  return true;
}

void FreePluginModule(PluginModule* module) {
  if (module->module != nullptr) FreeLibrary(module->module);
  *module = PluginModule{};
}

intptr_t VstDispatch(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

void PumpMessagesFor(int ms) {
  const DWORD end = GetTickCount() + DWORD(ms);
  // The signed difference survives the tick count's wrap at 2^32: end 5 less tick 0xFFFFFFFB is
  // 10, still ahead.
  while (int32_t(end - GetTickCount()) > 0) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  }
}
