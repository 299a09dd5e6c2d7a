/*
 * Drives windows through the thread's message queue and reads or writes layer pixels directly;
 * PostAt pumps after posting, so the message is handled before it returns.
 */
#include "tests/gui/WindowTestSupport.h"

namespace guitest {

void PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

void PostAt(HWND window, UINT message, int x, int y, WPARAM keys) {
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    POINT at{x, y};
    ::ClientToScreen(window, &at);
    ::SetCursorPos(at.x, at.y);
    // The move the pointer makes reaches the window now, before the press, as a plain hover.
    PumpMessages();
    ::Sleep(20);
    // Takes up a move that was queued only during the sleep.
    PumpMessages();
  }
  ::PostMessageA(window, message, keys, MAKELPARAM(x, y));
  PumpMessages();
}

uint32_t BufferPixel(CPvlOffscreenContext* context, int x, int y) { return GetPixel(*context->GetBuffer(), x, y); }

void FillLayer(CPvlWindowLayer* layer, uint32_t argb) {
  CPvlBmp* bmp = layer->GetBuffer()->GetBuffer();
  uint8_t* bits = bmp->LockBits();
  // A failed lock ends only this function; the calling test runs on with the layer unfilled.
  ASSERT_NE(bits, nullptr);
  for (int y = 0; y < bmp->GetHeight(); ++y) {
    // The stride counts bytes, so it is applied before the cast to 32-bit pixels.
    auto* row = reinterpret_cast<uint32_t*>(bits + y * bmp->GetStride());
    for (int x = 0; x < bmp->GetWidth(); ++x) row[x] = argb;
  }
  bmp->UnlockBits();
}

}  // namespace guitest
