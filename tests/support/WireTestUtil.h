#pragma once
// Small helpers of the link tests: trace capture and bounded real-time waits for work done on
// other threads.
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Trace.h"

namespace N58237 {

// Captures every trace line while alive (turns the trace on for its lifetime).
class TraceCapture {
 public:
  TraceCapture() : m_level(TraceLevel) {
    TraceLevel = 1;
    Lines().clear();
    TraceSetSinkForTest(&Sink);
  }
  ~TraceCapture() {
    TraceSetSinkForTest(nullptr);
    TraceLevel = m_level;
  }
  std::vector<std::string> Text() {
    std::lock_guard<std::mutex> lock(Lock());
    return Lines();
  }
  bool Contains(const std::string& text) {
    for (const std::string& line : Text())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void Sink(const char* text) {
    std::lock_guard<std::mutex> lock(Lock());
    Lines().push_back(text);
  }
  int m_level;
};

// Polls pred in real time until it holds or about 10 s have passed; the result of pred.
inline bool WaitUntil(const std::function<bool()>& pred, int realMs = 10000) {
  for (int i = 0; i < realMs; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

}  // namespace N58237
