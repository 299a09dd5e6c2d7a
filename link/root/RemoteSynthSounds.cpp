// The model root's smaller operations: the instrument's mode, the current sound, the master
// volume, auditions of sounds, drum kits and arpeggio patterns, the editor's MIDI to the
// instrument, songs and tracks, program records and the protect counter.
#include <algorithm>
#include <cstring>

#include "link/root/Audition.h"
#include "link/root/CurrentSound.h"
#include "link/root/InstrumentReceiver.h"
#include "link/root/ProgramRecords.h"
#include "link/root/RemoteSynthImpl.h"
#include "link/root/RootContext.h"
#include "link/root/SelectionFollower.h"
#include "link/root/SongRecords.h"
#include "link/root/ValueRouter.h"
#include "model/RecordSizes.h"
#include "platform/Clock.h"
#include "platform/Trace.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {
using namespace rootrows;
}  // namespace

// ---- The sound modes (the current-sound part) ----

int CRemoteSynthImpl::GetLastSoundMode() { return m_sound->LastSoundMode(); }
int CRemoteSynthImpl::GetSoundModeGroup() { return m_sound->Group(); }
int CRemoteSynthImpl::GetEditOscillator() { return m_sound->EditOscillator(); }

// ---- Modes and volume ----

int CRemoteSynthImpl::SetMode(int mode) {
  // The check stands before the link test, so a call from a wrong thread is reported even when
  // there is no link.
  TESKA_THREAD_CHECK(m_guiThread);
  // Without a link no mode is selected. The return value is the mode read back afterwards, not the
  // one asked for, so a caller learns from it whether the request took effect.
  if (m_link != nullptr) m_selections->SelectMode(mode);
  return GetMode();
}

// As in SetMode, the result is read back after the call, so it is the volume the model now holds
// and may differ from the argument.
int CRemoteSynthImpl::SetMasterVolume(int volume) {
  m_receiver->SetMasterVolume(volume);
  return GetMasterVolume();
}

bool CRemoteSynthImpl::GetModeUserWord(int mode, int* word) { return m_sound->GetModeUserWord(mode, word); }

bool CRemoteSynthImpl::SetModeUserWord(int mode, const int* word) { return m_sound->SetModeUserWord(mode, word); }

void CRemoteSynthImpl::SetEditOscillator(int oscillator) { m_sound->SetEditOscillator(oscillator); }

int CRemoteSynthImpl::GetProgramOscMode(int bank, int number) { return m_programs->OscMode(bank, number); }

// ---- The current sound (the current-sound part) ----

SoundDesignation* CRemoteSynthImpl::GetCurrentSound(SoundDesignation* out, int) { return m_sound->Get(out); }

SoundDesignation* CRemoteSynthImpl::PutCurSound(SoundDesignation* out, const SoundDesignation* sound) {
  // The answer is read from the current-sound part after the selection instead of being copied
  // from the argument, so the caller sees the sound that is really current.
  m_sound->Select(sound);
  return m_sound->Get(out);
}

// ---- Auditions (the audition part) ----

bool CRemoteSynthImpl::IsAuditioning() { return m_auditions->Kind() != AUDITION_NONE; }
// Gives the kind itself, AUDITION_NONE when none is running; IsAuditioning is the same value
// reduced to yes or no.
int CRemoteSynthImpl::GetAuditionKind() const { return m_auditions->Kind(); }

bool CRemoteSynthImpl::BeginAudition(int kind) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_auditions->Begin(kind);
}

bool CRemoteSynthImpl::EndAudition(bool commit) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_auditions->End(commit);
}

// ---- MIDI to the instrument ----

bool CRemoteSynthImpl::SendMIDI(uint64_t timeUs, const uint8_t* bytes, int length, int source) {
  // A null buffer, a length of zero or less, or a missing link ends the call before bytes[0] or
  // the link is touched.
  if (bytes == nullptr || length <= 0 || m_link == nullptr) return false;
  // While the progress window is open the message is refused, not queued. This comes before the
  // RTC section is told, so a message refused here leaves the section unchanged.
  if (m_link->IsProgressOpen()) return false;
  // The editor's own control changes reach the RTC section as received ones do, with the same mask
  // and length test: B0 01 40 with length 3 passes, a two-byte C0 05 does not.
  if ((bytes[0] & 0xF0) == 0xB0 && length >= 3) m_model.rtc.OnMIDIIn(bytes[0], bytes[1], bytes[2], source);
  // A negative result from the link means failure; zero and above count as sent.
  return m_link->SendShortTimed(timeUs, bytes, length) >= 0;
}

