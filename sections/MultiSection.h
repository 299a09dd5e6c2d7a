#pragma once
// CMultiSectionImpl: the timbre set of the current song (the 2,628-byte multi record of the
// memory image): its common settings, eight effect slots, arpeggiators and drum track (the
// timbre-set rules it shares with the combination, CTimbreSetSectionT over kMultiIds), its 16
// tracks with their editor-side switches and tone adjusts, and the song's tempo and current track.
// The song has one tempo: the song tempo row and the arpeggiator's tempo word follow each other.
// Threads: the GUI thread and the link's receiving thread, as every section.
#include "link/interfaces/RemoteSynth.h"
#include "model/SectionListImplBase.h"
#include "sections/MultiTrackSection.h"
#include "sections/TimbreSetSection.h"

namespace N58237 {

class CMultiSectionImpl : public CTimbreSetSectionT<CMultiSectionImpl> {
 public:
  CMultiSectionImpl() : CTimbreSetSectionT(kMultiIds), m_tracks(16), m_extTracks(16), m_toneAdjusts(16) {}
  // synth: the song's tempo, current track nibble and busy flag.
  void Init(IHostProxy* owner, IRemoteSynth* synth, ICombiRTCLink* rtc, SynthMemoryImage* image,
            IProgEffectSlot* const effects[kSlotCount] = nullptr);

  // The model's drum-kit names and the multisample expansion registry, for the tone adjusts'
  // values and the evaluation of the timbres' programs (the model root sets them).
  void SetDrumKitNameConverter(IStringConverter* names) {
    CTimbreSetSectionT::SetDrumKitNameConverter(names);
    for (auto& toneAdjust : m_toneAdjusts) toneAdjust.SetDrumKitNameConverter(names);
  }
  void SetExBankRegistry(CExBankRegistry* registry) {
    CTimbreSetSectionT::SetExBankRegistry(registry);
    for (auto& toneAdjust : m_toneAdjusts) toneAdjust.SetExBankRegistry(registry);
  }

  DisplayText SetValueTextEx(int id, const char* text, int flags, int extra) override;
  ISectionList* GetPartList() override { return &m_tracks; }
  ISectionList* GetEXTTrackList() { return &m_extTracks; }
  // The page of EXT track 0: right after the tracks.
  int FirstEXTPage() const { return m_ids.firstTimbrePage + kTimbreCount; }

  // Reloads the song tempo, then refreshes as the combination does.
  void RefreshAll(const ModeTransition* transition);
  int GetTrackMIDIChannel(int track);
  void SetTrackProgram(int track, int number);
  void SetTrackBankProgram(int track, const uint8_t bankProgram[2]);

  IRemoteSynth* Synth() const { return m_synth; }
  CMultiTrackSectionImpl& Track(int t) { return m_tracks[static_cast<size_t>(t)]; }
  CMultiTrackSectionEXTImpl& EXTTrack(int t) { return m_extTracks[static_cast<size_t>(t)]; }
  CMultiToneAdjustSectionImpl& ToneAdjust(int t) { return m_toneAdjusts[static_cast<size_t>(t)]; }

  // The parts of the timbre-set rules: tracks on pages 0x0B-0x1A, EXT tracks on 0x1B-0x2A, tone
  // adjusts on 0x2B-0x3A; and the rows kept in the object (current track, tempo).
  ISection* PartSection(int page);
  bool ReceivePartChange(int page, int id, int value, int extra);
  void RefreshParts();
  bool OnOwnParamChanged(int id, int extra);
  void ApplyOwnRowRules(ParamInfo* out);

 private:
  // After an edit of the song tempo or the arpeggiator tempo: the other takes its value.
  void KeepOneTempo(int edited);

  static constexpr int kTimbreCount = 16;

  IRemoteSynth* m_synth = nullptr;
  CSectionListImplBaseT<CMultiTrackSectionImpl> m_tracks;
  CSectionListImplBaseT<CMultiTrackSectionEXTImpl> m_extTracks;
  CSectionListImplBaseT<CMultiToneAdjustSectionImpl> m_toneAdjusts;
  uint8_t m_tempo[2] = {0xE0, 0x2E};  // 12000, little-endian (row kSongTempo)
  uint8_t m_currentTrack = 0;         // row kCurrentTrack
  uint8_t m_extBytes[16] = {};
};

}  // namespace N58237
