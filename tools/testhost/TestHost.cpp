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
//     --pump MS          run the message loop for MS milliseconds after opening (the deferred
//                        connection runs there)
//     --texts            ask every parameter text into 9-byte buffers and every program name into
//                        25-byte buffers, each followed by canary bytes, and report them
//     --set-program N    effSetProgram N, then print effGetProgram (repeatable)
//     --set-parameter I:V  setParameter (index I, value V), then print getParameter (repeatable)
//     --events           send a note-on and note-off block through effProcessEvents and run one
//                        audio block; what the plug-in sends back is printed by the callback
//     --answer-boxes ok|ok:N|cancel  answer every message box of the plug-in at once (ok:N: the
//                        first N OK, the rest Cancel; each is named on the output), so that no
//                        question stops an unattended run
//     --chunks           after everything else: bank and preset getChunk (size and first four
//                        bytes), then the first instance closed and a new one given the bank chunk
//                        with setChunk, and that one's chunk given to a third; at each hop the
//                        program names and bank chunk are compared
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/vst/VstAbi.h"
#include "tools/testhost/EditorWindow.h"
#include "tools/testhost/VstHost.h"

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
    case audioMasterProcessEvents: {
      const auto* events = static_cast<const VstEvents*>(ptr);
      if (events == nullptr) return 0;
      for (int32_t i = 0; i < events->numEvents; ++i) {
        const auto* m = reinterpret_cast<const VstMidiEvent*>(events->events[i]);
        std::printf("host: processEvents type %d size %d data %02X %02X %02X\n", m->type, m->byteSize,
                    unsigned(uint8_t(m->midiData[0])), unsigned(uint8_t(m->midiData[1])),
                    unsigned(uint8_t(m->midiData[2])));
      }
      return 1;
    }
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
      return 1;
    default:
      return 0;
  }
}

