#pragma once
// Runs a measurement in a forked child, so the process-wide pools, built-in records and tables
// start empty as in a fresh plug-in process, and reads back the child's result through a pipe.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

namespace benchchild {

// Minor page faults of this process so far (first touches of new pages).
inline long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Runs measure() in a fresh child and stores what it returns in *out; false when the pipe, the
// fork or the child failed.
template <typename Result, typename Measure>
bool RunInChild(Measure measure, Result* out) {
  static_assert(std::is_trivially_copyable_v<Result>);
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    const Result r = measure();
    _exit(write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r) ? 0 : 1);
  }
  close(fds[1]);
  const bool read_all = read(fds[0], out, sizeof *out) == static_cast<ssize_t>(sizeof *out);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return read_all && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace benchchild
