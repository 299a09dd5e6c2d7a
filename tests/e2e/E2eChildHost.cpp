/*
 * Prepares a scratch folder for one test case and runs the test program again as a child that
 * finds its work through environment variables. CScratch writes the ini, and the memory image if
 * there is one, before RunChild passes their paths on. The scratch object has to outlive the
 * RunChild call, since its destructor deletes the folder the child works in.
 */
#include "tests/e2e/E2eChildHost.h"

#include <fstream>
#include <sstream>
#include "tests/support/OwnThreadCount.h"

namespace N58237 {

namespace fs = std::filesystem;

fs::path ModuleFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

std::string Env(const char* name) {
  char value[1024] = {};
  // When the buffer is too small the call returns the size it needs, so a value of 1024 characters
  // or more comes back as empty.
  const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
  return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

CScratch::CScratch(const std::string& name, const std::string& teskaKeys, const SynthMemoryImage* memory) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  m_dir = fs::path(temp) / ("teska-e2e2-" + name + "-" + std::to_string(GetCurrentProcessId()));
  std::error_code error;
  fs::remove_all(m_dir, error);  // process ids repeat across runs in one Wine prefix
  fs::create_directories(m_dir);
  std::string ini = "[teska]\n" + teskaKeys;
  if (memory != nullptr) {
    WriteFile(m_dir / "memory.bin",
              std::string(reinterpret_cast<const char*>(memory->Data()), SynthMemoryImage::kSize));
    // This key has to be added before the [log] header below, or it would belong to that section.
    ini += "memory = memory.bin\n";
  }
  ini += "[log]\nfile = " + (m_dir / "winmm.log").string() + "\n";
  WriteFile(m_dir / "teska-winmm.ini", ini);
}

CScratch::~CScratch() {
  if (!Env("E2E2_KEEP").empty()) return;  // left for a look after a failure
  // The error_code overload reports a failed removal without throwing, which would end the program
  // in a destructor.
  std::error_code error;
  fs::remove_all(m_dir, error);
}

int RunChild(const std::string& child, const CScratch& scratch, uint64_t timeoutMs) {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string command = std::string("\"") + exe + "\" --gtest_filter=E2eChild*.Run";
  // The child gets a copy of this process's environment when it is created, so the variables are
  // set before the start. They are cleared right after it, started or not, so that IsChild stays
  // false in the parent.
  SetEnvironmentVariableA("E2E2_CHILD", child.c_str());
  SetEnvironmentVariableA("E2E2_DIR", scratch.Dir().string().c_str());
  SetEnvironmentVariableA("TESKA_WINMM_INI", scratch.Ini().string().c_str());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started =
      CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  SetEnvironmentVariableA("E2E2_CHILD", nullptr);
  SetEnvironmentVariableA("E2E2_DIR", nullptr);
  SetEnvironmentVariableA("TESKA_WINMM_INI", nullptr);
  if (!started) return -1;
  // Stays -1 unless the child ends in time; the 99 given to a terminated child is not returned.
  DWORD code = DWORD(-1);
  if (WaitForSingleObject(process.hProcess, DWORD(timeoutMs)) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &code);
  } else {
    TerminateProcess(process.hProcess, 99);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return int(code);
}

}  // namespace N58237
