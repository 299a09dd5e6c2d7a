#pragma once
// CToneAdjustSectionImpl: the eight knobs and eight switches of a sound, each assigned one of 78
// targets whose value it adjusts. The section describes every value row with the range and texts
// of its target, evaluated against the program the tone adjust belongs to, and keeps dependent
// values consistent when an assignment or a sample limit changes. Variants supply the program
// (GetProgramSection) and the id numbering (MakeParamID).
//
// CStringConverterContForToneAdjustMSDKNum: the text of a multisample or drum-kit number value.
//
// Threads: edits and descriptions on the GUI thread, received changes on the link's thread (as
// every section). The value converters are set by one description and read by the next.
#include <cstdint>

#include "model/ExBankRegistry.h"
#include "model/ParamInfo.h"
#include "model/SectionImplBase.h"
#include "model/StringConverterCont.h"
#include "model/StringConverterEnumExBank.h"
#include "model/StringConverterEnumMSDS.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

// The rows of a tone-adjust block by their offset from the block's first id: eight switches
// (target, on/off, on-value) from kSwitch1Target, then eight knobs (target, value) from
// kKnob1Target.
enum class ToneAdjustRow { SwitchTarget, SwitchOn, SwitchOnValue, KnobTarget, KnobValue, None };
inline constexpr int kToneAdjustSwitchRows = ids::ToneAdjust::kSwitch2Target - ids::ToneAdjust::kSwitch1Target;
inline constexpr int kToneAdjustKnobRows = ids::ToneAdjust::kKnob2Target - ids::ToneAdjust::kKnob1Target;
constexpr ToneAdjustRow ToneAdjustRowOf(int rel) {
  namespace ta = ids::ToneAdjust;
  if (rel < ta::kSwitch1Target || rel > ta::kKnob8Value) return ToneAdjustRow::None;
  if (rel >= ta::kKnob1Target) {
    int role = (rel - ta::kKnob1Target) % kToneAdjustKnobRows;
    return role == ta::kKnob1Value - ta::kKnob1Target ? ToneAdjustRow::KnobValue : ToneAdjustRow::KnobTarget;
  }
  int role = (rel - ta::kSwitch1Target) % kToneAdjustSwitchRows;
  if (role == ta::kSwitch1On - ta::kSwitch1Target) return ToneAdjustRow::SwitchOn;
  if (role == ta::kSwitch1OnValue - ta::kSwitch1Target) return ToneAdjustRow::SwitchOnValue;
  return ToneAdjustRow::SwitchTarget;
}

class CStringConverterContForToneAdjustMSDKNum : public CStringConverterCont {
 public:
  explicit CStringConverterContForToneAdjustMSDKNum(int oscillator);
  DisplayText ToString(int value) const override;
  // A shown text ("PROG", "0012 Name") or the beginning of one, in either letter case; else the
  // number a text begins with ("12").
  bool TryFromString(const char* text, int* value) const override;
  ValueRange GetRange() const override { return {lowest, highest}; }

  int lowest = 0;
  int highest = 0;
  uint8_t showProg = 1;
  int8_t bank = 0;  // -1 drum kits, 0-3 the built-in banks, 4 + i the i-th optional bank
  int oscillator = 0;
  const IStringConverter* drumKitNames = nullptr;
  const CExBankRegistry* registry = nullptr;

 private:
  CStringConverterEnumMSDSROMMono m_romMono;
  CStringConverterEnumMSDSROMStereo m_romStereo;
  CStringConverterEnumMSDSXLMono m_xlMono;
  CStringConverterEnumMSDSXLStereo m_xlStereo;
};

class CToneAdjustSectionImpl : public CSectionImplBaseT<CToneAdjustSectionImpl> {
 public:
  CToneAdjustSectionImpl();
  ~CToneAdjustSectionImpl() override;

  void Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase, uint8_t* record, int size,
            const uint8_t* initRecord);
  // The names of drum kits for drum-mode values (the model's drum-kit list); optional.
  void SetDrumKitNameConverter(const IStringConverter* names);
  // The multisample expansion registry (the optional banks); optional. Plugged into the value
  // rows' bank and sample-number accessors as well.
  void SetExBankRegistry(CExBankRegistry* registry);

  bool GetParamInfo(int index, ParamInfo* out) override;
  int GetOSCMode() override { return 0; }

  virtual void NotifyValueChanged(int id, int extra);
  virtual void OnValueChanged(int id, int newValue, int oldValue, int extra);
  virtual int MakeParamID(int) { return -1; }
  virtual int GetTimbreIndex() { return 0; }
  virtual ISection* GetProgramSection() = 0;
  virtual int GetOSCBankParam(int oscillator);
  virtual int GetTargetValue(int code);
  // Whether GetTargetValue derives the target's value from the program: its parameter, the
  // oscillator's multisample bank or the sample limits. False for the targets whose value only the
  // slot holds (the relative offsets, the "PROG"/Off/On choices, Start Offset, "Off"), for which
  // GetTargetValue answers a neutral value.
  static bool DerivesFromProgram(int code);
  // Whether a switch on this target keeps the on/off state its record holds when a program
  // arrives: every target but the linked ones (whose state is the program's parameter) and the
  // sample limits (whose switch is turned on).
  static bool KeepsSwitchState(int code);
  virtual int ApplyAssignChange(int assignId, int code, int flags, bool setValue, bool switchOnForLimits);
  // Keeps the value a switch slot's target takes back when the switch is turned off.
  static void RememberOffValue(int assignId, int value);

  int SetTargetValue(int id, int value, int flags, int assignId, int extra);
  void OnRcvParamChange(int id, int value, int extra);
  void NotifyRelatedTargets(int id, int code);
  void PostTargetInfoChanged(int code);

  int GetAssignOfId(int id);
  int FindSlotOfTarget(int code);
  bool IsAssignID(int id);
  bool IsSwitchOnOffID(int id);
  bool IsSwitchValueID(int id);
  bool IsKnobValueID(int id);

  int GetSampleBank(int select, int oscillator);
  int ToSamplePosition(int select, int oscillator, int value);
  int GetDefaultMaxNumber(int select, int mode, int oscillator);
  int GetMaxNumber(int select, int mode, int oscillator);
  int GetMinNumber(int select);

  // The framework's notify hook: NotifyValueChanged.
  void OnParamChanged(int id, int extra) { NotifyValueChanged(id, extra); }

 protected:
  void FillAssignRow(ParamInfo* out);
  void FillTargetRow(ParamInfo* out, int code);
  void BindSampleConverter(ParamInfo* out, int select, int mode, int oscillator, bool showProg);
  void AdjustSampleRow(ParamInfo* out, int code);
  // The slot whose ids hold id (-1 when id is no tone-adjust id of this section).
  int SlotOfId(int id);
  PMID Pmid();

  CStringConverterContForToneAdjustMSDKNum* m_converters[2];
  CExBankRegistry* m_registry = nullptr;
  CStringConverterEnumBankList m_bankList;
};

}  // namespace N58237
