// The functions the stand-in winmm.dll exports (named in winmm.def): the MIDI port API over the
// devices of MIDIDriver.h, and the time functions over the performance counter.
#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/winmm-standin/MIDIDriver.h"
#include "tools/winmm-standin/PortPair.h"
#include "tools/winmm-standin/StandInConfig.h"

using namespace winmm_standin;

namespace {

std::string ModuleFolder() {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ModuleFolder), &self);
  char path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
  std::string s(path, n < MAX_PATH ? n : 0);
  size_t slash = s.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
}

bool ReadFile(const std::string& path, std::string* text) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, n);
  std::fclose(f);
  return true;
}

std::string Env(const char* name) {
  char value[1024];
  DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
  return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

// The ini named by TESKA_WINMM_INI, else teska-winmm.ini beside this DLL, else the defaults.
std::string LoadConfig(Config* config, std::vector<std::string>* errors) {
  std::string path = Env("TESKA_WINMM_INI");
  if (path.empty()) path = ModuleFolder() + "teska-winmm.ini";
  std::string text;
  if (ReadFile(path, &text)) *config = ParseConfig(text, errors);
  return path;
}

// A memory file named by a relative path lies beside the ini that names it.
std::string MemoryPath(const std::string& iniPath, const std::string& file) {
  const bool absolute = (!file.empty() && (file[0] == '/' || file[0] == '\\')) || (file.size() > 1 && file[1] == ':');
  if (absolute) return file;
  size_t slash = iniPath.find_last_of("\\/");
  return slash == std::string::npos ? file : iniPath.substr(0, slash + 1) + file;
}

// TESKA_WINMM_LOG, else the ini's log file; empty for none.
std::string LogFile(const Config& config) {
  std::string file = Env("TESKA_WINMM_LOG");
  return file.empty() ? config.logFile : file;
}

void WriteLog(const std::string& file, const char* text) {
  if (file.empty()) return;
  if (file == "-") {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, DWORD(std::strlen(text)), &written, nullptr);
  } else if (FILE* f = std::fopen(file.c_str(), "ab")) {
    std::fputs(text, f);
    std::fclose(f);
  }
}

// The ports, the open devices and the log: made on first use, kept for the life of the process.
struct StandIn {
  Config config;
  std::vector<std::shared_ptr<CPortPair>> pairs;
  std::mutex lock;
  std::map<uintptr_t, std::shared_ptr<COutDevice>> outs;
  std::map<uintptr_t, std::shared_ptr<CInDevice>> ins;
  uintptr_t nextHandle = 0x10000000;
  std::string logFile;

  StandIn() {
    std::vector<std::string> errors;
    std::string path = LoadConfig(&config, &errors);
    logFile = LogFile(config);
    for (const std::string& e : errors) Log("winmm stand-in: %s: %s\n", path.c_str(), e.c_str());
    for (const PortPair& port : config.pairs) {
      pairs.push_back(std::make_shared<CPortPair>(port, config));
      if (config.logShort) pairs.back()->SetShortLog([this](const std::string& text) { Log("%s", text.c_str()); });
    }
    if (!config.memoryFile.empty()) LoadMemory(MemoryPath(path, config.memoryFile));
  }

  // Every instrument pair takes the memory file. A refusal is never silent: without a log it goes
  // to the standard error.
  void LoadMemory(const std::string& file) {
    for (const std::shared_ptr<CPortPair>& pair : pairs) {
      if (!pair->IsInstrument()) continue;
      std::string why;
      if (pair->LoadMemory(file, &why)) {
        Log("winmm stand-in: %s: memory loaded from %s\n", pair->Name().c_str(), file.c_str());
        continue;
      }
      char text[768];
      std::snprintf(text, sizeof text, "winmm stand-in: %s: memory file %s refused (%s); the default memory stays\n",
                    pair->Name().c_str(), file.c_str(), why.c_str());
      WriteLog(logFile.empty() ? std::string("-") : logFile, text);
    }
  }

  void Log(const char* format, ...) {
    if (logFile.empty()) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    WriteLog(logFile, text);
  }

