#pragma once
// The plug-in's own module, recorded once at load; resources, window classes and dialogs come
// from it. Opaque here (an HINSTANCE on Windows).
void PvlSetModuleHandle(void* module);
void* PvlGetModuleHandle();

// Opens a console for the process and points standard output at it, unbuffered (trace level 2).
// Nothing on platforms without consoles.
void PvlOpenDebugConsole();
void PvlCloseDebugConsole();
