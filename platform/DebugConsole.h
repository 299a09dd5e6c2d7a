#pragma once
// The diagnostic console of trace level 2: opened when the plug-in loads, freed when it unloads.

// Opens a console for the process and points standard output at it, unbuffered. Nothing on
// platforms without consoles.
void PvlOpenDebugConsole();
void PvlCloseDebugConsole();
