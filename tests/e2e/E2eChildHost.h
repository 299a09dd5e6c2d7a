#pragma once
// The frame of the end-to-end cases that each need an instrument of their own: the stand-in reads
// its ini once per process, so a case writes the ini (and the instrument's memory) into a scratch
// folder and runs its plug-in work in a fresh run of the test program (a child selected with
// E2E2_CHILD, run through the gtest filter "E2eChild*.Run"); the parent checks the exit code.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/SynthMemoryImage.h"
#include "tests/support/OwnThreadCount.h"

namespace N58237 {

// The folder of this program.
std::filesystem::path ModuleFolder();
// An environment variable's value; empty when unset.
std::string Env(const char* name);
// Milliseconds of the system's tick count.
inline uint64_t NowMs() { return GetTickCount64(); }

bool WriteFile(const std::filesystem::path& path, const std::string& bytes);
// The whole file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// A scratch folder with the stand-in's ini (and the instrument's memory when given). It is
// removed at the end unless E2E2_KEEP is set.
class CScratch {
 public:
  CScratch(const std::string& name, const std::string& teskaKeys, const SynthMemoryImage* memory);
  ~CScratch();
  CScratch(const CScratch&) = delete;
  CScratch& operator=(const CScratch&) = delete;
  const std::filesystem::path& Dir() const { return m_dir; }
  std::filesystem::path Ini() const { return m_dir / "teska-winmm.ini"; }

 private:
  std::filesystem::path m_dir;
};

// Runs this program again with E2E2_CHILD=child, E2E2_DIR and the stand-in's ini; its exit code,
// -1 when it did not start or end in time.
int RunChild(const std::string& child, const CScratch& scratch, uint64_t timeoutMs = 150000);

// In a child: its name, and the scratch folder the parent made.
inline std::string ChildName() { return Env("E2E2_CHILD"); }
inline bool IsChild() { return !ChildName().empty(); }
inline std::filesystem::path ChildDir() { return std::filesystem::path(Env("E2E2_DIR")); }

}  // namespace N58237
