/*
 * Lets sixteen slots override parameters of a program: eight switch slots and eight knob slots,
 * each assigned to a target code. The assigned code decides what the slot's value row is, so
 * GetParamInfo fetches the target's description and lays it over the row. Sample numbers need more
 * care, as their range and names depend on the bank and the limits, which can themselves be
 * targets in other slots or come from the program. ApplyAssignChange fills a slot's rows after a
 * new assignment, SetTargetValue and OnRcvParamChange write values, and NotifyRelatedTargets
 * announces the rows that a bank or limit change affects.
 */
#include "sections/ToneAdjustSection.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/ExBankAccessors.h"
#include "model/TypedText.h"
#include "sections/ProgramRecord.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {

// ---- The sample-number converter ----

CStringConverterContForToneAdjustMSDKNum::CStringConverterContForToneAdjustMSDKNum(int osc)
    : CStringConverterCont(0, 0, 0, "TEST"), oscillator(osc) {
  m_romMono.Init(false);
  m_romStereo.Init(false);
  m_xlMono.Init(false);
  m_xlStereo.Init(false);
}

namespace {

// The oscillator view's multisample bank rows of OSC1 and OSC2.
constexpr int kOsc1BankRow = ids::ProgOSC::kOsc1Zone0Bank;
constexpr int kOsc2BankRow = ids::ProgOSC::kOsc2Zone0Bank;

// "NNNN:Name" of a built-in list, or the numbered form when the value lies beyond the list.
std::string SampleText(const IStringConverter& list, int count, int value, const char* numbered) {
  if (value >= 0 && value < count) return list.ToString(value).Long();
  char text[32];
  std::snprintf(text, sizeof text, numbered, value);
  return text;
}

}  // namespace

DisplayText CStringConverterContForToneAdjustMSDKNum::ToString(int value) const {
  // Negative numbers stand for the program's own sample. A row with showProg has one extra
  // position below its first sample for the same purpose: with lowest 9, the value 9 shows PROG
  // and 10 is the first sample.
  if (value < 0) return DisplayText("PROG");
  if (showProg != 0 && value == lowest) return DisplayText("PROG");
  std::string text;
  char buffer[48];
  switch (bank) {
    // BindSampleConverter sets -1 for drum programs, where the number selects a drum kit.
    case -1:
      if (drumKitNames != nullptr) {
        text = drumKitNames->ToString(value).Long();
      }
      // A missing or empty name falls back to a numbered one, so the value can still be told apart
      // and typed.
      if (text.empty()) {
        std::snprintf(buffer, sizeof buffer, "%03d:DrumKit%03d", value, value);
        text = buffer;
      }
      break;
    case 0:
      text = SampleText(m_romMono, m_romMono.GetCount(), value, "%04d:----");
      break;
    case 1:
      text = SampleText(m_romStereo, m_romStereo.GetCount(), value, "%03d:----");
      break;
    case 2:
      text = SampleText(m_xlMono, m_xlMono.GetCount(), value, "%04d:----");
      break;
    case 3:
      text = SampleText(m_xlStereo, m_xlStereo.GetCount(), value, "%03d:----");
      break;
    default: {
      // An optional bank: the bank's own sample names, by position.
      const CExBankInfo* info = registry != nullptr ? registry->GetBankAt(bank - FIRST_EXBANK) : nullptr;
      const IStringConverter* names = info != nullptr ? info->GetNameConverter() : nullptr;
      if (names != nullptr) text = names->ToString(value).Long();
      if (text.empty()) {
        std::snprintf(buffer, sizeof buffer, "%04d:Multisample%04d", value, value);
        text = buffer;
      }
      break;
    }
  }
  // The lists join number and name with a colon. The first one becomes a space, as in "0012 Name";
  // a later colon belongs to the name and stays.
  size_t colon = text.find(':');
  if (colon != std::string::npos) text[colon] = ' ';
  return DisplayText(text);
}

