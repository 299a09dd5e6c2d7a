/*
 * Installs a static hook that appends each report to one list shared by the whole process; the
 * constructor empties that list before it installs the hook, so a new capture starts without the
 * reports of an earlier one.
 */
#pragma once
// Records the exceptions that entries stopped at their boundary ("where: what") while it lives.
// One at a time.
#include <mutex>
#include <string>
#include <vector>

#include "platform/Boundary.h"

class BoundaryCapture {
 public:
  BoundaryCapture() {
    {
      std::lock_guard<std::mutex> lock(Lock());
      Stored().clear();
    }
    SetBoundaryHookForTest(&Record);
  }
  ~BoundaryCapture() { SetBoundaryHookForTest(nullptr); }
  BoundaryCapture(const BoundaryCapture&) = delete;
  BoundaryCapture& operator=(const BoundaryCapture&) = delete;

  std::vector<std::string> Reports() const {
    std::lock_guard<std::mutex> lock(Lock());
    return Stored();
  }

 private:
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::vector<std::string>& Stored() {
    static std::vector<std::string> reports;
    return reports;
  }
  static void Record(const char* where, const char* what) {
    std::lock_guard<std::mutex> lock(Lock());
    // A null what becomes "?", because appending a null pointer to a std::string is undefined.
    Stored().push_back(std::string(where) + ": " + (what != nullptr ? what : "?"));
  }
};
