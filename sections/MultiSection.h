#pragma once
// CMultiSectionImpl: the timbre set of the current song (the 2,628-byte multi record of the
// memory image): its common settings, eight effect slots, arpeggiators and drum track, and its 16
// tracks with their editor-side switches and tone adjusts. It routes ids to its sub-sections,
// applies the double-size effect rules, mirrors the song's tempo and current track, and applies
// the parameter changes received for the song.
// Threads: the GUI thread and the link's receiving thread, as every section.
#include <functional>

#include "link/interfaces/RemoteSynth.h"
#include "model/SectionImplBase.h"
#include "model/SectionListImplBase.h"
#include "model/StringConverterEnumRecordNames.h"
#include "model/SynthMemoryImage.h"
#include "sections/CombiLinks.h"
#include "sections/FXSlot.h"
#include "sections/MultiTrackSection.h"
#include "sections/SoundSectionSlots.h"

namespace N58237 {

class CMultiSectionImpl : public CSoundSectionSlotsT<CMultiSectionImpl> {
 public:
  CMultiSectionImpl() : m_tracks(16), m_extTracks(16), m_toneAdjusts(16) {}
  // synth: the song's tempo, current track nibble and busy flag.
  void Init(IHostProxy* owner, IRemoteSynth* synth, ICombiRTCLink* rtc, SynthMemoryImage* image,
            IProgEffectSlot* const effects[kSlotCount] = nullptr);

  // The model's drum-kit names and the multisample expansion registry, for the tone adjusts'
  // values and the evaluation of the timbres' programs (the model root sets them).
  void SetDrumKitNameConverter(IStringConverter* names) {
    m_scratch.SetDrumKitNameConverter(names);
    for (auto& toneAdjust : m_toneAdjusts) toneAdjust.SetDrumKitNameConverter(names);
  }
  void SetExBankRegistry(CExBankRegistry* registry) {
    m_scratch.SetExBankRegistry(registry);
    for (auto& toneAdjust : m_toneAdjusts) toneAdjust.SetExBankRegistry(registry);
  }

  bool GetParamInfo(int index, ParamInfo* out) override;
  DisplayText SetValueTextEx(int id, const char* text, int flags, int extra) override;
  int GetOSCMode() override { return 0; }
  bool GetSubSection(int id, ISection** out) override;
  ISectionList* GetPartList() override { return &m_tracks; }
  int GetSoundOSCMode() override { return -1; }
  ISectionList* GetEXTTrackList() { return &m_extTracks; }

  void RefreshAll(const ModeTransition* transition);
  void RefreshAfterWrite() { RefreshAll(nullptr); }
  void UpdateFXTypes();
  int GetTrackMIDIChannel(int track);
  void SetTrackProgram(int track, int number);
  void SetTrackBankProgram(int track, const uint8_t bankProgram[2]);
  void OnParamChanged(int id, int extra);
  void OnRcvParamChange(int id, int value, int extra);
  void SendParamChange(const ParamInfo& row);

  IRemoteSynth* Synth() const { return m_synth; }
  CMultiTrackSectionImpl& Track(int t) { return m_tracks[static_cast<size_t>(t)]; }
  CMultiTrackSectionEXTImpl& EXTTrack(int t) { return m_extTracks[static_cast<size_t>(t)]; }
  CMultiToneAdjustSectionImpl& ToneAdjust(int t) { return m_toneAdjusts[static_cast<size_t>(t)]; }

 private:
  bool IsDouble(int typeId) { return GetStoredValue(typeId) > 171; }
  void LoadEffectDefaults(int slot, int type);

  CStringConverterEnumPresetDrumPattern m_presetDrumPatterns;
  CStringConverterEnumArppat m_arpPatterns;
  IRemoteSynth* m_synth = nullptr;
  ICombiRTCLink* m_rtc = nullptr;
  CFXSlot m_ownSlots[kSlotCount];
  CSectionListImplBaseT<CMultiTrackSectionImpl> m_tracks;
  CSectionListImplBaseT<CMultiTrackSectionEXTImpl> m_extTracks;
  CSectionListImplBaseT<CMultiToneAdjustSectionImpl> m_toneAdjusts;
  CTimbreProgramScratch m_scratch;
  uint8_t m_tempo[2] = {0xE0, 0x2E};  // 12000, little-endian (row 0x3B01)
  uint8_t m_currentTrack = 0;         // row 0x3B00
  uint8_t m_extBytes[16] = {};
};

}  // namespace N58237