bool CStringConverterContForToneAdjustMSDKNum::TryFromString(const char* text, int* value) const {
  // The shown texts first: an optional bank shows its samples' own numbers, not their positions.
  if (highest >= lowest) {
    // Index 0 of the match is the value lowest, so a match at index 3 with lowest -1 yields 2.
    const int shown = CStringConverterEnum::MatchTyped(text, highest - lowest + 1,
                                                       [this](int i) { return ToString(lowest + i).Long(); });
    if (shown >= 0) {
      *value = lowest + shown;
      return true;
    }
  }
  // A number alone that no shown text begins with is the sample number it spells; beyond the
  // numbered samples it takes the nearest of them, never "PROG".
  TypedNumber number;
  if (text == nullptr || !ReadTypedNumber(text, &number) || !number.integer || !number.lead.empty() ||
      !number.rest.empty()) {
    return false;
  }
  // Skips the PROG position: with lowest 9 and showProg set, first is 10 and a typed 4 becomes 10.
  // With lowest -1 it is 0. If no sample remains in the range, the text is refused.
  const int first = std::max(lowest + (showProg != 0 ? 1 : 0), 0);
  if (first > highest) return false;
  *value = static_cast<int>(std::clamp(number.value, static_cast<double>(first), static_cast<double>(highest)));
  return true;
}

// ---- The section ----

CToneAdjustSectionImpl::CToneAdjustSectionImpl() {
  // One converter per oscillator, because both can show different banks at the same time. The
  // section owns them and deletes them in its destructor.
  m_converters[0] = new CStringConverterContForToneAdjustMSDKNum(0);
  m_converters[1] = new CStringConverterContForToneAdjustMSDKNum(1);
}

CToneAdjustSectionImpl::~CToneAdjustSectionImpl() {
  delete m_converters[0];
  delete m_converters[1];
}

void CToneAdjustSectionImpl::Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase,
                                  uint8_t* record, int size, const uint8_t* initRecord) {
  InitSection(owner, desc, idBase, partCode, record, size, initRecord);
}

void CToneAdjustSectionImpl::SetDrumKitNameConverter(const IStringConverter* names) {
  m_converters[0]->drumKitNames = names;
  m_converters[1]->drumKitNames = names;
}

// The registry is borrowed. Names, bank list and accessors must get the same one, or a bank would
// be shown from one list and stored by another.
void CToneAdjustSectionImpl::SetExBankRegistry(CExBankRegistry* registry) {
  m_registry = registry;
  m_converters[0]->registry = registry;
  m_converters[1]->registry = registry;
  m_bankList.SetSource(registry);
  BindExBankRegistry(registry);  // the section's own copies of the bank and sample accessors
}

PMID CToneAdjustSectionImpl::Pmid() { return Owner() != nullptr ? Owner()->GetSaveOptionByte() : 0; }

// Slots 0 to 7 span three rows (assign, on/off, value), slots 8 to 15 two (assign, value). The
// result is -1 for ids outside the slots, which the four tests below rely on.
int CToneAdjustSectionImpl::SlotOfId(int id) {
  for (int slot = 0; slot < 16; ++slot) {
    int assign = MakeParamID(GetToneAdjustSlotOffset(slot));
    if (assign < 0) return -1;
    int last = assign + (slot < 8 ? 2 : 1);
    if (id >= assign && id <= last) return slot;
  }
  return -1;
}

bool CToneAdjustSectionImpl::IsAssignID(int id) {
  int slot = SlotOfId(id);
  return slot >= 0 && id == MakeParamID(GetToneAdjustSlotOffset(slot));
}
bool CToneAdjustSectionImpl::IsSwitchOnOffID(int id) {
  int slot = SlotOfId(id);
  return slot >= 0 && slot < 8 && id == MakeParamID(GetToneAdjustSlotOffset(slot)) + 1;
}
bool CToneAdjustSectionImpl::IsSwitchValueID(int id) {
  int slot = SlotOfId(id);
  return slot >= 0 && slot < 8 && id == MakeParamID(GetToneAdjustSlotOffset(slot)) + 2;
}
bool CToneAdjustSectionImpl::IsKnobValueID(int id) {
  int slot = SlotOfId(id);
  return slot >= 8 && id == MakeParamID(GetToneAdjustSlotOffset(slot)) + 1;
}

