#pragma once
// Records the thread checker's reports (the names of the entries called off their thread) while
// it lives. One at a time.
#include <mutex>
#include <string>
#include <vector>

#include "platform/ThreadCheck.h"

class ThreadCheckCapture {
 public:
  ThreadCheckCapture() {
    {
      std::lock_guard<std::mutex> lock(Lock());
      Reports().clear();
    }
    SetThreadCheckHook(&Record);
  }
  ~ThreadCheckCapture() { SetThreadCheckHook(nullptr); }
  ThreadCheckCapture(const ThreadCheckCapture&) = delete;
  ThreadCheckCapture& operator=(const ThreadCheckCapture&) = delete;

  std::vector<std::string> Names() {
    std::lock_guard<std::mutex> lock(Lock());
    return Reports();
  }

 private:
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
  }
  static void Record(const char* where) {
    std::lock_guard<std::mutex> lock(Lock());
    Reports().emplace_back(where);
  }
};
