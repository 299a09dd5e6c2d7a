#include "tests/e2e/E2eHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "files/FileIO.h"
#include "model/SynthMemoryImage.h"

namespace N58237::e2e {

namespace {

E2eHost* g_host = nullptr;  // the one host of the process (the callback has no user data)
// Set by ConfigureStandIn, without a trailing backslash; StandInLog builds its path from it, so
// that call has to come first.
std::string g_iniFolder;

// Wine shows the Unix root as drive Z: by default, so /tmp/shots becomes Z:/tmp/shots with its
// slashes kept. Any other path, the empty one included, passes unchanged.
std::string WindowsPath(const std::string& path) { return !path.empty() && path[0] == '/' ? "Z:" + path : path; }

// Declared ahead because Load hands out its address before the definition further down.
intptr_t VST_CALL HostCallback(AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

// The stand-in's own functions for tests, found on the winmm.dll the plug-in loaded.
template <typename F>
F StandIn(const char* name) {
  // GetModuleHandleA neither loads the DLL nor adds a reference, so the answer is null until
  // something has loaded winmm.dll. Callers check for null.
  HMODULE winmm = GetModuleHandleA("winmm.dll");
  // Nothing checks F against the export: the signature a caller writes, WINAPI included, has to
  // match the function of that name.
  return winmm ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(winmm, name))) : nullptr;
}

std::string Narrow(const wchar_t* text) {
  // The zeroed buffer is offered one byte short, so a terminator is left even when the text does
  // not fit.
  char out[2048] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out - 1, nullptr, nullptr);
  return out;
}

// A window's text without sending it a message (the window's thread may sit in a modal loop).
std::string TextOf(HWND window) {
  wchar_t text[2048] = {};
  InternalGetWindowText(window, text, 2047);
  return Narrow(text);
}

// "#32770" is the window class Windows gives its standard dialogs, message boxes included. A
// longer class name is cut to 15 characters and so still compares unequal.
bool IsDialog(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return std::strcmp(name, "#32770") == 0;
}

// The visible dialogs of this process (message boxes and progress windows).
std::vector<HWND> ProcessDialogs() {
  struct Found {
    DWORD pid;
    std::vector<HWND> windows;
  } found{GetCurrentProcessId(), {}};
  // EnumWindows takes a plain function pointer, so the lambda cannot capture; the process id and
  // the result list travel through the LPARAM. The call returns after the last window, so the
  // local struct outlives its use.
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* f = reinterpret_cast<Found*>(data);
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid == f->pid && IsWindowVisible(window) && IsDialog(window)) f->windows.push_back(window);
        // TRUE asks for the next window; FALSE would end the enumeration early.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

// A message box's text sits in the static of id 0xFFFF.
constexpr int kMessageBoxTextId = 0xFFFF;

// The common file dialogs' file-name box (an edit, or a combo box holding one): such a dialog is
// answered by the test that opened it, never by the box watcher.
bool IsFileDialog(HWND dialog) { return GetDlgItem(dialog, 1152) != nullptr || GetDlgItem(dialog, 1148) != nullptr; }

}  // namespace

void E2eHost::ConfigureStandIn(const std::string& extraIni) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // The process id keeps test programs that run side by side from sharing an ini and a log.
  // GetTempPathA's answer already ends in a backslash.
  g_iniFolder = std::string(temp) + "teska-e2e-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(g_iniFolder.c_str(), nullptr);
  const std::string log = g_iniFolder + "\\winmm.log";
  // A process id can come back, so a log left by an earlier run is removed before StandInLog could
  // report it.
  DeleteFileA(log.c_str());
  const std::string ini = g_iniFolder + "\\teska-winmm.ini";
  if (FILE* f = std::fopen(ini.c_str(), "wb")) {
    // extraIni follows the [log] keys directly, so it needs a section header of its own for keys
    // that belong elsewhere.
    std::fprintf(f, "[log]\nfile = %s\n%s\n", log.c_str(), extraIni.c_str());
    std::fclose(f);
  }
  SetEnvironmentVariableA("TESKA_WINMM_INI", ini.c_str());
  // The plug-in asks its questions through real message boxes, answered by the watcher.
  SetEnvironmentVariableA("TESKA_MESSAGE_BOX_ANSWER", nullptr);
}

