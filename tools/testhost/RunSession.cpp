// runsession: the run command's host. Makes the plug-in object in this process as a host would,
// with the WinMM stand-in's simulated TESKA on port "USB-MIDI" beside the program, and prints one
// line per step: the connection at load (the stand-in's log names the port the editor opened),
// the synchronisation (the memory image's bytes and the time), the editor on Program Play, the
// screenshot of what a user sees, and at the end the bytes that crossed the cables each way (the
// stand-in counts them when the plug-in closes its ports). With --stay (a person at a display) the
// editor stays until its frame is closed and the plug-in's message boxes show for the person to
// answer, as in a host; without it nobody is there to answer, so every box is answered Cancel and
// named on the output.
//   runsession SCREENSHOT.bmp [--sync-ms MS] [--stay]
// Answers 0 when every step was reached, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <typeinfo>

#include "gui/controls/TabControl.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/SynthMemoryImage.h"
#include "platform/MessageBox.h"
#include "plugin/N58237Vst.h"
#include "plugin/N97VstEditor.h"
#include "tools/testhost/EditorWindow.h"

namespace {

intptr_t VST_CALL Host(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  return AnswerToolHostCall(opcode, ptr, "TESKA Editor");
}

// The stand-in's log lines that hold `what`, from the file the run gave it.
std::string FindLogLine(const std::string& log, const char* what, bool last) {
  std::ifstream in(log);
  std::string found;
  for (std::string line; std::getline(in, line);) {
    if (line.find(what) == std::string::npos) continue;
    found = line;
    if (!last) break;
  }
  return found;
}

// The quoted port name of a stand-in line: midiInOpen 0 "USB-MIDI".
std::string Quoted(const std::string& line) {
  const size_t a = line.find('"');
  const size_t b = a == std::string::npos ? a : line.find('"', a + 1);
  return b == std::string::npos ? std::string() : line.substr(a + 1, b - a - 1);
}

double Seconds(DWORD since) { return double(GetTickCount() - since) / 1000.0; }

// What the connection's watch has seen; written by its timer on this thread.
struct LinkWatch {
  DWORD start = 0;
  DWORD connectedAt = 0;
  std::string log;
  std::string port;
  bool connected = false;
  N58237::CRemoteSynthImpl* root = nullptr;
} g_link;

void CALLBACK WatchConnection(HWND, UINT, UINT_PTR, DWORD) {
  if (g_link.connected || g_link.root == nullptr) return;
  if (g_link.port.empty()) g_link.port = Quoted(FindLogLine(g_link.log, "midiInOpen", true));
  N58237::IRemoteMIDI* link = g_link.root->GetRemoteMIDI();
  const bool progress = link != nullptr && link->IsProgressOpen();
  if (g_link.root->IsConnected() || (!g_link.port.empty() && progress)) {
    g_link.connected = true;
    g_link.connectedAt = GetTickCount();
    std::printf("run: connected to the TESKA on \"%s\" after %.2f s\n", g_link.port.c_str(), Seconds(g_link.start));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("usage: runsession SCREENSHOT.bmp [--sync-ms MS] [--stay]\n");
    return 2;
  }
  setvbuf(stdout, nullptr, _IONBF, 0);
  const char* screenshot = argv[1];
  DWORD syncMs = 120000;
  bool stay = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sync-ms") == 0 && i + 1 < argc) syncMs = DWORD(std::strtoul(argv[++i], nullptr, 10));
    if (std::strcmp(argv[i], "--stay") == 0) stay = true;
  }
  if (!stay) {
    PvlSetMessageBoxAnswererForTest([](const PvlMessageBoxRequest& request) {
      std::printf("run: message box \"%s\": %s -> cancel\n", request.caption.c_str(),
                  request.text.substr(0, request.text.find('\n')).c_str());
      return PvlMessageBoxAnswer::Cancel;
    });
  }

  // The stand-in reads its log's name when the first MIDI port is asked for.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string log = std::string(temp) + "teska-run-" + std::to_string(GetCurrentProcessId()) + ".log";
  DeleteFileA(log.c_str());
  SetEnvironmentVariableA("TESKA_WINMM_LOG", log.c_str());

