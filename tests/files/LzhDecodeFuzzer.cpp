// Fuzzes the LZH block decoder with arbitrary blocks, and checks that whatever the encoder
// makes of arbitrary bytes decodes back to them.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/LzhCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace N58237;
  if (size == 0) return 0;
  const uint8_t* body = data + 1;
  const size_t n = size - 1;
  if (data[0] == 'E') {
    const std::vector<uint8_t> block = LzhEncode(body, n);
    std::vector<uint8_t> out(n + 1);
    if (LzhDecode(block.data(), block.size(), out.data(), n) != n || std::memcmp(out.data(), body, n) != 0) abort();
    return 0;
  }
  // The capacity comes from the input too, so that short buffers are exercised.
  const size_t capacity = (size_t(data[0]) << 8) % 65536 + 64;
  std::vector<uint8_t> block(body, body + n);  // exactly the bytes given: reads past them show
  std::vector<uint8_t> out(capacity);
  const size_t restored = LzhDecode(block.data(), block.size(), out.data(), out.size());
  if (restored > capacity) abort();
  return 0;
}