std::string E2eHost::StandInLog() {
  std::string text;
  // A log that cannot be opened gives an empty text, the same answer as an empty log.
  if (FILE* f = std::fopen((g_iniFolder + "\\winmm.log").c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

// The box watcher starts only once the plug-in's module and the DLLs it imports are loaded, and
// after this thread has used the window system. Under Wine a process's first window call sets up
// the window system once for the whole process; when the watcher's first call did that while
// this thread was loading a DLL whose start-up registers window classes, each waited for the
// other and the process hung before the plug-in ran (now and then, on a busy machine).
E2eHost::E2eHost() { ProcessDialogs(); }

// The effect is closed while the watcher still runs, so a box shown during closing still gets its
// answer. The join has to come before the members go: destroying a joinable std::thread ends the
// process.
E2eHost::~E2eHost() {
  Unload();
  m_watch = false;
  if (m_watcher.joinable()) m_watcher.join();
}

bool E2eHost::Load(std::string* why) {
  if (m_effect != nullptr) return true;
  // After an Unload the entry is still set, so a later Load skips this step and only calls main
  // and effOpen again.
  if (m_module.entry == nullptr && !LoadPluginModule(TESKA_PLUGIN_DLL, &m_module, why)) return false;
  // Started before main is called, so that a box shown in main or effOpen already finds its
  // watcher.
  if (!m_watcher.joinable()) m_watcher = std::thread([this] { WatchBoxes(); });
  // Set before main runs, because the plug-in may call back from inside it and HostCallback
  // records nothing while g_host is null.
  g_host = this;
  m_effect = m_module.entry(&HostCallback);
  if (m_effect == nullptr) {
    if (why) *why = "main answered no effect";
    return false;
  }
  VstDispatch(m_effect, effOpen);
  return true;
}

void E2eHost::Unload() {
  if (m_effect == nullptr) return;
  CloseEditor();
  VstDispatch(m_effect, effClose);
  // Cleared before the last Pump, which would otherwise be free to send effEditIdle to a closed
  // effect.
  m_effect = nullptr;
  Pump(50);
}

void E2eHost::Pump(int ms) {
  const DWORD start = GetTickCount();
  // Starting one tick in the past makes the first effEditIdle due at once. The unsigned
  // differences stay right when GetTickCount wraps round to zero.
  DWORD lastIdle = start - kTickMs;
  // The body runs at least once, so Pump(0) still empties the queue.
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Ticks are counted in this loop and in Tick only; those dispatched by a modal loop inside
      // the plug-in are not in m_ticks.
      if (msg.message == kEditorTickMessage) ++m_ticks;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (m_effect != nullptr && m_frame.hwnd != nullptr && GetTickCount() - lastIdle >= DWORD(kTickMs)) {
      lastIdle = GetTickCount();
      VstDispatch(m_effect, effEditIdle);
    }
    // Sleeps until input arrives, 5 ms at most: the loop does not spin, yet it looks at the idle
    // time often enough for a 16 ms tick.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  } while (GetTickCount() - start < DWORD(ms));
}

void E2eHost::Tick(int ticks) {
  if (m_frame.hwnd == nullptr) {
    Pump(ticks * kTickMs);
    return;
  }
  // With m_ticks at 10, Tick(2) runs until 12. The loop below gives up after one second per tick
  // asked for, so an editor that has stopped ticking delays a test but does not hang it. Nothing
  // reports the shortfall; compare Ticks() where it matters.
  const uint64_t until = m_ticks + uint64_t(ticks);
  const DWORD start = GetTickCount();
  while (m_ticks < until && GetTickCount() - start < DWORD(1000 * ticks)) {
    MSG msg;
    // One message at a time, so that no tick beyond the last one asked for runs.
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == kEditorTickMessage) ++m_ticks;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      continue;
    }
    // Reached whenever the queue is empty, so idle calls come about every 5 ms here and not at
    // Pump's 16 ms pace.
    if (m_effect != nullptr) VstDispatch(m_effect, effEditIdle);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  // WM_PAINT comes after other messages in the queue and may still be pending when the loop ends.
  // Without an invalidate flag this paints at once only what is already marked as changed,
  // children included.
  RedrawWindow(m_frame.hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool E2eHost::PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // The condition is asked once more at the deadline, so one that has just come true still
    // counts. A timeout of 0 only reports the present state.
    if (GetTickCount() - start >= DWORD(timeoutMs)) return done();
    Pump(kTickMs);
  }
  return true;
}

bool E2eHost::WaitSynchronised(int timeoutMs) {
  const DWORD start = GetTickCount();
  if (!PumpUntil([&] { return BytesToEditor() >= kImageSize; }, timeoutMs)) return false;
  // The quiet phase gets what is left of the time: 45000 ms used out of 120000 leaves 75000. The
  // clamp to 0 matters because a negative timeout would turn into a huge DWORD in PumpUntil.
  return WaitQuiet(1000, std::max(0, timeoutMs - int(GetTickCount() - start)));
}

bool E2eHost::WaitQuiet(int stillMs, int timeoutMs) {
  // A value no real count reaches, so the first check always sees a change and starts the still
  // period there.
  uint64_t last = ~uint64_t(0);
  DWORD stillSince = GetTickCount();
  return PumpUntil(
      [&] {
        const uint64_t now = BytesToEditor() + BytesFromEditor();
        if (now != last) {
          last = now;
          stillSince = GetTickCount();
        }
        // A visible dialog of any kind holds the answer back, but it does not restart the still
        // period: if the traffic has already been still long enough, the wait ends as soon as the
        // dialog goes.
        return GetTickCount() - stillSince >= DWORD(stillMs) && ProcessDialogs().empty();
      },
      timeoutMs);
}

bool E2eHost::OpenEditor() {
  if (m_effect == nullptr) return false;
  if (m_frame.hwnd != nullptr) return true;
  if (!OpenEditorFrame(m_effect, &m_frame)) return false;
  ShowWindow(m_frame.hwnd, SW_SHOWNORMAL);
  UpdateWindow(m_frame.hwnd);
  Tick(2);
  return true;
}

void E2eHost::CloseEditor() {
  if (m_effect == nullptr || m_frame.hwnd == nullptr) return;
  CloseEditorFrame(m_effect, &m_frame);
  Pump(20);
}

// GW_CHILD gives the frame's child at the top of the Z order.
HWND E2eHost::EditorWindow() const { return m_frame.hwnd != nullptr ? GetWindow(m_frame.hwnd, GW_CHILD) : nullptr; }

HWND E2eHost::WindowAt(int x, int y, POINT* local) const {
  HWND window = m_frame.hwnd;
  POINT at{x, y};
  if (window == nullptr) return nullptr;
  for (;;) {
    // ChildWindowFromPointEx looks at direct children only, hence one level per round. Null means
    // the point lies outside the window, and the window itself means no child is there; either way
    // the last window reached is the answer.
    HWND child = ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (child == nullptr || child == window) break;
    // The next round needs the point in the child's own coordinates: for a child at (100, 40), the
    // point (130, 50) becomes (30, 10).
    MapWindowPoints(window, child, &at, 1);
    window = child;
  }
  if (local) *local = at;
  return window;
}

namespace {
// Posted, not sent: the call returns before the window has handled the message, which happens in a
// later Pump or Tick.
void PostMouse(HWND window, UINT message, POINT at, WPARAM keys) {
  PostMessageA(window, message, keys, MAKELPARAM(at.x, at.y));
}
}  // namespace

// The pointer goes to the editor's point (x, y) and the left button goes down there; returns the
// window under the point (and the point in its client area), or null when nothing is there.
HWND E2eHost::PressAt(int x, int y, POINT* local) {
  HWND window = WindowAt(x, y, local);
  if (window == nullptr) return nullptr;
  // local must not be null here, although WindowAt accepts that. The button stays down on return;
  // the caller posts the release to the returned window.
  POINT screen = *local;
  ClientToScreen(window, &screen);
  SetCursorPos(screen.x, screen.y);
  // Lets the mouse moves the system itself makes for the new cursor position go through before the
  // press.
  Pump(20);
  PostMouse(window, WM_MOUSEMOVE, *local, 0);
  PostMouse(window, WM_LBUTTONDOWN, *local, MK_LBUTTON);
  return window;
}

void E2eHost::Click(int x, int y) {
  POINT local{};
  HWND window = PressAt(x, y, &local);
  if (window == nullptr) return;
  Pump(20);
  PostMouse(window, WM_LBUTTONUP, local, 0);
  Tick(2);
}

void E2eHost::DoubleClick(int x, int y) {
  POINT local{};
  HWND window = PressAt(x, y, &local);
  if (window == nullptr) return;
  PostMouse(window, WM_LBUTTONUP, local, 0);
  // Windows makes double clicks out of hardware input only, not out of posted messages, so the
  // second press is posted as WM_LBUTTONDBLCLK, in the usual order down, up, double click, up.
  PostMouse(window, WM_LBUTTONDBLCLK, local, MK_LBUTTON);
  PostMouse(window, WM_LBUTTONUP, local, 0);
  Tick(2);
}

void E2eHost::Drag(int x, int y, int dx, int dy) {
  POINT local{};
  HWND window = PressAt(x, y, &local);
  if (window == nullptr) return;
  Pump(20);
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    // Multiplying before dividing keeps the rounding from adding up: dx = 10 gives 2, 5, 7 and 10,
    // so the last step lands exactly on the end point. All moves go to the window that was
    // pressed, even when the point leaves it, as under mouse capture.
    const POINT to{local.x + dx * i / kSteps, local.y + dy * i / kSteps};
    POINT toScreen = to;
    ClientToScreen(window, &toScreen);
    SetCursorPos(toScreen.x, toScreen.y);
    PostMouse(window, WM_MOUSEMOVE, to, MK_LBUTTON);
    Pump(20);
  }
  PostMouse(window, WM_LBUTTONUP, POINT{local.x + dx, local.y + dy}, 0);
  Tick(2);
}

void E2eHost::Type(const std::string& text, bool pressReturn) {
  // GetFocus knows only windows of the calling thread and is null when none of them has the focus.
  HWND keys = GetFocus();
  if (keys == nullptr) keys = EditorWindow();
  // The cast keeps a character above 0x7F from being sign-extended into a huge WPARAM.
  for (char c : text) PostMessageA(keys, WM_CHAR, static_cast<unsigned char>(c), 1);
  if (pressReturn) Key(VK_RETURN);
  Tick(2);
}

void E2eHost::Key(UINT virtualKey) {
  HWND keys = GetFocus();
  if (keys == nullptr) keys = EditorWindow();
  // TranslateMessage in the pump turns this key-down into WM_CHAR where the key has a character,
  // so none is posted here; Return arrives as both.
  PostMessageA(keys, WM_KEYDOWN, virtualKey, 1);
  // The lParam of a released key: repeat count 1, with bit 30 (was down) and bit 31 (going up)
  // set.
  PostMessageA(keys, WM_KEYUP, virtualKey, 0xC0000001);
  Tick(1);
}

bool E2eHost::SaveScreenshot(const std::string& name) {
  if (m_frame.hwnd == nullptr) return false;
  const std::string folder = WindowsPath(TESKA_E2E_SHOTS);
  // Makes the last folder level only, so its parent has to exist. Failure because the folder is
  // already there is expected.
  CreateDirectoryA(folder.c_str(), nullptr);
  return SaveEditorFrame(m_frame, (folder + "\\" + name + ".bmp").c_str());
}

// Needs the editor open. Red is in the low byte, whereas Pixels has blue there: pure red is
// 0x000000FF here and 0x00FF0000 in Pixels.
COLORREF E2eHost::Pixel(int x, int y) const {
  POINT at{x, y};
  ClientToScreen(m_frame.hwnd, &at);
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return c;
}

namespace {
// The rectangle of source at (x, y), row by row (0x00RRGGBB each).
std::vector<uint32_t> CopyPixels(HDC source, int x, int y, int width, int height) {
  // Width and height must be positive, which both callers check. The result stays empty when the
  // bitmap cannot be made.
  std::vector<uint32_t> out;
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows have no padding, so the whole picture can be copied as one run of
  // width * height values.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib != nullptr && bits != nullptr) {
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    // GDI may batch the BitBlt; it has to be finished before the bits are read directly.
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    out.assign(p, p + size_t(width) * size_t(height));
    // The top byte carries no colour in this format, so it is cleared to let pixels be compared as
    // whole numbers.
    for (uint32_t& c : out) c &= 0x00FFFFFF;
    // A bitmap cannot be deleted while it is selected into a DC. The bits belong to the bitmap,
    // which is why they were copied out first.
    SelectObject(memory, old);
  }
  if (dib != nullptr) DeleteObject(dib);
  DeleteDC(memory);
  return out;
}
}  // namespace