// Reads the target code of the slot that id lies in; the callers here have checked that it is a
// slot's row.
int CToneAdjustSectionImpl::GetAssignOfId(int id) {
  return GetStoredValue(MakeParamID(GetToneAdjustSlotOffset(GetToneAdjustSlotIndex(id & 0xFF))));
}

// Where two slots have the same target, the lower slot wins.
int CToneAdjustSectionImpl::FindSlotOfTarget(int code) {
  for (int slot = 0; slot < 16; ++slot) {
    if (GetStoredValue(MakeParamID(GetToneAdjustSlotOffset(slot))) == code) return slot;
  }
  return -1;
}

void CToneAdjustSectionImpl::NotifyValueChanged(int id, int) { PostParamChanged(id); }

void CToneAdjustSectionImpl::OnValueChanged(int id, int, int, int extra) { NotifyValueChanged(id, extra); }

// The bank that applies when no slot overrides it; 0 when there is no program.
int CToneAdjustSectionImpl::GetOSCBankParam(int oscillator) {
  ISection* program = GetProgramSection();
  return program != nullptr ? program->GetValue(oscillator == 0 ? kOsc1BankRow : kOsc2BankRow) : 0;
}

bool CToneAdjustSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  int m = GetOSCMode();
  int id = out->id;
  if (IsAssignID(id)) {
    FillAssignRow(out);
  } else if (IsSwitchOnOffID(id)) {
    // The on/off row keeps its own description and is just protected when its target has no use in
    // the present oscillator mode.
    if (IsToneAdjustTargetOff(GetAssignOfId(id), m)) out->flags |= PF_PROTECTED;
  } else if (IsSwitchValueID(id)) {
    int c = GetAssignOfId(id);
    FillTargetRow(out, c);
    // A linked target also closes the value row, since ApplyAssignChange gives both rows the same
    // value and the on/off row is the one left open.
    if (IsToneAdjustTargetOff(c, m) || IsToneAdjustLinkedTarget(c, m)) out->flags |= PF_PROTECTED;
  } else if (IsKnobValueID(id)) {
    int c = GetAssignOfId(id);
    FillTargetRow(out, c);
    if (IsToneAdjustTargetOff(c, m)) out->flags |= PF_PROTECTED;
  }
  return true;
}

namespace {

// A row copied over out, keeping out's id, offset, buffer and init value.
void CopyRowKeepingPlace(const ParamInfo& from, ParamInfo* out) {
  ParamInfo kept = *out;
  *out = from;
  out->id = kept.id;
  out->offset = kept.offset;
  out->buffer = kept.buffer;
  out->initValue = kept.initValue;
}

}  // namespace

void CToneAdjustSectionImpl::FillAssignRow(ParamInfo* out) {
  CParamTable* names = CParamTablePool::Get(&ToneAdjustNameTable, Pmid());
  const std::optional<ParamInfo> row = names != nullptr ? names->GetRow(0) : std::nullopt;
  // Without the name table the row keeps the description from the section's own table.
  if (row) CopyRowKeepingPlace(*row, out);
}

