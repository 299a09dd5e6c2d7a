// A fuzzer with a planted fault: every input reaches a memset on a null pointer (undefined
// behaviour that UBSan reports), then a shift past its operand's width. The fuzz build must stop
// at the first report; scripts/test runs this with the flags of every fuzzer and fails unless the
// run ends on the first fault without reaching the second.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
// Volatile, so the compiler cannot see the values and drop the faults.
void* volatile g_nowhere = nullptr;
volatile size_t g_none = 0;
volatile int g_width = 32;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) {
  std::memset(g_nowhere, 0, g_none);  // what an input helper did when its input ran out
  volatile int shifted = 1 << g_width;
  std::fprintf(stderr, "planted fault: run carried on past the first report (%d)\n", shifted);
  return 0;
}
