#pragma once
// How framework operations report failures. GUI thread only.
//
// Inside an operation a failure is raised as a CPvlError text and caught in that same operation,
// which traces it behind the class and operation name and answers false or null. Failures that
// the user must see (a drawing context that could not be built) go to PvlShowFrameworkError,
// which the window layer points at a "PVL Error" message box; until then it writes the trace.

class CPvlError {
 public:
  explicit CPvlError(const char* text) : m_text(text) {}
  const char* Text() const { return m_text; }

 private:
  const char* m_text;
};

// Writes "<where> - <text>\n" to the framework's debug trace, e.g.
// "CPvlBmp::Win32ReleaseHandle() - m_hWin32Bitmap is invalid.".
void PvlTraceError(const char* where, const char* text);

using PvlErrorHandler = void (*)(const char* text);
void PvlSetFrameworkErrorHandler(PvlErrorHandler handler);
void PvlShowFrameworkError(const char* text);
