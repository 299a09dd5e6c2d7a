#pragma once
// The plug-in's own module, recorded once at load; resources, window classes and dialogs come
// from it. Opaque here (an HINSTANCE on Windows).
void PvlSetModuleHandle(void* module);
void* PvlGetModuleHandle();