intptr_t Dispatch(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                  float opt = 0.0f) {
  return VstDispatch(e, opcode, index, value, ptr, opt);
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

constexpr unsigned char kCanary = 0xA5;

// Asks a text into a buffer of size bytes followed by canaries; false when a canary was touched.
bool CanaryText(AEffect* e, int32_t opcode, int32_t index, int size, std::string* text) {
  std::vector<char> buffer(size_t(size) + 64, char(kCanary));
  buffer[0] = '\0';
  Dispatch(e, opcode, index, 0, buffer.data());
  bool intact = true;
  for (size_t i = size_t(size); i < buffer.size(); ++i) intact = intact && uint8_t(buffer[i]) == kCanary;
  buffer[size_t(size) - 1] = '\0';
  *text = buffer.data();
  return intact;
}

void ReportTexts(AEffect* e) {
  int names = 0, touched = 0;
  const int32_t paramOps[] = {effGetParamName, effGetParamLabel, effGetParamDisplay};
  for (int32_t i = 0; i < e->numParams; ++i) {
    for (int32_t op : paramOps) {
      std::string text;
      if (!CanaryText(e, op, i, 9, &text)) ++touched;
      if (op == effGetParamName && !text.empty()) ++names;
    }
  }
  std::printf("texts: %d non-empty parameter names, %d parameter texts past 9 bytes\n", names, touched);
  int programTouched = 0;
  for (int32_t i = 0; i < e->numPrograms; ++i) {
    std::string text;
    if (!CanaryText(e, effGetProgramNameIndexed, i, 25, &text)) ++programTouched;
  }
  std::string current;
  if (!CanaryText(e, effGetProgramName, 0, 25, &current)) ++programTouched;
  std::printf("texts: %d program names past 25 bytes\n", programTouched);
}

std::string ProgramNames(AEffect* e) {
  std::string all;
  for (int32_t i = 0; i < e->numPrograms; ++i) {
    char text[64] = {};
    Dispatch(e, effGetProgramNameIndexed, i, 0, text);
    all += text;
    all += '\n';
  }
  return all;
}

void SendEvents(AEffect* e) {
  VstMidiEvent notes[2] = {};
  const unsigned char data[2][3] = {{0x90, 0x3C, 0x64}, {0x80, 0x3C, 0x00}};
  for (int i = 0; i < 2; ++i) {
    notes[i].type = kVstMidiType;
    notes[i].byteSize = int32_t(sizeof(VstMidiEvent));
    notes[i].deltaFrames = i * 256;
    std::memcpy(notes[i].midiData, data[i], 3);
  }
  VstEvents block{};
  block.numEvents = 2;
  block.events[0] = reinterpret_cast<VstEvent*>(&notes[0]);
  block.events[1] = reinterpret_cast<VstEvent*>(&notes[1]);
  std::printf("processEvents -> %lld\n", (long long)Dispatch(e, effProcessEvents, 0, 0, &block));
  std::vector<float> left(512, 1.0f), right(512, 1.0f);
  float* outputs[2] = {left.data(), right.data()};
  e->processReplacing(e, nullptr, outputs, 512);
  bool silent = true;
  for (int i = 0; i < 512; ++i) silent = silent && left[i] == 0.0f && right[i] == 0.0f;
  std::printf("processReplacing: %s\n", silent ? "silent" : "not silent");
  // The note-off is due a few milliseconds into the block: time for it to leave before anything
  // closes the ports.
  PumpMessagesFor(200);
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
  int pumpMs = 0;
  bool texts = false, events = false, chunks = false;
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
    } else if (a == "--pump" && (v = next())) {
      pumpMs = std::atoi(v);
    } else if (a == "--texts") {
      texts = true;
    } else if (a == "--events") {
      events = true;
    } else if (a == "--answer-boxes" && (v = next())) {
      SetEnvironmentVariableA("TESKA_MESSAGE_BOX_ANSWER", v);
    } else if (a == "--chunks") {
      chunks = true;
    } else if (a == "--set-program" && (v = next())) {
      requests.push_back({'s', v});
    } else if (a == "--set-parameter" && (v = next())) {
      requests.push_back({'v', v});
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

  PluginModule module;
  std::string why;
  if (!LoadPluginModule(dll, &module, &why)) {
    std::printf("%s\n", why.c_str());
    return 1;
  }
  const VstMainProc entry = module.entry;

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
    if (pumpMs > 0) PumpMessagesFor(pumpMs);
    if (texts) ReportTexts(e);
    if (events) SendEvents(e);
    for (const Request& r : requests) {
      if (r.kind == 's') {
        Dispatch(e, effSetProgram, 0, std::atoi(r.text.c_str()));
        std::printf("setProgram %s -> program %lld\n", r.text.c_str(), (long long)Dispatch(e, effGetProgram));
      } else if (r.kind == 'v') {
        int index = std::atoi(r.text.c_str());
        float value = float(std::atof(r.text.c_str() + r.text.find(':') + 1));
        e->setParameter(e, index, value);
        std::printf("setParameter %s -> %.6f\n", r.text.c_str(), double(e->getParameter(e, index)));
      } else if (r.kind == 'o') {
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
  if (!effects.empty() && chunks) {
    AEffect* e = effects.front();
    void* data = nullptr;
    const intptr_t presetSize = Dispatch(e, effGetChunk, 1, 0, &data);
    const std::string preset(static_cast<const char*>(data ? data : ""), size_t(presetSize > 0 ? presetSize : 0));
    std::printf("getChunk preset -> %lld \"%.4s\"\n", (long long)presetSize, preset.c_str());
    data = nullptr;
    const intptr_t size = Dispatch(e, effGetChunk, 0, 0, &data);
    const std::string bank(static_cast<const char*>(data ? data : ""), size_t(size > 0 ? size : 0));
    std::printf("getChunk bank -> %lld \"%.4s\"\n", (long long)size, bank.c_str());
    const std::string names = ProgramNames(e);
    for (AEffect* x : effects) Dispatch(x, effClose);
    effects.clear();
    // Two hops: the first instance's chunk into a second, and the second's into a third. The first
    // hop shows what loading changes of the state as the instrument sent it; the second that a
    // chunk the editor loaded itself comes back byte for byte.
    std::string from = bank, fromNames = names;
    for (const char* hop : {"again", "third"}) {
      AEffect* next = entry(&HostCallback);
      std::printf("main[%s]: %s\n", hop, next ? "effect" : "null");
      if (next == nullptr) break;
      Dispatch(next, effOpen);
      std::string copy = from;
      std::printf("setChunk bank -> %lld\n",
                  (long long)Dispatch(next, effSetChunk, 0, intptr_t(copy.size()), copy.data()));
      void* again = nullptr;
      const intptr_t againSize = Dispatch(next, effGetChunk, 0, 0, &again);
      const std::string other(static_cast<const char*>(again ? again : ""), size_t(againSize > 0 ? againSize : 0));
      if (other == from) {
        std::printf("bank chunk after setChunk: same\n");
      } else {
        // Where the two first part, to tell a changed header from changed contents.
        size_t at = 0;
        while (at < other.size() && at < from.size() && other[at] == from[at]) ++at;
        std::printf("bank chunk after setChunk: different (%lld bytes, first difference at %zu)\n",
                    (long long)againSize, at);
      }
      const std::string otherNames = ProgramNames(next);
      std::printf("program names after setChunk: %s\n", otherNames == fromNames ? "same" : "different");
      Dispatch(next, effClose);
      from = other;
      fromNames = otherNames;
    }
  }
  for (AEffect* e : effects) Dispatch(e, effClose);
  FreePluginModule(&module);
  return 0;
}
