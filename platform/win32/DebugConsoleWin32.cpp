/*
 * Gives the process its own console and points an unbuffered stdout at it.
 */
#include <windows.h>

#include <cstdio>

#include "platform/DebugConsole.h"

void PvlOpenDebugConsole() {
  if (!AllocConsole()) return;
  FILE* f = nullptr;
  if (freopen_s(&f, "CONOUT$", "w", stdout) == 0) setvbuf(stdout, nullptr, _IONBF, 0);
}

void PvlCloseDebugConsole() { FreeConsole(); }