std::vector<uint32_t> E2eHost::Pixels(int x, int y, int width, int height) const {
  if (m_frame.hwnd == nullptr || width <= 0 || height <= 0) return {};
  POINT at{x, y};
  ClientToScreen(m_frame.hwnd, &at);
  HDC screen = GetDC(nullptr);
  std::vector<uint32_t> out = CopyPixels(screen, at.x, at.y, width, height);
  ReleaseDC(nullptr, screen);
  return out;
}

std::vector<uint32_t> E2eHost::WindowPixels(int x, int y, int width, int height) const {
  if (m_frame.hwnd == nullptr || width <= 0 || height <= 0) return {};
  HDC window = GetDC(m_frame.hwnd);
  // The window's DC has its origin at the frame's client corner, so x and y need no conversion to
  // screen coordinates as in Pixels.
  std::vector<uint32_t> out = CopyPixels(window, x, y, width, height);
  ReleaseDC(m_frame.hwnd, window);
  return out;
}

// The host's side ---------------------------------------------------------------------------------

namespace {
intptr_t VST_CALL HostCallback(AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  // Recorded before the switch, so calls this host answers with 0 are kept as well.
  if (g_host != nullptr && opcode != audioMasterVersion) g_host->Record({opcode, index, value, opt});
  switch (opcode) {
    case audioMasterVersion:
      // VST 2.4.
      return 2400;
    case audioMasterGetProductString:
      if (ptr) std::snprintf(static_cast<char*>(ptr), kVstMaxProductStrLen, "%s", "TESKA End-to-End Host");
      return 1;
    case audioMasterGetVendorString:
      if (ptr) std::snprintf(static_cast<char*>(ptr), kVstMaxVendorStrLen, "%s", "TESKA Test Host");
      return 1;
    case audioMasterGetVendorVersion:
      return 1;
    case audioMasterProcessEvents:
      if (const auto* events = static_cast<const VstEvents*>(ptr); events != nullptr && g_host != nullptr) {
        for (int32_t i = 0; i < events->numEvents; ++i) {
          const auto* m = reinterpret_cast<const VstMidiEvent*>(events->events[i]);
          // Only events of the MIDI type have midiData at this place; other kinds, such as system
          // exclusive, are skipped.
          if (m == nullptr || m->type != kVstMidiType) continue;
          g_host->RecordMidiOut({uint8_t(m->midiData[0]), uint8_t(m->midiData[1]), uint8_t(m->midiData[2])});
        }
      }
      return 1;
    case audioMasterWantMidi:
    case audioMasterUpdateDisplay:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
    case audioMasterAutomate:
      return 1;
    case audioMasterGetSampleRate:
      return 44100;
    case audioMasterGetBlockSize:
      // Matches the 512 frames that RunAudioBlock and ProcessEvents render; change them together.
      return 512;
    default:
      return 0;
  }
}
}  // namespace