// Codes below 35 use the common table, 35 to 37 the next one, and from 38 on both oscillators
// share one table of twenty rows. Codes 42 and 62 both give row 4, since (42 - 38) % 20 = (62 -
// 38) % 20 = 4.
void CToneAdjustSectionImpl::FillTargetRow(ParamInfo* out, int code) {
  if (code < 0) return;
  const ParamTableDesc* desc = &ToneAdjustValueRowsOSC;
  int row = (code - 38) % 20;
  if (code < 35) {
    desc = &ToneAdjustValueRowsCommon;
    row = code;
  } else if (code < 38) {
    desc = &ToneAdjustValueRowsOSC12;
    row = code - 35;
  }
  CParamTable* table = CParamTablePool::Get(desc, Pmid());
  const std::optional<ParamInfo> source = table != nullptr ? table->GetRow(static_cast<uint32_t>(row)) : std::nullopt;
  if (source) CopyRowKeepingPlace(*source, out);
  // The pooled row's accessor is exchanged for the section's own copy, because BindSampleConverter
  // sets a bank in it that must not reach other sections.
  out->accessor = OwnAccessor(out->accessor);
  if (code >= 38) AdjustSampleRow(out, code);
}

// Finds the bank in force for an oscillator. Target select + 1 is its bank, so 41 or 61: an
// assigned knob counts at once, a switch when it is on. Otherwise, or with a negative value, the
// program's bank applies.
int CToneAdjustSectionImpl::GetSampleBank(int select, int oscillator) {
  int b = GetOSCBankParam(oscillator);
  int s = FindSlotOfTarget(select + 1);
  if (s < 0) return b;
  int offset = GetToneAdjustSlotOffset(s);
  int v = 0;
  if (s >= 8) {
    v = GetStoredValue(MakeParamID(offset + 1));
  } else {
    if (GetStoredValue(MakeParamID(offset + 1)) != 1) return b;
    v = GetStoredValue(MakeParamID(offset + 2));
  }
  if (v < 0) return b;
  if (v < FIRST_EXBANK || m_registry == nullptr) return v;
  // An optional bank is returned as its place in the registry plus FIRST_EXBANK. Callers subtract
  // FIRST_EXBANK again before GetBankAt.
  int index = m_registry->IndexOfBank(v);
  return index < 0 ? 3 : index + FIRST_EXBANK;  // a bank the registry does not list counts as XL Stereo
}

// Turns a stored sample number into its position within an optional bank, since ranges and names
// count by position. Built-in banks use the number as it is.
int CToneAdjustSectionImpl::ToSamplePosition(int select, int oscillator, int value) {
  if (value < 0) return value;
  int bank = GetSampleBank(select, oscillator);
  if (bank < FIRST_EXBANK || m_registry == nullptr) return value;
  const CExBankInfo* info = m_registry->GetBankAt(bank - FIRST_EXBANK);
  return info != nullptr ? info->IndexOfSample(value) : value;
}

// The highest number the bank offers, without regard to a Max # target. Numbers begin at 0, hence
// count - 1; an optional bank that is unknown or empty gets 999.
int CToneAdjustSectionImpl::GetDefaultMaxNumber(int select, int mode, int oscillator) {
  if (IsDrumMode(mode)) return 56;
  int bank = GetSampleBank(select, oscillator);
  switch (bank) {
    case 0:
      return static_cast<int>(kRomMonoMultisampleCount) - 1;
    case 1:
      return static_cast<int>(kRomStereoMultisampleCount) - 1;
    case 2:
      return static_cast<int>(kXlMonoMultisampleCount) - 1;
    case 3:
      return static_cast<int>(kXlStereoMultisampleCount) - 1;
    default: {
      const CExBankInfo* info = m_registry != nullptr ? m_registry->GetBankAt(bank - FIRST_EXBANK) : nullptr;
      return info != nullptr && info->GetSampleCount() > 0 ? info->GetSampleCount() - 1 : 999;
    }
  }
}

// A Max # target (select + 3) in a knob slot or a switched-on switch slot replaces the bank's own
// maximum.
int CToneAdjustSectionImpl::GetMaxNumber(int select, int mode, int oscillator) {
  int s = FindSlotOfTarget(select + 3);
  if (s >= 0) {
    int offset = GetToneAdjustSlotOffset(s);
    if (s >= 8) return ToSamplePosition(select, oscillator, GetStoredValue(MakeParamID(offset + 1)));
    if (GetStoredValue(MakeParamID(offset + 1)) == 1) {
      return ToSamplePosition(select, oscillator, GetStoredValue(MakeParamID(offset + 2)));
    }
  }
  return GetDefaultMaxNumber(select, mode, oscillator);
}

