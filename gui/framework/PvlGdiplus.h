#pragma once
// One GDI+ session: started when the object is made, shut down when it goes. GDI+ counts its
// sessions, so each owner (an editor's context, the bitmap cache) holds its own and the library
// stays up while any of them lives. The start-up result is kept, not raised: without GDI+ every
// bitmap fails to build and the loaders answer false.
// Any thread, but made and destroyed on the same one.
#include <cstdint>

class CPvlGdiplusSession {
 public:
  CPvlGdiplusSession();
  ~CPvlGdiplusSession();
  CPvlGdiplusSession(const CPvlGdiplusSession&) = delete;
  CPvlGdiplusSession& operator=(const CPvlGdiplusSession&) = delete;

  bool IsStarted() const { return m_token != 0; }
  uintptr_t GetToken() const { return m_token; }

 private:
  uintptr_t m_token = 0;
};
