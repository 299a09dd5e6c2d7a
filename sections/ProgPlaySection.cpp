#include "sections/ProgPlaySection.h"

#include <cstring>

#include "sections/OwnerSections.h"
#include "sections/ProgEditSection.h"
#include "sections/ProgramRecord.h"
#include "sections/SoundRowRules.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {
constexpr uint32_t kProtected = PF_PROTECTED;
constexpr uint32_t kHidden = 0x2 | PF_HIDDEN;
constexpr uint32_t kGone = PF_PROTECTED | PF_HIDDEN;
constexpr int kSlotIdBase[CProgPlaySectionImpl::kSlotCount] = {0x0E00, 0x0F00, 0x1000, 0x1100,
                                                               0x1200, 0x1400, 0x1500, 0x1700};
constexpr int kSlotTypeId[CProgPlaySectionImpl::kSlotCount] = {0x0D00, 0x0D01, 0x0D02, 0x0D03,
                                                               0x0D04, 0x1300, 0x1301, 0x1600};
constexpr int kSlotRecordOffset[CProgPlaySectionImpl::kSlotCount] = {24, 100, 176, 252, 328, 404, 472, 544};
constexpr int kDrumKitKeyBytes = 196;
constexpr int kDrumKitKeyBusByte = 189;
}  // namespace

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
  m_toneAdjust.Init(owner, &ProgPlayTable, PC_PROGPLAY, 0, record, kProgramRecordSize, InitProgramRecord(), progEdit);
  InitSection(owner, &ProgPlayTable, 0, PC_PROGPLAY, record, kProgramRecordSize, InitProgramRecord());
}

int CProgPlaySectionImpl::GetSoundOSCMode() {
  CPvlScopedLock lock(ModelLock());
  return GetOSCModeOfRecord(Record());
}

bool CProgPlaySectionImpl::GetSubSection(int id, ISection** out) {
  if (out == nullptr) return false;
  uint32_t u = static_cast<uint32_t>(id);
  if ((u >= 0x91000000u && u <= 0x91003FFFu) || (u >= 0x98000000u && u <= 0x9800FFFFu)) {
    ISection* highLevel = OwnerHighLevelParamSection(m_owner2);  // the model root's, when it offers one
    *out = highLevel != nullptr ? highLevel : this;
    return true;
  }
  int page = ParamIdSubSection(id);
  *out = this;
  if (u < 0x10000u) {
    if (page == 0x01) *out = &m_toneAdjust;
    for (int s = 0; s < kSlotCount; ++s) {
      if (page == (kSlotIdBase[s] >> 8)) *out = SlotSection(s);
    }
  }
  return *out != nullptr;
}

void CProgPlaySectionImpl::UpdateFXTypes() {
  for (int s = 0; s < kSlotCount; ++s) {
    if (m_fx[s] != nullptr) m_fx[s]->SetEffectType(GetValue(kSlotTypeId[s]));
  }
}

