#pragma once
// Typed views over the records of SynthMemoryImage whose fields the model itself reads: record
// names, song records and the per-mode selections. A view holds a pointer into the image and
// reads and writes bytes at fixed offsets (checked below against the image layout); it never
// casts a struct over the bytes. A view made from a refused index is empty: its reads give 0 or
// the empty text and its writes give false, so a bad index never reaches memory.
// Threads: as the image (no lock; the owner serialises writers).
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/SynthMemoryImage.h"
#include "platform/ByteOrder.h"

namespace N58237 {

// Every named record starts with its name: 24 characters padded with blanks.
constexpr size_t kRecordNameLength = 24;

// The leading characters with codes 32 to 127, at most 24 (trailing blanks stay); "" for null.
std::string GetRecordName(const uint8_t* record);
// Writes up to 24 characters of text and pads the rest of the field with blanks; a null text
// gives 24 blanks. Does nothing for a null record.
void SetRecordName(uint8_t* record, const char* text);

// A song record (2,632 bytes): the song's timbre set (a multi record whose name is the song name
// and whose 16-bit little-endian word at 792 is the tempo x 100), the empty flag, the
// song-control nibble and two reserved bytes.
class SongRecordView {
 public:
  static constexpr size_t kTimbreSetOffset = 0;
  static constexpr size_t kTimbreSetSize = SynthMemoryImage::kSongTimbreSize;
  static constexpr size_t kTempoOffset = kSongTempoOffset;
  static constexpr size_t kEmptyFlagOffset = kSongEmptyFlagOffset;
  static constexpr size_t kSongCtrlOffset = kSongCtrlNibbleOffset;
  static constexpr size_t kReservedOffset = kSongCtrlNibbleOffset + 1;
  static constexpr size_t kReservedSize = 2;
  static constexpr size_t kSize = kSongRecordBytes;

  explicit SongRecordView(uint8_t* record) : m_record(record) {}

  bool IsValid() const { return m_record != nullptr; }
  uint8_t* TimbreSet() const { return m_record; }  // null for an empty view

  std::string Name() const { return GetRecordName(m_record); }
  bool SetName(const char* text);
  // True for "no song" (flag 1) and for an empty view.
  bool IsEmpty() const { return m_record == nullptr || m_record[kEmptyFlagOffset] != 0; }
  bool SetEmpty(bool empty);
  int SongCtrl() const { return m_record ? m_record[kSongCtrlOffset] & 0x0F : 0; }
  // Keeps the high four bits, which the instrument does not interpret.
  bool SetSongCtrl(int nibble);
  int TempoX100() const { return m_record ? byteorder::GetLE16(m_record + kTempoOffset) : 0; }
  bool SetTempoX100(int tempo);

 private:
  uint8_t* m_record;
};

// A mode selection (8 bytes): the current bank and number of a mode group, the song-control value
// of the current song (multi mode only) and a 32-bit user word (little-endian).
class ModeSelectionView {
 public:
  static constexpr size_t kBankOffset = 0;
  static constexpr size_t kNumberOffset = 1;
  static constexpr size_t kSongCtrlOffset = 2;
  static constexpr size_t kReservedOffset = 3;
  static constexpr size_t kUserWordOffset = 4;
  static constexpr size_t kSize = SynthMemoryImage::kModeSelectionSize;

  explicit ModeSelectionView(uint8_t* selection) : m_selection(selection) {}

  bool IsValid() const { return m_selection != nullptr; }
  int Bank() const { return m_selection ? m_selection[kBankOffset] : 0; }
  int Number() const { return m_selection ? m_selection[kNumberOffset] : 0; }
  int SongCtrl() const { return m_selection ? m_selection[kSongCtrlOffset] & 0x0F : 0; }
  uint32_t UserWord() const { return m_selection ? byteorder::GetLE32(m_selection + kUserWordOffset) : 0; }
  bool SetBankNumber(int bank, int number);
  bool SetSongCtrl(int nibble);
  bool SetUserWord(uint32_t word);

 private:
  uint8_t* m_selection;
};

// The views of an image's records. Out-of-range indexes give empty views.
inline SongRecordView SongOf(SynthMemoryImage& image, int song) { return SongRecordView(image.Song(song)); }
// The selection of a mode: 0 and 1 the combination modes, 2 and 3 the program modes, 4 multi;
// empty for any other mode (GLOBAL has none).
inline ModeSelectionView SelectionOf(SynthMemoryImage& image, int mode) {
  return ModeSelectionView(image.SelectionOfMode(mode));
}

static_assert(SongRecordView::kSize == SynthMemoryImage::kSongSize);
static_assert(SongRecordView::kEmptyFlagOffset == SynthMemoryImage::kSongEmptyFlagOffset);
static_assert(SongRecordView::kSongCtrlOffset == SynthMemoryImage::kSongCtrlOffset);
static_assert(SongRecordView::kEmptyFlagOffset == SongRecordView::kTimbreSetOffset + SongRecordView::kTimbreSetSize);
static_assert(SongRecordView::kReservedOffset + SongRecordView::kReservedSize == SongRecordView::kSize);
static_assert(SongRecordView::kTempoOffset + 2 <= SongRecordView::kTimbreSetSize);
static_assert(kRecordNameLength <= SongRecordView::kTimbreSetSize);
static_assert(ModeSelectionView::kUserWordOffset + 4 == ModeSelectionView::kSize);
static_assert(SynthMemoryImage::kCombiSelectionOffset ==
              SynthMemoryImage::kProgramSelectionOffset + ModeSelectionView::kSize);
static_assert(SynthMemoryImage::kMultiSelectionOffset ==
              SynthMemoryImage::kCombiSelectionOffset + ModeSelectionView::kSize);

}  // namespace N58237
