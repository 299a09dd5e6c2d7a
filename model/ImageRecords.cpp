/*
 * Writes names, flags, tempo and selections into image records at fixed offsets. The setters of
 * both views share one pattern: an empty view returns false before memory is touched, otherwise
 * the value is stored and true returned. Values are narrowed to the width of their field, so true
 * says only that bytes were written.
 */
#include "model/ImageRecords.h"

#include <cstring>

#include "model/StringConverterEnumImplBase.h"

namespace N58237 {

std::string GetRecordName(const uint8_t* record) { return RecordName(record, kRecordNameLength); }

void SetRecordName(uint8_t* record, const char* text) {
  if (record == nullptr) return;
  size_t n = 0;
  if (text) {
    while (n < kRecordNameLength && text[n] != '\0') ++n;
    std::memcpy(record, text, n);
  }
  // A 5-character text leaves 19 blanks here; one of 24 or more leaves none, and no NUL is stored.
  std::memset(record + n, ' ', kRecordNameLength - n);
}

bool SongRecordView::SetName(const char* text) {
  if (m_record == nullptr) return false;
  SetRecordName(m_record, text);
  return true;
}

bool SongRecordView::SetEmpty(bool empty) {
  if (m_record == nullptr) return false;
  m_record[kEmptyFlagOffset] = empty ? 1 : 0;
  return true;
}

bool SongRecordView::SetSongCtrl(int nibble) {
  if (m_record == nullptr) return false;
  // With 0xA3 stored, nibble 5 gives 0xA5.
  m_record[kSongCtrlOffset] = uint8_t((m_record[kSongCtrlOffset] & 0xF0) | (nibble & 0x0F));
  return true;
}

bool SongRecordView::SetTempoX100(int tempo) {
  if (m_record == nullptr) return false;
  byteorder::PutLE16(m_record + kTempoOffset, uint16_t(tempo));
  return true;
}

bool ModeSelectionView::SetBankNumber(int bank, int number) {
  if (m_selection == nullptr) return false;
  m_selection[kBankOffset] = uint8_t(bank);
  m_selection[kNumberOffset] = uint8_t(number);
  return true;
}

bool ModeSelectionView::SetSongCtrl(int nibble) {
  if (m_selection == nullptr) return false;
  // Clears the upper four bits, unlike the song record's setter.
  m_selection[kSongCtrlOffset] = uint8_t(nibble & 0x0F);
  return true;
}

bool ModeSelectionView::SetUserWord(uint32_t word) {
  if (m_selection == nullptr) return false;
  byteorder::PutLE32(m_selection + kUserWordOffset, word);
  return true;
}

}  // namespace N58237