  std::shared_ptr<COutDevice> Out(HMIDIOUT handle) {
    std::lock_guard<std::mutex> g(lock);
    auto it = outs.find(reinterpret_cast<uintptr_t>(handle));
    return it == outs.end() ? nullptr : it->second;
  }
  std::shared_ptr<CInDevice> In(HMIDIIN handle) {
    std::lock_guard<std::mutex> g(lock);
    auto it = ins.find(reinterpret_cast<uintptr_t>(handle));
    return it == ins.end() ? nullptr : it->second;
  }
  uintptr_t NewHandle() {
    std::lock_guard<std::mutex> g(lock);
    nextHandle += 0x10;
    return nextHandle;
  }
};

StandIn& Get() {
  static StandIn* standIn = new StandIn;  // never destroyed: devices may outlive static destructors
  return *standIn;
}

// A device id, or the handle of an open device in its place; the mapper is the first port.
bool PairIndex(UINT_PTR id, bool output, size_t* index) {
  StandIn& s = Get();
  if (id == UINT_PTR(MIDI_MAPPER) || id == UINT(MIDI_MAPPER)) id = 0;
  if (id < s.pairs.size()) {
    *index = size_t(id);
    return true;
  }
  std::lock_guard<std::mutex> g(s.lock);
  if (output) {
    auto it = s.outs.find(id);
    if (it == s.outs.end()) return false;
    for (size_t i = 0; i < s.pairs.size(); ++i) {
      if (&it->second->Pair() == s.pairs[i].get()) *index = i;
    }
    return true;
  }
  auto it = s.ins.find(id);
  if (it == s.ins.end()) return false;
  for (size_t i = 0; i < s.pairs.size(); ++i) {
    if (&it->second->Pair() == s.pairs[i].get()) *index = i;
  }
  return true;
}

// The manufacturer and product ids of the system's generic MIDI driver, as USB-MIDI ports report.
constexpr WORD kMidMicrosoft = 1, kPidGenericMIDIIn = 9, kPidGenericMIDIOut = 10;
// The ids the maker's own USB-MIDI driver reports for the instrument's ports.
constexpr WORD kMidMaker = 55, kPidMakerIn = 5, kPidMakerOut = 6;

template <typename Caps>
void CopyCaps(const Caps& caps, void* out, UINT size) {
  std::memcpy(out, &caps, size < sizeof caps ? size : sizeof caps);
}

const char* ErrorText(MMRESULT error) {
  switch (error) {
    case MMSYSERR_NOERROR:
      return "No error.";
    case MMSYSERR_ERROR:
      return "The driver reported an error it did not name.";
    case MMSYSERR_BADDEVICEID:
      return "There is no MIDI device with this number.";
    case MMSYSERR_NOTENABLED:
      return "The driver is not enabled.";
    case MMSYSERR_ALLOCATED:
      return "The MIDI device is in use by another program.";
    case MMSYSERR_INVALHANDLE:
      return "The device handle is not valid.";
    case MMSYSERR_NODRIVER:
      return "There is no driver for this device.";
    case MMSYSERR_NOMEM:
      return "There is not enough memory for this operation.";
    case MMSYSERR_NOTSUPPORTED:
      return "The driver does not support this function.";
    case MMSYSERR_BADERRNUM:
      return "The error number is not known.";
    case MMSYSERR_INVALFLAG:
      return "A flag passed to the function is not valid.";
    case MMSYSERR_INVALPARAM:
      return "A parameter passed to the function is not valid.";
    case MIDIERR_UNPREPARED:
      return "The buffer header has not been prepared.";
    case MIDIERR_STILLPLAYING:
      return "Buffers are still queued at the device.";
    case MIDIERR_NOMAP:
      return "There is no MIDI map.";
    case MIDIERR_NOTREADY:
      return "The MIDI port is busy; try again later.";
    case MIDIERR_NODEVICE:
      return "The MIDI device named in the map is not installed.";
    case MIDIERR_INVALIDSETUP:
      return "The MIDI setup is damaged.";
    default:
      return nullptr;
  }
}

