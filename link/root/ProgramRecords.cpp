// The model root's program records: lookups, the drum-reference copy and the tone-adjust block.
#include "link/root/ProgramRecords.h"

#include <cstring>

#include "link/root/RemoteSynthImpl.h"

namespace N58237 {

namespace {
using namespace rootrows;
// Offsets into a program record; CopyFixReference reads the number and bank bytes together and
// rewrites them as a pair.
constexpr size_t kDrumTrackNumberOffset = 830;
constexpr size_t kDrumTrackBankOffset = 831;
constexpr size_t kCategoryOffset = 846;
constexpr int kDrumCategory = 15;
constexpr size_t kToneAdjustOffset = 864;
// The tone adjust's switch on rows and knob value rows, one block per switch (knob).
constexpr int kToneAdjustSwitchOnRow = ids::ProgPlay::kToneAdjustSwitch1On;
constexpr int kToneAdjustSwitchStride = ids::ProgPlay::kToneAdjustSwitch2On - ids::ProgPlay::kToneAdjustSwitch1On;
constexpr int kToneAdjustKnobValueRow = ids::ProgPlay::kToneAdjustKnob1Value;
constexpr int kToneAdjustKnobStride = ids::ProgPlay::kToneAdjustKnob2Value - ids::ProgPlay::kToneAdjustKnob1Value;
// RestoreToneAdjust computes the row of entry i as first row plus i strides; this checks that the
// eighth switch and knob land on their own ids.
static_assert(kToneAdjustSwitchOnRow + 7 * kToneAdjustSwitchStride == ids::ProgPlay::kToneAdjustSwitch8On &&
              kToneAdjustKnobValueRow + 7 * kToneAdjustKnobStride == ids::ProgPlay::kToneAdjustKnob8Value);

// Only the low five bits count, so a byte of 0x2F gives 15, a drum program.
int ProgramCategory(const uint8_t* record) { return record[kCategoryOffset] & 0x1F; }
}  // namespace

// The number wraps to 0-127 before the lookup, so 130 reads program 2. No lock is taken here.
uint8_t* CProgramRecords::Record(int bank, int number) {
  number &= 0x7F;
  if (bank >= 0 && bank < SynthMemoryImage::kProgramBankCount) return m_context.image.Program(bank, number);
  if (bank >= GMProgramBanks::kFirstBank && bank <= GMProgramBanks::kLastBank) {
    return const_cast<uint8_t*>(m_context.gmBanks.Program(bank, number));
  }
  return nullptr;
}

// Takes the image's own banks only, so a General MIDI bank returns false with nothing written. The
// move tolerates a record that overlaps its slot.
bool CProgramRecords::Put(int bank, int number, const uint8_t* record) {
  if (record == nullptr || bank < 0 || bank >= SynthMemoryImage::kProgramBankCount) return false;
  CPvlScopedLock hold(&m_context.lock);
  std::memmove(m_context.image.Program(bank, number & 0x7F), record, SynthMemoryImage::kProgramSize);
  return true;
}

uint8_t* CProgramRecords::RecordIn(SynthMemoryImage* base, int bank, int number) {
  if (base == nullptr || bank < 0 || bank >= SynthMemoryImage::kProgramBankCount) return nullptr;
  return base->Program(bank, number & 0x7F);
}

// The lock spans the copy and the search, because Record hands out unlocked pointers into the
// image. The reference is read from the destination, after the copy.
void CProgramRecords::CopyFixReference(uint8_t* destination, const uint8_t* source) {
  if (destination == nullptr || source == nullptr) return;
  CPvlScopedLock hold(&m_context.lock);
  std::memmove(destination, source, SynthMemoryImage::kProgramSize);
  const uint8_t* referenced = Record(destination[kDrumTrackBankOffset], destination[kDrumTrackNumberOffset] & 0x7F);
  // A reference that resolves to no record stays as copied, as does one that already names a drum
  // program.
  if (referenced == nullptr || ProgramCategory(referenced) == kDrumCategory) return;
  // Lowest bank first, then lowest number. If no drum program turns up, the copied reference
  // stays.
  for (int bank = 0; bank < kProgBankCountAll; ++bank) {
    for (int number = 0; number < SynthMemoryImage::kSoundsPerBank; ++number) {
      const uint8_t* record = Record(bank, number);
      if (record == nullptr || ProgramCategory(record) != kDrumCategory) continue;
      destination[kDrumTrackNumberOffset] = static_cast<uint8_t>(number);
      destination[kDrumTrackBankOffset] = static_cast<uint8_t>(bank);
      return;
    }
  }
}

int CProgramRecords::OscMode(int bank, int number) {
  CPvlScopedLock hold(&m_context.lock);
  const uint8_t* selection = m_context.image.ProgramSelection();
  const uint8_t* record = nullptr;
  // For the selected program the edit buffer is read instead of the bank slot, so edits not yet
  // stored count.
  if (selection[0] == bank && selection[1] == number) {
    record = m_context.image.CurrentProgram();
  } else {
    record = Record(bank, number);
  }
  if (record == nullptr) return 0;
  int mode = record[kOscModeOffset] & 0x07;
  // Three bits give 0-7, and 3 to 7 all come back as 3.
  return mode > 2 ? 3 : mode;
}

void CProgramRecords::SaveToneAdjust(uint8_t* saved) {
  if (saved == nullptr) return;
  CPvlScopedLock hold(&m_context.lock);
  std::memcpy(saved, m_context.image.CurrentProgram() + kToneAdjustOffset, kToneAdjustSize);
}

void CProgramRecords::RestoreToneAdjust(const uint8_t* saved, bool restore, bool send) {
  if (saved == nullptr) return;
  if (restore) {
    CPvlScopedLock hold(&m_context.lock);
    uint8_t* program = m_context.image.CurrentProgram();
    for (size_t i = 0; i < 8; ++i) {
      // Entry i is put back only if its first byte still matches the saved one. For i = 2,
      // saved[8] is compared with program[872], and bytes 874 and 875 are restored.
      if (saved[4 * i] == program[864 + 4 * i]) {
        program[866 + 4 * i] = saved[2 + 4 * i];
        program[867 + 4 * i] = saved[3 + 4 * i];
      }
      if (saved[32 + 4 * i] == program[896 + 4 * i]) program[897 + 4 * i] = saved[33 + 4 * i];
    }
  }
  // Sending does not depend on restoring: it transmits whatever the current program holds by now.
  if (!send) return;
  CProgPlaySectionImpl& progPlay = m_context.progPlay;
  for (int i = 0; i < 8; ++i) {
    int on = 0;
    {
      // The lock covers this read only and is released before SetValueEx transmits.
      CPvlScopedLock hold(&m_context.lock);
      on = m_context.image.CurrentProgram()[897 + 4 * i] != 0 ? 1 : 0;
    }
    progPlay.SetValueEx(kToneAdjustSwitchOnRow + kToneAdjustSwitchStride * i, on, SVF_TRANSMIT, 0);
    int id = kToneAdjustKnobValueRow + kToneAdjustKnobStride * i;
    progPlay.SetValueEx(id, progPlay.GetStoredValue(id), SVF_TRANSMIT, 0);
  }
}

}  // namespace N58237
