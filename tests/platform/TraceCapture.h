/*
 * Collects trace text in one static string guarded by a static mutex, so writes from several
 * threads can be captured and searched. The text is cleared before the sink is installed, and the
 * sink is removed before the saved level returns.
 */
#pragma once
// Captures every trace written while it lives (at trace level 2). One at a time.
#include <mutex>
#include <string>

#include "platform/Trace.h"

class TraceCapture {
 public:
  TraceCapture() : m_saved(TraceLevel) {
    {
      std::lock_guard<std::mutex> lock(Lock());
      Text().clear();
    }
    TraceLevel = 2;
    TraceSetSinkForTest(&Append);
  }
  ~TraceCapture() {
    TraceSetSinkForTest(nullptr);
    TraceLevel = m_saved;
  }
  // Returns a copy made under the lock, so later traces cannot change it while the caller
  // searches.
  std::string Get() {
    std::lock_guard<std::mutex> lock(Lock());
    return Text();
  }
  bool Has(const std::string& part) { return Get().find(part) != std::string::npos; }

 private:
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::string& Text() {
    static std::string text;
    return text;
  }
  static void Append(const char* text) {
    std::lock_guard<std::mutex> lock(Lock());
    Text() += text;
  }
  int m_saved;
};