MMRESULT ErrorTextA(MMRESULT error, LPSTR text, UINT size) {
  if (text == nullptr) return MMSYSERR_INVALPARAM;
  if (size == 0) return MMSYSERR_NOERROR;
  const char* t = ErrorText(error);
  if (t == nullptr) {
    text[0] = 0;
    return MMSYSERR_BADERRNUM;
  }
  lstrcpynA(text, t, int(size));
  return MMSYSERR_NOERROR;
}

MMRESULT ErrorTextW(MMRESULT error, LPWSTR text, UINT size) {
  if (text == nullptr) return MMSYSERR_INVALPARAM;
  if (size == 0) return MMSYSERR_NOERROR;
  const char* t = ErrorText(error);
  if (t == nullptr) {
    text[0] = 0;
    return MMSYSERR_BADERRNUM;
  }
  MultiByteToWideChar(CP_ACP, 0, t, -1, text, int(size));
  text[size - 1] = 0;
  return MMSYSERR_NOERROR;
}

void FillName(const std::string& name, char* out) { lstrcpynA(out, name.c_str(), MAXPNAMELEN); }
void FillName(const std::string& name, WCHAR* out) {
  MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, out, MAXPNAMELEN);
  out[MAXPNAMELEN - 1] = 0;
}

template <typename Caps>
MMRESULT OutCaps(UINT_PTR id, Caps* caps, UINT size) {
  if (caps == nullptr) return MMSYSERR_INVALPARAM;
  size_t index = 0;
  if (!PairIndex(id, true, &index)) return MMSYSERR_BADDEVICEID;
  Caps c = {};
  const bool instrument = Get().pairs[index]->IsInstrument();
  c.wMid = instrument ? kMidMaker : kMidMicrosoft;
  c.wPid = instrument ? kPidMakerOut : kPidGenericMIDIOut;
  c.vDriverVersion = 0x0100;
  FillName(Get().pairs[index]->Name(), c.szPname);
  c.wTechnology = MOD_MIDIPORT;
  c.wChannelMask = 0xFFFF;
  CopyCaps(c, caps, size);
  return MMSYSERR_NOERROR;
}

template <typename Caps>
MMRESULT InCaps(UINT_PTR id, Caps* caps, UINT size) {
  if (caps == nullptr) return MMSYSERR_INVALPARAM;
  size_t index = 0;
  if (!PairIndex(id, false, &index)) return MMSYSERR_BADDEVICEID;
  Caps c = {};
  const bool instrument = Get().pairs[index]->IsInstrument();
  c.wMid = instrument ? kMidMaker : kMidMicrosoft;
  c.wPid = instrument ? kPidMakerIn : kPidGenericMIDIIn;
  c.vDriverVersion = 0x0100;
  FillName(Get().pairs[index]->Name(), c.szPname);
  CopyCaps(c, caps, size);
  return MMSYSERR_NOERROR;
}

// When a log is asked for, the program's output names the ports as soon as the DLL is loaded,
// whether or not anything opens them (only the configuration is read here: no thread, no port).
void Announce() {
  Config config;
  std::vector<std::string> errors;
  LoadConfig(&config, &errors);
  const std::string file = LogFile(config);
  if (file.empty()) return;
  for (size_t i = 0; i < config.pairs.size(); ++i) {
    const PortPair& port = config.pairs[i];
    char text[256];
    std::snprintf(text, sizeof text, "winmm stand-in: MIDI port %u \"%s\" (out and in): %s%s\n", unsigned(i),
                  port.name.c_str(),
                  port.farEnd == PortPair::FarEnd::Teska    ? "the simulated TESKA"
                  : port.farEnd == PortPair::FarEnd::Silent ? "silent"
                                                            : "a loopback cable",
                  config.pacing ? ", at MIDI wire speed" : "");
    WriteLog(file, text);
  }
}

std::mutex g_periodLock;
std::map<UINT, int> g_periods;

// Preparing only marks the header: the device's queue checks the flag.
MMRESULT PrepareHeader(bool deviceOpen, LPMIDIHDR header, UINT size) {
  if (!deviceOpen) return MMSYSERR_INVALHANDLE;
  if (MMRESULT r = CheckHeader(header, size)) return r;
  header->dwFlags |= MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Announce();
  return TRUE;
}

