// A plug-in-shaped DLL that does nothing: it imports one function of each system DLL the real
// plug-in imports, so that loading it costs what the loader spends on those imports alone.
#include <windows.h>

#include <commctrl.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shellapi.h>

extern "C" void WINAPI GdiplusShutdown(ULONG_PTR token);

extern "C" __declspec(dllexport) void* main_empty(void*) { return nullptr; }

// Never called: it only makes the imports.
extern "C" __declspec(dllexport) void TouchImports() {
  HKEY key = nullptr;
  RegCloseKey(key);
  InitCommonControls();
  GetStockObject(WHITE_BRUSH);
  GdiplusShutdown(0);
  CoUninitialize();
  DragFinish(nullptr);
  GetDesktopWindow();
  timeGetTime();
}
