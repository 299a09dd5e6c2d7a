/*
 * Binds the current song's timbre record to three families of per-track sub-sections and routes
 * ids among them by page, the track index being the page minus the family's first page. Init has
 * to run first, because it hands the sub-sections their slices of the record and the scratch they
 * share. OnOwnParamChanged deals with the section's own rows: it passes the current track on to
 * the synth and keeps the two tempo rows equal. The current track and the song tempo live in
 * members of the object, so ApplyOwnRowRules points their rows there.
 */
#include "sections/MultiSection.h"

#include <vector>

#include "sections/CombiRecord.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace mid = ids::Multi;

// Binds the parts first and the section itself last. With no image the record and the track blocks
// are null, while the initial values are still handed over.
void CMultiSectionImpl::Init(IHostProxy* owner, IRemoteSynth* synth, ICombiRTCLink* rtc, SynthMemoryImage* image,
                             IProgEffectSlot* const effects[kSlotCount]) {
  m_synth = synth;
  uint8_t* record = image != nullptr ? image->CurrentSongTimbre() : nullptr;
  InitTimbreSet(owner, rtc, image, record, effects);
  const uint8_t* init = InitSongTimbreRecord();
  static const uint8_t kZero = 0;
  for (int t = 0; t < kTimbreCount; ++t) {
    size_t i = static_cast<size_t>(t);
    // Timbre blocks lie back to back: at 112 bytes each, track 2 starts 224 bytes past
    // kTimbreOffset. With its page at 0x0D, its ids start at 0x0D00.
    int offset = kTimbreOffset + kTimbreBytes * t;
    int idBase = (m_ids.firstTimbrePage + t) << 8;
    uint8_t* block = record != nullptr ? record + offset : nullptr;
    m_tracks[i].Init(owner, &MultiTrackTable, PC_MULTI, idBase, block, kTimbreBytes, init + offset, &m_scratch, rtc,
                     &m_toneAdjusts[i], this, t);
    // The EXT byte belongs to this object, so the row has storage even without a record. kZero is
    // static so that the pointer passed here stays valid after Init returns.
    m_extTracks[i].Init(owner, &MultiTrackEXTTable, PC_MULTI, (FirstEXTPage() + t) << 8, &m_extBytes[i], 1, &kZero,
                        &m_scratch, rtc, nullptr, this, t);
    m_toneAdjusts[i].Init(owner, &ToneAdjustTable, PC_MULTI, m_ids.firstToneAdjustPage,
                          block != nullptr ? block + kTimbreToneAdjustOffset : nullptr, t, &m_scratch, this,
                          m_ids.toneAdjustFollow, &m_tracks[i], idBase);
  }
  InitSection(owner, &MultiTable, 0, PC_MULTI, record, kCombiRecordSize, init);
}

// Tries the families in turn. Page 0x1C is 17 past the first track page 0x0B, so no track, but 1
// past the first EXT page 0x1B, so EXT track 1. Null means that the page belongs to none of the
// parts.
ISection* CMultiSectionImpl::PartSection(int page) {
  int t = page - m_ids.firstTimbrePage;
  if (t >= 0 && t < kTimbreCount) return &m_tracks[static_cast<size_t>(t)];
  t = page - FirstEXTPage();
  if (t >= 0 && t < kTimbreCount) return &m_extTracks[static_cast<size_t>(t)];
  t = page - m_ids.firstToneAdjustPage;
  if (t >= 0 && t < kTimbreCount) return &m_toneAdjusts[static_cast<size_t>(t)];
  return nullptr;
}

// Uses the same page arithmetic as PartSection. True tells the caller that a part has taken the
// change, false that the id is not a part's.
bool CMultiSectionImpl::ReceivePartChange(int page, int id, int value, int extra) {
  int t = page - m_ids.firstTimbrePage;
  if (t >= 0 && t < kTimbreCount) {
    m_tracks[static_cast<size_t>(t)].OnRcvParamChange(id, value, extra);
    return true;
  }
  t = page - FirstEXTPage();
  if (t >= 0 && t < kTimbreCount) {
    m_extTracks[static_cast<size_t>(t)].OnRcvParamChange(id, value, extra);
    return true;
  }
  t = page - m_ids.firstToneAdjustPage;
  if (t >= 0 && t < kTimbreCount) {
    m_toneAdjusts[static_cast<size_t>(t)].OnRcvParamChange(id, value, extra);
    return true;
  }
  return false;
}

void CMultiSectionImpl::RefreshAll(const ModeTransition* transition) {
  if (m_synth != nullptr) {
    int tempo = m_synth->GetSongTempo();
    // Low byte first, as the tempo row reads it: 12000 is 0x2EE0 and becomes E0 2E. This comes
    // before the base refresh so that the refresh already finds the new tempo; without a synth the
    // old bytes stay.
    m_tempo[0] = static_cast<uint8_t>(tempo & 0xFF);
    m_tempo[1] = static_cast<uint8_t>((tempo >> 8) & 0xFF);
  }
  CTimbreSetSectionT::RefreshAll(transition);
}