void E2eHost::Record(const HostCall& call) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_calls.push_back(call);
}

std::vector<HostCall> E2eHost::Calls() {
  std::lock_guard<std::mutex> lock(m_lock);
  // A copy made under the lock, so a test can walk through it while the plug-in goes on calling.
  return m_calls;
}

void E2eHost::ClearCalls() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_calls.clear();
}

void E2eHost::RunAudioBlock() {
  if (m_effect == nullptr) return;
  std::vector<float> left(512), right(512);
  float* outputs[2] = {left.data(), right.data()};
  // There are no input channels to read (the pointer is null), and the rendered sound is thrown
  // away.
  m_effect->processReplacing(m_effect, nullptr, outputs, 512);
}

void E2eHost::RecordMidiOut(const Heard& message) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_midiOut.push_back(message);
}

std::vector<Heard> E2eHost::MidiOut() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_midiOut;
}

void E2eHost::ClearMidiOut() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_midiOut.clear();
}

intptr_t E2eHost::ProcessEvents(const std::vector<Heard>& messages) {
  if (m_effect == nullptr || messages.empty()) return 0;
  // Sized up front because the list below points into it. The zeroed elements put every event at
  // frame 0 of the block. Both buffers live until the audio blocks have run.
  std::vector<VstMidiEvent> events(messages.size());
  // VstEvents ends in a two-pointer array; a block of more events is laid out as a longer one.
  std::vector<uint8_t> block(sizeof(VstEvents) + messages.size() * sizeof(VstEvent*));
  auto* list = reinterpret_cast<VstEvents*>(block.data());
  list->numEvents = int32_t(messages.size());
  for (size_t i = 0; i < messages.size(); ++i) {
    events[i].type = kVstMidiType;
    events[i].byteSize = int32_t(sizeof(VstMidiEvent));
    events[i].midiData[0] = char(messages[i].status);
    events[i].midiData[1] = char(messages[i].data1);
    events[i].midiData[2] = char(messages[i].data2);
    list->events[i] = reinterpret_cast<VstEvent*>(&events[i]);
  }
  const intptr_t result = VstDispatch(m_effect, effProcessEvents, 0, 0, list);
  // A few audio blocks, as a host runs them on: a bank select ends the block it is handled in, so
  // each message of a selection may need a block of its own.
  std::vector<float> left(512), right(512);
  float* outputs[2] = {left.data(), right.data()};
  for (size_t block = 0; block <= messages.size(); ++block) m_effect->processReplacing(m_effect, nullptr, outputs, 512);
  return result;
}

