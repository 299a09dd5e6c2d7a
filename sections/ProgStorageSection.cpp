/*
 * Resolves a bank and number to a program record and binds two table-driven sections to it, one
 * for the name rows and one for the oscillator part. Init binds program 0 and has to come first,
 * because Select uses the image and GM pointers it stores. Select rebinds both sections before it
 * announces the change, so a listener that reads at once gets the new record.
 */
#include "sections/ProgStorageSection.h"

#include "sections/ProgramRecord.h"
#include "teska_tables/Tables.h"

namespace N58237 {

void CProgStorageOSCSectionImpl::Bind(IHostProxy* owner, int partCode, uint8_t* record) {
  m_record = record;
  m_boundMode = GetOSCModeOfRecord(record);
  InitSection(owner, &ProgOSCTable, 0, partCode, record != nullptr ? record + kProgOSCOffset : nullptr, kProgOSCSize,
              InitProgramRecord() + kProgOSCOffset);
}

int CProgStorageOSCSectionImpl::GetOSCMode() {
  CPvlScopedLock lock(ModelLock());
  return GetOSCModeOfRecord(m_record);
}

void CProgStorageSectionImpl::Init(IHostProxy* owner, SynthMemoryImage* image, uint8_t* gmBanks) {
  m_image = image;
  m_gmBanks = gmBanks;
  m_owner2 = owner;
  m_bank = m_number = 0;
  Bind(GetProgramRecord(0, image, gmBanks));
}

uint8_t* CProgStorageSectionImpl::GetProgramRecord(int index, SynthMemoryImage* image, uint8_t* gmBanks) {
  if (index < 0 || index > 2175) return nullptr;
  // Indexes 0-767 are six banks of 128 in the image; 768-2175 count from 0 again in the GM banks.
  if (index < 768) {
    return image != nullptr ? image->At(SynthMemoryImage::kProgramsOffset +
                                        static_cast<size_t>(index) * SynthMemoryImage::kProgramSize)
                            : nullptr;
  }
  return gmBanks != nullptr ? gmBanks + static_cast<size_t>(index - 768) * SynthMemoryImage::kProgramSize : nullptr;
}

void CProgStorageSectionImpl::Bind(uint8_t* record) {
  m_osc.Bind(m_owner2, PC_PROGEDIT, record);
  InitSection(m_owner2, &ProgNameTable, 0, PC_PROGEDIT, record, kProgramRecordSize, InitProgramRecord());
}

ArraySelection CProgStorageSectionImpl::Select(int index, int sub) {
  // The unsigned cast sends a negative bank to 767 too; with sub 0 that is program 98,176, past
  // 2175, so null is bound.
  m_bank = static_cast<uint32_t>(index) > 767u ? 767 : index;
  m_number = sub;
  int64_t program = static_cast<int64_t>(m_bank) * 128 + sub;
  Bind(program >= 0 && program <= 2175 ? GetProgramRecord(static_cast<int>(program), m_image, m_gmBanks) : nullptr);
  RefreshAfterWrite();
  return GetSelection();
}

bool CProgStorageSectionImpl::GetSubSection(int, ISection** out) {
  if (out == nullptr) return false;
  *out = &m_osc;
  return true;
}

void CProgStorageSectionImpl::RefreshAfterWrite() {
  PostSectionChanged();
  m_osc.PostSectionChanged();
}

}  // namespace N58237
