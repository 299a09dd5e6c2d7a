#pragma once
// CSongRecords: the model root's part that keeps the songs' records in the image: which songs are
// used, their names, and the current song's control value and tempo.
//
// Threads: any thread; each operation holds the model lock for its copy only.
#include <cstddef>

#include "link/root/RootContext.h"

namespace N58237 {

class CSongRecords {
 public:
  static constexpr size_t kSongNameSize = 24;

  explicit CSongRecords(RootContext& context) : m_context(context) {}
  CSongRecords(const CSongRecords&) = delete;
  CSongRecords& operator=(const CSongRecords&) = delete;

  // Whether the song holds data (every sound of another mode counts as used).
  bool IsSongUsed(int mode, int song);
  // Marks a song (every song for -1) empty, its name blank.
  void DeleteSong(int song);
  void MarkSongUsed(int song);
  // The name, cut to 24 characters and padded with blanks.
  void SetSongName(int song, const char* text);
  // The current song's control value kept in the Multi selection, and written to its record.
  void SaveSongCtrlNibble();
  int SetSongCtrlNibble(int value);
  // The current song's tempo (x 100) in its record.
  void SetSongTempo(int tempo);
  int GetSongTempo();

 private:
  RootContext& m_context;
};

}  // namespace N58237
