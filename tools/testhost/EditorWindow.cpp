/*
 * Plays the plug-in host's part on the calling thread. OpenEditorFrame asks the plug-in for its
 * size, builds a frame around it and hands the frame to effEditOpen; the pumping loops then
 * alternate window messages with effEditIdle until a time limit, a settled state or a closed
 * frame. FrameProc and the loops meet only in g_frameClosed, a single flag for the process, so the
 * code serves one open frame at a time. A screenshot reads the desktop's pixels, so the frame must
 * be shown and pumped before it is taken, and closed afterwards.
 */
#include "tools/testhost/EditorWindow.h"

#include <windows.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
bool g_frameClosed = false;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The close is only noted. DefWindowProcA would destroy the frame here, with the editor still
  // open in it, before CloseEditorFrame could send effEditClose.
  if (message == WM_CLOSE) {
    g_frameClosed = true;
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

intptr_t Dispatch(AEffect* e, int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
  return e->dispatcher(e, opcode, 0, value, ptr, 0.0f);
}

}  // namespace

void PumpHostMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Runs at least one round, even for 0 ms. The unsigned subtraction stays right when the tick count
// wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
void PumpHost(AEffect* effect, DWORD ms, DWORD waitMs) {
  const DWORD start = GetTickCount();
  do {
    PumpHostMessages();
    if (effect != nullptr) effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f);
    // Waits on no handles, so it sleeps until input arrives or waitMs passes; idle calls go on
    // without a busy loop.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_ALLINPUT);
  } while (GetTickCount() - start < ms);
}

// One busy answer sets the count back to zero. The limit is checked between slices of at least 100
// ms, so 500 ms allows five at most and answers false.
bool PumpUntilSettled(AEffect* effect, DWORD limitMs, const std::function<bool()>& busy) {
  const DWORD start = GetTickCount();
  int settled = 0;
  while (GetTickCount() - start < limitMs && settled < 10) {
    PumpHost(effect, 100);
    settled = busy() ? 0 : settled + 1;
  }
  return settled >= 10;
}

intptr_t AnswerToolHostCall(int32_t opcode, void* ptr, const char* product) {
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetProductString:
      if (ptr == nullptr) return 0;
      std::snprintf(static_cast<char*>(ptr), kVstMaxProductStrLen, "%s", product);
      return 1;
    default:
      return 0;
  }
}

std::string ShortClassName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Falls back to the raw type name when demangling fails. The demangled text is copied before its
  // malloc buffer is freed.
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool SaveScreenArea(int left, int top, int width, int height, const char* path) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A positive height makes the rows bottom-up, the order a BMP file stores, so the bits are
  // written unchanged.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (dib != nullptr && bits != nullptr) {
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
    // GDI may batch the copy; it must be finished before the bits are read directly.
    GdiFlush();
    SelectObject(memory, old);
    // BMP rows are padded to four bytes: 101 pixels take 303 bytes and become 304.
    int stride = ((width * 3) + 3) & ~3;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + DWORD(stride * height);
    if (FILE* f = std::fopen(path, "wb")) {
      ok = std::fwrite(&file, sizeof file, 1, f) == 1 &&
           std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f) == 1 &&
           std::fwrite(bits, size_t(stride) * size_t(height), 1, f) == 1;
      // fclose stands first so that the file is closed even after a failed write, and a failed
      // final flush counts as failure.
      ok = (std::fclose(f) == 0) && ok;
    }
  }
  if (dib != nullptr) DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ok;
}

namespace {

// Unlike PumpHost, ends as soon as the frame's close is noted, and runs no round if it already
// was.
void PumpFor(AEffect* e, DWORD ms) {
  DWORD start = GetTickCount();
  while (!g_frameClosed && (ms == INFINITE || GetTickCount() - start < ms)) {
    PumpHostMessages();
    Dispatch(e, effEditIdle);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}
}  // namespace

void PumpUntilFrameClosed(AEffect* effect) {
  g_frameClosed = false;  // a close asked for before this wait does not end it
  PumpFor(effect, INFINITE);
}

bool OpenEditorFrame(AEffect* e, EditorFrame* frame) {
  ERect* rect = nullptr;
  if (!Dispatch(e, effEditGetRect, 0, &rect) || rect == nullptr) {
    std::printf("editor: no rectangle\n");
    return false;
  }
  const int width = rect->right - rect->left, height = rect->bottom - rect->top;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &FrameProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "TeskaTestHostFrame";
  RegisterClassA(&wc);  // fails harmlessly when a frame was opened before
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  RECT outer = {0, 0, width, height};
  // Grows the rectangle by caption and borders, so the client area is exactly the editor's size.
  AdjustWindowRect(&outer, style, FALSE);
  // Topmost, so that no other window of the desktop covers what the screenshot shows.
  HWND hwnd =
      CreateWindowExA(WS_EX_TOPMOST, "TeskaTestHostFrame", "TESKA Plug-In Editor", style, 0, 0,
                      outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, wc.hInstance, nullptr);
  if (hwnd == nullptr || !Dispatch(e, effEditOpen, 0, hwnd)) {
    std::printf("editor: not opened\n");
    if (hwnd != nullptr) DestroyWindow(hwnd);
    return false;
  }
  frame->hwnd = hwnd;
  frame->width = width;
  frame->height = height;
  g_frameClosed = false;
  return true;
}

void CloseEditorFrame(AEffect* e, EditorFrame* frame) {
  if (frame->hwnd == nullptr) return;
  // The editor closes while its parent window still exists.
  Dispatch(e, effEditClose);
  DestroyWindow(frame->hwnd);
  *frame = EditorFrame{};
}

bool SaveEditorFrame(const EditorFrame& frame, const char* path) {
  POINT origin = {0, 0};
  ClientToScreen(frame.hwnd, &origin);
  return SaveScreenArea(origin.x, origin.y, frame.width, frame.height, path);
}

int RunEditorWindow(AEffect* e, int milliseconds, const char* screenshotPath) {
  EditorFrame frame;
  if (!OpenEditorFrame(e, &frame)) return 1;
  std::printf("editor: %d x %d\n", frame.width, frame.height);
  ShowWindow(frame.hwnd, SW_SHOWNORMAL);
  UpdateWindow(frame.hwnd);
  PumpFor(e, milliseconds > 0 ? DWORD(milliseconds) : INFINITE);
  if (screenshotPath != nullptr && !g_frameClosed) {
    bool saved = SaveEditorFrame(frame, screenshotPath);
    std::printf("screenshot: %s\n", saved ? screenshotPath : "failed");
  }
  CloseEditorFrame(e, &frame);
  UnregisterClassA("TeskaTestHostFrame", GetModuleHandleA(nullptr));
  return 0;
}
