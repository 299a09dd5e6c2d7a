#pragma once
// CAutomationSectionImpl: the 16 parameters the plug-in offers the host for automation, host
// parameter i being row i. It owns no record: the first eight forward to the real-time control
// knobs, the last eight to the on/off switches of the effects of the sound that is current on the
// instrument, looked up from the mode on every access (none in combination edit and the non-sound
// modes, where reads give 0, writes nothing and texts "error").
//
// Threads: the host may call from its own threads; the forwarded call runs in the target section
// on the caller's thread.
#include "model/SectionImplBase.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

constexpr int kAutomationFirstID = ids::Automation::kFilterCutoff;
constexpr int kAutomationCount = 16;

class CAutomationSectionImpl : public CSectionImplBaseT<CAutomationSectionImpl, ISection> {
 public:
  void Init(IHostProxy* owner, ISection* rtc, ISection* progPlay, ISection* combiPlay, ISection* multi);

  // The section and id of effect switch k (0 IFX1 .. 7 TFX) in the current mode; null (and id
  // untouched) when the mode has none.
  ISection* FindTarget(int k, int* id);

  int GetValue(int id) override;
  int SetValue(int id, int value) override;
  DisplayText GetValueText(int id) override;

 private:
  ISection* m_rtc = nullptr;
  ISection* m_progPlay = nullptr;
  ISection* m_combiPlay = nullptr;
  ISection* m_multi = nullptr;
};

}  // namespace N58237