void CProgPlaySectionImpl::RefreshAll(const ModeTransition* transition) {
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
  int index = GetStoredValue(0x0C00);
  int bank = index / 128;
  int number = index % 128;
  if (bank > 16) return p;
  bool current = false;
  if (m_image != nullptr) {
    CPvlScopedLock lock(ModelLock());
    const uint8_t* sel = m_image->ProgramSelection();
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
  if (id == 0x0C0B && value == 0) {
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
  if (GetParamInfoByID(id, &row) && IsValueType(row.type) && row.converter != nullptr) return DisplayText("----");
  return text;
}

bool CProgPlaySectionImpl::KitRoutesTo(int kit, int k) {
  if (m_image == nullptr) return false;
  const uint8_t* record = m_image->DrumKit(kit);  // the preset GM kits (48-56) are not in the image
  if (record == nullptr) return false;
  CPvlScopedLock lock(ModelLock());
  for (int key = 0; key < 128; ++key) {
    if ((record[24 + kDrumKitKeyBytes * key + kDrumKitKeyBusByte] & 0x0F) == k) return true;
  }
  return false;
}

bool CProgPlaySectionImpl::KitRoutingTest(int k, int mode, int kit1, int kit2) {
  if (!IsDrumMode(mode)) return false;
  if (KitRoutesTo(kit1, k)) return true;
  return mode == 3 && KitRoutesTo(kit2, k);
}

bool CProgPlaySectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  int id = out->id;
  if ((out->flags & PF_SECTION_VALUE) != 0) out->buffer = &m_editorBytes[0];
  uint32_t u = static_cast<uint32_t>(id);
  if (u >= 0xFFFF0003u && u <= 0xFFFF0007u) {
    out->buffer = &m_editorBytes[1];
    int k = static_cast<int>(u - 0xFFFF0002u);
    int mode = m_progEdit != nullptr ? m_progEdit->GetValue(0) : 0;
    int kit1 = m_progEdit != nullptr ? m_progEdit->GetValue(0x0302) : 0;
    int kit2 = m_progEdit != nullptr ? m_progEdit->GetValue(0x1302) : 0;
    if (!(IsDrumMode(mode) && GetValue(0x0005) != 0 && KitRoutingTest(k, mode, kit1, kit2))) out->flags |= kProtected;
    return true;
  }
  auto reads = [this](int x) { return GetValue(x); };
  auto stored = [this](int x) { return GetStoredValue(x); };
  int mode = GetSoundOSCMode();
  if (id >= 0x0C0C && id <= 0x0C14) {
    int o = reads(0x0C0B);
    if (o == 0) {
      if (id == 0x0C0C) out->flags |= kProtected;
      if (id >= 0x0C10) {
        DrumTrackProgram program = EvaluateDrumTrackProgram();
        if (!program.stored || !KitRoutingTest(id - 0x0C0F, program.mode, program.kit1, program.kit2)) {
          out->flags |= kProtected;
        }
      }
    } else {
      if (id >= 0x0C10) out->flags |= kProtected;
      if (o >= 2 && o <= 6 && (id == 0x0C0E || id == 0x0C0F)) out->flags |= kProtected;
    }
  }
  ApplyArpRowRules(id, 0x0700, stored, &m_arpPatterns, out);
  ApplyControlRowRules(id, 0x0900, reads, out);
  ApplyControlRowRules(id, 0x0A00, reads, out);
  ApplyDrumTrackRowRules(id, 0x0B00, reads, stored, &m_presetDrumPatterns, out);
  switch (id) {
    case 0x0003:
    case 0x0004:
      if (IsDrumMode(mode) && reads(0x0005) != 0) out->flags |= kProtected;
      break;
    case 0x0005:
      if (!IsDrumMode(mode)) out->flags |= kProtected;
      break;
    case 0x0008:
    case 0x0009:
      if (reads(id + 2) == 1) out->flags |= kProtected;
      break;
    case 0x0013:
    case 0x0015:
    case 0x0017:
    case 0x0019:
      if (mode == 0 || mode == 2) out->flags |= kProtected;
      break;
    case 0x0D00:
      if (IsDouble(0x0D01)) out->maxValue = 171;
      break;
    case 0x0D01:
    case 0x0D02:
    case 0x0D03:
      if (IsDouble(id - 1)) {
        out->flags |= kHidden;
      } else if (IsDouble(id + 1)) {
        out->maxValue = 171;
      }
      break;
    case 0x0D04:
    case 0x1301:
      if (IsDouble(id == 0x0D04 ? 0x0D03 : 0x1300)) out->flags |= kHidden;
      out->maxValue = 171;
      break;
    case 0x1600:
      out->maxValue = 171;
      break;
    case 0x1303:
      if (IsDouble(0x1300)) out->flags |= kHidden;
      break;
    case 0x1305:
      if (IsDouble(0x1300)) out->flags |= kGone;
      break;
    case 0x1306:
    case 0x1307:
    case 0x1308:
      if (IsDouble(0x1300)) out->flags |= kProtected;
      break;
    default:
      break;
  }
  if (id >= 0x0D06 && id <= 0x0D09 && IsDouble(id - 6)) out->flags |= kHidden;
  // Outputs of a chaining slot: pan, bus, send 1, send 2 of IFX k at 0x0D0A + k + 5 n.
  auto destinationDouble = [&](int destination) {
    return destination >= 2 && destination <= 5 && IsDouble(0x0D00 + destination - 2);
  };
  for (int k = 0; k < 5; ++k) {
    bool output = id == 0x0D0A + k || id == 0x0D0F + k || id == 0x0D14 + k || id == 0x0D19 + k;
    if (!output && !(k == 4 && id == 0x0D22)) continue;
    if (k >= 1 && IsDouble(0x0D00 + k - 1)) {
      out->flags |= kGone;
    } else if (k <= 2 && stored(0x0D28 + k) == 1 && !destinationDouble(stored(0x0D2C + k))) {
      out->flags |= kProtected;
    } else if (k == 3 && stored(0x0D2B) == 1 && !IsDouble(0x0D03)) {
      out->flags |= kProtected;
    }
  }
  if ((id == 0x0D1F || id == 0x0D29 || id == 0x0D2D) && IsDouble(0x0D00)) out->flags |= kGone;
  if ((id == 0x0D20 || id == 0x0D2A || id == 0x0D2E) && IsDouble(0x0D01)) out->flags |= kGone;
  if ((id == 0x0D21 || id == 0x0D2B) && IsDouble(0x0D02)) out->flags |= kGone;
  return true;
}

void CProgPlaySectionImpl::SendParamChange(const ParamInfo& row) {
  if (GetPartCode() == PC_NOTRANSMIT || Owner() == nullptr) return;
  int raw = 0;
  IRemoteMIDI* link = Owner()->GetRemoteMIDI();
  if (link == nullptr) return;
  if (row.id >= 0x0D2C && row.id <= 0x0D2E) {
    if (!ReadRowRaw(row, &raw)) return;
    link->SendParamChange(GetPartCode() & 0xFF, row.id, raw - (row.id - 0x0D2C + 2));
    return;
  }
  if (row.id < 0 || row.type == PT_LABEL || row.type == PT_STRING) return;
  if (!ReadRowRaw(row, &raw)) return;
  link->SendParamChange(GetPartCode() & 0xFF, row.id, WireEncodeBus(row.flags, raw));
}

void CProgPlaySectionImpl::OnRcvParamChange(int id, int value, int extra) {
  int page = ParamIdSubSection(id);
  if (static_cast<uint32_t>(id) < 0x10000u) {
    if (page == 0x01) {
      m_toneAdjust.OnRcvParamChange(id, value, extra);
      return;
    }
    for (int s = 0; s < kSlotCount; ++s) {
      if (page == (kSlotIdBase[s] >> 8)) {
        if (m_fx[s] != nullptr) m_fx[s]->OnRcvParamChange(id, value, extra);
        return;
      }
    }
  }
  ParamInfo row;
  if (!GetParamInfoByID(id, &row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  if (id >= 0x0D2C && id <= 0x0D2E) value += id - 0x0D2C + 2;
  bool onOff = (id >= 0x0D06 && id <= 0x0D09) || id == 0x1303;
  if ((row.flags & PF_PROTECTED_LOW) != 0) return;
  if (!onOff && (row.flags & 0x2) != 0) return;
  auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
  if (accessor == nullptr || row.buffer == nullptr) return;
  {
    CPvlScopedLock lock(ModelLock());
    if (onOff) {
      accessor->SetRaw(row.buffer, row.offset, value);
    } else {
      accessor->Set(row.buffer, row.offset, WireDecodeBus(row.flags, value));
    }
  }
  OnParamChanged(id, extra);
}

void CProgPlaySectionImpl::NotifyFXDependants(int id, int) {
  int k = id - 0x0D00;
  PostParamInfoChanged(id + 1);
  PostParamInfoChanged(id + 6);
  if (k <= 1) PostParamInfoChanged(id + 45);
  if (k <= 2) PostParamInfoChanged(id + 41);
  for (int d : {11, 16, 21, 26, 31}) PostParamInfoChanged(id + d);
}

void CProgPlaySectionImpl::SyncDrumTrackEQ() {
  if (GetValue(0x0C04) == 0 || m_owner2 == nullptr) return;
  int index = GetStoredValue(0x0C00);
  if (index / 128 > 16) return;
  const uint8_t* program = m_owner2->GetProgramRecord(index / 128, index % 128);
  if (program == nullptr) return;
  SetValueEx(0x0C07, static_cast<int8_t>(program[859]), SVF_NOTIFY, 0);
  SetValueEx(0x0C08, program[858], SVF_NOTIFY, 0);
  SetValueEx(0x0C09, static_cast<int8_t>(program[860]), SVF_NOTIFY, 0);
  SetValueEx(0x0C0A, static_cast<int8_t>(program[861]), SVF_NOTIFY, 0);
  SetValueEx(0x0C06, program[856] & 0x7F, SVF_NOTIFY, 0);
}

void CProgPlaySectionImpl::OnParamChanged(int id, int extra) {
  PostParamChanged(id);
  auto info = [this](int x) { PostParamInfoChanged(x); };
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
    case 0x0005:
      for (int x : {0x0003, 0x0004}) info(x);
      for (uint32_t x = 0xFFFF0003u; x <= 0xFFFF0007u; ++x) info(static_cast<int>(x));
      return;
    case 0x000A:
    case 0x000B:
      SetValueEx(id - 2, 0, SVF_FORCE, 0);
      info(id - 2);
      return;
    case 0x000C:
    case 0x000D:
    case 0x000E:
    case 0x000F:
      if (m_rtc != nullptr) m_rtc->ResetKnob(id - 0x000C, GetValue(id), SVF_NOTIFY | SVF_TRANSMIT);
      return;
    case 0x0700:
      info(0x0703);
      info(0x0704);
      if (auto* arp = dynamic_cast<IArpPatternSync*>(m_arpPattern)) arp->SyncWithGlobal();
      return;
    case 0x070A:
    case 0x070C:
      return info(id + 1);
    case 0x070B:
    case 0x070D:
      return info(id - 1);
    case 0x0901:
    case 0x0A01:
      return info(id + 1);
    case 0x0906:
    case 0x0A06:
      for (int d : {-2, -1, 1}) info(id + d);
      return;
    case 0x0B00:
      if (GetValue(0x0B00) == 0 && GetValue(0x0B01) == 0) SetValue(0x0B0A, 0);
      if (GetValue(0x0B00) == 0 && GetValue(0x0B01) == 605) SetValue(0x0B01, 605);
      info(0x0B01);
      return;
    case 0x0B01:
      if (GetValue(0x0B00) == 0 && GetValue(0x0B01) == 0) SetValue(0x0B0A, 0);
      return;
    case 0x0B02:
      for (int x : {0x0B03, 0x0B05, 0x0B06, 0x0B07, 0x0B08}) info(x);
      return;
    case 0x0B05:
    case 0x0B07:
      return info(id + 1);
    case 0x0B06:
    case 0x0B08:
      return info(id - 1);
    case 0x0C00:
      info(0x0C0B);
      SyncDrumTrackEQ();
      [[fallthrough]];
    case 0x0C0B:
      for (int x : {0x0C0C, 0x0C0E, 0x0C0F, 0x0C10, 0x0C11, 0x0C12, 0x0C13, 0x0C14}) info(x);
      return;
    case 0x1300:
      for (int x : {0x1301, 0x1303, 0x1305, 0x1306, 0x1307, 0x1308}) info(x);
      loadType(MFX1, 0x1300);
      return;
    case 0x1301:
      loadType(MFX2, 0x1301);
      return;
    case 0x1600:
      loadType(TFX, 0x1600);
      return;
    default:
      break;
  }
  if (id >= 0x0D00 && id <= 0x0D04) {
    loadType(id - 0x0D00, id);
    NotifyFXDependants(id, extra);
    return;
  }
  for (int k = 0; k < 4; ++k) {
    if (id == 0x0D28 + k || (k < 3 && id == 0x0D2C + k)) {
      for (int x : {0x0D0A, 0x0D0F, 0x0D14, 0x0D19}) info(x + k);
      return;
    }
  }
}

}  // namespace N58237
