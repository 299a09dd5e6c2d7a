#pragma once
// The host side every program of ours that loads the plug-in DLL shares: the DLL loaded and its
// exported `main` found, dispatcher calls, and the message loop run for a while.
#include <windows.h>

#include <string>

#include "platform/vst/VstAbi.h"

using VstMainProc = AEffect*(VST_CALL*)(audioMasterCallback);

struct PluginModule {
  HMODULE module = nullptr;
  VstMainProc entry = nullptr;
};

// Loads the DLL (a Unix path is taken on Wine's Z: drive) and finds `main`; false with the reason.
bool LoadPluginModule(const std::string& path, PluginModule* out, std::string* why);
// Frees what LoadPluginModule loaded.
void FreePluginModule(PluginModule* module);

intptr_t VstDispatch(AEffect* effect, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                     float opt = 0.0f);

// Dispatches the thread's messages for ms milliseconds (the deferred connection runs there).
void PumpMessagesFor(int ms);
