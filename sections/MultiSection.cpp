#include "sections/MultiSection.h"

#include <cstring>
#include <vector>

#include "sections/CombiPlaySection.h"
#include "sections/CombiRecord.h"
#include "sections/SoundRowRules.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {
constexpr int kSlotIdBase[CMultiSectionImpl::kSlotCount] = {0x6600, 0x6700, 0x6800, 0x6900,
                                                            0x6A00, 0x6C00, 0x6D00, 0x6F00};
constexpr int kSlotTypeId[CMultiSectionImpl::kSlotCount] = {0x6500, 0x6501, 0x6502, 0x6503,
                                                            0x6504, 0x6B00, 0x6B01, 0x6E00};
constexpr int kSlotRecordOffset[CMultiSectionImpl::kSlotCount] = {24, 100, 176, 252, 328, 404, 472, 544};
constexpr int kCurrentTrackId = 0x3B00;
constexpr int kTempoId = 0x3B01;
}  // namespace

void CMultiSectionImpl::Init(IHostProxy* owner, IRemoteSynth* synth, ICombiRTCLink* rtc, SynthMemoryImage* image,
                             IProgEffectSlot* const effects[kSlotCount]) {
  m_synth = synth;
  m_rtc = rtc;
  m_presetDrumPatterns.Init();
  m_arpPatterns.Init(image != nullptr ? image->ArpPattern(0) : nullptr, SynthMemoryImage::kArpPatternCount);
  uint8_t* base = image != nullptr ? image->CurrentSongTimbre() : nullptr;
  for (int s = 0; s < kSlotCount; ++s) {
    if (effects == nullptr) {
      m_ownSlots[s].Init(owner, 0, PC_MULTI, kSlotIdBase[s], base != nullptr ? base + kSlotRecordOffset[s] : nullptr);
      m_fx[s] = &m_ownSlots[s];
    } else {
      m_fx[s] = effects[s];
    }
  }
  m_scratch.Init(owner);
  uint8_t* record = image != nullptr ? image->CurrentSongTimbre() : nullptr;
  const uint8_t* init = InitSongTimbreRecord();
  static const uint8_t kZero = 0;
  for (int t = 0; t < kTimbreCount; ++t) {
    size_t i = static_cast<size_t>(t);
    int offset = kTimbreOffset + kTimbreBytes * t;
    uint8_t* block = record != nullptr ? record + offset : nullptr;
    m_tracks[i].Init(owner, &MultiTrackTable, PC_MULTI, 0x0B00 + 256 * t, block, kTimbreBytes, init + offset,
                     &m_scratch, rtc, &m_toneAdjusts[i], this, t);
    m_extTracks[i].Init(owner, &MultiTrackEXTTable, PC_MULTI, 0x1B00 + 256 * t, &m_extBytes[i], 1, &kZero, &m_scratch,
                        rtc, nullptr, this, t);
    m_toneAdjusts[i].Init(owner, &ToneAdjustTable, PC_MULTI, 0x2B,
                          block != nullptr ? block + kTimbreToneAdjustOffset : nullptr, t, &m_scratch, this, 0x0F,
                          &m_tracks[i], 0x0B00 + 256 * t);
  }
  InitSection(owner, &MultiTable, 0, PC_MULTI, record, kCombiRecordSize, init);
}

bool CMultiSectionImpl::GetSubSection(int id, ISection** out) {
  if (out == nullptr) return false;
  uint32_t u = static_cast<uint32_t>(id);
  *out = nullptr;
  if ((u & 0x80000000u) != 0) {
    *out = (u >> 16) != 0xFFFFu ? (m_rtc != nullptr ? m_rtc->GetGlobalSection() : nullptr) : nullptr;
    return *out != nullptr;
  }
  int page = (id >> 8) & 0xFF;
  for (int s = 0; s < kSlotCount; ++s) {
    if (page == (kSlotIdBase[s] >> 8)) *out = SlotSection(s);
  }
  if (page >= 0x0B && page <= 0x1A) *out = &m_tracks[static_cast<size_t>(page - 0x0B)];
  if (page >= 0x1B && page <= 0x2A) *out = &m_extTracks[static_cast<size_t>(page - 0x1B)];
  if (page >= 0x2B && page <= 0x3A) *out = &m_toneAdjusts[static_cast<size_t>(page - 0x2B)];
  return *out != nullptr;
}

void CMultiSectionImpl::UpdateFXTypes() {
  for (int s = 0; s < kSlotCount; ++s) {
    if (m_fx[s] != nullptr) m_fx[s]->SetEffectType(GetValue(kSlotTypeId[s]));
  }
}

