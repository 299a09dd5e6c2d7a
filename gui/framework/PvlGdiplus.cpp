/*
 * Keeps the start-up token as its only state: it stays zero when GDI+ fails to start, and the
 * destructor then skips the shutdown.
 */
#include "gui/framework/PvlGdiplus.h"

#include "gui/framework/GdiplusHeaders.h"

CPvlGdiplusSession::CPvlGdiplusSession() {
  Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback, nothing suppressed
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) m_token = token;
}

CPvlGdiplusSession::~CPvlGdiplusSession() {
  if (m_token != 0) Gdiplus::GdiplusShutdown(ULONG_PTR(m_token));
}
