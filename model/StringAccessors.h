#pragma once
// Text fields of records: fixed-width names padded with spaces (CAccessorStr), variable texts
// padded with NULs (CAccessorStrVZ, the editor-setting port names) or with spaces
// (CAccessorStrV, the automatic-load file name).
//
// Thread contract: any thread (no state).
#include <cstddef>
#include <cstring>

#include "model/Accessor.h"

namespace N58237 {

// N bytes, space padded. Reading keeps the leading bytes with codes 32-127 and pads them with
// spaces to exactly N; writing stores the first N bytes of the text as given and fills the rest
// with spaces. An empty text fills the field with spaces.
template <size_t N>
class CAccessorStr : public IAccessorS {
 public:
  std::string GetString(const uint8_t* b, uint32_t p) const override {
    std::string text;
    for (size_t i = 0; i < N && b[p + i] >= 32 && b[p + i] <= 127; ++i) text.push_back(static_cast<char>(b[p + i]));
    text.resize(N, ' ');
    return text;
  }
  std::string SetString(uint8_t* b, uint32_t p, std::string_view text) const override {
    size_t n = text.size() < N ? text.size() : N;
    std::memcpy(b + p, text.data(), n);
    std::memset(b + p + n, ' ', N - n);
    return std::string(reinterpret_cast<const char*>(b + p), N);
  }
};

// N bytes, NUL padded. Reading drops the trailing run of spaces and NULs (an embedded NUL stays);
// writing clears the field to NULs and copies at most N bytes. An empty text writes nothing and
// returns "".
template <size_t N>
class CAccessorStrVZ : public IAccessorS {
 public:
  std::string GetString(const uint8_t* b, uint32_t p) const override {
    size_t n = N;
    while (n > 0 && (b[p + n - 1] == ' ' || b[p + n - 1] == '\0')) --n;
    return std::string(reinterpret_cast<const char*>(b + p), n);
  }
  std::string SetString(uint8_t* b, uint32_t p, std::string_view text) const override {
    size_t n = text.size() < N ? text.size() : N;
    if (n == 0) return std::string();
    std::memset(b + p, 0, N);
    std::memcpy(b + p, text.data(), n);
    return std::string(text.substr(0, n));
  }
};

// N bytes, space padded. Reading drops trailing spaces and ends the text at its first NUL;
// writing fills the field with spaces and copies at most N bytes. An empty text writes nothing and
// returns "".
template <size_t N>
class CAccessorStrV : public IAccessorS {
 public:
  std::string GetString(const uint8_t* b, uint32_t p) const override {
    size_t n = N;
    while (n > 0 && b[p + n - 1] == ' ') --n;
    const char* text = reinterpret_cast<const char*>(b + p);
    const void* nul = std::memchr(text, '\0', n);
    return std::string(text, nul ? static_cast<const char*>(nul) - text : n);
  }
  std::string SetString(uint8_t* b, uint32_t p, std::string_view text) const override {
    size_t n = text.size() < N ? text.size() : N;
    if (n == 0) return std::string();
    std::memset(b + p, ' ', N);
    std::memcpy(b + p, text.data(), n);
    return std::string(text.substr(0, n));
  }
};

}  // namespace N58237