  const DWORD start = GetTickCount();
  auto* plugin = new N58237Vst(&Host);
  if (!plugin->Init()) {
    std::printf("run: the plug-in did not start\n");
    return 1;
  }
  AEffect* effect = plugin->getAeffect();
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
  auto* root = dynamic_cast<N58237::CRemoteSynthImpl*>(plugin->GetRemoteSynth());
  std::printf("run: plug-in loaded in %.2f s\n", Seconds(start));

  // The editor's frame, as a host gives it; the connection at load runs at the first pumped
  // messages and keeps its progress window open while it synchronises.
  EditorFrame frame;
  if (!OpenEditorFrame(effect, &frame)) {
    std::printf("run: the editor did not open\n");
    return 1;
  }
  ShowWindow(frame.hwnd, SW_SHOWNORMAL);
  UpdateWindow(frame.hwnd);

  // Connected: the editor has its input port open and its progress window shows the transfer
  // that follows the instrument's answer. The connection and the synchronisation run in the
  // progress window's own message loop, which still dispatches this thread's timer.
  g_link.start = GetTickCount();
  g_link.log = log;
  g_link.root = root;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &WatchConnection);
  while (!g_link.connected && GetTickCount() - g_link.start < syncMs && root != nullptr) PumpHost(effect, 20);
  KillTimer(nullptr, timer);
  const bool connected = g_link.connected;
  const DWORD linkStart = g_link.start;
  if (!connected) std::printf("run: not connected after %.2f s\n", Seconds(linkStart));
  const DWORD waited = GetTickCount() - linkStart;
  const bool synced =
      connected && waited < syncMs && PumpUntilSettled(effect, syncMs - waited, [root] {
        return !root->IsConnected() || (root->GetRemoteMIDI() != nullptr && root->GetRemoteMIDI()->IsProgressOpen());
      });
  // The last second is the quiet time that shows the synchronisation has ended.
  if (synced) {
    std::printf("run: synchronised the %zu-byte memory image in %.1f s\n", N58237::SynthMemoryImage::kSize,
                Seconds(g_link.connectedAt) - 1.0);
  } else {
    std::printf("run: not synchronised after %.1f s\n", Seconds(linkStart));
  }

  auto* editor = static_cast<N97VstEditor*>(plugin->getEditor());
  N58237::BackgroundLayer* main = editor != nullptr ? editor->GetProductRootLayer() : nullptr;
  bool shown = false;
  if (main != nullptr) {
    // The Program set's first tab in Program mode: Program Play.
    main->GoToPage(2, 0, -1);
    PumpHost(effect, 500);
    CTabControl* tabs = main->GetTabControl(2);
    CTabPageBase* page = tabs != nullptr ? tabs->GetSelectedPage() : nullptr;
    const std::string name = page != nullptr ? ShortClassName(typeid(*page)) : "no page";
    shown = name == "ProgPlayLayer" && page->IsVisible();
    std::printf("run: page shown: %s (%s)\n", shown ? "Program Play" : "not Program Play", name.c_str());
  }
  const bool saved = SaveEditorFrame(frame, screenshot);
  std::printf("run: screenshot %s\n", saved ? "taken" : "failed");

  if (stay) PumpUntilFrameClosed(effect);
  CloseEditorFrame(effect, &frame);
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
  // "midiInClose "USB-MIDI" (bytes so far: N from the editor, M to it)"
  const std::string totals = FindLogLine(log, "bytes so far", true);
  unsigned long long fromEditor = 0, toEditor = 0;
  const size_t at = totals.find("bytes so far: ");
  if (at != std::string::npos &&
      std::sscanf(totals.c_str() + at, "bytes so far: %llu from the editor, %llu to it", &fromEditor, &toEditor) == 2) {
    std::printf("run: closed; the cables carried %llu bytes from the instrument and %llu to it\n", toEditor,
                fromEditor);
  } else {
    std::printf("run: closed\n");
  }
  DeleteFileA(log.c_str());
  return synced && shown && saved ? 0 : 1;
}
