/*
 * Fills a private program record from the current buffer or the stored banks, and points an edit
 * section at it. Init must run before Load, which fails without an owner.
 */
#include "sections/TimbreProgramScratch.h"

#include <cstring>

#include "model/SynthMemoryImage.h"
#include "platform/CriticalSection.h"

namespace N58237 {

void CTimbreProgramScratch::Init(IHostProxy* owner) {
  m_owner = owner;
  std::memcpy(m_record, InitProgramRecord(), sizeof m_record);
  m_edit.Init(owner, nullptr, nullptr, nullptr, m_record);
}

bool CTimbreProgramScratch::Load(int soundIndex) {
  if (m_owner == nullptr || soundIndex < 0) return false;
  int bank = soundIndex / 128;
  int number = soundIndex % 128;
  if (bank > 16) return false;
  {
    // Held until the copy is done, because source points into memory the model shares.
    CPvlScopedLock lock(m_owner->GetModelLock());
    SynthMemoryImage* image = m_owner->GetImageBase();
    const uint8_t* source = nullptr;
    if (image != nullptr) {
      const uint8_t* sel = image->ProgramSelection();
      if (sel[0] == bank && sel[1] == number) source = image->CurrentProgram();
    }
    if (source == nullptr) source = m_owner->GetProgramRecord(bank, number);
    if (source == nullptr) return false;
    std::memcpy(m_record, source, sizeof m_record);
  }
  // Follows the copy because OSCMode reads the new record.
  m_edit.OSC().UpdateOSCType(OSCMode(), true);
  return true;
}

}  // namespace N58237
