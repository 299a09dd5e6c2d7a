#include "platform/Trace.h"

#include <atomic>
#include <cstdio>

#include "platform/PlatformOs.h"

int TraceLevel = ReadTraceLevel();

namespace {
bool ReadTraceSteps() {
  if (TraceLevel == 0) return false;  // no second look at the file when the trace is off
  std::string module = pvl_os::ModulePathOf(reinterpret_cast<const void*>(&ReadTraceLevel));
  if (module.empty() || module.size() > 260) return false;
  return pvl_os::ReadIniInt(TraceIniPathFor(module), "TRACE", "steps", 0) != 0;
}
std::atomic<uint64_t> g_stepUs{0};
}  // namespace

bool TraceSteps = ReadTraceSteps();

namespace {
std::atomic<TraceSinkFn> g_testSink{nullptr};

void WriteTrace(const char* text) {
  if (TraceSinkFn sink = g_testSink.load(std::memory_order_acquire)) {
    sink(text);
  } else if (TraceLevel == 1) {
    pvl_os::WriteDebuggerOutput(text);
  } else {
    // One call, written as is: the text is never used as a format a second time.
    std::fputs(text, stdout);
    std::fflush(stdout);
  }
}
}  // namespace

void TraceVPrintf(const char* format, va_list args) {
  if (TraceLevel == 0 || format == nullptr) return;
  char buffer[1024];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return;
  buffer[sizeof buffer - 1] = '\0';
  WriteTrace(buffer);
}

void TracePrintf(const char* format, ...) {
  if (TraceLevel == 0) return;
  va_list args;
  va_start(args, format);
  TraceVPrintf(format, args);
  va_end(args);
}

void TraceStepStart() {
  if (TraceSteps) g_stepUs.store(pvl_os::SystemClockUs(), std::memory_order_relaxed);
}

void TraceStep(const char* name) {
  if (!TraceSteps || name == nullptr) return;
  const uint64_t now = pvl_os::SystemClockUs();
  const uint64_t before = g_stepUs.exchange(now, std::memory_order_relaxed);
  TracePrintf("step %s %.3f\n", name, double(now - before) / 1000.0);
}

std::string TraceIniPathFor(const std::string& modulePath) {
  size_t slash = modulePath.find_last_of("\\/");
  size_t dot = modulePath.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    return modulePath.substr(0, dot) + ".ini";
  }
  return modulePath + ".ini";
}

int ReadTraceLevelFromIni(const std::string& iniPath) { return pvl_os::ReadIniInt(iniPath, "TRACE", "enable", 0); }

int ReadTraceLevel() {
  // The module is found from this function's own address, so a plug-in DLL reads the ini file
  // beside itself rather than beside the host's program.
  std::string module = pvl_os::ModulePathOf(reinterpret_cast<const void*>(&ReadTraceLevel));
  if (module.empty() || module.size() > 260) return 0;
  return ReadTraceLevelFromIni(TraceIniPathFor(module));
}

void TraceSetSinkForTest(TraceSinkFn sink) { g_testSink.store(sink, std::memory_order_release); }
