#pragma once
// Functions of system DLLs that the editor needs only now and then (the file dialogs, the version
// resource of the About page). They are bound at their first call instead of being imported, so
// loading the plug-in (a host's start-up scan) does not load those DLLs and the ones they pull in.
// Any thread.
#include <windows.h>

// The address of an export of a DLL in the system folder, loading the DLL on the first request; null
// when the DLL or the export is missing. The DLL stays loaded until the process ends.
FARPROC PvlSystemProcAddress(const char* dll, const char* name);

// The same, as a pointer of the function's own type.
template <class Fn>
Fn PvlSystemProc(const char* dll, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(PvlSystemProcAddress(dll, name)));
}
