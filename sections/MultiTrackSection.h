#pragma once
// The song's tracks as three families of sub-sections of the multi section:
// CMultiTrackSectionImpl over a track's 112-byte timbre block, CMultiTrackSectionEXTImpl over the
// track's editor-side byte (kept by the multi section, not in the record), and
// CMultiToneAdjustSectionImpl over the track's 64-byte tone adjust.
// Threads: as every section.
#include "link/interfaces/RemoteSynth.h"
#include "sections/CombiToneAdjustSection.h"
#include "sections/TimbreStdSection.h"

namespace N58237 {

class CMultiSectionImpl;

class CMultiToneAdjustSectionImpl : public CCombiToneAdjustSectionImpl {};

class CMultiTrackSectionImpl : public CCombiTimbreSectionImpl {
 public:
  void Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase, uint8_t* block, int size,
            const uint8_t* initBlock, CTimbreProgramScratch* scratch, ICombiRTCLink* rtc,
            CMultiToneAdjustSectionImpl* toneAdjust, CMultiSectionImpl* multi, int index);

  bool GetParamInfo(int index, ParamInfo* out) override;
  int GetKnobCC(int knob) override;
  int GetSwitchCC(int n) override;
  int GetIDBase() override { return kMultiIds.firstTimbrePage << 8; }

 protected:
  CMultiSectionImpl* m_multi = nullptr;
};

class CMultiTrackSectionEXTImpl : public CMultiTrackSectionImpl {
 public:
  int SetValueEx(int id, int value, int flags, int extra) override {
    return CTimbreStdSectionImpl::SetValueEx(id, value, flags, extra);
  }
  void OnParamChanged(int id, int extra) override { CTimbreStdSectionImpl::OnParamChanged(id, extra); }
  void OnProgramChanged(int id, int, int, int extra) override { CTimbreStdSectionImpl::OnParamChanged(id, extra); }
  bool GetParamInfo(int index, ParamInfo* out) override { return CTimbreStdSectionImpl::GetParamInfo(index, out); }
};

}  // namespace N58237