bool CRemoteSynthImpl::SendMIDINow(const uint8_t* bytes, int length) {
  // SendMIDI takes microseconds and the clock gives milliseconds, so 1500 ms becomes 1500000. The
  // source is given as 0.
  return SendMIDI(PvlClockMs() * 1000, bytes, length, 0);
}

// ---- Validity, songs and tracks ----

bool CRemoteSynthImpl::IsValidBank(int mode, int bank) {
  // Only the two program modes limit the bank, from 0 to kProgBankCountAll - 1. In other modes any
  // bank passes, even a negative one, so a true result there is no range check.
  if (mode == MODE_PROGPLAY || mode == MODE_PROGEDIT) return bank >= 0 && bank < kProgBankCountAll;
  return true;
}

bool CRemoteSynthImpl::IsSongUsed(int mode, int song) { return m_songs->IsSongUsed(mode, song); }

bool CRemoteSynthImpl::IsValidSound(int mode, int bank, int number) {
  // The bank is tested first, and a bad one ends the test. The number is then handed over as the
  // song in every mode, which leaves it to the song part to decide by mode what it means.
  return IsValidBank(mode, bank) && IsSongUsed(mode, number);
}

void CRemoteSynthImpl::DeleteSong(int song) { m_songs->DeleteSong(song); }

void CRemoteSynthImpl::MarkSongUsed(int song) { m_songs->MarkSongUsed(song); }

void CRemoteSynthImpl::SetSongName(int song, const char* text) { m_songs->SetSongName(song, text); }

int CRemoteSynthImpl::GetTrackChannel(int mode, int track) { return m_values->TrackChannel(mode, track); }

void CRemoteSynthImpl::SetTrackProgram(int mode, int track, SoundDesignation sound) {
  m_values->SetTrackProgram(mode, track, sound);
}

void CRemoteSynthImpl::SetTrackProgramNumber(int mode, int track, int number) {
  m_values->SetTrackProgramNumber(mode, track, number);
}

void CRemoteSynthImpl::SaveSongCtrlNibble() { m_songs->SaveSongCtrlNibble(); }

int CRemoteSynthImpl::SetSongCtrlNibble(int value) { return m_songs->SetSongCtrlNibble(value); }

void CRemoteSynthImpl::SetSongTempo(int tempo) { m_songs->SetSongTempo(tempo); }

int CRemoteSynthImpl::GetSongTempo() { return m_songs->GetSongTempo(); }

void CRemoteSynthImpl::SetDumpProgramProgramChangeProtect(bool protect) {
  // The protection is a count, so uses can nest: two true calls and one false leave 1, and
  // incoming short messages are still dropped. Each true needs exactly one false. The atomic
  // step's own result is traced, since a second read could already show another thread's change.
  int count = protect ? ++m_protect : --m_protect;
  TracePrintf("SetDumpProgramProgramChangeProtect(%s) %d\n", protect ? "true" : "false", count);
}

// ---- Program records (the program-record part) ----

uint8_t* CRemoteSynthImpl::GetProgramRecord(int bank, int number) { return m_programs->Record(bank, number); }

bool CRemoteSynthImpl::PutProgramRecord(int bank, int number, const uint8_t* record) {
  return m_programs->Put(bank, number, record);
}

uint8_t* CRemoteSynthImpl::GetProgramRecordIn(SynthMemoryImage* base, int bank, int number) {
  // The record is looked up in the image passed as base, through a static function, so this also
  // works for an image other than the root's own.
  return CProgramRecords::RecordIn(base, bank, number);
}

void CRemoteSynthImpl::CopyProgramFixReference(uint8_t* destination, const uint8_t* source) {
  m_programs->CopyFixReference(destination, source);
}

}  // namespace N58237