std::string E2eHost::GetChunk(bool preset) {
  if (m_effect == nullptr) return {};
  void* data = nullptr;
  const intptr_t size = VstDispatch(m_effect, effGetChunk, preset ? 1 : 0, 0, &data);
  if (size <= 0 || data == nullptr) return {};
  // The memory belongs to the plug-in, so the bytes are copied before another call can replace
  // them.
  return std::string(static_cast<const char*>(data), size_t(size));
}

intptr_t E2eHost::SetChunk(const std::string& bytes, bool preset) {
  if (m_effect == nullptr) return 0;
  // effSetChunk takes a writable pointer; the copy keeps the caller's bytes out of the plug-in's
  // reach.
  std::string copy = bytes;
  return VstDispatch(m_effect, effSetChunk, preset ? 1 : 0, intptr_t(copy.size()), copy.data());
}

std::vector<uint8_t> E2eHost::DecodeChunk(const std::string& chunk, ProjectSelection* selection) {
  if (chunk.empty()) return {};
  auto image = std::make_unique<SynthMemoryImage>();
  // A chunk may carry only part of the image; what it leaves out has to read as zero.
  std::memset(image->bytes, 0, sizeof image->bytes);
  std::istringstream in(chunk, std::ios::in | std::ios::binary);
  FileIORequest request;
  request.image = image.get();
  LoadChangeFlags flags;
  // A refused chunk gives an empty vector, which differs from an image full of zeros, and leaves
  // *selection untouched.
  if (!FileIO::Load(in, 0, &request, &flags)) return {};
  if (selection) *selection = request.selection;
  return std::vector<uint8_t>(image->bytes, image->bytes + SynthMemoryImage::kSize);
}

