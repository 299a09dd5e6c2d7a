#pragma once
// CCombiEditSectionImpl: the combination being edited (combination edit mode, part code 1): the
// same record as the combination play section, shown as its name and sixteen tracks.
// Threads: as every section.
#include "model/SectionImplBase.h"
#include "model/SectionListImplBase.h"
#include "model/SynthMemoryImage.h"
#include "sections/CombiLinks.h"
#include "sections/TrackSection.h"

namespace N58237 {

class CCombiEditSectionImpl : public CSectionImplBaseT<CCombiEditSectionImpl, ISoundSection> {
 public:
  CCombiEditSectionImpl() : m_tracks(16) {}
  void Init(IHostProxy* owner, IProgRTCLink* rtc, SynthMemoryImage* image);

  int GetOSCMode() override { return 0; }
  bool GetSubSection(int id, ISection** out) override;
  ISection* GetIFX1() override { return nullptr; }
  ISection* GetIFX2() override { return nullptr; }
  ISection* GetIFX3() override { return nullptr; }
  ISection* GetIFX4() override { return nullptr; }
  ISection* GetIFX5() override { return nullptr; }
  ISection* GetMFX1() override { return nullptr; }
  ISection* GetMFX2() override { return nullptr; }
  ISection* GetTFX() override { return nullptr; }
  ISection* GetOSCSection() override { return nullptr; }
  ISectionList* GetPartList() override { return &m_tracks; }
  int GetSoundOSCMode() override { return -1; }

  void RefreshAll(const ModeTransition* transition);
  void RefreshAfterWrite() { RefreshAll(nullptr); }
  void OnRcvParamChange(int id, int value, int extra);
  CTrackSectionImpl& Track(int t) { return m_tracks[static_cast<size_t>(t)]; }

 private:
  IProgRTCLink* m_rtc = nullptr;
  CSectionListImplBaseT<CTrackSectionImpl> m_tracks;
};

}  // namespace N58237