// MIDI output ------------------------------------------------------------------------------------

UINT WINAPI StandIn_midiOutGetNumDevs() { return UINT(Get().pairs.size()); }

MMRESULT WINAPI StandIn_midiOutGetDevCapsA(UINT_PTR id, LPMIDIOUTCAPSA caps, UINT size) {
  return OutCaps(id, caps, size);
}
MMRESULT WINAPI StandIn_midiOutGetDevCapsW(UINT_PTR id, LPMIDIOUTCAPSW caps, UINT size) {
  return OutCaps(id, caps, size);
}

MMRESULT WINAPI StandIn_midiOutGetErrorTextA(MMRESULT error, LPSTR text, UINT size) {
  return ErrorTextA(error, text, size);
}
MMRESULT WINAPI StandIn_midiOutGetErrorTextW(MMRESULT error, LPWSTR text, UINT size) {
  return ErrorTextW(error, text, size);
}

MMRESULT WINAPI StandIn_midiOutOpen(LPHMIDIOUT device, UINT id, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
  if (device == nullptr) return MMSYSERR_INVALPARAM;
  *device = nullptr;
  StandIn& s = Get();
  if (id == UINT(MIDI_MAPPER)) id = 0;
  if (id >= s.pairs.size()) return MMSYSERR_BADDEVICEID;
  Notify notify;
  if (MMRESULT r = MakeNotify(callback, instance, flags, &notify)) return r;
  std::shared_ptr<CPortPair> pair = s.pairs[id];
  if (!pair->ClaimOut()) return MMSYSERR_ALLOCATED;
  const uintptr_t handle = s.NewHandle();
  auto out = std::make_shared<COutDevice>(reinterpret_cast<HANDLE>(handle), pair, notify, s.config.pacing);
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.outs[handle] = out;
  }
  *device = reinterpret_cast<HMIDIOUT>(handle);
  if (!out->Launch(MOM_OPEN)) {
    std::lock_guard<std::mutex> g(s.lock);
    s.outs.erase(handle);
    *device = nullptr;
    pair->ReleaseOut();
    return MMSYSERR_NOMEM;
  }
  s.Log("winmm stand-in: midiOutOpen %u \"%s\"\n", id, pair->Name().c_str());
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI StandIn_midiOutClose(HMIDIOUT device) {
  StandIn& s = Get();
  auto out = s.Out(device);
  if (!out) return MMSYSERR_INVALHANDLE;
  if (MMRESULT r = out->Close()) return r;
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.outs.erase(reinterpret_cast<uintptr_t>(device));
  }
  out->Pair().ReleaseOut();
  s.Log("winmm stand-in: midiOutClose \"%s\"\n", out->Pair().Name().c_str());
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI StandIn_midiOutReset(HMIDIOUT device) {
  auto out = Get().Out(device);
  return out ? out->Reset() : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI StandIn_midiOutShortMsg(HMIDIOUT device, DWORD message) {
  auto out = Get().Out(device);
  return out ? out->ShortMsg(message) : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI StandIn_midiOutLongMsg(HMIDIOUT device, LPMIDIHDR header, UINT size) {
  auto out = Get().Out(device);
  return out ? out->LongMsg(header, size) : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI StandIn_midiOutPrepareHeader(HMIDIOUT device, LPMIDIHDR header, UINT size) {
  return PrepareHeader(Get().Out(device) != nullptr, header, size);
}

MMRESULT WINAPI StandIn_midiOutUnprepareHeader(HMIDIOUT device, LPMIDIHDR header, UINT size) {
  auto out = Get().Out(device);
  return out ? out->Unprepare(header, size) : MMSYSERR_INVALHANDLE;
}

// MIDI input -------------------------------------------------------------------------------------

UINT WINAPI StandIn_midiInGetNumDevs() { return UINT(Get().pairs.size()); }

MMRESULT WINAPI StandIn_midiInGetDevCapsA(UINT_PTR id, LPMIDIINCAPSA caps, UINT size) { return InCaps(id, caps, size); }
MMRESULT WINAPI StandIn_midiInGetDevCapsW(UINT_PTR id, LPMIDIINCAPSW caps, UINT size) { return InCaps(id, caps, size); }

MMRESULT WINAPI StandIn_midiInGetErrorTextA(MMRESULT error, LPSTR text, UINT size) {
  return ErrorTextA(error, text, size);
}
MMRESULT WINAPI StandIn_midiInGetErrorTextW(MMRESULT error, LPWSTR text, UINT size) {
  return ErrorTextW(error, text, size);
}

MMRESULT WINAPI StandIn_midiInOpen(LPHMIDIIN device, UINT id, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
  if (device == nullptr) return MMSYSERR_INVALPARAM;
  *device = nullptr;
  StandIn& s = Get();
  if (id >= s.pairs.size()) return MMSYSERR_BADDEVICEID;
  Notify notify;
  if (MMRESULT r = MakeNotify(callback, instance, flags, &notify)) return r;
  std::shared_ptr<CPortPair> pair = s.pairs[id];
  if (!pair->ClaimIn()) return MMSYSERR_ALLOCATED;
  const uintptr_t handle = s.NewHandle();
  auto in = std::make_shared<CInDevice>(reinterpret_cast<HANDLE>(handle), pair, notify, s.config.pacing);
  in->SetBufferWait(s.config.bufferWaitMs);
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.ins[handle] = in;
  }
  *device = reinterpret_cast<HMIDIIN>(handle);
  if (!in->Launch(MIM_OPEN)) {
    std::lock_guard<std::mutex> g(s.lock);
    s.ins.erase(handle);
    *device = nullptr;
    pair->ReleaseIn();
    return MMSYSERR_NOMEM;
  }
  pair->AttachIn(in);
  s.Log("winmm stand-in: midiInOpen %u \"%s\"\n", id, pair->Name().c_str());
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI StandIn_midiInClose(HMIDIIN device) {
  StandIn& s = Get();
  auto in = s.In(device);
  if (!in) return MMSYSERR_INVALHANDLE;
  if (MMRESULT r = in->Close()) return r;
  in->Pair().AttachIn(nullptr);
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.ins.erase(reinterpret_cast<uintptr_t>(device));
  }
  in->Pair().ReleaseIn();
  if (uint64_t lost = in->LostBytes())
    s.Log("winmm stand-in: %llu input bytes found no buffer\n", (unsigned long long)lost);
  s.Log("winmm stand-in: midiInClose \"%s\" (bytes so far: %llu from the editor, %llu to it)\n",
        in->Pair().Name().c_str(), (unsigned long long)in->Pair().BytesFromEditor(),
        (unsigned long long)in->Pair().BytesToEditor());
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI StandIn_midiInReset(HMIDIIN device) {
  auto in = Get().In(device);
  return in ? in->Reset() : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI StandIn_midiInStart(HMIDIIN device) {
  auto in = Get().In(device);
  return in ? in->Start() : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI StandIn_midiInStop(HMIDIIN device) {
  auto in = Get().In(device);
  return in ? in->Stop() : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI StandIn_midiInAddBuffer(HMIDIIN device, LPMIDIHDR header, UINT size) {
  auto in = Get().In(device);
  return in ? in->AddBuffer(header, size) : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI StandIn_midiInPrepareHeader(HMIDIIN device, LPMIDIHDR header, UINT size) {
  return PrepareHeader(Get().In(device) != nullptr, header, size);
}

MMRESULT WINAPI StandIn_midiInUnprepareHeader(HMIDIIN device, LPMIDIHDR header, UINT size) {
  auto in = Get().In(device);
  return in ? in->Unprepare(header, size) : MMSYSERR_INVALHANDLE;
}

// Time -------------------------------------------------------------------------------------------

DWORD WINAPI StandIn_timeGetTime() { return DWORD(NowUs() / 1000); }

MMRESULT WINAPI StandIn_timeGetDevCaps(LPTIMECAPS caps, UINT size) {
  if (caps == nullptr || size < sizeof(TIMECAPS)) return TIMERR_NOCANDO;
  caps->wPeriodMin = 1;
  caps->wPeriodMax = 1000000;
  return TIMERR_NOERROR;
}

MMRESULT WINAPI StandIn_timeBeginPeriod(UINT period) {
  if (period < 1 || period > 1000000) return TIMERR_NOCANDO;
  std::lock_guard<std::mutex> g(g_periodLock);
  ++g_periods[period];
  return TIMERR_NOERROR;
}

MMRESULT WINAPI StandIn_timeEndPeriod(UINT period) {
  std::lock_guard<std::mutex> g(g_periodLock);
  auto it = g_periods.find(period);
  if (it == g_periods.end()) return TIMERR_NOCANDO;
  if (--it->second == 0) g_periods.erase(it);
  return TIMERR_NOERROR;
}

// What the end-to-end tests ask of the instrument behind a port (named as the port list names it).
// Not part of WinMM: a test finds them with GetProcAddress on the loaded winmm.dll.

namespace {
std::shared_ptr<CPortPair> PairNamed(const char* name) {
  if (name == nullptr) return nullptr;
  for (const std::shared_ptr<CPortPair>& pair : Get().pairs)
    if (pair->Name() == name) return pair;
  return nullptr;
}
}  // namespace

// The instrument's whole memory in the editor's image layout; size must be the image's. 1 or 0.
int WINAPI StandIn_TestReadMemory(const char* port, unsigned char* out, size_t size) {
  auto pair = PairNamed(port);
  return pair && pair->ReadMemory(out, size) ? 1 : 0;
}

// The instrument sends a message of its own (a change made on its panel) to the editor. 1 or 0.
int WINAPI StandIn_TestSendFromInstrument(const char* port, const unsigned char* bytes, size_t length) {
  auto pair = PairNamed(port);
  return pair && pair->SendFromInstrument(bytes, length) ? 1 : 0;
}

// The instrument's mode byte; -1 without an instrument.
int WINAPI StandIn_TestMode(const char* port) {
  auto pair = PairNamed(port);
  return pair ? pair->Mode() : -1;
}

// The last value a parameter change gave the key ("param SS PPPP" in hex). 1 when one came.
int WINAPI StandIn_TestParam(const char* port, const char* key, int32_t* value) {
  auto pair = PairNamed(port);
  return pair && key != nullptr && pair->Param(key, value) ? 1 : 0;
}

// The parameter changes the instrument took, one line per part ("<count> <part>"): copies what
// fits of the text, always ended by a zero, and answers the text's whole length.
size_t WINAPI StandIn_TestParamCounts(const char* port, char* out, size_t size) {
  auto pair = PairNamed(port);
  const std::string text = pair ? pair->ParamCounts() : std::string();
  if (out != nullptr && size > 0) {
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
  }
  return text.size();
}

// The short messages the instrument heard, oldest first (status in bits 0-7, data in 8-23):
// copies up to max of the last ones and answers how many it holds.
size_t WINAPI StandIn_TestShortMessages(const char* port, uint32_t* out, size_t max) {
  auto pair = PairNamed(port);
  if (!pair) return 0;
  const std::vector<uint32_t> heard = pair->ShortMessages();
  const size_t first = heard.size() > max ? heard.size() - max : 0;
  for (size_t i = first; out != nullptr && i < heard.size(); ++i) out[i - first] = heard[i];
  return heard.size();
}

// The bytes that crossed the port's cables each way since the process began. 1 or 0.
int WINAPI StandIn_TestTraffic(const char* port, uint64_t* fromEditor, uint64_t* toEditor) {
  auto pair = PairNamed(port);
  if (!pair) return 0;
  if (fromEditor) *fromEditor = pair->BytesFromEditor();
  if (toEditor) *toEditor = pair->BytesToEditor();
  return 1;
}

// The platform code linked in here reads the clock through the import of timeGetTime: it gets this
// DLL's own function, so the stand-in never imports from a winmm.dll (itself).
void* __imp_timeGetTime = reinterpret_cast<void*>(&StandIn_timeGetTime);

}  // extern "C"
