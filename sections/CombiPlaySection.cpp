#include "sections/CombiPlaySection.h"

#include <cstring>

#include "sections/CombiRecord.h"
#include "sections/SoundRowRules.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {
constexpr uint32_t kHidden = 0x2 | PF_HIDDEN;
constexpr uint32_t kGone = PF_PROTECTED | PF_HIDDEN;
constexpr int kSlotIdBase[CCombiPlaySectionImpl::kSlotCount] = {0x2D00, 0x2E00, 0x2F00, 0x3000,
                                                                0x3100, 0x3300, 0x3400, 0x3600};
constexpr int kSlotTypeId[CCombiPlaySectionImpl::kSlotCount] = {0x2C00, 0x2C01, 0x2C02, 0x2C03,
                                                                0x2C04, 0x3200, 0x3201, 0x3500};
constexpr int kSlotRecordOffset[CCombiPlaySectionImpl::kSlotCount] = {24, 100, 176, 252, 328, 404, 472, 544};

bool IsDoubleType(int type) { return type > 171; }
}  // namespace

void ApplyEffectFamilyRules(int rel, const std::function<int(int)>& stored, ParamInfo* out) {
  auto dbl = [&](int slot) { return slot >= 0 && slot <= 4 && IsDoubleType(stored(slot)); };
  if (rel <= 0x04) {
    int s = rel;
    if (s > 0 && dbl(s - 1)) out->flags |= kHidden;
    if (s == 4 || dbl(s + 1)) out->maxValue = 171;
    return;
  }
  if (rel >= 0x06 && rel <= 0x09) {
    if (dbl(rel - 0x05 - 1)) out->flags |= kHidden;
    return;
  }
  // The slot a settings or output row belongs to.
  int slot = -1;
  bool output = false;
  if (rel >= 0x0A && rel <= 0x22) {
    slot = (rel - 0x0A) % 5;
    output = rel < 0x1E;
  } else if (rel >= 0x28 && rel <= 0x2B) {
    slot = rel - 0x28;
  } else if (rel >= 0x2C && rel <= 0x2E) {
    slot = rel - 0x2C;
  } else if (rel >= 0x2F && rel <= 0x33) {
    slot = rel - 0x2F;
  }
  if (slot < 0) return;
  if (slot > 0 && dbl(slot - 1)) {
    out->flags |= kGone;
    return;
  }
  if (!output || slot > 3 || stored(0x28 + slot) != 1) return;
  if (slot == 3) {
    if (!dbl(3)) out->flags |= PF_PROTECTED;
    return;
  }
  int destination = stored(0x2C + slot);
  bool beforeIsDouble = destination >= 2 && destination <= 5 && dbl(destination - 2);
  if (!beforeIsDouble) out->flags |= PF_PROTECTED;
}

void CCombiPlaySectionImpl::Init(IHostProxy* owner, ICombiRTCLink* rtc, ISection* arpPattern, SynthMemoryImage* image,
                                 IProgEffectSlot* const effects[kSlotCount]) {
  m_rtc = rtc;
  m_arpPattern = arpPattern;
  static const char kLabel[] = "Global Channel";
  m_channelNames.SetSource(kLabel);
  m_presetDrumPatterns.Init();
  m_arpPatterns.Init(image != nullptr ? image->ArpPattern(0) : nullptr, SynthMemoryImage::kArpPatternCount);
  uint8_t* base = image != nullptr ? image->CurrentCombi() : nullptr;
  for (int s = 0; s < kSlotCount; ++s) {
    if (effects == nullptr) {
      m_ownSlots[s].Init(owner, 0, PC_COMBIPLAY, kSlotIdBase[s],
                         base != nullptr ? base + kSlotRecordOffset[s] : nullptr);
      m_fx[s] = &m_ownSlots[s];
    } else {
      m_fx[s] = effects[s];
    }
  }
  m_scratch.Init(owner);
  uint8_t* record = image != nullptr ? image->CurrentCombi() : nullptr;
  const uint8_t* init = InitCombiRecord();
  for (int t = 0; t < kTimbreCount; ++t) {
    int offset = kTimbreOffset + kTimbreBytes * t;
    uint8_t* block = record != nullptr ? record + offset : nullptr;
    m_timbres[static_cast<size_t>(t)].Init(owner, &CombiTimbreTable, PC_COMBIPLAY, 0x0C00 + 256 * t, block,
                                           kTimbreBytes, init + offset, &m_toneAdjusts[static_cast<size_t>(t)],
                                           &m_scratch, rtc, this, t);
    m_toneAdjusts[static_cast<size_t>(t)].Init(
        owner, &ToneAdjustTable, PC_COMBIPLAY, 0x1C, block != nullptr ? block + kTimbreToneAdjustOffset : nullptr, t,
        &m_scratch, this, 0x0112, &m_timbres[static_cast<size_t>(t)], 0x0C00 + 256 * t);
  }
  InitSection(owner, &CombiPlayTable, 0, PC_COMBIPLAY, record, kCombiRecordSize, init);
}

