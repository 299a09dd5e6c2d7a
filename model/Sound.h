#pragma once
// A sound: one fixed-size record viewed by a bank (a program, a combination, a song, a drum kit,
// an arpeggio pattern). The record belongs to the memory image or to a built-in table; the sound
// never owns it and reads its name anew on every call.
// Threads: no lock. Any thread may read; the records may be rewritten by the link's threads at
// the same time, and a reader sees whatever bytes are there.
#include <cstdint>
#include <string>

namespace N58237 {

class ISound {
 public:
  virtual ~ISound() = default;
  // The leading characters of the record with codes 32 to 127, stopping at the first other byte
  // or after 24 characters. Trailing blanks stay (the instrument pads names with blanks).
  virtual std::string GetName() const = 0;
  virtual int GetSize() const = 0;
  // Copies min(length, size - offset) bytes from record + offset; 0 when offset >= size.
  virtual int Read(void* destination, int offset, int length) const = 0;
  // The same bounds into the record; 0 for a read-only record. Nobody is notified.
  virtual int Write(const void* source, int offset, int length) = 0;
};

class CSoundImpl final : public ISound {
 public:
  static constexpr int kNameLength = 24;

  CSoundImpl(uint8_t* record, int size) : m_record(record), m_size(size) {}
  // A sound over a built-in table: Write refuses it.
  CSoundImpl(const uint8_t* record, int size)
      : m_record(const_cast<uint8_t*>(record)), m_size(size), m_readOnly(true) {}

  std::string GetName() const override;
  int GetSize() const override { return m_size; }
  int Read(void* destination, int offset, int length) const override;
  int Write(const void* source, int offset, int length) override;

  const uint8_t* Record() const { return m_record; }
  bool IsReadOnly() const { return m_readOnly; }

 private:
  // The bytes of [offset, offset + length) that lie inside the record, or 0.
  int Span(int offset, int length) const;

  uint8_t* m_record;
  int m_size;
  bool m_readOnly = false;
};

}  // namespace N58237
