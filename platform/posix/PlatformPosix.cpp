// The native build's operating-system layer: POSIX threads, the steady clock, dladdr for the
// module path, a small ini reader, and the debug console as a no-op.
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/ModuleHandle.h"
#include "platform/PlatformOs.h"

namespace pvl_os {

void WriteDebuggerOutput(const char* text) {
  // No debugger output here: level 1 goes to standard error.
  std::fputs(text, stderr);
}

std::string ModulePathOf(const void* codeAddress) {
  Dl_info info{};
  if (dladdr(codeAddress, &info) == 0 || info.dli_fname == nullptr) return {};
  std::string path = info.dli_fname;
  if (path.find('/') == std::string::npos) {
    // The main program may be reported by its bare name; ask the kernel for its full path.
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) path.assign(buf, size_t(n));
  }
  return path;
}

namespace {
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
bool EqualNoCase(const std::string& a, const char* b) {
  size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}
}  // namespace

int ReadIniInt(const std::string& path, const char* section, const char* key, int defaultValue) {
  // Profile semantics: sections and keys match without regard to case; the value's leading
  // decimal digits (with an optional sign) are the number, none gives 0.
  std::ifstream in(path);
  if (!in) return defaultValue;
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';') continue;
    if (t[0] == '[') {
      size_t close = t.find(']');
      inSection = close != std::string::npos && EqualNoCase(Trim(t.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    size_t eq = t.find('=');
    if (eq == std::string::npos || !EqualNoCase(Trim(t.substr(0, eq)), key)) continue;
    std::string v = Trim(t.substr(eq + 1));
    long long result = 0;
    size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) result = result * 10 + (v[i] - '0') % 10;
    return int(negative ? -result : result);
  }
  return defaultValue;
}

namespace {
struct ThreadStart {
  ThreadBody body;
  void* arg;
  bool timeCritical;
};
void* PosixThreadEntry(void* p) {
  ThreadStart start = *static_cast<ThreadStart*>(p);
  delete static_cast<ThreadStart*>(p);
  // Time-critical threads ask for the highest priority the process may use: real-time scheduling
  // needs privileges, so a refusal leaves the thread at normal priority.
  if (start.timeCritical) {
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    (void)pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
  }
  start.body(start.arg);
  return nullptr;
}
}  // namespace

uintptr_t StartThread(ThreadBody body, void* arg, bool timeCritical) {
  auto* start = new ThreadStart{body, arg, timeCritical};
  pthread_t thread;
  if (pthread_create(&thread, nullptr, &PosixThreadEntry, start) != 0) {
    delete start;
    return 0;
  }
  static_assert(sizeof(pthread_t) <= sizeof(uintptr_t));
  return static_cast<uintptr_t>(thread);
}

void JoinThread(uintptr_t handle) { pthread_join(static_cast<pthread_t>(handle), nullptr); }

uint64_t SystemClockMs() {
  using namespace std::chrono;
  return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
uint64_t SystemClockUs() {
  using namespace std::chrono;
  return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
void SystemSleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace pvl_os