bool CCombiPlaySectionImpl::GetSubSection(int id, ISection** out) {
  if (out == nullptr) return false;
  uint32_t u = static_cast<uint32_t>(id);
  *out = this;
  if ((u & 0x80000000u) != 0) {
    if ((u >> 16) != 0xFFFFu) *out = m_rtc != nullptr ? m_rtc->GetGlobalSection() : nullptr;
    return *out != nullptr;
  }
  int page = (id >> 8) & 0xFF;
  for (int s = 0; s < kSlotCount; ++s) {
    if (page == (kSlotIdBase[s] >> 8)) *out = SlotSection(s);
  }
  if (page >= 0x0C && page <= 0x1B) *out = &m_timbres[static_cast<size_t>(page - 0x0C)];
  if (page >= 0x1C && page <= 0x2B) *out = &m_toneAdjusts[static_cast<size_t>(page - 0x1C)];
  return *out != nullptr;
}

void CCombiPlaySectionImpl::UpdateFXTypes() {
  for (int s = 0; s < kSlotCount; ++s) {
    if (m_fx[s] != nullptr) m_fx[s]->SetEffectType(GetValue(kSlotTypeId[s]));
  }
}

void CCombiPlaySectionImpl::RefreshAll(const ModeTransition* transition) {
  UpdateFXTypes();
  for (int s = 0; s < kSlotCount; ++s) {
    if (m_fx[s] != nullptr) m_fx[s]->Refresh(transition);
  }
  for (auto& timbre : m_timbres) timbre.Refresh();
  for (auto& toneAdjust : m_toneAdjusts) toneAdjust.PostSectionChanged();
  PostSectionChanged();
  if (m_rtc != nullptr) m_rtc->RefreshAll(transition);
}

void CCombiPlaySectionImpl::ClearTimbreEditorBytes() {
  for (auto& timbre : m_timbres) timbre.ClearEditorByte();
}

void CCombiPlaySectionImpl::SendParamChange(const ParamInfo& row) {
  if (GetPartCode() == PC_NOTRANSMIT || Owner() == nullptr || row.id < 0) return;
  if (row.type == PT_LABEL || row.type == PT_STRING) return;
  int value = 0;
  if (!ReadRowValue(row, &value)) return;
  value = RowValueToWire(row, value, 0x2C2C);
  IRemoteMIDI* link = Owner()->GetRemoteMIDI();
  if (link != nullptr) link->SendParamChange(GetPartCode() & 0xFF, row.id, value);
}

