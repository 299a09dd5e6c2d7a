/*
 * Serves the program play rows and derives from the oscillator mode, drum kits, drum track and
 * effect types which rows are locked, hidden or limited. GetParamInfo adjusts the table row on
 * each call, so availability follows the current values. Received values enter through
 * OnRcvParamChange, which passes tone adjust and effect pages on, writes the other rows under the
 * model lock and then calls OnParamChanged. That method posts the change, loads defaults for a new
 * effect type and announces dependent rows. Init must come first, since the methods share its
 * record and links.
 */
#include "sections/ProgPlaySection.h"

#include <cstring>

#include "sections/HighLevelIds.h"
#include "sections/OwnerSections.h"
#include "sections/ProgEditSection.h"
#include "sections/ProgramRecord.h"
#include "sections/SoundRowRules.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {
constexpr uint32_t kProtected = PF_PROTECTED;
// Bit 0x2 is what OnRcvParamChange tests to drop received values, so a row hidden this way takes
// none, except the on/off rows exempted there.
constexpr uint32_t kHidden = 0x2 | PF_HIDDEN;
constexpr uint32_t kGone = PF_PROTECTED | PF_HIDDEN;
namespace pp = ids::ProgPlay;
// Parallel to m_fx, kSlotIdBase and kSlotRecordOffset: one slot index must mean the same slot in
// all of them.
constexpr int kSlotTypeId[CProgPlaySectionImpl::kSlotCount] = {pp::kIfx1Type, pp::kIfx2Type, pp::kIfx3Type,
                                                               pp::kIfx4Type, pp::kIfx5Type, pp::kMfx1Type,
                                                               pp::kMfx2Type, pp::kTfxType};
// Rows of the oscillator view that the kit routing test reads from the program edit section.
constexpr int kOscModeRow = ids::ProgOSC::kOscMode;
// In drum modes the zone 0 number of an oscillator is its drum kit number.
constexpr int kOsc1DrumKitRow = ids::ProgOSC::kOsc1Zone0Number;
constexpr int kOsc2DrumKitRow = ids::ProgOSC::kOsc2Zone0Number;
// The five editor-side switches of the kits' IFX routing, as unsigned ids.
constexpr uint32_t kKitToIfxFirst = static_cast<uint32_t>(pp::kDrumKitToIfx1);
constexpr uint32_t kKitToIfxLast = static_cast<uint32_t>(pp::kDrumKitToIfx5);
constexpr int kDrumKitKeyBytes = 196;
constexpr int kDrumKitKeyBusByte = 189;
}  // namespace

// The effects array may be null or hold null entries; such slots stay null and are skipped later.
// Without an image the record is null too.
void CProgPlaySectionImpl::Init(IHostProxy* owner, IProgRTCLink* rtc, ISection* arpPattern,
                                CProgEditSectionImpl* progEdit, SynthMemoryImage* image,
                                IProgEffectSlot* const effects[kSlotCount]) {
  m_progEdit = progEdit;
  m_owner2 = owner;
  m_rtc = rtc;
  m_arpPattern = arpPattern;
  m_image = image;
  m_editorBytes[0] = m_editorBytes[1] = 0;
  m_presetDrumPatterns.Init();
  m_arpPatterns.Init(image != nullptr ? image->ArpPattern(0) : nullptr, SynthMemoryImage::kArpPatternCount);
  for (int s = 0; s < kSlotCount; ++s) m_fx[s] = effects != nullptr ? effects[s] : nullptr;
  uint8_t* record = image != nullptr ? image->CurrentProgram() : nullptr;
  // Tone adjust is bound to the same record and table as this section, so both work on one
  // program.
  m_toneAdjust.Init(owner, &ProgPlayTable, PC_PROGPLAY, 0, record, kProgramRecordSize, InitProgramRecord(), progEdit);
  InitSection(owner, &ProgPlayTable, 0, PC_PROGPLAY, record, kProgramRecordSize, InitProgramRecord());
}

