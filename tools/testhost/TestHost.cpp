// A small VST 2 host for tests and for running the editor: loads a plug-in DLL, calls its `main`
// with a host callback, opens the effect and prints what it reports, then runs the dispatcher
// opcodes it was asked for and prints their answers.
//
//   testhost [options] PLUGIN.dll
//     --product NAME     the host product string (default "TESKA Editor", the standalone host)
//     --host-version N   the answer to the version request (default 2400; 0 makes main refuse)
//     --vendor-version N the host vendor version (default 1)
//     --long-strings N   answer the product and vendor string requests with N-byte texts (the
//                        names padded with '.'), written whole as careless hosts do
//     --instances N      call main N times, keeping every effect open (single-instance check)
//     --op OPCODE[:INDEX[:VALUE]]  run a dispatcher opcode and print its result (repeatable)
//     --can-do TEXT      ask effCanDo with TEXT (repeatable)
//     --pin in|out:INDEX ask for input or output pin properties (repeatable)
//     --editor MS        open the editor in a window for MS milliseconds (0: until it is closed)
//     --screenshot FILE  with --editor: save what the screen shows of the editor (BMP)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/vst/VstAbi.h"
#include "tools/testhost/EditorWindow.h"

namespace {
std::string g_product = "TESKA Editor";
intptr_t g_hostVersion = 2400;
intptr_t g_vendorVersion = 1;
const char kVendor[] = "TESKA Test Host";
size_t g_longStrings = 0;

// Writes a host text into the plug-in's buffer: cut to the interface's limit, or, with
// --long-strings, padded to that many bytes and written whole.
void WriteHostText(void* ptr, const std::string& text, int limit) {
  if (ptr == nullptr) return;
  if (g_longStrings == 0) {
    std::snprintf(static_cast<char*>(ptr), size_t(limit), "%s", text.c_str());
    return;
  }
  std::string padded = text.substr(0, g_longStrings);
  padded.resize(g_longStrings, '.');
  std::memcpy(ptr, padded.c_str(), padded.size() + 1);
}

intptr_t VST_CALL HostCallback(AEffect* /*effect*/, int32_t opcode, int32_t /*index*/, intptr_t value, void* ptr,
                               float /*opt*/) {
  switch (opcode) {
    case audioMasterVersion:
      return g_hostVersion;
    case audioMasterGetProductString:
      WriteHostText(ptr, g_product, kVstMaxProductStrLen);
      return 1;
    case audioMasterGetVendorString:
      WriteHostText(ptr, kVendor, kVstMaxVendorStrLen);
      return 1;
    case audioMasterGetVendorVersion:
      return g_vendorVersion;
    case audioMasterWantMidi:
      std::printf("host: wantEvents %d\n", int(value));
      return 1;
    case audioMasterUpdateDisplay:
      std::printf("host: updateDisplay\n");
      return 1;
    case audioMasterGetSampleRate:
      return 44100;
    case audioMasterGetBlockSize:
      return 512;
    default:
      return 0;
  }
}

using MainProc = AEffect*(VST_CALL*)(audioMasterCallback);

intptr_t Dispatch(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                  float opt = 0.0f) {
  return e->dispatcher(e, opcode, index, value, ptr, opt);
}

std::string FlagNames(int32_t flags) {
  struct Name {
    int32_t bit;
    const char* name;
  } const names[] = {{effFlagsHasEditor, "hasEditor"},
                     {effFlagsCanMono, "canMono"},
                     {effFlagsCanReplacing, "canReplacing"},
                     {effFlagsProgramChunks, "programChunks"},
                     {effFlagsIsSynth, "isSynth"},
                     {effFlagsNoSoundInStop, "noSoundInStop"},
                     {effFlagsCanDoubleReplacing, "canDoubleReplacing"}};
  std::string s;
  for (const Name& n : names) {
    if (flags & n.bit) {
      if (!s.empty()) s += ' ';
      s += n.name;
    }
  }
  return s;
}

void PrintIdentity(AEffect* e) {
  char magic[5] = {char(e->magic >> 24), char(e->magic >> 16), char(e->magic >> 8), char(e->magic), 0};
  std::printf("magic: %s\n", magic);
  std::printf("uniqueID: 0x%08X\n", unsigned(e->uniqueID));
  std::printf("numParams: %d\n", e->numParams);
  std::printf("numPrograms: %d\n", e->numPrograms);
  std::printf("numInputs: %d\n", e->numInputs);
  std::printf("numOutputs: %d\n", e->numOutputs);
  std::printf("flags: 0x%08X %s\n", unsigned(e->flags), FlagNames(e->flags).c_str());
  char text[256] = {};
  Dispatch(e, effGetEffectName, 0, 0, text);
  std::printf("effectName: %s\n", text);
  std::memset(text, 0, sizeof text);
  Dispatch(e, effGetVendorString, 0, 0, text);
  std::printf("vendor: %s\n", text);
  std::memset(text, 0, sizeof text);
  Dispatch(e, effGetProductString, 0, 0, text);
  std::printf("product: %s\n", text);
  std::printf("vendorVersion: 0x%08X\n", unsigned(Dispatch(e, effGetVendorVersion)));
  std::printf("plugCategory: %d\n", int(Dispatch(e, effGetPlugCategory)));
  std::printf("vstVersion: %d\n", int(Dispatch(e, effGetVstVersion)));
}

int Usage() {
  std::fprintf(stderr,
               "usage: testhost [--product NAME] [--host-version N] [--vendor-version N] [--long-strings N] "
               "[--instances N] "
               "[--op OPCODE[:INDEX[:VALUE]]] [--can-do TEXT] [--pin in|out:INDEX] [--editor MS [--screenshot FILE]] "
               "PLUGIN.dll\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string dll;
  int instances = 1;
  int editorMs = -1;
  const char* screenshot = nullptr;
  struct Request {
    char kind;  // 'o' opcode, 'c' canDo, 'p' pin
    std::string text;
  };
  std::vector<Request> requests;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--product" && (v = next())) {
      g_product = v;
    } else if (a == "--host-version" && (v = next())) {
      g_hostVersion = std::strtol(v, nullptr, 0);
    } else if (a == "--vendor-version" && (v = next())) {
      g_vendorVersion = std::strtol(v, nullptr, 0);
    } else if (a == "--long-strings" && (v = next())) {
      g_longStrings = size_t(std::strtoul(v, nullptr, 0));
    } else if (a == "--instances" && (v = next())) {
      instances = std::atoi(v);
    } else if (a == "--editor" && (v = next())) {
      editorMs = std::atoi(v);
    } else if (a == "--screenshot" && (v = next())) {
      screenshot = v;
    } else if (a == "--op" && (v = next())) {
      requests.push_back({'o', v});
    } else if (a == "--can-do" && (v = next())) {
      requests.push_back({'c', v});
    } else if (a == "--pin" && (v = next())) {
      requests.push_back({'p', v});
    } else if (!a.empty() && a[0] != '-' && dll.empty()) {
      dll = a;
    } else {
      return Usage();
    }
  }
  if (dll.empty()) return Usage();
  setvbuf(stdout, nullptr, _IONBF, 0);

