#pragma once
// The process-wide count of OLE initialisations by the editor: the first initialisation starts
// OLE, the last uninitialisation stops it. While OLE is up a token exists; windows register drop
// targets only then. GUI thread only (the thread that initialised OLE).

// Starts OLE at a count of 0; answers whether the token exists.
bool PvlOleInitialize();
// Stops OLE when the count was 1. False when the count falls below 0 (it stays there, so the next
// initialisation only brings it back to 0).
bool PvlOleUninitialize();
// The OLE token; null while the framework has not initialised OLE.
void* PvlOleToken();
int PvlOleCount();