// Takes the mode from the record itself, so the answer does not depend on a program edit section
// being present.
int CProgPlaySectionImpl::GetSoundOSCMode() {
  CPvlScopedLock lock(ModelLock());
  return GetOSCModeOfRecord(Record());
}

bool CProgPlaySectionImpl::GetSubSection(int id, ISection** out) {
  if (out == nullptr) return false;
  uint32_t u = static_cast<uint32_t>(id);
  if (hilvl::IsHighLevelID(id)) {
    ISection* highLevel = OwnerHighLevelParamSection(m_owner2);  // the model root's, when it offers one
    *out = highLevel != nullptr ? highLevel : this;
    return true;
  }
  int page = ParamIdSubSection(id);
  *out = this;
  // The cast turns a negative id into a large number, so negative ids and those from 0x10000 up
  // skip the page dispatch and stay with this section.
  if (u < 0x10000u) {
    if (page == ParamIdSubSection(pp::kToneAdjustSwitch1Target)) *out = &m_toneAdjust;
    for (int s = 0; s < kSlotCount; ++s) {
      if (page == (kSlotIdBase[s] >> 8)) *out = SlotSection(s);
    }
  }
  return *out != nullptr;
}

// Brings each slot object in line with the type stored in its type row; no parameter bytes are
// loaded here, unlike after a type change in OnParamChanged.
void CProgPlaySectionImpl::UpdateFXTypes() {
  for (int s = 0; s < kSlotCount; ++s) {
    if (m_fx[s] != nullptr) m_fx[s]->SetEffectType(GetValue(kSlotTypeId[s]));
  }
}

void CProgPlaySectionImpl::RefreshAll(const ModeTransition* transition) {
  // Types go first, so that each slot's Refresh below already works with the type held in the
  // record.
  UpdateFXTypes();
  for (int s = 0; s < kSlotCount; ++s) {
    if (m_fx[s] != nullptr) m_fx[s]->Refresh(transition);
  }
  PostSectionChanged();
  if (m_rtc != nullptr) m_rtc->RefreshAll(transition);
  m_toneAdjust.PostSectionChanged();
}

CProgPlaySectionImpl::DrumTrackProgram CProgPlaySectionImpl::EvaluateDrumTrackProgram() {
  DrumTrackProgram p;
  int index = GetStoredValue(pp::kDrumTrackProgram);
  // The index packs bank and number: 300 is bank 2, number 44. Banks 0 to 16 are accepted, so the
  // highest usable index is 2175.
  int bank = index / 128;
  int number = index % 128;
  if (bank > 16) return p;
  bool current = false;
  if (m_image != nullptr) {
    CPvlScopedLock lock(ModelLock());
    const uint8_t* sel = m_image->ProgramSelection();
    // When the drum track points at the program being edited, the mode is taken from the live
    // record below, because an edited mode may not be in the stored one yet.
    current = sel[0] == bank && sel[1] == number;
  }
  // The stored record is copied into the section's own scratch record under the model lock, so
  // a dump that arrives meanwhile neither tears the evaluation nor is touched by it.
  const uint8_t* stored = m_owner2 != nullptr ? m_owner2->GetProgramRecord(bank, number) : nullptr;
  if (stored != nullptr) {
    CPvlScopedLock lock(ModelLock());
    std::memcpy(m_scratch, stored, sizeof m_scratch);
    p.stored = true;
    p.kit1 = DrumKitOfRecord(m_scratch, 0);
    p.kit2 = DrumKitOfRecord(m_scratch, 1);
  }
  p.found = current || p.stored;
  p.mode = current ? GetSoundOSCMode() : (p.stored ? GetOSCModeOfRecord(m_scratch) : 0);
  return p;
}

int CProgPlaySectionImpl::GetValue(int id) {
  int value = CSectionImplBaseT::GetValue(id);
  // A stored bus of 0 hands the routing to the drum kit, which needs a program in a drum mode.
  // Otherwise it reads as 1, while the record keeps its 0. Code that needs the stored number must
  // use GetStoredValue.
  if (id == pp::kDrumTrackBus && value == 0) {
    DrumTrackProgram program = EvaluateDrumTrackProgram();
    if (!program.found || !IsDrumMode(program.mode)) value = 1;
  }
  return value;
}