void CCombiPlaySectionImpl::OnRcvParamChange(int id, int value, int extra) {
  int page = (id >> 8) & 0xFF;
  if (id >= 0) {
    for (int s = 0; s < kSlotCount; ++s) {
      if (page == (kSlotIdBase[s] >> 8)) {
        if (m_fx[s] != nullptr) m_fx[s]->OnRcvParamChange(id, value, extra);
        return;
      }
    }
    if (page >= 0x0C && page <= 0x1B)
      return m_timbres[static_cast<size_t>(page - 0x0C)].OnRcvParamChange(id, value, extra);
    if (page >= 0x1C && page <= 0x2B) {
      return m_toneAdjusts[static_cast<size_t>(page - 0x1C)].OnRcvParamChange(id, value, extra);
    }
  }
  ParamInfo row;
  if (!GetParamInfoByID(id, &row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  bool hiddenOnOff = (id >= 0x2C06 && id <= 0x2C09) || id == 0x3203;
  if (hiddenOnOff ? (row.flags & PF_PROTECTED_LOW) != 0 : IsProtectedRow(row)) return;
  value = WireToRowValue(row, value, 0x2C2C);
  int stored = 0;
  WriteRowValue(row, value, &stored);
  OnParamChanged(id, extra);
}

void CCombiPlaySectionImpl::LoadEffectDefaults(int slot, int type) {
  if (m_fx[slot] == nullptr) return;
  uint8_t params[64] = {};
  m_fx[slot]->GetDefaultParams(type, params);
  uint8_t* record = Record();
  if (record != nullptr) {
    CPvlScopedLock lock(ModelLock());
    std::memcpy(record + kSlotRecordOffset[slot], params, sizeof params);
  }
  m_fx[slot]->SetEffectType(type);
  m_fx[slot]->Refresh(nullptr);
}

void CCombiPlaySectionImpl::NotifyFXDependants(int id) {
  int k = id - 0x2C00;
  PostParamInfoChanged(id + 1);
  PostParamInfoChanged(id + 6);
  if (k <= 1) PostParamInfoChanged(id + 45);
  if (k <= 2) PostParamInfoChanged(id + 41);
  for (int d : {11, 16, 21, 26, 31, 48}) PostParamInfoChanged(id + d);
}

void CCombiPlaySectionImpl::OnParamChanged(int id, int extra) {
  PostParamChanged(id);
  switch (id) {
    case 0x010A:
    case 0x010B:
      SetValueEx(id - 2, 0, SVF_FORCE, extra);
      PostParamInfoChanged(id - 2);
      return;
    case 0x010C:
    case 0x010D:
    case 0x010E:
    case 0x010F:
      if (m_rtc != nullptr) m_rtc->ResetKnob(id - 0x010C, GetValue(id), SVF_NOTIFY | SVF_TRANSMIT);
      return;
    case 0x0601:
    case 0x0701:
      PostParamInfoChanged(id + 1);
      return;
    case 0x0606:
    case 0x0706:
      for (int d : {-2, -1, 1}) PostParamInfoChanged(id + d);
      return;
    case 0x0900:
    case 0x0A00:
      PostParamInfoChanged(id + 3);
      PostParamInfoChanged(id + 4);
      return;
    case 0x090A:
    case 0x090C:
    case 0x0A0A:
    case 0x0A0C:
      PostParamInfoChanged(id + 1);
      return;
    case 0x090B:
    case 0x090D:
    case 0x0A0B:
    case 0x0A0D:
      PostParamInfoChanged(id - 1);
      return;
    case 0x0B00:
      if (GetValue(0x0B00) == 0) {
        if (GetValue(0x0B01) == 0) SetValue(0x0B0A, 0);
        if (GetValue(0x0B01) == 605) SetValue(0x0B01, 605);
      }
      PostParamInfoChanged(0x0B01);
      return;
    case 0x0B01:
      if (GetValue(0x0B00) == 0 && GetValue(0x0B01) == 0) SetValue(0x0B0A, 0);
      return;
    case 0x0B02:
      for (int x : {0x0B03, 0x0B05, 0x0B06, 0x0B07, 0x0B08}) PostParamInfoChanged(x);
      return;
    case 0x0B05:
    case 0x0B07:
      PostParamInfoChanged(id + 1);
      return;
    case 0x0B06:
    case 0x0B08:
      PostParamInfoChanged(id - 1);
      return;
    case 0x3200:
      for (int x : {0x3201, 0x3203, 0x3205, 0x320A, 0x3206, 0x3207, 0x3208}) PostParamInfoChanged(x);
      LoadEffectDefaults(MFX1, GetValue(id));
      return;
    case 0x3201:
      LoadEffectDefaults(MFX2, GetValue(id));
      return;
    case 0x3500:
      LoadEffectDefaults(TFX, GetValue(id));
      return;
    default:
      break;
  }
  if (id >= 0x2C00 && id <= 0x2C04) {
    LoadEffectDefaults(id - 0x2C00, GetValue(id));
    NotifyFXDependants(id);
    return;
  }
  int chainSlot = -1;
  if (id >= 0x2C28 && id <= 0x2C2B) chainSlot = id - 0x2C28;
  if (id >= 0x2C2C && id <= 0x2C2E) chainSlot = id - 0x2C2C;
  if (chainSlot >= 0) {
    for (int x : {0x2C0A, 0x2C0F, 0x2C14, 0x2C19}) PostParamInfoChanged(x + chainSlot);
  }
}

bool CCombiPlaySectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  int id = out->id;
  auto reads = [this](int x) { return GetValue(x); };
  auto stored = [this](int x) { return GetStoredValue(x); };
  if (id >= 0x2C00 && id <= 0x2C33) {
    ApplyEffectFamilyRules(
        id - 0x2C00, [&](int rel) { return stored(0x2C00 + rel); }, out);
    return true;
  }
  ApplyControlRowRules(id, 0x0600, reads, out);
  ApplyControlRowRules(id, 0x0700, reads, out);
  ApplyArpRowRules(id, 0x0900, stored, &m_arpPatterns, out);
  ApplyArpRowRules(id, 0x0A00, stored, &m_arpPatterns, out);
  ApplyDrumTrackRowRules(id, 0x0B00, reads, stored, &m_presetDrumPatterns, out);
  ApplyMasterFxRowRules(
      id, 0x3200, [this](int x) { return IsDouble(x); }, out);
  switch (id) {
    case 0x0108:
    case 0x0109:
      if (reads(id + 2) == 1) out->flags |= PF_PROTECTED;
      break;
    case 0x0B0B:
      out->converter = &m_channelNames;
      break;
    case 0x3500:
      out->maxValue = 171;
      break;
    default:
      break;
  }
  return true;
}

}  // namespace N58237