// The lower limit comes from the Min # target (select + 2). It is 0 when that target is unassigned
// or its switch is off.
int CToneAdjustSectionImpl::GetMinNumber(int select) {
  int s = FindSlotOfTarget(select + 2);
  if (s < 0) return 0;
  int offset = GetToneAdjustSlotOffset(s);
  if (s >= 8) return GetValue(MakeParamID(offset + 1));
  if (GetValue(MakeParamID(offset + 1)) == 0) return 0;
  return GetValue(MakeParamID(offset + 2));
}

// The sample, Min # and Max # rows of an oscillator share one converter, so its settings are those
// of the row described last. Fetch the row again before converting a value of another one.
void CToneAdjustSectionImpl::BindSampleConverter(ParamInfo* out, int select, int mode, int oscillator, bool showProg) {
  CStringConverterContForToneAdjustMSDKNum* converter = m_converters[oscillator & 1];
  int b = 0;
  if (IsDrumMode(mode)) {
    converter->bank = -1;
  } else {
    b = GetSampleBank(select, oscillator);
    converter->bank = static_cast<int8_t>(b);
  }
  // The range is copied from out, so the caller must have set both limits before this call.
  converter->lowest = out->minValue;
  converter->highest = out->maxValue;
  converter->showProg = showProg ? 1 : 0;
  out->converter = converter;
  CParamTable* table = CParamTablePool::Get(&ToneAdjustValueRowsOSC, Pmid());
  // Row 2 is the sample row of codes 40 and 60, as 40 - 38 = 2. Its accessor has to know the bank
  // to translate between stored number and position.
  const std::optional<ParamInfo> row = table != nullptr ? table->GetRow(2) : std::nullopt;
  if (row) {
    auto* link = dynamic_cast<CExBankSampleLink*>(OwnAccessor(row->accessor));
    if (link != nullptr) link->SetBank(b);
  }
}

void CToneAdjustSectionImpl::AdjustSampleRow(ParamInfo* out, int code) {
  int m = GetOSCMode();
  // Codes 38 to 57 belong to the first oscillator and those from 58 to the second. Select is the
  // sample target from which bank, Min # and Max # are counted.
  int o = code >= 58 ? 1 : 0;
  int select = o == 0 ? 40 : 60;
  switch (code) {
    case 40:
    case 60:
      out->maxValue = GetMaxNumber(select, m, o);
      // One position below the first sample is added for PROG: a Min # of 10 gives a minValue of
      // 9.
      out->minValue = GetMinNumber(select) - 1;
      if (code == 60 && out->minValue > out->maxValue) out->minValue = 0;
      BindSampleConverter(out, select, m, o, true);
      break;
    case 42:
    case 62:
      // Min # may go up to the maximum in force, which includes a Max # target.
      out->maxValue = GetMaxNumber(select, m, o);
      out->minValue = 0;
      BindSampleConverter(out, select, m, o, false);
      break;
    case 43:
    case 63:
      // Max # itself must be measured against the bank's maximum. GetMaxNumber would return the
      // row's own stored value, and it could then not be raised again.
      out->maxValue = GetDefaultMaxNumber(select, m, o);
      out->minValue = GetMinNumber(select);
      if (code == 43 && out->minValue > out->maxValue) out->minValue = 0;
      BindSampleConverter(out, select, m, o, false);
      break;
    case 41:
    case 61:
      out->minValue = 0;
      out->maxValue = m_bankList.GetCount() - 1;
      out->converter = &m_bankList;
      break;
    default:
      break;
  }
  // The row only describes: a stored number outside the range it gives (a received program, a
  // limit or bank that changed) stays as the record holds it. Rewriting it here would change a
  // received record whenever a page shows it, and unsent, so the editor would no longer hold what
  // the instrument holds.
}

