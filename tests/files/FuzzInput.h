#pragma once
// Takes a fuzzer's input apart as a recipe: small choices from its first bytes, then content from
// the rest. Every call answers something when the input runs out (zeros, or content cycled from
// what is there), so any input makes a recipe.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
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
    std::vector<uint8_t> out(n);
    ContentTo(out.data(), n);
    return out;
  }
  void ContentTo(uint8_t* out, size_t n) const {
    if (n == 0) return;  // an empty destination may be null, which memset and memcpy must not see
    const size_t left = m_size - m_pos;
    if (!left) {
      std::memset(out, 0, n);
      return;
    }
    for (size_t done = 0; done < n; done += left) std::memcpy(out + done, m_data + m_pos, std::min(left, n - done));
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

// A seekable output stream into a string it owns. Clear() empties the string but keeps its
// storage, so a fuzzer that writes a file for every input does not grow a new buffer each time.
class ReusedOutput : public std::ostream {
 public:
  ReusedOutput() : std::ostream(&m_buf) {}

  void Clear() {
    m_buf.bytes.clear();
    m_buf.pos = 0;
    std::ostream::clear();
  }
  std::string& Bytes() { return m_buf.bytes; }

 private:
  struct Buffer : std::streambuf {
    std::string bytes;
    size_t pos = 0;  // where the next byte goes: over the bytes there, or appended at the end

    std::streamsize xsputn(const char* s, std::streamsize n) override {
      const size_t count = static_cast<size_t>(n);
      if (pos + count > bytes.size()) bytes.resize(pos + count);
      bytes.replace(pos, count, s, count);
      pos += count;
      return n;
    }
    int_type overflow(int_type c) override {
      if (c == traits_type::eof()) return traits_type::not_eof(c);
      const char ch = static_cast<char>(c);
      xsputn(&ch, 1);
      return c;
    }
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
      const off_type base = dir == std::ios_base::beg   ? 0
                            : dir == std::ios_base::cur ? off_type(pos)
                                                        : off_type(bytes.size());
      const off_type to = base + off;
      if (to < 0 || to > off_type(bytes.size())) return pos_type(off_type(-1));
      pos = size_t(to);
      return pos_type(to);
    }
    pos_type seekpos(pos_type p, std::ios_base::openmode which) override {
      return seekoff(off_type(p), std::ios_base::beg, which);
    }
  } m_buf;
};

}  // namespace N58237::test