void CMultiSectionImpl::RefreshAll(const ModeTransition* transition) {
  if (m_synth != nullptr) {
    int tempo = m_synth->GetSongTempo();
    m_tempo[0] = static_cast<uint8_t>(tempo & 0xFF);
    m_tempo[1] = static_cast<uint8_t>((tempo >> 8) & 0xFF);
  }
  UpdateFXTypes();
  for (int s = 0; s < kSlotCount; ++s) {
    if (m_fx[s] != nullptr) m_fx[s]->Refresh(transition);
  }
  for (auto& track : m_tracks) track.Refresh();
  for (auto& ext : m_extTracks) ext.PostSectionChanged();
  for (auto& toneAdjust : m_toneAdjusts) toneAdjust.PostSectionChanged();
  PostSectionChanged();
  if (m_rtc != nullptr) m_rtc->RefreshAll(transition);
}

int CMultiSectionImpl::GetTrackMIDIChannel(int track) {
  if (track < 0 || track > 15) return -1;
  return m_tracks[static_cast<size_t>(track)].GetValue((track + 11) << 8 | 4);
}

void CMultiSectionImpl::SetTrackProgram(int track, int number) {
  if (track < 0 || track > 15) return;
  CMultiTrackSectionImpl& t = m_tracks[static_cast<size_t>(track)];
  int id = (track + 11) << 8;
  t.SetValueEx(id, (t.GetValue(id) & 0xFF80) | (number & 0x7F), SVF_NOTIFY, 0);
}

void CMultiSectionImpl::SetTrackBankProgram(int track, const uint8_t bankProgram[2]) {
  if (track < 0 || track > 15 || bankProgram == nullptr) return;
  int id = (track + 11) << 8;
  m_tracks[static_cast<size_t>(track)].SetValueEx(id, bankProgram[0] << 7 | (bankProgram[1] & 0x7F), SVF_NOTIFY, 0);
}

void CMultiSectionImpl::SendParamChange(const ParamInfo& row) {
  if (GetPartCode() == PC_NOTRANSMIT || Owner() == nullptr || row.id < 0) return;
  if (row.type == PT_LABEL || row.type == PT_STRING) return;
  int value = 0;
  if (!ReadRowValue(row, &value)) return;
  value = RowValueToWire(row, value, 0x652C);
  IRemoteMIDI* link = Owner()->GetRemoteMIDI();
  if (link != nullptr) link->SendParamChange(GetPartCode() & 0xFF, row.id, value);
}

