#include "tests/gui/WindowTestSupport.h"

namespace guitest {

void PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

uint32_t BufferPixel(CPvlOffscreenContext* context, int x, int y) { return GetPixel(*context->GetBuffer(), x, y); }

void FillLayer(CPvlWindowLayer* layer, uint32_t argb) {
  CPvlBmp* bmp = layer->GetBuffer()->GetBuffer();
  uint8_t* bits = bmp->LockBits();
  ASSERT_NE(bits, nullptr);
  for (int y = 0; y < bmp->GetHeight(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(bits + y * bmp->GetStride());
    for (int x = 0; x < bmp->GetWidth(); ++x) row[x] = argb;
  }
  bmp->UnlockBits();
}

}  // namespace guitest
