/*
 * Implements the behaviour that combination and multi sections share, driven by the row ids in
 * m_ids. A received change is routed to an effect slot or a part, or else decoded, written to its
 * row and handed to OnParamChanged. That method posts the change, updates coupled values, loads
 * defaults after an effect type change and announces rows whose range or flags may differ.
 * GetParamInfo works out those ranges and flags on each call, so a dependency added there also
 * needs an announcement in OnParamChanged. Steps that differ between the modes go through Self().
 * InitTimbreSet has to run first, as it sets up the slots, pattern lists and scratch.
 */
#include "sections/TimbreSetSection.h"

#include <cstring>

#include "sections/CombiPlaySection.h"
#include "sections/CombiRecord.h"
#include "sections/MultiSection.h"

namespace N58237 {

namespace {
// Where each effect slot's 64 parameter bytes start in the record (IFX1-IFX5, MFX1, MFX2, TFX).
constexpr int kSlotRecordOffset[8] = {24, 100, 176, 252, 328, 404, 472, 544};
}  // namespace

template <class Impl>
int CTimbreSetSectionT<Impl>::SlotTypeId(int slot) const {
  switch (slot) {
    case Slot::MFX1:
      return m_ids.mfx.mfx1Type;
    case Slot::MFX2:
      return m_ids.mfx.mfx2Type;
    case Slot::TFX:
      return m_ids.tfxType;
    default:
      // Relies on IFX1 to IFX5 being 0 to 4 in Slot and on their type rows being consecutive.
      return m_ids.ifx.type + slot;
  }
}

// With null effects the section sets up its own slots over their parts of the record. Otherwise it
// keeps the caller's pointers, so the array needs kSlotCount entries and the slots must stay valid
// while this section uses them.
template <class Impl>
void CTimbreSetSectionT<Impl>::InitTimbreSet(IHostProxy* owner, ICombiRTCLink* rtc, SynthMemoryImage* image,
                                             uint8_t* record, IProgEffectSlot* const effects[]) {
  m_rtc = rtc;
  static const char kLabel[] = "Global Channel";
  m_globalChannelNames.SetSource(kLabel);
  m_presetDrumPatterns.Init();
  m_arpPatterns.Init(image != nullptr ? image->ArpPattern(0) : nullptr, SynthMemoryImage::kArpPatternCount);
  for (int s = 0; s < kSlotCount; ++s) {
    if (effects == nullptr) {
      m_ownSlots[s].Init(owner, 0, m_ids.partCode, m_ids.slotIdBase[s],
                         record != nullptr ? record + kSlotRecordOffset[s] : nullptr);
      this->m_fx[s] = &m_ownSlots[s];
    } else {
      this->m_fx[s] = effects[s];
    }
  }
  m_scratch.Init(owner);
}

template <class Impl>
bool CTimbreSetSectionT<Impl>::GetSubSection(int id, ISection** out) {
  if (out == nullptr) return false;
  uint32_t u = static_cast<uint32_t>(id);
  // An id of no sub-section is the section's own when its table carries that row (the multi's
  // scale, effect and arpeggiator rows); the combination takes every such id as its own.
  *out = m_ids.otherIdsAreOwn || this->GetParamIndex(id) != -1 ? static_cast<ISection*>(this) : nullptr;
  if ((u & 0x80000000u) != 0) {
    // A negative id whose upper half is 0xFFFF, such as -1, keeps the choice made above. Others,
    // such as 0x80000001, go to the global section, or fail without an m_rtc.
    if ((u >> 16) != 0xFFFFu) *out = m_rtc != nullptr ? m_rtc->GetGlobalSection() : nullptr;
    return *out != nullptr;
  }
  int page = (id >> 8) & 0xFF;
  for (int s = 0; s < kSlotCount; ++s) {
    // This replaces the default even with null, so the page of an unset slot does not fall back to
    // the section itself.
    if (page == (m_ids.slotIdBase[s] >> 8)) *out = this->SlotSection(s);
  }
  if (ISection* part = Self()->PartSection(page); part != nullptr) *out = part;
  return *out != nullptr;
}

template <class Impl>
void CTimbreSetSectionT<Impl>::UpdateFXTypes() {
  for (int s = 0; s < kSlotCount; ++s) {
    if (this->m_fx[s] != nullptr) this->m_fx[s]->SetEffectType(this->GetValue(SlotTypeId(s)));
  }
}

template <class Impl>
void CTimbreSetSectionT<Impl>::RefreshAll(const ModeTransition* transition) {
  // Types come first so that each slot refreshes under the type its row now holds.
  UpdateFXTypes();
  for (int s = 0; s < kSlotCount; ++s) {
    if (this->m_fx[s] != nullptr) this->m_fx[s]->Refresh(transition);
  }
  Self()->RefreshParts();
  this->PostSectionChanged();
  if (m_rtc != nullptr) m_rtc->RefreshAll(transition);
}

template <class Impl>
void CTimbreSetSectionT<Impl>::SendParamChange(const ParamInfo& row) {
  // Nothing is sent for a PC_NOTRANSMIT part, a negative id, a label or string row, or a value
  // that cannot be read.
  if (this->GetPartCode() == PC_NOTRANSMIT || this->Owner() == nullptr || row.id < 0) return;
  if (row.type == PT_LABEL || row.type == PT_STRING) return;
  int value = 0;
  if (!this->ReadRowValue(row, &value)) return;
  value = RowValueToWire(row, value, m_ids.ifx.chainTarget);
  IRemoteMIDI* link = this->Owner()->GetRemoteMIDI();
  if (link != nullptr) link->SendParamChange(this->GetPartCode() & 0xFF, row.id, value);
}

template <class Impl>
void CTimbreSetSectionT<Impl>::OnRcvParamChange(int id, int value, int extra) {
  if (id >= 0) {
    int page = (id >> 8) & 0xFF;
    for (int s = 0; s < kSlotCount; ++s) {
      if (page == (m_ids.slotIdBase[s] >> 8)) {
        if (this->m_fx[s] != nullptr) this->m_fx[s]->OnRcvParamChange(id, value, extra);
        // An id on a slot's page ends here even when the slot is unset, so it is never tried as a
        // row of this section.
        return;
      }
    }
    if (Self()->ReceivePartChange(page, id, value, extra)) return;
  }
  ParamInfo row;
  if (!this->GetParamInfoByID(id, &row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  // A slot hidden by a double-size neighbour still takes its on/off value.
  bool hiddenOnOff = IsHideableInsertOnOff(m_ids.ifx, id) || id == m_ids.mfx.mfx2On;
  // Hiding alone must not block these on/off rows, so they are tested for PF_PROTECTED_LOW only;
  // other rows must pass IsProtectedRow.
  if (hiddenOnOff ? (row.flags & PF_PROTECTED_LOW) != 0 : IsProtectedRow(row)) return;
  value = WireToRowValue(row, value, m_ids.ifx.chainTarget);
  int stored = 0;
  this->WriteRowValue(row, value, &stored);
  Self()->OnParamChanged(id, extra);
}

template <class Impl>
void CTimbreSetSectionT<Impl>::LoadEffectDefaults(int slot, int type) {
  if (this->m_fx[slot] == nullptr) return;
  // Zeroed first, so bytes that GetDefaultParams leaves alone reach the record as 0. The defaults
  // are fetched before the lock is taken, which then covers only the copy.
  uint8_t params[64] = {};
  this->m_fx[slot]->GetDefaultParams(type, params);
  uint8_t* record = this->Record();
  if (record != nullptr) {
    CPvlScopedLock lock(this->ModelLock());
    std::memcpy(record + kSlotRecordOffset[slot], params, sizeof params);
  }
  // The slot is told its type and refreshed only after the record holds the new defaults, since
  // the section's own slots are set up over those bytes.
  this->m_fx[slot]->SetEffectType(type);
  this->m_fx[slot]->Refresh(nullptr);
}

template <class Impl>
void CTimbreSetSectionT<Impl>::OnParamChanged(int id, int extra) {
  this->PostParamChanged(id);
  // The mode's own handler can end the processing here; otherwise the first matching branch below
  // handles the id.
  if (Self()->OnOwnParamChanged(id, extra)) return;
  auto infos = [this](std::initializer_list<int> ids) {
    for (int x : ids) this->PostParamInfoChanged(x);
  };
  for (int s = 0; s < 2; ++s) {
    if (id == m_ids.swMode[s]) {  // a new mode starts with the switch off, unsent
      // GetParamInfo protects the state row while the mode is 1, so the reset is written with
      // SVF_FORCE.
      this->SetValueEx(m_ids.swState[s], 0, SVF_FORCE, extra);
      this->PostParamInfoChanged(m_ids.swState[s]);
      return;
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (id == m_ids.knobFunction[k]) {
      if (m_rtc != nullptr) m_rtc->ResetKnob(k, this->GetValue(id), SVF_NOTIFY | SVF_TRANSMIT);
      return;
    }
  }
  for (const ControlBlockRows& c : m_ids.control) {
    if (id == c.on) return infos({c.source});
    if (id == c.sync) return infos({c.tempo, c.noteLength, c.times});
  }
  for (const ArpRows& a : m_ids.arp) {
    // Only the dependent rows are posted: the changed row has already been announced, and its own
    // range does not depend on its value.
    if (id == a.pattern) return infos({a.gate, a.velocity});
    if (id == a.topKey) return infos({a.bottomKey});
    if (id == a.topVelocity) return infos({a.bottomVelocity});
    if (id == a.bottomKey) return infos({a.topKey});
    if (id == a.bottomVelocity) return infos({a.topVelocity});
  }
  const DrumTrackRows& d = m_ids.drum;
  if (id == d.bank) {
    // Preset patterns end at 605: a user number above it reads 605 and is stored so.
    if (this->GetValue(d.bank) == 0) {
      // Preset pattern 0 turns the pattern switch off, whether it is reached by changing the bank
      // or, further below, the pattern.
      if (this->GetValue(d.pattern) == 0) this->SetValue(d.patternSwitch, 0);
      if (this->GetValue(d.pattern) == 605) this->SetValue(d.pattern, 605);
    }
    return infos({d.pattern});
  }
  if (id == d.pattern) {
    if (this->GetValue(d.bank) == 0 && this->GetValue(d.pattern) == 0) this->SetValue(d.patternSwitch, 0);
    return;
  }
  if (id == d.trigger) return infos({d.option, d.bottomKey, d.topKey, d.bottomVelocity, d.topVelocity});
  if (id == d.bottomKey) return infos({d.topKey});
  if (id == d.bottomVelocity) return infos({d.topVelocity});
  if (id == d.topKey) return infos({d.bottomKey});
  if (id == d.topVelocity) return infos({d.bottomVelocity});
  const MasterEffectRows& m = m_ids.mfx;
  if (id == m.mfx1Type) {
    infos({m.mfx2Type, m.mfx2On, m.level2, m.mfx2Channel, m.chain, m.chainDirection, m.chainLevel});
    return LoadEffectDefaults(Slot::MFX1, this->GetValue(id));
  }
  if (id == m.mfx2Type) return LoadEffectDefaults(Slot::MFX2, this->GetValue(id));
  if (id == m_ids.tfxType) return LoadEffectDefaults(Slot::TFX, this->GetValue(id));
  // For the type row of IFX3 the slot is 2: its 64 parameter bytes are replaced by defaults, then
  // the rows of IFX4 are announced.
  int slot = id - m_ids.ifx.type;
  if (slot >= 0 && slot < 5) {
    LoadEffectDefaults(slot, this->GetValue(id));
    for (int x : InsertEffectTypeDependants(m_ids.ifx, slot)) this->PostParamInfoChanged(x);
    return;
  }
  // For ids that are neither a chain switch nor a chain target the list is empty and nothing more
  // is posted.
  for (int x : InsertEffectChainDependants(m_ids.ifx, id)) this->PostParamInfoChanged(x);
}

template <class Impl>
bool CTimbreSetSectionT<Impl>::GetParamInfo(int index, ParamInfo* out) {
  // The frame supplies the basic row, which the rules then adjust in place. The mode's own rules
  // run first, so where both set a range or converter the shared rules win.
  if (!Frame::GetParamInfo(index, out)) return false;
  int id = out->id;
  auto reads = [this](int x) { return this->GetValue(x); };
  auto stored = [this](int x) { return this->GetStoredValue(x); };
  Self()->ApplyOwnRowRules(out);
  // An insert effect row needs none of the later rules. The calls after it ignore their results,
  // since a block that does not own the id changes nothing.
  if (ApplyInsertEffectRowRules(m_ids.ifx, id, stored, out)) return true;
  for (const ControlBlockRows& c : m_ids.control) ApplyControlRowRules(c, id, reads, out);
  for (const ArpRows& a : m_ids.arp) ApplyArpRowRules(a, id, stored, &m_arpPatterns, out);
  ApplyDrumTrackRowRules(m_ids.drum, id, reads, stored, &m_presetDrumPatterns, out);
  ApplyMasterFxRowRules(
      m_ids.mfx, id, [this](int x) { return IsDouble(x); }, out);
  for (int s = 0; s < 2; ++s) {
    if (id == m_ids.swState[s] && reads(m_ids.swMode[s]) == 1) out->flags |= PF_PROTECTED;  // momentary
  }
  if (m_ids.globalChannelRow >= 0 && id == m_ids.globalChannelRow) out->converter = &m_globalChannelNames;
  // TFX has no following slot to give up, so its types always end at the last single-size one.
  if (id == m_ids.tfxType) out->maxValue = kLastSingleEffectType;
  return true;
}

// The member definitions live in this source file, so both section classes need an explicit
// instantiation here to link; another Impl would need its own.
template class CTimbreSetSectionT<CCombiPlaySectionImpl>;
template class CTimbreSetSectionT<CMultiSectionImpl>;

}  // namespace N58237