DisplayText CProgPlaySectionImpl::GetValueText(int id) {
  DisplayText text = CSectionImplBaseT::GetValueText(id);
  if (!text.Long().empty()) return text;
  // A stored number beyond its name list (a pattern number of a user bank read as preset).
  ParamInfo row;
  // Rows that are not values, or have no converter, keep their empty text.
  if (GetParamInfoByID(id, &row) && IsValueType(row.type) && row.converter != nullptr) return DisplayText("----");
  return text;
}

bool CProgPlaySectionImpl::KitRoutesTo(int kit, int k) {
  if (m_image == nullptr) return false;
  const uint8_t* record = m_image->DrumKit(kit);  // the preset GM kits (48-56) are not in the image
  if (record == nullptr) return false;
  CPvlScopedLock lock(ModelLock());
  for (int key = 0; key < 128; ++key) {
    // Key records start at byte 24 and are 196 bytes apart, so key 0 has its bus at byte 213 and
    // key 1 at byte 409. The low four bits are the bus, and one matching key is enough.
    if ((record[24 + kDrumKitKeyBytes * key + kDrumKitKeyBusByte] & 0x0F) == k) return true;
  }
  return false;
}

bool CProgPlaySectionImpl::KitRoutingTest(int k, int mode, int kit1, int kit2) {
  if (!IsDrumMode(mode)) return false;
  if (KitRoutesTo(kit1, k)) return true;
  // The second kit counts in mode 3 alone; in any other drum mode kit2 is ignored.
  return mode == 3 && KitRoutesTo(kit2, k);
}

