#pragma once
// The optional sample banks the instrument reports besides its built-in memories (ROM mono and
// stereo, XL mono and stereo, bank values 0-3): one registry for multisamples and one for drum
// samples. Bank-selector and sample-number accessors, the bank-list and sample-name converters and
// the sample sections read it; the model root fills it from the received bank-list and sample-name
// dumps and clears it before a new query.
//
// Threads: any thread. The dump handlers add banks and samples on a receive thread while the GUI
// reads, so the bank and sample vectors are guarded by an internal lock. Pointers handed out
// (banks, samples, the name converter) stay valid until Clear / ClearSamples, which only the
// model root calls, before a new query.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CriticalSection.h"

namespace N58237 {

class CStringConverterEnumExBankSampleName;

// Bank values below this are the four built-in sample memories; from it on, optional banks.
constexpr int FIRST_EXBANK = 4;

// One sample of an optional bank.
class CExBankSample {
 public:
  // name: formatted "%-24.24s" (cut or blank-padded to exactly 24); a null name reads as "".
  CExBankSample(uint16_t number, int startOffsetCount, bool reverseDisabled, const char* name);

  uint16_t number;          // the instrument's sample number
  char name[25];            // 24 characters and a terminating zero
  int startOffsetCount;     // 0..7, 0 = no start offsets
  uint8_t reverseDisabled;  // 1 = reverse playback not allowed
};

// One optional bank: id, names, reported sample count, the samples received so far and the
// bank's own sample-name list converter.
class CExBankInfo {
 public:
  CExBankInfo(int id, const char* shortId, const char* longName, int sampleCount);
  ~CExBankInfo();
  CExBankInfo(const CExBankInfo&) = delete;
  CExBankInfo& operator=(const CExBankInfo&) = delete;

  // Short id "%-4.4s" (exactly 4 characters), long name "%-.32s" (at most 32). The first call
  // creates the bank's sample-name converter, bound to this bank.
  void SetNames(const char* shortId, const char* longName);

  // Appends a sample; false (and nothing changes) when a sample with that number is present. A
  // name with no character above a blank in its first 24 positions (before a NUL) is "----".
  bool AddSample(uint16_t number, int startOffsetCount, bool reverseDisabled, const char* name);

  // The sample at a position, or null.
  const CExBankSample* GetSample(int index) const;
  // The position of the sample with that number (compared as an unsigned 16-bit number), -1 when
  // absent.
  int IndexOfSample(int number) const;
  // Deletes every sample, last first.
  void ClearSamples();

  int GetId() const { return m_id; }
  const char* GetShortId() const { return m_shortId; }
  const char* GetLongName() const { return m_longName; }
  // The number of samples the bank list announced for this bank.
  int GetSampleCount() const { return m_sampleCount; }
  // The number of samples received (added) so far.
  int GetLoadedSampleCount() const;
  // The bank's sample-name list; owned by the bank.
  CStringConverterEnumExBankSampleName* GetNameConverter() const { return m_converter.get(); }

 private:
  int m_id;
  char m_shortId[5] = {};
  char m_longName[33] = {};
  mutable CPvlCriticalSection m_lock;
  std::vector<std::unique_ptr<CExBankSample>> m_samples;
  std::unique_ptr<CStringConverterEnumExBankSampleName> m_converter;
  int m_sampleCount;
};

// The banks of one kind (multisamples or drum samples), in the order they were added. A bank's
// index is its position; its id is the number the instrument gives it (above 3).
class CExBankRegistry {
 public:
  CExBankRegistry() = default;
  ~CExBankRegistry();
  CExBankRegistry(const CExBankRegistry&) = delete;
  CExBankRegistry& operator=(const CExBankRegistry&) = delete;

  // False when a bank with that id is registered already (the first one stays); else appends.
  bool AddBank(int id, const char* shortId, const char* longName, int sampleCount);
  // Deletes every bank, last first.
  void Clear();

  // The first bank with that id, or null.
  CExBankInfo* FindBank(int id) const;
  // The id of the bank at an index; 0 when out of range.
  int GetBankID(int index) const;
  // The index of the bank with that id; -1 when absent.
  int IndexOfBank(int id) const;
  // FindBank of the id at an index: null when out of range.
  CExBankInfo* GetBankAt(int index) const;
  // The short id of the bank at an index, "---" when there is none.
  const char* GetBankName(int index) const;
  // The number of registered banks.
  int GetBankCount() const;

 private:
  mutable CPvlCriticalSection m_lock;
  std::vector<std::unique_ptr<CExBankInfo>> m_banks;
};

// The model root's two registries: multisamples first, drum samples second; both created empty.
struct ExBankRegistryPair {
  ExBankRegistryPair()
      : multiSamples(std::make_unique<CExBankRegistry>()), drumSamples(std::make_unique<CExBankRegistry>()) {}
  CExBankRegistry* Get(bool drumSample) const { return drumSample ? drumSamples.get() : multiSamples.get(); }

  std::unique_ptr<CExBankRegistry> multiSamples;
  std::unique_ptr<CExBankRegistry> drumSamples;
};

}  // namespace N58237