std::vector<uint8_t> E2eHost::PluginImage(ProjectSelection* selection) {
  return DecodeChunk(GetChunk(false), selection);
}

std::vector<uint8_t> E2eHost::PluginSoundImage() { return DecodeChunk(GetChunk(true), nullptr); }

// The instrument ---------------------------------------------------------------------------------

std::vector<uint8_t> E2eHost::InstrumentMemory() {
  auto read = StandIn<int(WINAPI*)(const char*, unsigned char*, size_t)>("TeskaTestReadMemory");
  std::vector<uint8_t> bytes(kImageSize);
  if (read == nullptr || !read(kPort, bytes.data(), bytes.size())) return {};
  return bytes;
}

bool E2eHost::SendFromInstrument(const std::vector<uint8_t>& message) {
  auto send = StandIn<int(WINAPI*)(const char*, const unsigned char*, size_t)>("TeskaTestSendFromInstrument");
  // Read before sending, since the bytes may arrive before send returns. With 1000 bytes before
  // and a message of 8, the loop waits for 1008, for about a second at the least before it gives
  // up.
  const uint64_t before = BytesToEditor();
  if (send == nullptr || send(kPort, message.data(), message.size()) == 0) return false;
  // The cable carries it to the plug-in's input on the stand-in's threads: wait for it there, so
  // that the ticks a test counts afterwards are the editor's own.
  for (int i = 0; i < 1000 && BytesToEditor() < before + message.size(); ++i) Sleep(1);
  Sleep(5);
  return BytesToEditor() >= before + message.size();
}

