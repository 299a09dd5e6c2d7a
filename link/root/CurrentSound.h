#pragma once
// CCurrentSound: the model root's part that keeps the current sound and the sound modes: the last
// sound mode and the mode group (Combination, Program or Multi) the current sound belongs to, the
// oscillator the pages edit, each mode's user word, the tempo of the current sound, and the
// selection of a sound on the instrument.
//
// Threads: the mode group and the last sound mode are atomic, read from any thread; Select runs on
// the GUI thread (the root checks it). The image is read and written under the model lock, held
// for the copy only, never across a call into the link.
#include <atomic>
#include <cstdint>

#include "link/interfaces/RemoteSynth.h"
#include "link/root/RootContext.h"

namespace N58237 {

class CProgStorageSectionImpl;

class CCurrentSound {
 public:
  CCurrentSound(RootContext& context, CProgStorageSectionImpl& progStorage)
      : m_context(context), m_progStorage(progStorage) {}
  CCurrentSound(const CCurrentSound&) = delete;
  CCurrentSound& operator=(const CCurrentSound&) = delete;

  int LastSoundMode() const { return m_lastSoundMode; }
  int Group() const { return m_modeGroup; }
  // The state a new root starts in: the image's mode, its group (Program when it has none).
  void Reset(int mode);
  // The last sound mode and the mode group a load or a disconnect leaves.
  void SetSoundModes(uint8_t lastSoundMode, uint8_t group);
  // The last sound mode and the mode group follow a sound mode (other modes leave them).
  void ApplyModeGroup(int mode);
  // The image's mode byte, the last sound mode and the mode group as an audition found them.
  void RestoreModeState(uint8_t mode, uint8_t lastSoundMode, uint8_t group);

  int EditOscillator() const { return m_editOscillator; }
  void SetEditOscillator(int oscillator);
  bool GetModeUserWord(int mode, int* word);
  bool SetModeUserWord(int mode, const int* word);
  // The tempo (x 100) of the current sound's play section.
  int CurrentTempo();

  SoundDesignation* Get(SoundDesignation* out);
  // Selects a sound of the current group on the instrument: during a sound audition only the
  // program change and the selection; else in the sound's own mode, then back, and the model
  // follows what the instrument then reports.
  void Select(const SoundDesignation* sound);

 private:
  void SelectInAudition(int group, int bank, int number);
  void SelectInMode(int group, int bank, int number);

  RootContext& m_context;
  CProgStorageSectionImpl& m_progStorage;
  std::atomic<uint8_t> m_lastSoundMode{2};
  std::atomic<uint8_t> m_modeGroup{2};
  int m_editOscillator = 1;
};

}  // namespace N58237