bool CProgPlaySectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  int id = out->id;
  // Such values live in the section's own bytes instead of the program record, so changing them
  // leaves the program data untouched.
  if ((out->flags & PF_SECTION_VALUE) != 0) out->buffer = &m_editorBytes[0];
  uint32_t u = static_cast<uint32_t>(id);
  if (u >= kKitToIfxFirst && u <= kKitToIfxLast) {
    out->buffer = &m_editorBytes[1];
    // The switch's distance from the first one gives the IFX number, 1 to 5, which is compared
    // with the key buses. The switch stays open only if kit bus routing is in force and some key
    // goes to that IFX.
    int k = static_cast<int>(u - kKitToIfxFirst) + 1;
    int mode = m_progEdit != nullptr ? m_progEdit->GetValue(kOscModeRow) : 0;
    int kit1 = m_progEdit != nullptr ? m_progEdit->GetValue(kOsc1DrumKitRow) : 0;
    int kit2 = m_progEdit != nullptr ? m_progEdit->GetValue(kOsc2DrumKitRow) : 0;
    if (!(IsDrumMode(mode) && GetValue(pp::kUseDrumKitBusSetting) != 0 && KitRoutingTest(k, mode, kit1, kit2))) {
      out->flags |= kProtected;
    }
    return true;
  }
  // The two readers differ for the drum track bus: this one goes through the GetValue override,
  // which may turn 0 into 1, the other gives the number as stored.
  auto reads = [this](int x) { return GetValue(x); };
  auto stored = [this](int x) { return GetStoredValue(x); };
  int mode = GetSoundOSCMode();
  if (id >= pp::kDrumTrackCtrlBus && id <= pp::kDrumKitIfx5Bus) {
    int o = reads(pp::kDrumTrackBus);
    // Because of that override, 0 here already implies a drum track program in a drum mode.
    if (o == 0) {
      if (id == pp::kDrumTrackCtrlBus) out->flags |= kProtected;
      if (id >= pp::kDrumKitIfx1Bus) {
        DrumTrackProgram program = EvaluateDrumTrackProgram();
        // The row for IFX 3 gives k = 3 and opens only if a kit of the stored drum track program
        // sends a key to bus 3. Without a stored record there are no kits to look at, so it is
        // locked.
        int k = id - pp::kDrumKitIfx1Bus + 1;
        if (!program.stored || !KitRoutingTest(k, program.mode, program.kit1, program.kit2)) out->flags |= kProtected;
      }
    } else {
      if (id >= pp::kDrumKitIfx1Bus) out->flags |= kProtected;
      // With buses 2 to 6 the drum track's sends are locked; bus 1 and buses above 6 leave them as
      // they are.
      if (o >= 2 && o <= 6 && (id == pp::kDrumTrackSend1 || id == pp::kDrumTrackSend2)) out->flags |= kProtected;
    }
  }
  ApplyArpRowRules(id, pp::kArpPattern, stored, &m_arpPatterns, out);
  ApplyControlRowRules(id, pp::kControl1Frequency, reads, out);
  ApplyControlRowRules(id, pp::kControl2Frequency, reads, out);
  ApplyDrumTrackRowRules(id, pp::kDrumBank, reads, stored, &m_presetDrumPatterns, out);
  switch (id) {
    case pp::kProgramBusSelect:
    case pp::kProgramFxCtrlBus:
      // In this state the keys' own buses decide the routing, so the program-wide bus rows are
      // locked.
      if (IsDrumMode(mode) && reads(pp::kUseDrumKitBusSetting) != 0) out->flags |= kProtected;
      break;
    case pp::kUseDrumKitBusSetting:
      if (!IsDrumMode(mode)) out->flags |= kProtected;
      break;
    case pp::kSw1State:
    case pp::kSw2State:
      // State and mode rows run in parallel, so the offset finds the mode of the same switch. Mode
      // 1 locks its state.
      if (reads(id - pp::kSw1State + pp::kSw1Mode) == 1) out->flags |= kProtected;
      break;
    case pp::kOsc2Value:
    case pp::kOsc2ValueOn:
    case pp::kOsc2EditorSwitch:
    case pp::kOsc2Picture:
      if (mode == 0 || mode == 2) out->flags |= kProtected;
      break;
    case pp::kIfx1Type:
      // A double effect also takes up the slot after it. If IFX2 is double, IFX1 may not become
      // double as well, or the two would overlap, so its type list ends at the last single effect.
      if (IsDouble(pp::kIfx2Type)) out->maxValue = kLastSingleEffectType;
      break;
    case pp::kIfx2Type:
    case pp::kIfx3Type:
    case pp::kIfx4Type:
      // Being covered by the slot before wins over the limit from the slot after. With a double
      // effect in IFX2, IFX3 is hidden and IFX1 is limited.
      if (IsDouble(id - 1)) {
        out->flags |= kHidden;
      } else if (IsDouble(id + 1)) {
        out->maxValue = kLastSingleEffectType;
      }
      break;
    case pp::kIfx5Type:
    case pp::kMfx2Type:
      if (IsDouble(id == pp::kIfx5Type ? pp::kIfx4Type : pp::kMfx1Type)) out->flags |= kHidden;
      // IFX5 and MFX2 are the last of their rows of slots and have no following slot to cover, so
      // they take single effects only.
      out->maxValue = kLastSingleEffectType;
      break;
    case pp::kTfxType:
      out->maxValue = kLastSingleEffectType;
      break;
    case pp::kMfx2On:
      if (IsDouble(pp::kMfx1Type)) out->flags |= kHidden;
      break;
    case pp::kMfx2Return:
      if (IsDouble(pp::kMfx1Type)) out->flags |= kGone;
      break;
    case pp::kMfxChain:
    case pp::kMfxChainDirection:
    case pp::kMfxChainLevel:
      // A double MFX1 covers MFX2, which leaves no second effect to chain to.
      if (IsDouble(pp::kMfx1Type)) out->flags |= kProtected;
      break;
    default:
      break;
  }
  // The offset leads from a slot's switch to the type of the slot before it: IFX2's switch looks
  // at IFX1. OnRcvParamChange exempts these switches from the 0x2 test, so their hiding alone does
  // not block received values.
  if (id >= pp::kIfx2On && id <= pp::kIfx5On && IsDouble(id - pp::kIfx2On + pp::kIfx1Type)) out->flags |= kHidden;
  // Outputs of a chaining slot: pan, bus, send 1, send 2 of IFX k + 1 (one family of five each).
  auto destinationDouble = [&](int destination) {
    // Destinations are slot numbers counted from 1, so 3 looks at IFX2's type: if that effect is
    // double, slot 3 is covered and cannot be chained to. Numbers outside 2 to 5 count as not
    // covered.
    return destination >= 2 && destination <= 5 && IsDouble(pp::kIfx1Type + destination - 2);
  };
  for (int k = 0; k < 5; ++k) {
    bool output =
        id == pp::kIfx1Pan + k || id == pp::kIfx1Bus + k || id == pp::kIfx1Send1 + k || id == pp::kIfx1Send2 + k;
    // IFX5's control bus is handled together with its outputs; those of IFX2 to IFX4 have their
    // own tests after the loop.
    if (!output && !(k == 4 && id == pp::kIfx5FxCtrlBus)) continue;
    // This test must come first: a covered slot loses its outputs whatever its chain switch says.
    if (k >= 1 && IsDouble(pp::kIfx1Type + k - 1)) {
      out->flags |= kGone;
    } else if (k <= 2 && stored(pp::kIfx1Chain + k) == 1 && !destinationDouble(stored(pp::kIfx1ChainTarget + k))) {
      // A slot that chains to a usable destination passes its signal on, so its own outputs are
      // locked. If the destination is covered, the outputs stay open.
      out->flags |= kProtected;
    } else if (k == 3 && stored(pp::kIfx4Chain) == 1 && !IsDouble(pp::kIfx4Type)) {
      // IFX4 has no destination row, as it can only chain to IFX5. A double IFX4 covers IFX5
      // itself, so its outputs remain open.
      out->flags |= kProtected;
    }
  }
  if ((id == pp::kIfx2FxCtrlBus || id == pp::kIfx2Chain || id == pp::kIfx2ChainTarget) && IsDouble(pp::kIfx1Type)) {
    out->flags |= kGone;
  }
  if ((id == pp::kIfx3FxCtrlBus || id == pp::kIfx3Chain || id == pp::kIfx3ChainTarget) && IsDouble(pp::kIfx2Type)) {
    out->flags |= kGone;
  }
  // The same rule as for IFX2 and IFX3, without a destination row.
  if ((id == pp::kIfx4FxCtrlBus || id == pp::kIfx4Chain) && IsDouble(pp::kIfx3Type)) out->flags |= kGone;
  return true;
}

