// Measures a whole Connect with synchronisation of the model root, built as the plug-in builds it
// (its own dispatcher, the Win32 progress window, the system's WinMM devices), through the stand-in
// beside this program, at MIDI wire speed or unpaced. Prints the time it took beside the wire time
// of the bytes that crossed the cables (ten bits a byte at 31,250 baud, both directions added, as
// each request waits for its reply). A measurement run by hand (it needs a display), never a test:
//
//   scripts/wine-run build/win64/tools/winmm-standin/syncbench.exe [--no-pacing] [--trace]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "link/root/RemoteSynthImpl.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"

using namespace N58237;

namespace {

LARGE_INTEGER g_frequency, g_start;

// The totals in the stand-in's last close line: "... (bytes so far: N from the editor, M to it)".
bool ReadTotals(const std::string& log, unsigned long long* fromEditor, unsigned long long* toEditor) {
  std::ifstream in(log);
  bool found = false;
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find("bytes so far: ");
    if (at != std::string::npos &&
        std::sscanf(line.c_str() + at, "bytes so far: %llu from the editor, %llu to it", fromEditor, toEditor) == 2)
      found = true;
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  bool pacing = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-pacing") == 0) pacing = false;
    // The editor's trace on the standard output, each line with the seconds since the start.
    if (std::strcmp(argv[i], "--trace") == 0) {
      QueryPerformanceFrequency(&g_frequency);
      QueryPerformanceCounter(&g_start);
      TraceLevel = 2;
      TraceSetSinkForTest([](const char* text) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        std::printf("%8.3f %s", double(now.QuadPart - g_start.QuadPart) / double(g_frequency.QuadPart), text);
        std::fflush(stdout);
      });
    }
  }
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string ini = std::string(temp) + "teska-syncbench.ini";
  const std::string log = std::string(temp) + "teska-syncbench.log";
  DeleteFileA(log.c_str());
  if (FILE* f = std::fopen(ini.c_str(), "wb")) {
    std::fprintf(f, "[ports]\npair = USB-MIDI, teska\n[wire]\npacing = %s\n[log]\nfile = %s\n", pacing ? "on" : "off",
                 log.c_str());
    std::fclose(f);
  }
  SetEnvironmentVariableA("TESKA_WINMM_INI", ini.c_str());
  // Every question is answered OK but the retry question: a failed sync ends the measurement.
  PvlSetMessageBoxAnswererForTest([](const PvlMessageBoxRequest& box) {
    std::printf("syncbench: message box: %s\n", box.text.c_str());
    std::fflush(stdout);
    return box.text == CRemoteSynthImpl::kRetryQuestion ? PvlMessageBoxAnswer::Cancel : PvlMessageBoxAnswer::Ok;
  });

  std::unique_ptr<CRemoteSynthImpl> root(CreateRemoteSynth(nullptr, RemoteSynthEnvironment{}));
  if (root == nullptr) return 1;
  root->GetSetupSection()->SetValue(CSetupSectionImpl::kAllSw, 1);
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  const bool connected = root->Connect(true, true);
  QueryPerformanceCounter(&now);
  std::printf("syncbench: Connect returned %s\n", connected ? "true" : "false");
  std::fflush(stdout);
  root->Disconnect();
  root.reset();
  PvlSetMessageBoxAnswererForTest(nullptr);

  const double seconds = double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
  unsigned long long fromEditor = 0, toEditor = 0;
  const bool counted = ReadTotals(log, &fromEditor, &toEditor);
  std::printf("syncbench: Connect %s in %.1f s, pacing %s; %llu bytes to the instrument, %llu from it",
              connected ? "synchronised" : "FAILED", seconds, pacing ? "on" : "off", fromEditor, toEditor);
  if (counted) std::printf(" (wire time %.1f s)", double(fromEditor + toEditor) * 10.0 / 31250.0);
  std::printf("\n");
  std::fflush(stdout);
  DeleteFileA(ini.c_str());
  DeleteFileA(log.c_str());
  return connected ? 0 : 1;
}