  HMODULE module = LoadLibraryA(dll.c_str());
  if (!module) {
    std::printf("load: failed (%lu)\n", GetLastError());
    return 1;
  }
  auto entry = reinterpret_cast<MainProc>(reinterpret_cast<void*>(GetProcAddress(module, "main")));
  if (!entry) {
    std::printf("load: no main export\n");
    return 1;
  }

  std::vector<AEffect*> effects;
  for (int n = 0; n < instances; ++n) {
    AEffect* e = entry(&HostCallback);
    std::printf("main[%d]: %s\n", n, e ? "effect" : "null");
    if (e) effects.push_back(e);
  }
  if (!effects.empty()) {
    AEffect* e = effects.front();
    Dispatch(e, effOpen);
    PrintIdentity(e);
    for (const Request& r : requests) {
      if (r.kind == 'o') {
        long opcode = 0, index = 0, value = 0;
        std::sscanf(r.text.c_str(), "%ld:%ld:%ld", &opcode, &index, &value);
        intptr_t result = Dispatch(e, int32_t(opcode), int32_t(index), value);
        std::printf("op %ld:%ld:%ld -> %lld\n", opcode, index, value, (long long)result);
      } else if (r.kind == 'c') {
        std::printf("canDo \"%s\" -> %lld\n", r.text.c_str(),
                    (long long)Dispatch(e, effCanDo, 0, 0, const_cast<char*>(r.text.c_str())));
      } else {
        VstPinProperties pin{};
        bool output = r.text.rfind("out:", 0) == 0;
        int index = std::atoi(r.text.c_str() + r.text.find(':') + 1);
        intptr_t ok = Dispatch(e, output ? effGetOutputProperties : effGetInputProperties, index, 0, &pin);
        if (ok) {
          std::printf("pin %s -> 1 \"%s\" flags %d\n", r.text.c_str(), pin.label, pin.flags);
        } else {
          std::printf("pin %s -> 0\n", r.text.c_str());
        }
      }
    }
  }
  if (!effects.empty() && editorMs >= 0) RunEditorWindow(effects.front(), editorMs, screenshot);
  for (AEffect* e : effects) Dispatch(e, effClose);
  FreeLibrary(module);
  return 0;
}