void CProgPlaySectionImpl::SendParamChange(const ParamInfo& row) {
  if (GetPartCode() == PC_NOTRANSMIT || Owner() == nullptr) return;
  int raw = 0;
  IRemoteMIDI* link = Owner()->GetRemoteMIDI();
  if (link == nullptr) return;
  // A chain destination is stored as the absolute slot number and sent as the distance to the next slot.
  if (row.id >= pp::kIfx1ChainTarget && row.id <= pp::kIfx3ChainTarget) {
    if (!ReadRowRaw(row, &raw)) return;
    // IFX1 with destination 3 sends 3 - 2 = 1, and IFX2 with destination 4 sends 4 - 3 = 1.
    // OnRcvParamChange adds the same amount back, so the two must change together.
    link->SendParamChange(GetPartCode() & 0xFF, row.id, raw - (row.id - pp::kIfx1ChainTarget + 2));
    return;
  }
  // Labels, strings and negative ids have no number to send.
  if (row.id < 0 || row.type == PT_LABEL || row.type == PT_STRING) return;
  if (!ReadRowRaw(row, &raw)) return;
  link->SendParamChange(GetPartCode() & 0xFF, row.id, WireEncodeBus(row.flags, raw));
}

void CProgPlaySectionImpl::OnRcvParamChange(int id, int value, int extra) {
  int page = ParamIdSubSection(id);
  if (static_cast<uint32_t>(id) < 0x10000u) {
    if (page == ParamIdSubSection(pp::kToneAdjustSwitch1Target)) {
      m_toneAdjust.OnRcvParamChange(id, value, extra);
      return;
    }
    for (int s = 0; s < kSlotCount; ++s) {
      if (page == (kSlotIdBase[s] >> 8)) {
        if (m_fx[s] != nullptr) m_fx[s]->OnRcvParamChange(id, value, extra);
        // A page that belongs to a slot ends here even when the slot has no object, so its ids do
        // not fall through to this section's rows.
        return;
      }
    }
  }
  ParamInfo row;
  if (!GetParamInfoByID(id, &row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  // Turns the received distance back into a slot number: for IFX2 a value of 1 becomes 1 + 1 + 2 =
  // 4.
  if (id >= pp::kIfx1ChainTarget && id <= pp::kIfx3ChainTarget) value += id - pp::kIfx1ChainTarget + 2;
  bool onOff = (id >= pp::kIfx2On && id <= pp::kIfx5On) || id == pp::kMfx2On;
  if ((row.flags & PF_PROTECTED_LOW) != 0) return;
  // Rows hidden by a double effect drop what arrives, but an on/off switch still takes it, so its
  // stored state keeps up with the sender.
  if (!onOff && (row.flags & 0x2) != 0) return;
  auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
  // The cast filters out rows without an integer accessor, which cannot take the value.
  if (accessor == nullptr || row.buffer == nullptr) return;
  {
    CPvlScopedLock lock(ModelLock());
    if (onOff) {
      // On/off values go in raw and are not bus decoded; other rows pass through WireDecodeBus,
      // the counterpart of the encoding in SendParamChange.
      accessor->SetRaw(row.buffer, row.offset, value);
    } else {
      accessor->Set(row.buffer, row.offset, WireDecodeBus(row.flags, value));
    }
  }
  // Runs after the lock is released and has the same follow-ups as a local edit: a received effect
  // type also loads that effect's default parameters.
  OnParamChanged(id, extra);
}

void CProgPlaySectionImpl::NotifyFXDependants(int id, int) {
  // The rows of the next slot (k + 1), each at its family's first row + k + 1; for IFX5 the
  // families' rows that follow the fifth are IFX1's on/off, pan, bus, sends, bus bits and byte +72.
  int k = id - pp::kIfx1Type;
  // For IFX2, k is 1, so the pan family gives its first id + 2, which is IFX3's pan.
  auto next = [&](int family) { PostParamInfoChanged(family + k + 1); };
  next(pp::kIfx1Type);
  next(pp::kIfx1On);
  // Destination rows end at IFX3 and chain switches at IFX4, so the limits on k keep the ids
  // inside their families.
  if (k <= 1) next(pp::kIfx1ChainTarget);
  if (k <= 2) next(pp::kIfx1Chain);
  for (int family : {pp::kIfx1Pan, pp::kIfx1Bus, pp::kIfx1Send1, pp::kIfx1Send2, pp::kIfx1FxCtrlBus}) next(family);
}

// Copies the EQ of the drum track's stored program into the drum track's own EQ rows, if the
// program EQ is switched on. It leaves the rows alone when the bank is above 16 or the record is
// missing.
void CProgPlaySectionImpl::SyncDrumTrackEQ() {
  if (GetValue(pp::kDrumTrackUseProgramEq) == 0 || m_owner2 == nullptr) return;
  int index = GetStoredValue(pp::kDrumTrackProgram);
  if (index / 128 > 16) return;
  const uint8_t* program = m_owner2->GetProgramRecord(index / 128, index % 128);
  if (program == nullptr) return;
  // Gains are signed bytes, so the cast matters: 0xF6 is -10, not 246. The frequency is unsigned,
  // and the trim uses the low seven bits only, so 0xE4 gives 100.
  SetValueEx(pp::kDrumTrackEqLowGain, static_cast<int8_t>(program[859]), SVF_NOTIFY, 0);
  SetValueEx(pp::kDrumTrackEqMidFrequency, program[858], SVF_NOTIFY, 0);
  SetValueEx(pp::kDrumTrackEqMidGain, static_cast<int8_t>(program[860]), SVF_NOTIFY, 0);
  SetValueEx(pp::kDrumTrackEqHighGain, static_cast<int8_t>(program[861]), SVF_NOTIFY, 0);
  SetValueEx(pp::kDrumTrackEqTrim, program[856] & 0x7F, SVF_NOTIFY, 0);
}

void CProgPlaySectionImpl::OnParamChanged(int id, int extra) {
  PostParamChanged(id);
  // The program edit pages show the EQ under the oscillator view's own ids.
  int eq = CProgEditOSCSectionImpl::EqRowOfPlayRow(id);
  // An EQ row has no dependants among the play rows, so posting its counterpart in the oscillator
  // view completes the change.
  if (eq >= 0) {
    if (m_progEdit != nullptr) m_progEdit->OSC().PostParamChanged(eq);
    return;
  }
  auto info = [this](int x) { PostParamInfoChanged(x); };
  // Replaces a slot's 64 parameter bytes with the defaults of its new type. The bytes are fetched
  // into a local buffer, so the lock covers just the copy. They are in the record before the slot
  // changes type and refreshes, so the refresh does not meet the old effect's values.
  auto loadType = [this](int slot, int typeId) {
    int t = GetValue(typeId);
    uint8_t* record = Record();
    if (m_fx[slot] != nullptr && record != nullptr) {
      uint8_t params[64] = {};
      m_fx[slot]->GetDefaultParams(t, params);
      {
        CPvlScopedLock lock(ModelLock());
        std::memcpy(record + kSlotRecordOffset[slot], params, sizeof params);
      }
      m_fx[slot]->SetEffectType(t);
      m_fx[slot]->Refresh(nullptr);
    }
  };
  switch (id) {
    case pp::kUseDrumKitBusSetting:
      for (int x : {pp::kProgramBusSelect, pp::kProgramFxCtrlBus}) info(x);
      for (uint32_t x = kKitToIfxFirst; x <= kKitToIfxLast; ++x) info(static_cast<int>(x));
      return;
    case pp::kSw1Mode:
    case pp::kSw2Mode: {
      int state = id - pp::kSw1Mode + pp::kSw1State;
      // The new mode may be 1, which locks the state row, so the reset to 0 is written with
      // SVF_FORCE.
      SetValueEx(state, 0, SVF_FORCE, 0);
      info(state);
      return;
    }
    case pp::kKnob5Function:
    case pp::kKnob6Function:
    case pp::kKnob7Function:
    case pp::kKnob8Function:
      // The knob number counts from 0 at knob 5, so a new function for knob 7 passes 2. The
      // default value is both posted and transmitted.
      if (m_rtc != nullptr) m_rtc->ResetKnob(id - pp::kKnob5Function, GetValue(id), SVF_NOTIFY | SVF_TRANSMIT);
      return;
    case pp::kArpPattern:
      info(pp::kArpGate);
      info(pp::kArpVelocity);
      // The cast gives null for a missing section as well as for one that cannot synchronise, and
      // both are skipped.
      if (auto* arp = dynamic_cast<IArpPatternSync*>(m_arpPattern)) arp->SyncWithGlobal();
      return;
    case pp::kArpTopKey:
      // Each end of a key or velocity zone announces the opposite end, here and for the drum track
      // below.
      return info(pp::kArpBottomKey);
    case pp::kArpTopVelocity:
      return info(pp::kArpBottomVelocity);
    case pp::kArpBottomKey:
      return info(pp::kArpTopKey);
    case pp::kArpBottomVelocity:
      return info(pp::kArpTopVelocity);
    case pp::kControl1ResetSync:
      return info(pp::kControl1Source);
    case pp::kControl2ResetSync:
      return info(pp::kControl2Source);
    case pp::kControl1MidiTempoSync:
      for (int x : {pp::kControl1Tempo, pp::kControl1BaseNote, pp::kControl1Times}) info(x);
      return;
    case pp::kControl2MidiTempoSync:
      for (int x : {pp::kControl2Tempo, pp::kControl2BaseNote, pp::kControl2Times}) info(x);
      return;
    case pp::kDrumBank:
      // Pattern 0 of bank 0 switches the drum track off. The test is repeated under the pattern
      // row, so it works whichever of the two is changed last.
      if (GetValue(pp::kDrumBank) == 0 && GetValue(pp::kDrumPattern) == 0) SetValue(pp::kDrumTrackOn, 0);
      if (GetValue(pp::kDrumBank) == 0 && GetValue(pp::kDrumPattern) == 605) SetValue(pp::kDrumPattern, 605);
      info(pp::kDrumPattern);
      return;
    case pp::kDrumPattern:
      if (GetValue(pp::kDrumBank) == 0 && GetValue(pp::kDrumPattern) == 0) SetValue(pp::kDrumTrackOn, 0);
      return;
    case pp::kDrumTriggerMode:
      for (int x : {pp::kDrumLatch, pp::kDrumTrackBottomKey, pp::kDrumTrackTopKey, pp::kDrumTrackBottomVelocity,
                    pp::kDrumTrackTopVelocity}) {
        info(x);
      }
      return;
    case pp::kDrumTrackBottomKey:
      return info(pp::kDrumTrackTopKey);
    case pp::kDrumTrackBottomVelocity:
      return info(pp::kDrumTrackTopVelocity);
    case pp::kDrumTrackTopKey:
      return info(pp::kDrumTrackBottomKey);
    case pp::kDrumTrackTopVelocity:
      return info(pp::kDrumTrackBottomVelocity);
    case pp::kDrumTrackProgram:
      // Another program can change how a stored bus of 0 reads, so the bus row is announced too,
      // and the fall-through announces the rows that depend on the bus.
      info(pp::kDrumTrackBus);
      SyncDrumTrackEQ();
      [[fallthrough]];
    case pp::kDrumTrackBus:
      for (int x : {pp::kDrumTrackCtrlBus, pp::kDrumTrackSend1, pp::kDrumTrackSend2, pp::kDrumKitIfx1Bus,
                    pp::kDrumKitIfx2Bus, pp::kDrumKitIfx3Bus, pp::kDrumKitIfx4Bus, pp::kDrumKitIfx5Bus}) {
        info(x);
      }
      return;
    case pp::kMfx1Type:
      // These are the rows that GetParamInfo hides or locks when MFX1 is double, so a change of
      // its type must have them read again.
      for (int x :
           {pp::kMfx2Type, pp::kMfx2On, pp::kMfx2Return, pp::kMfxChain, pp::kMfxChainDirection, pp::kMfxChainLevel}) {
        info(x);
      }
      loadType(MFX1, pp::kMfx1Type);
      return;
    case pp::kMfx2Type:
      loadType(MFX2, pp::kMfx2Type);
      return;
    case pp::kTfxType:
      loadType(TFX, pp::kTfxType);
      return;
    default:
      break;
  }
  if (id >= pp::kIfx1Type && id <= pp::kIfx5Type) {
    loadType(id - pp::kIfx1Type, id);
    // The neighbour's rows are announced after the load, when the type and parameters of this slot
    // are settled.
    NotifyFXDependants(id, extra);
    return;
  }
  for (int k = 0; k < 4; ++k) {
    // There are four chain switches but three destinations, hence the extra limit on k. Either one
    // decides whether the outputs of the same slot are locked, so those four rows are announced.
    if (id == pp::kIfx1Chain + k || (k < 3 && id == pp::kIfx1ChainTarget + k)) {
      for (int x : {pp::kIfx1Pan, pp::kIfx1Bus, pp::kIfx1Send1, pp::kIfx1Send2}) info(x + k);
      return;
    }
  }
}

}  // namespace N58237
