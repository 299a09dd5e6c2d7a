// A native build has no console of its own to open: the trace goes to the terminal it runs in.
#include "platform/DebugConsole.h"

void PvlOpenDebugConsole() {}
void PvlCloseDebugConsole() {}
