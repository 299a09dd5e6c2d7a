#pragma once
// Banks and bank lists: named lists of sounds over fixed-size records, which the pages and
// browsers list by name. A bank views memory it does not own (the memory image or a built-in
// table); the records change under it, the names are read anew on every call.
// Threads: filled once by the owner before any pointer is handed out; then read on any thread
// without a lock. Sounds and banks keep their addresses while more are appended.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "model/Sound.h"

namespace N58237 {

class IBank {
 public:
  virtual ~IBank() = default;
  virtual std::string GetName() const = 0;
  virtual int GetCount() const = 0;
  // Null outside 0..count-1.
  virtual ISound* GetSound(int index) = 0;
};

class CBankImpl final : public IBank {
 public:
  // name (empty for null), then AddSounds; records already present stay.
  void Init(const char* name, int count, uint8_t* data, size_t bytes);
  void Init(const char* name, int count, const uint8_t* data, size_t bytes);
  // Appends count records of bytes / count bytes each (0 when count is 0); record k views
  // data + k * (bytes / count). A read-only source gives sounds that refuse writes.
  void AddSounds(int count, uint8_t* data, size_t bytes);
  void AddSounds(int count, const uint8_t* data, size_t bytes);

  std::string GetName() const override { return m_name; }
  int GetCount() const override { return int(m_sounds.size()); }
  ISound* GetSound(int index) override;

 private:
  template <typename Byte>
  void Append(int count, Byte* data, size_t bytes);

  std::deque<CSoundImpl> m_sounds;
  std::string m_name;
};

class IBankList {
 public:
  virtual ~IBankList() = default;
  virtual int GetCount() const = 0;
  // Null outside 0..count-1.
  virtual IBank* GetBank(int index) = 0;
};

class CBankListImpl final : public IBankList {
 public:
  // Appends count banks of soundsPerBank sounds. bytes / count bytes per bank (0 when count is 0);
  // bank i is named by the i-th of the count NUL-ended texts that follow each other in names
  // (names must hold count texts; null names give empty names) and views
  // data + i * (bytes / count).
  void AddBanks(int count, int soundsPerBank, const char* names, uint8_t* data, size_t bytes);
  void AddBanks(int count, int soundsPerBank, const char* names, const uint8_t* data, size_t bytes);

  int GetCount() const override { return int(m_banks.size()); }
  IBank* GetBank(int index) override;

 private:
  template <typename Byte>
  void Append(int count, int soundsPerBank, const char* names, Byte* data, size_t bytes);

  std::deque<CBankImpl> m_banks;
};

}  // namespace N58237
