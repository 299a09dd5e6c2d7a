#pragma once
// The trace log: printf-style diagnostics to the debugger, a console or nowhere, as the ini file
// beside the plug-in module decides when the module is loaded ("<module>.ini", [TRACE] enable=N).
//   0  no trace (the default), 1  debugger output, any other value  standard output.
// Any thread may trace at any time; each call formats into its own 1,024-byte buffer and writes once.
#include <cstdarg>
#include <string>

// Process-wide level, read once during static initialisation and fixed from then on.
extern int TraceLevel;
// The step trace ([TRACE] steps=1 beside a level that writes somewhere): TraceStep lines time the
// plug-in's load and close piece by piece. Read with the level, and only when the level is on.
extern bool TraceSteps;

void TracePrintf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
void TraceVPrintf(const char* format, va_list args);

// With the step trace on, traces "step NAME MS": the milliseconds (to the microsecond) since the
// previous step or TraceStepStart, and restarts the step clock. Off, each costs one test. Any
// thread, though the steps of two threads at once would time each other.
void TraceStepStart();
void TraceStep(const char* name);

// The integer of the trace switch of the module that contains this code; 0 when the file, the
// section or the key is missing.
int ReadTraceLevel();

// The path of the trace switch for a module file: the extension replaced by ".ini", or ".ini"
// appended when the file name has none.
std::string TraceIniPathFor(const std::string& modulePath);

// Reads [TRACE] enable from an ini file; 0 when the file, section or key is missing.
int ReadTraceLevelFromIni(const std::string& iniPath);

// Tests capture the trace through this hook: when set, it receives every written text in place
// of the debugger or standard output. Null restores the normal outputs.
using TraceSinkFn = void (*)(const char* text);
void TraceSetSinkForTest(TraceSinkFn sink);