int E2eHost::InstrumentMode() {
  auto mode = StandIn<int(WINAPI*)(const char*)>("TeskaTestMode");
  return mode ? mode(kPort) : -1;
}

bool E2eHost::InstrumentParam(int section, int parameter, int32_t* value) {
  auto param = StandIn<int(WINAPI*)(const char*, const char*, int32_t*)>("TeskaTestParam");
  char key[32];
  // Section 1 and parameter 0x2A give "param 01 002A".
  std::snprintf(key, sizeof key, "param %02X %04X", section, parameter);
  return param != nullptr && param(kPort, key, value) != 0;
}

std::vector<Heard> E2eHost::HeardShort() {
  auto heard = StandIn<size_t(WINAPI*)(const char*, uint32_t*, size_t)>("TeskaTestShortMessages");
  if (heard == nullptr) return {};
  std::vector<uint32_t> words(8192);
  // The answer may be larger than the buffer, so it is capped at the 8192 words there is room for.
  const size_t n = std::min(heard(kPort, words.data(), words.size()), words.size());
  std::vector<Heard> out;
  // The status is in the lowest byte, as WinMM packs short messages: 0x007F3C90 becomes 90 3C 7F.
  for (size_t i = 0; i < n; ++i) out.push_back({uint8_t(words[i]), uint8_t(words[i] >> 8), uint8_t(words[i] >> 16)});
  return out;
}

uint64_t E2eHost::BytesToEditor() {
  auto traffic = StandIn<int(WINAPI*)(const char*, uint64_t*, uint64_t*)>("TeskaTestTraffic");
  uint64_t from = 0, to = 0;
  if (traffic) traffic(kPort, &from, &to);
  return to;
}

uint64_t E2eHost::BytesFromEditor() {
  auto traffic = StandIn<int(WINAPI*)(const char*, uint64_t*, uint64_t*)>("TeskaTestTraffic");
  uint64_t from = 0, to = 0;
  if (traffic) traffic(kPort, &from, &to);
  return from;
}

// Message boxes ----------------------------------------------------------------------------------

void E2eHost::AnswerNextBoxes(std::vector<int> answers) {
  std::lock_guard<std::mutex> lock(m_lock);
  // Added behind answers still waiting; each box takes one from the front. A 0 in the list leaves
  // that box to the default button.
  m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

std::vector<ShownBox> E2eHost::Boxes() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_boxes;
}