void CMultiSectionImpl::OnRcvParamChange(int id, int value, int extra) {
  int page = (id >> 8) & 0xFF;
  if (id >= 0) {
    for (int s = 0; s < kSlotCount; ++s) {
      if (page == (kSlotIdBase[s] >> 8)) {
        if (m_fx[s] != nullptr) m_fx[s]->OnRcvParamChange(id, value, extra);
        return;
      }
    }
    if (page >= 0x0B && page <= 0x1A)
      return m_tracks[static_cast<size_t>(page - 0x0B)].OnRcvParamChange(id, value, extra);
    if (page >= 0x1B && page <= 0x2A) {
      return m_extTracks[static_cast<size_t>(page - 0x1B)].OnRcvParamChange(id, value, extra);
    }
    if (page >= 0x2B && page <= 0x3A) {
      return m_toneAdjusts[static_cast<size_t>(page - 0x2B)].OnRcvParamChange(id, value, extra);
    }
  }
  ParamInfo row;
  if (!GetParamInfoByID(id, &row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  bool hiddenOnOff = (id >= 0x6506 && id <= 0x6509) || id == 0x6B03;
  if (hiddenOnOff ? (row.flags & PF_PROTECTED_LOW) != 0 : IsProtectedRow(row)) return;
  value = WireToRowValue(row, value, 0x652C);
  int stored = 0;
  WriteRowValue(row, value, &stored);
  OnParamChanged(id, extra);
}

DisplayText CMultiSectionImpl::SetValueTextEx(int id, const char* text, int flags, int extra) {
  if (id != kCurrentTrackId || (flags & SVF_TRANSMIT) == 0) {
    return CSectionImplBaseT::SetValueTextEx(id, text, flags, extra);
  }
  DisplayText stored = CSectionImplBaseT::SetValueTextEx(id, text, 0, extra);
  std::vector<uint8_t> knobs;
  if (m_rtc != nullptr) knobs = m_rtc->GetKnobState();
  IRemoteMIDI* link = Owner() != nullptr ? Owner()->GetRemoteMIDI() : nullptr;
  if (link != nullptr && Record() != nullptr) {
    uint8_t copy[kCombiRecordSize];
    Read(copy, 0, kCombiRecordSize);
    link->SendCurrentSongTimbre(copy, sizeof copy);
  }
  if (m_rtc != nullptr) m_rtc->SetKnobState(knobs, 2);
  return stored;
}

void CMultiSectionImpl::LoadEffectDefaults(int slot, int type) {
  if (m_fx[slot] == nullptr) return;
  uint8_t params[64] = {};
  m_fx[slot]->GetDefaultParams(type, params);
  if (Record() != nullptr) {
    CPvlScopedLock lock(ModelLock());
    std::memcpy(Record() + kSlotRecordOffset[slot], params, sizeof params);
  }
  m_fx[slot]->SetEffectType(type);
  m_fx[slot]->Refresh(nullptr);
}

void CMultiSectionImpl::OnParamChanged(int id, int extra) {
  PostParamChanged(id);
  auto infos = [this](std::initializer_list<int> ids) {
    for (int x : ids) PostParamInfoChanged(x);
  };
  switch (id) {
    case 7:
    case 8:
      SetValueEx(id - 2, 0, SVF_FORCE, extra);
      PostParamInfoChanged(id - 2);
      return;
    case 9:
    case 10:
    case 11:
    case 12:
      if (m_rtc != nullptr) m_rtc->ResetKnob(id - 9, GetValue(id), 3);
      return;
    case 0x501:
    case 0x601:
      PostParamInfoChanged(id + 1);
      return;
    case 0x506:
    case 0x606:
      infos({id - 2, id - 1, id + 1});
      return;
    case 0x800:
    case 0x900:
      infos({id + 3, id + 4});
      return;
    case 0x80A:
    case 0x80C:
    case 0x90A:
    case 0x90C:
      PostParamInfoChanged(id + 1);
      return;
    case 0x80B:
    case 0x80D:
    case 0x90B:
    case 0x90D:
      PostParamInfoChanged(id - 1);
      return;
    case 0xA00:
      if (GetValue(0xA00) == 0 && GetValue(0xA01) == 0) SetValue(0xA0A, 0);
      if (GetValue(0xA00) == 0 && GetValue(0xA01) == 605) SetValue(0xA01, 605);
      PostParamInfoChanged(0xA01);
      return;
    case 0xA01:
      if (GetValue(0xA00) == 0 && GetValue(0xA01) == 0) SetValue(0xA0A, 0);
      return;
    case 0xA02:
      infos({0xA03, 0xA05, 0xA06, 0xA07, 0xA08});
      return;
    case 0xA05:
    case 0xA07:
      PostParamInfoChanged(id + 1);
      return;
    case 0xA06:
    case 0xA08:
      PostParamInfoChanged(id - 1);
      return;
    case kCurrentTrackId:
      if (m_synth != nullptr) m_synth->SetSongCtrlNibble(m_currentTrack);
      return;
    case kTempoId:
      if (m_synth != nullptr) m_synth->SetSongTempo(m_tempo[0] | m_tempo[1] << 8);
      return;
    case 0x6B00:
      infos({0x6B01, 0x6B03, 0x6B05, 0x6B0A, 0x6B06, 0x6B07, 0x6B08});
      LoadEffectDefaults(MFX1, GetValue(id));
      return;
    case 0x6B01:
      LoadEffectDefaults(MFX2, GetValue(id));
      return;
    case 0x6E00:
      LoadEffectDefaults(TFX, GetValue(id));
      return;
    default:
      break;
  }
  if (id >= 0x6500 && id <= 0x6504) {
    int k = id - 0x6500;
    LoadEffectDefaults(k, GetValue(id));
    infos({id + 1, id + 6});
    if (k <= 1) PostParamInfoChanged(id + 45);
    if (k <= 2) PostParamInfoChanged(id + 41);
    infos({id + 11, id + 16, id + 21, id + 26, id + 31, id + 48});
    return;
  }
  int chainSlot = -1;
  if (id >= 0x6528 && id <= 0x652B) chainSlot = id - 0x6528;
  if (id >= 0x652C && id <= 0x652E) chainSlot = id - 0x652C;
  if (chainSlot >= 0) infos({0x650A + chainSlot, 0x650F + chainSlot, 0x6514 + chainSlot, 0x6519 + chainSlot});
}

bool CMultiSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  int id = out->id;
  auto reads = [this](int x) { return GetValue(x); };
  auto stored = [this](int x) { return GetStoredValue(x); };
  if (id == kCurrentTrackId) out->buffer = &m_currentTrack;
  if (id == kTempoId) out->buffer = m_tempo;
  if (id >= 0x6500 && id <= 0x6533) {
    ApplyEffectFamilyRules(
        id - 0x6500, [&](int rel) { return stored(0x6500 + rel); }, out);
    return true;
  }
  ApplyControlRowRules(id, 0x500, reads, out);
  ApplyControlRowRules(id, 0x600, reads, out);
  ApplyArpRowRules(id, 0x800, stored, &m_arpPatterns, out);
  ApplyArpRowRules(id, 0x900, stored, &m_arpPatterns, out);
  ApplyDrumTrackRowRules(id, 0xA00, reads, stored, &m_presetDrumPatterns, out);
  ApplyMasterFxRowRules(
      id, 0x6B00, [this](int x) { return IsDouble(x); }, out);
  switch (id) {
    case 5:
    case 6:
      if (reads(id + 2) == 1) out->flags |= PF_PROTECTED;
      break;
    case 0x6E00:
      out->maxValue = 171;
      break;
    default:
      break;
  }
  return true;
}

}  // namespace N58237
