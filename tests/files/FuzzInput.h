#pragma once
// Takes a fuzzer's input apart as a recipe: small choices from its first bytes, then content from
// the rest. Every call answers something when the input runs out (zeros, or content cycled from
// what is there), so any input makes a recipe.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <vector>

namespace N58237::test {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  uint32_t Below(uint32_t n) {
    const uint32_t v = uint32_t(Byte()) << 8 | Byte();
    return n ? v % n : 0;
  }
  // True one time in `n`; false once the input has run out.
  bool OneIn(uint32_t n) { return n <= 1 || Below(n) == n - 1; }

  // `n` bytes of content: the rest of the input repeated, so that a short input still fills a
  // record and long runs compress; zeros when nothing is left.
  std::vector<uint8_t> Content(size_t n) const {
    std::vector<uint8_t> out(n, 0);
    const size_t left = m_size - m_pos;
    if (left)
      for (size_t i = 0; i < n; ++i) out[i] = m_data[m_pos + i % left];
    return out;
  }
  // The rest of the input as it is.
  std::vector<uint8_t> Rest() const { return {m_data + m_pos, m_data + m_size}; }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

// An input stream over bytes in memory, without the copy an istringstream makes; it can seek.
class MemoryStream : public std::istream {
 public:
  MemoryStream(const void* data, size_t size) : std::istream(&m_buf), m_buf(static_cast<const char*>(data), size) {}

 private:
  struct Buffer : std::streambuf {
    Buffer(const char* data, size_t size) {
      char* p = const_cast<char*>(data);  // read only: no put area is set
      setg(p, p, p + size);
    }
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
      const off_type base = dir == std::ios_base::beg   ? 0
                            : dir == std::ios_base::cur ? gptr() - eback()
                                                        : egptr() - eback();
      const off_type to = base + off;
      if (to < 0 || to > egptr() - eback()) return pos_type(off_type(-1));
      setg(eback(), eback() + to, egptr());
      return pos_type(to);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
      return seekoff(off_type(pos), std::ios_base::beg, which);
    }
  } m_buf;
};

}  // namespace N58237::test
