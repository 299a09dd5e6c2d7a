#pragma once
// CProgStorageSectionImpl: a read-only view of one stored program (user banks A-F of the image or
// the built-in GM banks), selected by bank and number, with the same ids and texts as the current
// program. CProgStorageOSCSectionImpl views the selected program's oscillator part without the
// mode rules. Nothing is ever sent. A selection past the last program leaves no record: reads
// then answer 0 and empty texts.
// Threads: the caller's thread; the viewed record is read without a lock.
#include <cstdint>

#include "model/SectionImplBase.h"
#include "model/SynthMemoryImage.h"

namespace N58237 {

class CProgStorageOSCSectionImpl : public CSectionImplBaseT<CProgStorageOSCSectionImpl> {
 public:
  void Bind(IHostProxy* owner, int partCode, uint8_t* record);
  int GetOSCMode() override;
  // Writes into the stored record are never sent.
  void SendParamChange(const ParamInfo&) {}

 private:
  uint8_t* m_record = nullptr;
  int m_boundMode = 0;
};

class CProgStorageSectionImpl : public CSectionImplBaseT<CProgStorageSectionImpl, IGlobalArraySection> {
 public:
  void Init(IHostProxy* owner, SynthMemoryImage* image, uint8_t* gmBanks);
  static uint8_t* GetProgramRecord(int index, SynthMemoryImage* image, uint8_t* gmBanks);

  int GetParamIndex(int id) override { return m_osc.GetParamIndex(id); }
  bool GetParamInfoByID(int id, ParamInfo* out) override { return m_osc.GetParamInfoByID(id, out); }
  int GetValue(int id) override { return m_osc.GetValue(id); }
  DisplayText GetValueText(int id) override { return m_osc.GetValueText(id); }
  int SetValueEx(int, int, int, int) override { return 0; }
  DisplayText SetValueTextEx(int, const char*, int, int) override { return DisplayText(); }

  ArraySelection Select(int index, int sub) override;
  ArraySelection GetSelection() override { return {m_bank, m_number}; }
  int GetCurrentIndex() override { return m_bank; }
  IBank* GetBank() override { return nullptr; }
  bool GetSubSection(int id, ISection** out);

  CProgStorageOSCSectionImpl& OSC() { return m_osc; }
  void RefreshAfterWrite();

 private:
  void Bind(uint8_t* record);

  CProgStorageOSCSectionImpl m_osc;
  int m_bank = 0;
  int m_number = 0;
  IHostProxy* m_owner2 = nullptr;
  SynthMemoryImage* m_image = nullptr;
  uint8_t* m_gmBanks = nullptr;
};

}  // namespace N58237