void CMultiSectionImpl::RefreshParts() {
  for (auto& track : m_tracks) track.Refresh();
  for (auto& ext : m_extTracks) ext.PostSectionChanged();
  for (auto& toneAdjust : m_toneAdjusts) toneAdjust.PostSectionChanged();
}

int CMultiSectionImpl::GetTrackMIDIChannel(int track) {
  if (track < 0 || track > 15) return -1;
  return m_tracks[static_cast<size_t>(track)].GetValue((m_ids.firstTimbrePage + track) << 8 |
                                                       ids::MultiTrack::kMidiChannel);
}

void CMultiSectionImpl::SetTrackProgram(int track, int number) {
  if (track < 0 || track > 15) return;
  CMultiTrackSectionImpl& t = m_tracks[static_cast<size_t>(track)];
  int id = (m_ids.firstTimbrePage + track) << 8 | ids::MultiTrack::kProgram;
  // Replaces the low seven bits and keeps the bank above them: a stored 0x0185 (bank 3, program 5)
  // with number 10 becomes 0x018A.
  t.SetValueEx(id, (t.GetValue(id) & 0xFF80) | (number & 0x7F), SVF_NOTIFY, 0);
}

void CMultiSectionImpl::SetTrackBankProgram(int track, const uint8_t bankProgram[2]) {
  if (track < 0 || track > 15 || bankProgram == nullptr) return;
  int id = (m_ids.firstTimbrePage + track) << 8 | ids::MultiTrack::kProgram;
  // Bank and program share one value: bank 3 with program 10 gives 3 * 128 + 10 = 394.
  m_tracks[static_cast<size_t>(track)].SetValueEx(id, bankProgram[0] << 7 | (bankProgram[1] & 0x7F), SVF_NOTIFY, 0);
}

DisplayText CMultiSectionImpl::SetValueTextEx(int id, const char* text, int flags, int extra) {
  if (id != mid::kCurrentTrack || (flags & SVF_TRANSMIT) == 0) {
    return CSectionImplBaseT::SetValueTextEx(id, text, flags, extra);
  }
  // A new current track goes to the instrument as the whole timbre set, the knobs kept.
  DisplayText stored = CSectionImplBaseT::SetValueTextEx(id, text, 0, extra);
  std::vector<uint8_t> knobs;
  // The knob state has to be read before the timbre set is sent, since it is what SetKnobState
  // puts back afterwards.
  if (m_rtc != nullptr) knobs = m_rtc->GetKnobState();
  IRemoteMIDI* link = Owner() != nullptr ? Owner()->GetRemoteMIDI() : nullptr;
  if (link != nullptr && Record() != nullptr) {
    uint8_t copy[kCombiRecordSize];
    Read(copy, 0, kCombiRecordSize);
    link->SendCurrentSongTimbre(copy, sizeof copy);
  }
  if (m_rtc != nullptr) m_rtc->SetKnobState(knobs, 2);
  return stored;
}

bool CMultiSectionImpl::OnOwnParamChanged(int id, int extra) {
  (void)extra;
  if (id == mid::kCurrentTrack) {
    if (m_synth != nullptr) m_synth->SetSongCtrlNibble(m_currentTrack);
    return true;
  }
  if (id == mid::kSongTempo || id == mid::kArpTempo) {
    KeepOneTempo(id);
    return true;
  }
  return false;
}

// A song has one tempo: the song tempo row (the top bar's) and the arpeggiator's tempo word of the
// timbre set hold the same value, and the song's record keeps it. An edit of either, made here or
// received from the instrument (which keeps its two the same itself), is copied into the other
// as it stands (the song tempo's "MIDI" included) without being sent, and both rows are announced.
void CMultiSectionImpl::KeepOneTempo(int edited) {
  const int other = edited == mid::kSongTempo ? mid::kArpTempo : mid::kSongTempo;
  ParamInfo from, to;
  int tempo = 0, stored = 0;
  if (!GetParamInfoByID(edited, &from) || !GetParamInfoByID(other, &to) || !ReadRowRaw(from, &tempo)) return;
  // Written straight into the row, not through SetValueEx: a full edit of the other row could come
  // back here with the roles swapped.
  WriteRowValue(to, tempo, &stored);
  PostParamChanged(other);
  if (m_synth != nullptr) m_synth->SetSongTempo(tempo);
}

void CMultiSectionImpl::ApplyOwnRowRules(ParamInfo* out) {
  if (out->id == mid::kCurrentTrack) out->buffer = &m_currentTrack;
  if (out->id == mid::kSongTempo) out->buffer = m_tempo;
}

}  // namespace N58237
