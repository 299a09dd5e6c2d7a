#pragma once
// CTimbreStdSectionImpl: one 112-byte timbre block of a combination or a song (program, pan,
// level, status, channel, zones, buses, controller receive switches) with the rules that depend
// on the program the timbre plays. Abstract: the combination timbre and the song track supply
// their knob and switch controllers, their owner's values and the program-change rules.
//
// CCombiTimbreSectionImpl: a timbre of the current combination.
//
// Threads: as every section; the program evaluations copy the program under the model lock into
// the owner's private scratch record.
#include <cstdint>

#include "model/SectionImplBase.h"
#include "model/StringConverterEnumCombiMIDICh.h"
#include "sections/CCReceiveFilter.h"
#include "sections/CombiLinks.h"
#include "sections/TimbreProgramScratch.h"
#include "sections/TimbreSetIds.h"

namespace N58237 {

class CCombiToneAdjustSectionImpl;

class CTimbreStdSectionImpl : public CSectionImplBaseT<CTimbreStdSectionImpl, ISection>, public ICCReceiveFilter {
 public:
  void Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase, uint8_t* block, int size,
            const uint8_t* initBlock, CTimbreProgramScratch* scratch, ICombiRTCLink* rtc, int index);

  int GetValue(int id) override;
  bool GetParamInfo(int index, ParamInfo* out) override;

  virtual int GetKnobCC(int knob) = 0;
  virtual int GetSwitchCC(int n) = 0;
  virtual int GetOwnerValue(int id) = 0;
  virtual int GetIDBase() = 0;
  virtual void NotifyOwnerParamChanged(int id) = 0;
  virtual void OnProgramChanged(int id, int newValue, int oldValue, int extra) {
    (void)id, (void)newValue, (void)oldValue, (void)extra;
  }
  // The framework's notify hook.
  virtual void OnParamChanged(int id, int extra);

  // Oscillator mode of a program (0 Single .. 3 Double Drums); 0 when it has no record.
  int GetOSCModeOf(int soundIndex);
  int GetOSCModeOfParam(int id);
  // True when cc (0..95) passes the receive filter (the real-time control asks before it applies
  // a controller to the timbre).
  bool IsCCReceived(int cc) override;
  static int SwitchFunctionToCC(int function, int n);
  void UpdateReceiveFilter(int id);
  void SendParamChange(const ParamInfo& row);
  void OnRcvParamChange(int id, int value, int extra);
  // SM_SECTIONCHANGED for the timbre and a new receive filter.
  void Refresh();
  int Index() const { return m_index; }

 protected:
  int Rel(int id) const { return id & 0xFF; }
  int PageId(int id, int rel) const { return (id & ~0xFF) | rel; }
  // Whether a relative id is the program row.
  bool IsProgramRow(int rel) const { return rel >= 0 && (rel & 0xFF) == ids::CombiTimbre::kProgram; }
  // Whether a drum-kit bus row (r = 61..65) is used by a key of the timbre's drum program.
  bool KitUsesBus(int id, int r);
  bool KitRoutesTo(int kit, int r);

  int m_index = 0;
  CTimbreProgramScratch* m_scratch = nullptr;
  ICombiRTCLink* m_rtc = nullptr;
  uint32_t m_filter[4] = {};
  uint8_t m_editorByte = 0;  // row kEditorSwitch: kept here, never in the block
};

class CCombiTimbreSectionImpl : public CTimbreStdSectionImpl {
 public:
  void Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase, uint8_t* block, int size,
            const uint8_t* initBlock, CCombiToneAdjustSectionImpl* toneAdjust, CTimbreProgramScratch* scratch,
            ICombiRTCLink* rtc, ISoundSection* combi, int index);

  int SetValueEx(int id, int value, int flags, int extra) override;
  bool GetParamInfo(int index, ParamInfo* out) override;
  int GetKnobCC(int knob) override;
  int GetSwitchCC(int n) override;
  int GetOwnerValue(int id) override;
  int GetIDBase() override { return kCombiPlayIds.firstTimbrePage << 8; }
  void NotifyOwnerParamChanged(int id) override;
  void OnProgramChanged(int id, int newValue, int oldValue, int extra) override;
  void OnParamChanged(int id, int extra) override;
  void ClearEditorByte() { m_editorByte = 0; }

 protected:
  void CopyFollowValues(int newValue, int extra);

  CCombiToneAdjustSectionImpl* m_toneAdjust = nullptr;
  ISoundSection* m_combi = nullptr;
  CStringConverterEnumCombiMIDICh m_channelNames;
  int m_firstPage = kCombiPlayIds.firstTimbrePage;  // the page of timbre 0 (the song's track 0 for tracks)
};

}  // namespace N58237