// Works out what a target amounts to in the program without an override; ApplyAssignChange uses it
// as the starting value of a new assignment.
int CToneAdjustSectionImpl::GetTargetValue(int code) {
  int m = GetOSCMode();
  int p = GetToneAdjustTargetParam(code, m);
  if (p >= 0) {
    ISection* program = GetProgramSection();
    if (program == nullptr) return 0;
    auto* sound = dynamic_cast<ISoundSection*>(program);
    ISection* owner = nullptr;
    // The program's subsection that owns the row answers first; the program itself does when there
    // is none.
    if (sound != nullptr && sound->GetSubSection(p, &owner) && owner != nullptr) return owner->GetValue(p);
    return program->GetValue(p);
  }
  switch (code) {
    case 25:
    case 29:
    case 37:
      return -1;
    case 40:
    case 60:
      // The PROG position of the sample row, one below its first sample, matching AdjustSampleRow.
      return GetMinNumber(code) - 1;
    case 41:
    case 61: {
      ISection* program = GetProgramSection();
      return program != nullptr ? program->GetValue(code == 41 ? kOsc1BankRow : kOsc2BankRow) : 0;
    }
    case 43:
      return GetDefaultMaxNumber(40, m, 0);
    case 63:
      return GetDefaultMaxNumber(60, m, 1);
    default:
      return 0;
  }
}

// True for targets with a program row of their own and for the eight sample targets, whose bank or
// range goes back to the program's bank.
bool CToneAdjustSectionImpl::DerivesFromProgram(int code) {
  if (GetToneAdjustTargetParam(code) >= 0) return true;
  switch (code) {
    case 40:
    case 41:
    case 42:
    case 43:
    case 60:
    case 61:
    case 62:
    case 63:
      return true;
    default:
      return false;
  }
}

namespace {
// The Min # and Max # targets of either oscillator's sample selection.
bool IsSampleLimit(int code) { return code == 42 || code == 43 || code == 62 || code == 63; }
}  // namespace

bool CToneAdjustSectionImpl::KeepsSwitchState(int code) {
  // For these targets ApplyAssignChange may put something other than 0 in the on/off row: 1 for a
  // sample limit on request, the target's value for a linked one.
  return !IsSampleLimit(code) && !IsToneAdjustLinkedTarget(code);
}

void CToneAdjustSectionImpl::RememberOffValue(int assignId, int value) {
  // The mask keeps the index within the eight switch slots. A knob slot would overwrite a switch's
  // value, so ApplyAssignChange returns for knobs before it gets here.
  ToneAdjustOffValues[GetToneAdjustSlotIndex(assignId & 0xFF) & 7] = static_cast<int16_t>(value);
}

int CToneAdjustSectionImpl::ApplyAssignChange(int assignId, int code, int flags, bool setValue,
                                              bool switchOnForLimits) {
  // Read before the rows change, because limits and banks are looked up in the slots themselves.
  int v = GetTargetValue(code);
  int rel = assignId & 0xFF;
  // A knob slot has no on/off row, so its value lies directly after the assign row. The force flag
  // leads Max # past the target's own range in SetTargetValue.
  if (rel >= ids::ToneAdjust::kKnob1Target) {
    int knobFlags = flags | ((code == 43 || code == 63) ? SVF_FORCE : 0);
    return SetValueEx(assignId + 1, v, knobFlags, 0);
  }
  RememberOffValue(assignId, v);
  if (IsToneAdjustLinkedTarget(code)) {
    SetValueEx(assignId + 1, v, flags, 0);
    return SetValueEx(assignId + 2, v, flags | SVF_FORCE, 0);
  }
  // The slot starts switched off, so the program sounds unchanged until it is turned on. The
  // exception is a sample limit when the caller asks for it.
  int result = SetValueEx(assignId + 1, switchOnForLimits && IsSampleLimit(code) ? 1 : 0, flags, 0);
  if (setValue) return SetValueEx(assignId + 2, v, flags, 0);
  return result;
}

