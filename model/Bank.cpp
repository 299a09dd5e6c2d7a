/*
 * Cuts one block of bytes into equal banks and each bank into equal records, without copying, so
 * the block must outlive them. The writable and read-only overloads meet in one template, which
 * passes the pointer's constness on to the sounds.
 */
#include "model/Bank.h"

#include <cstring>

namespace N58237 {

void CBankImpl::Init(const char* name, int count, uint8_t* data, size_t bytes) {
  m_name = name ? name : "";
  AddSounds(count, data, bytes);
}

void CBankImpl::Init(const char* name, int count, const uint8_t* data, size_t bytes) {
  m_name = name ? name : "";
  AddSounds(count, data, bytes);
}

void CBankImpl::AddSounds(int count, uint8_t* data, size_t bytes) { Append(count, data, bytes); }

void CBankImpl::AddSounds(int count, const uint8_t* data, size_t bytes) { Append(count, data, bytes); }

template <typename Byte>
void CBankImpl::Append(int count, Byte* data, size_t bytes) {
  if (count <= 0) return;
  // The remainder is left over: 100 bytes in 3 records give 33 each, and the last byte belongs to
  // none.
  size_t each = bytes / size_t(count);
  for (int k = 0; k < count; ++k) m_sounds.emplace_back(data + size_t(k) * each, int(each));
}

ISound* CBankImpl::GetSound(int index) {
  // The cast turns -1 into a huge number, so one comparison rejects both ends.
  return uint32_t(index) < m_sounds.size() ? &m_sounds[size_t(index)] : nullptr;
}

void CBankListImpl::AddBanks(int count, int soundsPerBank, const char* names, uint8_t* data, size_t bytes) {
  Append(count, soundsPerBank, names, data, bytes);
}

void CBankListImpl::AddBanks(int count, int soundsPerBank, const char* names, const uint8_t* data, size_t bytes) {
  Append(count, soundsPerBank, names, data, bytes);
}

template <typename Byte>
void CBankListImpl::Append(int count, int soundsPerBank, const char* names, Byte* data, size_t bytes) {
  if (count <= 0) return;
  size_t each = bytes / size_t(count);
  const char* name = names;
  for (int i = 0; i < count; ++i) {
    CBankImpl& bank = m_banks.emplace_back();
    bank.Init(name, soundsPerBank, data + size_t(i) * each, each);
    // Steps past the text and its NUL; after the last bank the pointer is no longer read.
    if (name) name += std::strlen(name) + 1;
  }
}

IBank* CBankListImpl::GetBank(int index) {
  return uint32_t(index) < m_banks.size() ? &m_banks[size_t(index)] : nullptr;
}

}  // namespace N58237
