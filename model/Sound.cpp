#include "model/Sound.h"

#include <cstring>

#include "model/StringConverterEnumImplBase.h"

namespace N58237 {

std::string CSoundImpl::GetName() const {
  size_t max = m_size < kNameLength ? (m_size > 0 ? size_t(m_size) : 0) : size_t(kNameLength);
  return RecordName(m_record, max);
}

int CSoundImpl::Span(int offset, int length) const {
  // Offsets and lengths are compared unsigned: a negative offset is far beyond the record, a
  // negative length asks for everything up to its end.
  uint32_t size = m_size > 0 ? uint32_t(m_size) : 0;
  uint32_t at = uint32_t(offset);
  if (m_record == nullptr || at >= size) return 0;
  uint32_t left = size - at;
  uint32_t want = uint32_t(length);
  return int(want < left ? want : left);
}

int CSoundImpl::Read(void* destination, int offset, int length) const {
  int n = destination ? Span(offset, length) : 0;
  if (n > 0) std::memcpy(destination, m_record + offset, size_t(n));
  return n;
}

int CSoundImpl::Write(const void* source, int offset, int length) {
  int n = source && !m_readOnly ? Span(offset, length) : 0;
  if (n > 0) std::memcpy(m_record + offset, source, size_t(n));
  return n;
}

}  // namespace N58237