void E2eHost::ClearBoxes() {
  std::lock_guard<std::mutex> lock(m_lock);
  // Answers still queued for later boxes are kept.
  m_boxes.clear();
}

void E2eHost::WatchBoxes() {
  // A box stays visible for a moment after its button press is posted. Without this set the next
  // round would answer it again and use up an answer meant for another box.
  std::set<HWND> answered;
  while (m_watch) {
    for (HWND dialog : ProcessDialogs()) {
      if (GetDlgItem(dialog, kMessageBoxTextId) == nullptr || IsFileDialog(dialog) || answered.count(dialog) != 0)
        continue;
      answered.insert(dialog);
      AnswerBox(dialog);
    }
    // A handle may come back for a later box: forget the ones that are gone.
    for (auto it = answered.begin(); it != answered.end();) it = IsWindow(*it) ? std::next(it) : answered.erase(it);
    Sleep(30);
  }
}

void E2eHost::AnswerBox(HWND dialog) {
  // The texts are read first, since the box may be gone once the button has been pressed.
  ShownBox box{TextOf(dialog), TextOf(GetDlgItem(dialog, kMessageBoxTextId)), 0};
  int wanted = 0;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_answers.empty()) {
      wanted = m_answers.front();
      m_answers.pop_front();
    }
  }
  // An answer whose button the box lacks is used up all the same: IDYES queued for a box with OK
  // and Cancel presses Cancel.
  if (wanted == 0 || GetDlgItem(dialog, wanted) == nullptr) {
    wanted = GetDlgItem(dialog, IDCANCEL) ? IDCANCEL : GetDlgItem(dialog, IDNO) ? IDNO : IDOK;
  }
  box.pressed = wanted;
  std::printf("message box \"%s\": %s -> %d\n", box.caption.c_str(), box.text.c_str(), wanted);
  {
    std::lock_guard<std::mutex> lock(m_lock);
    // Recorded before the press, so that when the plug-in carries on after its box, Boxes()
    // already holds it.
    m_boxes.push_back(box);
  }
  // The same notification a clicked button sends its dialog. Posting it leaves the closing to the
  // dialog's own thread and does not block the watcher.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(wanted, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, wanted)));
}

// The session ----------------------------------------------------------------------------------

namespace {
Session* g_session = nullptr;

// gtest calls TearDown after the last test, while the program is still fully alive; deleting the
// host closes the effect, pumps messages and joins a thread, which static destruction would be too
// late for.
class SessionEnd : public ::testing::Environment {
 public:
  void TearDown() override {
    if (g_session == nullptr) return;
    delete g_session->host;
    delete g_session;
    g_session = nullptr;
  }
};
// The initialiser registers the environment before main runs, and gtest then owns and deletes the
// object.
[[maybe_unused]] ::testing::Environment* const g_end = ::testing::AddGlobalTestEnvironment(new SessionEnd);
}  // namespace

Session& SharedSession() {
  // A failed load or synchronisation is kept too: later calls get the same session without another
  // try, so tests check loadError and synchronised.
  if (g_session != nullptr) return *g_session;
  g_session = new Session;
  E2eHost::ConfigureStandIn();
  g_session->host = new E2eHost;
  E2eHost& host = *g_session->host;
  if (!host.Load(&g_session->loadError)) return *g_session;
  // Load runs no message loop, so this counts what the plug-in sent from main and effOpen without
  // one.
  g_session->bytesBeforePump = host.BytesFromEditor();
  const DWORD start = GetTickCount();
  g_session->synchronised = host.WaitSynchronised(120000);
  g_session->syncSeconds = (GetTickCount() - start) / 1000.0;
  std::printf("session: %s after %.1f s, %llu bytes from the instrument, %llu to it\n",
              g_session->synchronised ? "synchronised" : "not synchronised", g_session->syncSeconds,
              (unsigned long long)host.BytesToEditor(), (unsigned long long)host.BytesFromEditor());
  return *g_session;
}

}  // namespace N58237::e2e
