// The song-record part: songs used and empty, their names, control values and tempi.
#include "link/root/SongRecords.h"

#include <cstring>

#include "link/root/RemoteSynthImpl.h"
#include "model/RecordSizes.h"
#include "platform/ByteOrder.h"

namespace N58237 {

using namespace byteorder;

// Keeps the songs' records inside the shared memory image: each operation takes the lock, finds a
// record through the context and reads or changes a few bytes in place. A record starts with its
// name, and a separate flag byte is nonzero while the song is empty, so deleting sets it and
// marking used clears it. Control value and tempo take their song from byte 1 of the Multi
// selection.
bool CSongRecords::IsSongUsed(int mode, int song) {
  if (mode != MODE_MULTI) return true;
  CPvlScopedLock hold(&m_context.lock);
  const uint8_t* record = m_context.SongRecord(song);
  return record != nullptr && record[SynthMemoryImage::kSongEmptyFlagOffset] == 0;
}

void CSongRecords::DeleteSong(int song) {
  if (song >= SynthMemoryImage::kSongCount) return;
  int first = song < 0 ? 0 : song;
  int last = song < 0 ? SynthMemoryImage::kSongCount - 1 : song;
  CPvlScopedLock hold(&m_context.lock);
  for (int s = first; s <= last; ++s) {
    uint8_t* record = m_context.SongRecord(s);
    record[SynthMemoryImage::kSongEmptyFlagOffset] = 1;
    // Only the flag and the 24 name bytes change; the rest of the record keeps its old contents.
    std::memset(record, ' ', kSongNameSize);
  }
}

void CSongRecords::MarkSongUsed(int song) {
  CPvlScopedLock hold(&m_context.lock);
  uint8_t* record = m_context.SongRecord(song);
  if (record != nullptr) record[SynthMemoryImage::kSongEmptyFlagOffset] = 0;
}

void CSongRecords::SetSongName(int song, const char* text) {
  CPvlScopedLock hold(&m_context.lock);
  uint8_t* record = m_context.SongRecord(song);
  if (record == nullptr) return;
  // The count stops at 24, so longer text is cut; null gives 0 and leaves an all-blank name.
  size_t length = text != nullptr ? strnlen(text, kSongNameSize) : 0;
  std::memset(record, ' ', kSongNameSize);
  if (length > 0) std::memcpy(record, text, length);
}

void CSongRecords::SaveSongCtrlNibble() {
  int value = m_context.MultiSongCtrl();
  CPvlScopedLock hold(&m_context.lock);
  m_context.image.MultiSelection()[2] = static_cast<uint8_t>(value & 0xF);
}

int CSongRecords::SetSongCtrlNibble(int value) {
  CPvlScopedLock hold(&m_context.lock);
  uint8_t* record = m_context.SongRecord(m_context.image.MultiSelection()[1]);
  if (record != nullptr) {
    uint8_t& byte = record[SynthMemoryImage::kSongCtrlOffset];
    // The upper four bits belong to other data and stay: 0xA3 with value 5 becomes 0xA5.
    byte = static_cast<uint8_t>((byte & 0xF0) | (value & 0xF));
  }
  return value & 0xF;
}

void CSongRecords::SetSongTempo(int tempo) {
  CPvlScopedLock hold(&m_context.lock);
  uint8_t* record = m_context.SongRecord(m_context.image.MultiSelection()[1]);
  // A tempo of 120.00 arrives as 12000 and is stored as the bytes E0 2E.
  if (record != nullptr) PutLE16(record + kSongTempoOffset, static_cast<uint16_t>(tempo));
}

int CSongRecords::GetSongTempo() {
  CPvlScopedLock hold(&m_context.lock);
  const uint8_t* record = m_context.SongRecord(m_context.image.MultiSelection()[1]);
  return record != nullptr ? GetLE16(record + kSongTempoOffset) : 0;
}
}  // namespace N58237
