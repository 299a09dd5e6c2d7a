/*
 * Sends failure texts to the debug trace, or, where the user must see them, to one replaceable
 * handler.
 */
#include "gui/framework/PvlError.h"

#include "platform/Trace.h"

namespace {
PvlErrorHandler g_errorHandler = nullptr;
}

void PvlTraceError(const char* where, const char* text) { TracePrintf("%s - %s\n", where, text); }

// Null brings back the trace output.
void PvlSetFrameworkErrorHandler(PvlErrorHandler handler) { g_errorHandler = handler; }

void PvlShowFrameworkError(const char* text) {
  if (g_errorHandler != nullptr) {
    g_errorHandler(text);
  } else {
    TracePrintf("PVL Error: %s\n", text);
  }
}
