#pragma once
// CProgToneAdjustSectionImpl: the tone adjust of the current program. Its knob and switch values
// are applied to the program's parameters (through the program edit section), re-derived after a
// program has arrived, and re-sent after an audition.
// Threads: the GUI thread for edits, reapply and resend; the link's thread for received changes.
#include "sections/ToneAdjustSection.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

// The program's tone-adjust rows: the block's rows from the first switch's target row of the
// program play table, on a page of their own.
inline constexpr int kProgToneAdjustBase = ids::ProgPlay::kToneAdjustSwitch1Target - ids::ToneAdjust::kSwitch1Target;
inline constexpr int kProgToneAdjustPageIds = 0x100;

class CProgToneAdjustSectionImpl : public CToneAdjustSectionImpl {
 public:
  void Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase, uint8_t* record, int size,
            const uint8_t* initRecord, ISection* programSection);

  int SetValueEx(int id, int value, int flags, int extra) override;
  int GetOSCMode() override;
  void OnValueChanged(int id, int newValue, int oldValue, int extra) override;
  int MakeParamID(int offset) override { return offset + kProgToneAdjustBase; }
  int GetTimbreIndex() override { return 0; }
  ISection* GetProgramSection() override { return m_program; }

  void ApplyToProgram(int value, int code);
  void ApplySwitch(int onOffId, int slot, int state, int code);
  // After a program has arrived: the knob values the program derives (DerivesFromProgram) follow
  // the program, a knob on any other target keeps its stored value; a linked target's switch
  // follows the program, a limit's switch is turned on, and any other switch turned on stays on
  // (KeepsSwitchState) while one turned off stays off.
  void ReapplyAll();
  // After an audition: the slot values go to the instrument again, the sample selections last,
  // 200 ms apart (blocks the caller).
  void ResendValues();

 private:
  bool m_busy = false;
  ISection* m_program = nullptr;
};

}  // namespace N58237