int CToneAdjustSectionImpl::SetTargetValue(int id, int value, int flags, int assignId, int extra) {
  int c = GetStoredValue(assignId);
  // The sample row's lowest position is PROG and is stored as -1, so it keeps its meaning when Min
  // # moves. With minValue 9, setting 9 sends 9 over the link and stores -1.
  if (c == 40 || c == 60) {
    ParamInfo row;
    if (!GetParamInfoByID(id, &row)) return 0;
    if (row.type == PT_LABEL) return 0;
    if ((flags & SVF_TRANSMIT) != 0 && Owner() != nullptr && GetPartCode() != PC_NOTRANSMIT) {
      IRemoteMIDI* link = Owner()->GetRemoteMIDI();
      if (link != nullptr) link->SendParamChange(GetPartCode() & 0xFF, id, value);
    }
    int stored = 0;
    WriteRowValue(row, value == row.minValue ? -1 : value, &stored);
    if ((flags & SVF_NOTIFY) != 0) NotifyValueChanged(id, 8);
    return stored;
  }
  if ((c == 43 || c == 63) && (flags & SVF_FORCE) != 0) {
    ParamInfo row;
    // Takes the row from the base class, without the target's description, so the range derived
    // from the current Min # and bank does not apply to a forced Max #.
    if (CSectionImplBaseT::GetParamInfo(CSectionImplBaseT::GetParamIndex(id), &row)) {
      int stored = 0;
      WriteRowValue(row, value, &stored);
      if ((flags & SVF_NOTIFY) != 0) NotifyValueChanged(id, extra);
      return stored;
    }
  }
  // The notify flag is removed, so this path does not call NotifyValueChanged as the two above do.
  return CSectionImplBaseT::SetValueEx(id, value, flags & ~SVF_NOTIFY, extra);
}

void CToneAdjustSectionImpl::OnRcvParamChange(int id, int value, int extra) {
  ParamInfo row;
  if (!GetParamInfoByID(id, &row)) return;
  int old = GetStoredValue(id);
  // On/off rows are accepted even while protected, so a switch state that arrives while its target
  // is out of use is still kept.
  if (IsProtectedRow(row) && !IsSwitchOnOffID(id)) return;
  if (row.type == PT_LABEL || row.type == PT_STRING) return;
  auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
  if (accessor == nullptr || row.buffer == nullptr) return;
  {
    CPvlScopedLock lock(ModelLock());
    // Written raw, without the range of the target, as the assign, bank or limit that sets the
    // range may have changed or still be on its way.
    accessor->SetRaw(row.buffer, row.offset, value);
  }
  OnValueChanged(id, value, old, extra);
}

void CToneAdjustSectionImpl::PostTargetInfoChanged(int code) {
  int s = FindSlotOfTarget(code);
  if (s < 0) return;
  int offset = GetToneAdjustSlotOffset(s);
  // The value row is the third row of a switch slot and the second of a knob slot. A target that
  // no slot holds has nothing to announce.
  PostParamInfoChanged(MakeParamID(s < 8 ? offset + 2 : offset + 1));
}

void CToneAdjustSectionImpl::NotifyRelatedTargets(int, int code) {
  // A bank change alters the ranges and names of Max #, Min # and the sample row: from 41 these
  // are 43, 42 and 40. A changed limit affects the other limit and the sample row, so 43 announces
  // 42 and 40.
  switch (code) {
    case 41:
    case 61:
      PostTargetInfoChanged(code + 2);
      PostTargetInfoChanged(code + 1);
      PostTargetInfoChanged(code - 1);
      break;
    case 42:
    case 62:
      PostTargetInfoChanged(code + 1);
      PostTargetInfoChanged(code - 2);
      break;
    case 43:
    case 63:
      PostTargetInfoChanged(code - 1);
      PostTargetInfoChanged(code - 3);
      break;
    default:
      break;
  }
}

}  // namespace N58237
