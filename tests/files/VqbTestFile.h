#pragma once
// Builds small bank files byte by byte for the importer's tests and the fuzzer's seeds.
#include <cstdint>
#include <string>
#include <vector>

namespace N58237::test {

// A record of `size` bytes whose contents depend on `seed`, so records can be told apart.
inline std::vector<uint8_t> PatternRecord(size_t size, uint32_t seed) {
  std::vector<uint8_t> r(size);
  uint32_t x = seed * 2654435761u + 12345u;
  for (auto& b : r) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 16);
  }
  return r;
}

class VqbFile {
 public:
  explicit VqbFile(uint8_t product = 149, uint8_t major = 2, uint8_t minor = 0) {
    Raw({'Y', 'O', 'V', 'I', product, 0, major, minor, 0, 0, 0, 0, 0, 0, 0, 0});
    Header("VQB1", 0, 0, 4);
  }

  // Opens a chunk whose size is filled in by End.
  VqbFile& Begin(const std::string& id, uint16_t version, uint8_t byte10 = 4) {
    m_open.push_back(m_bytes.size());
    Header(id, 0, version, byte10);
    return *this;
  }
  VqbFile& End() {
    const size_t at = m_open.back();
    m_open.pop_back();
    Put32(at + 4, static_cast<uint32_t>(m_bytes.size() - at - 12));
    return *this;
  }

  // A bank sub-chunk: header, bank information and the records (sizes as given, not checked).
  VqbFile& Bank(const std::string& id, uint16_t version, uint32_t count, uint32_t itemSize, uint32_t bankId,
                const std::vector<uint8_t>& records) {
    Header(id, static_cast<uint32_t>(12 + records.size()), version, 0);
    Be32(count);
    Be32(itemSize);
    Be32(bankId);
    Raw(records);
    return *this;
  }
  // A bank of `count` pattern records of `itemSize` bytes, seeded from `seed` upwards.
  VqbFile& PatternBank(const std::string& id, uint16_t version, uint32_t count, uint32_t itemSize, uint32_t bankId,
                       uint32_t seed) {
    std::vector<uint8_t> all;
    for (uint32_t i = 0; i < count; ++i) {
      auto r = PatternRecord(itemSize, seed + i);
      all.insert(all.end(), r.begin(), r.end());
    }
    return Bank(id, version, count, itemSize, bankId, all);
  }

  VqbFile& Header(const std::string& id, uint32_t size, uint16_t version, uint8_t byte10) {
    for (size_t i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(i < id.size() ? id[i] : ' '));
    Be32(size);
    m_bytes.push_back(static_cast<uint8_t>(version >> 8));
    m_bytes.push_back(static_cast<uint8_t>(version));
    m_bytes.push_back(byte10);
    m_bytes.push_back(0);
    return *this;
  }
  VqbFile& Raw(const std::vector<uint8_t>& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  VqbFile& Be32(uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) m_bytes.push_back(static_cast<uint8_t>(v >> s));
    return *this;
  }
  void Put32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) m_bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  }

  // The file with its container size set to everything after the container header.
  std::vector<uint8_t> Bytes() {
    Put32(20, static_cast<uint32_t>(m_bytes.size() - 28));
    return m_bytes;
  }

 private:
  std::vector<uint8_t> m_bytes;
  std::vector<size_t> m_open;
};

inline std::string AsString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

}  // namespace N58237::test
