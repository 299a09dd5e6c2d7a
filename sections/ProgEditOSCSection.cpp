#include "sections/ProgEditOSCSection.h"

#include "model/CodedAccessors.h"
#include "model/ExBankAccessors.h"
#include "platform/Clock.h"
#include "platform/Trace.h"
#include "sections/ProgPlaySection.h"
#include "sections/ProgramRecord.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {
constexpr int kHidden = PF_HIDDEN;
constexpr int kProtected = PF_PROTECTED;
constexpr int kGone = PF_PROTECTED | PF_HIDDEN;
}  // namespace

void CProgEditOSCSectionImpl::Init(IHostProxy* owner, int partCode, CProgPlaySectionImpl* progPlay,
                                   uint8_t* programRecord) {
  m_romMono.Init(false);
  m_romStereo.Init(false);
  m_xlMono.Init(false);
  m_xlStereo.Init(false);
  m_progPlay = progPlay;
  m_record = programRecord;
  m_boundMode = GetOSCModeOfRecord(programRecord);
  InitSection(owner, &ProgOSCTable, 0, partCode, programRecord != nullptr ? programRecord + kProgOSCOffset : nullptr,
              kProgOSCSize, InitProgramRecord() + kProgOSCOffset);
}

DisplayText CProgEditOSCSectionImpl::GetValueText(int id) {
  DisplayText text = CSectionImplBaseT::GetValueText(id);
  if (!text.Long().empty()) return text;
  // A stored number beyond its name list (a sample number from a file or another model).
  ParamInfo row;
  if (GetParamInfoByID(id, &row) && IsValueType(row.type) && row.converter != nullptr) return DisplayText("----");
  return text;
}

void CProgEditOSCSectionImpl::SetExBankRegistry(CExBankRegistry* registry) {
  m_registry = registry;
  m_bankList.SetSource(registry);
  BindExBankRegistry(registry);  // the section's own copies of its bank and sample accessors
}

const CExBankInfo* CProgEditOSCSectionImpl::OptionalBank(int bank) const {
  if (bank < FIRST_EXBANK || bank > 5 || m_registry == nullptr) return nullptr;
  return m_registry->GetBankAt(bank - FIRST_EXBANK);
}

int CProgEditOSCSectionImpl::GetOSCMode() {
  CPvlScopedLock lock(ModelLock());
  return GetOSCModeOfRecord(m_record);
}

void CProgEditOSCSectionImpl::UpdateOSCType(int type, bool remember) {
  if (type != m_boundMode) {
    m_boundMode = type;
    InitSection(Owner(), &ProgOSCTable, 0, GetPartCode(), Record(), kProgOSCSize, InitProgramRecord() + kProgOSCOffset);
  }
  m_lastType = type;
  if (!remember) return;
  if (IsDrumMode(type)) {
    m_lastds1 = GetValue(0x0302);
    m_lastds2 = GetValue(0x1302);
    m_lastms1 = m_lastms2 = 0;
  } else {
    m_lastms1 = GetValue(0x0302);
    m_lastms2 = GetValue(0x1302);
    m_lastOffset1 = GetValue(0x0304);
    m_lastOffset2 = GetValue(0x1304);
    m_lastds1 = m_lastds2 = 0;
  }
}

void CProgEditOSCSectionImpl::Refresh(const ModeTransition*) {
  m_lastOffset1 = m_lastOffset2 = -1;
  UpdateOSCType(GetOSCMode(), true);
  PostSectionChanged();
}

void CProgEditOSCSectionImpl::SendParamChange(const ParamInfo& row) {
  if (GetPartCode() == PC_NOTRANSMIT || Owner() == nullptr) return;
  if (row.id < 0 || row.type == PT_LABEL || row.type == PT_STRING) return;
  int value = 0;
  if (!ReadRowRaw(row, &value)) return;
  int m = GetValue(0x0000);
  if ((row.id == 0x0302 && IsDrumMode(m)) || (row.id == 0x1302 && m == 3)) {
    if (value >= 48) value += 96;
  } else if (row.id == 0x0000 && value > 2) {
    value = 5;
  }
  IRemoteMIDI* link = Owner()->GetRemoteMIDI();
  if (link != nullptr) link->SendParamChange(GetPartCode() & 0xFF, row.id, value);
}

void CProgEditOSCSectionImpl::OnRcvParamChange(int id, int value, int extra) {
  ParamInfo row;
  if (!GetParamInfoByID(id, &row)) return;
  if (IsProtectedRow(row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  int m = GetValue(0x0000);
  if ((id == 0x0302 && IsDrumMode(m)) || (id == 0x1302 && m == 3)) {
    if (value >= 144) {
      value -= 96;
    } else if (value >= 48) {
      value = (value & 0x0F) | 0x20;
    }
  } else if (id == 0x0000 && value > 2) {
    value = 3;
  }
  int stored = 0;
  if (!WriteRowValue(row, value, &stored)) return;
  OnParamChanged(id, extra);
}

int CProgEditOSCSectionImpl::FindToneAdjustSlot(int code) {
  if (m_progPlay == nullptr) return -1;
  ISection* tone = nullptr;
  if (!m_progPlay->GetSubSection(0x0100, &tone) || tone == nullptr) return -1;
  for (int slot = 0; slot < 16; ++slot) {
    int offset = GetToneAdjustSlotOffset(slot);
    if (tone->GetValue(0x0100 + offset) == code) return offset;
  }
  return -1;
}

void CProgEditOSCSectionImpl::UpdateToneAdjustKnob(int id, int extra) {
  int code = GetToneAdjustTargetCode(id, GetOSCMode());
  if (code == 0) return;
  int offset = FindToneAdjustSlot(code);
  ISection* tone = nullptr;
  if (offset < 0 || m_progPlay == nullptr || !m_progPlay->GetSubSection(0x0100, &tone) || tone == nullptr) return;
  int v = GetValue(id);
  if (offset >= 24) {
    tone->SetValueEx(0x0101 + offset, v, SVF_FORCE, extra);
  } else if (IsToneAdjustLinkedTarget(code)) {
    tone->SetValueEx(0x0101 + offset, v, SVF_FORCE, extra);
    tone->SetValueEx(0x0102 + offset, v, SVF_FORCE, extra);
  } else if (tone->GetValue(0x0101 + offset) == 1) {
    tone->SetValueEx(0x0102 + offset, v, SVF_FORCE, extra);
  } else {
    ToneAdjustOffValues[GetToneAdjustSlotIndex(offset) & 7] = static_cast<int16_t>(v);
  }
}

void CProgEditOSCSectionImpl::OnParamChanged(int id, int extra) {
  PostParamChanged(id);
  UpdateToneAdjustKnob(id, extra);
  int m = GetValue(0x0000);
  auto info = [this](int x) { PostParamInfoChanged(x); };
  int osc = (id & 0xFF00) >= 0x1300 && (id & 0xFF00) <= 0x2100 ? 0x1000 : 0;
  int local = id - osc;
  if (id == 0x0000) {
    if (m_progPlay != nullptr) {
      m_progPlay->PostParamInfoChanged(0x0C0B);
      m_progPlay->PostParamInfoChanged(0x0005);
      m_progPlay->PostParamInfoChanged(0x0019);
    }
    for (int x : {0x0F05, 0x1F05, 0x0014, 0x0015, 0x1345, 0x1346}) info(x);
    if (m_highLevel != nullptr) m_highLevel->OnParamInfoChanged(static_cast<int>(0x98000000u));
    if (extra != kExtraReceived) {
      if (IsDrumMode(m)) {
        TracePrintf("OnParamChanged-oscmode: %d (--> Drum), lastds1 -> %d, lastds2 -> %d\n", m, m_lastds1, m_lastds2);
        int ds1 = m_lastds1, ds2 = m_lastds2;
        SetValueEx(0x0302, ds1, SVF_ALL, 0);
        SetValueEx(0x1302, ds2, SVF_ALL, 0);
      } else {
        TracePrintf("OnParamChanged-oscmode: %d (--> PCM), lastms1 = %d, lastms2 -> %d\n", m, m_lastms1, m_lastms2);
        int ms1 = m_lastms1, ms2 = m_lastms2;
        int ofs1 = m_lastOffset1, ofs2 = m_lastOffset2;
        SetValueEx(0x0302, ms1, SVF_ALL, kExtraFollowUp);
        SetValueEx(0x1302, ms2, SVF_ALL, kExtraFollowUp);
        PvlSleepMs(250);
        if (ofs1 >= 0) SetValueEx(0x0304, ofs1, SVF_ALL, 0);
        if (ofs2 >= 0) SetValueEx(0x1304, ofs2, SVF_ALL, 0);
      }
    }
    UpdateOSCType(m, false);
    if (extra == kExtraReceived) {
      for (int x = 0x0300; x <= 0x0348; ++x) info(x);
      for (int x = 0x1300; x <= 0x1348; ++x) info(x);
      static constexpr int kPages[][2] = {{0x1600, 0x1618}, {0x1700, 0x1704}, {0x1800, 0x181A}, {0x1900, 0x191A},
                                          {0x1A00, 0x1A21}, {0x1B00, 0x1B06}, {0x1400, 0x1413}, {0x1500, 0x1513},
                                          {0x1C00, 0x1C10}, {0x1D00, 0x1D20}, {0x1E00, 0x1E06}, {0x1F00, 0x1F05},
                                          {0x2000, 0x2014}, {0x2100, 0x2114}, {0x2200, 0x2206}};
      for (const auto& page : kPages) {
        for (int x = page[0]; x <= page[1]; ++x) info(x);
      }
    }
    return;
  }
  if (id == 0x0002) {
    for (int x : {0x0006, 0x0007, 0x0005, 0x0009, 0x0008, 0x000A, 0x000B, 0x0004, 0x0003}) info(x);
    return;
  }
  if (id == 0x0006) return info(0x0007);
  if (id == 0x0200) {
    info(0x0203);
    info(0x0204);
    return;
  }
  if (local == 0x0400 || local == 0x0500) {
    info(id + 4);
    info(id + 5);
    return;
  }
  if (local >= 0x0300 && local < 0x0330) {
    int kind = (local - 0x0300) % 6;
    if (kind == 0) {
      for (int n = 1; n <= 5; ++n) info(id + n);
    } else if (kind == 1) {
      info(id + 1);
      info(id + 4);
      info(id + 3);
      if (extra != kExtraReceived) {
        SetValueEx(id + 1, 0, SVF_ALL, 0);
        SetValueEx(id + 3, 0, SVF_NOTIFY, kExtraFollowUp);
        SetValueEx(id + 4, 0, SVF_NOTIFY, kExtraFollowUp);
      }
    } else if (kind == 2) {
      if (local == 0x0302) {
        int& lastms = osc == 0 ? m_lastms1 : m_lastms2;
        int& lastds = osc == 0 ? m_lastds1 : m_lastds2;
        int& lastOffset = osc == 0 ? m_lastOffset1 : m_lastOffset2;
        if (IsDrumMode(m)) {
          lastds = GetValue(id);
        } else {
          lastms = GetValue(id);
          if (extra != kExtraReceived && extra != kExtraFollowUp) lastOffset = 0;
        }
      }
      info(id + 3);
      info(id + 2);
      if (extra != kExtraReceived) SetValueEx(id + 2, 0, SVF_NOTIFY, kExtraFollowUp);
    } else if (kind == 4 && local == 0x0304) {
      if (extra != kExtraReceived && extra != kExtraFollowUp) (osc == 0 ? m_lastOffset1 : m_lastOffset2) = GetValue(id);
    }
    return;
  }
  if (local == 0x0347) return info(id + 1);
  if (local == 0x0348) return info(id - 1);
  if (local == 0x0700) {
    static constexpr int kOrder[] = {0x01, 0x06, 0x02, 0x07, 0x08, 0x09, 0x03, 0x04, 0x05, 0x0F, 0x10, 0x17, 0x0B,
                                     0x0C, 0x0D, 0x0E, 0x11, 0x14, 0x18, 0x12, 0x15, 0x19, 0x13, 0x16, 0x1A, 0x0A};
    for (int n : kOrder) info(osc + 0x0900 + n);
    return;
  }
  int page = id & 0xFF00;
  if (page == 0x0B00 || page == 0x0E00 || page == 0x1200 || page == 0x1B00 || page == 0x1E00 || page == 0x2200) {
    if ((id & 0xFF) == 4) info(id - 1);
    if ((id & 0xFF) == 5) info(id + 1);
    return;
  }
  if (local == 0x0F05) return info(id - 5);
  if (local == 0x1000 || local == 0x1100) {
    for (int n : {1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 15, 16, 17, 18, 12, 13, 14, 19, 20}) info(id + n);
    return;
  }
  if (local == 0x100F || local == 0x110F) {
    info(id + 1);
    info(id + 4);
    return;
  }
  if (local == 0x1011 || local == 0x1111) {
    info(id + 1);
    info(id + 3);
  }
}

void CProgEditOSCSectionImpl::SampleList(ParamInfo* out, int bank) {
  const IStringConverter* list = nullptr;
  switch (bank) {
    case 0:
      list = &m_romMono;
      break;
    case 1:
      list = &m_romStereo;
      break;
    case 2:
      list = &m_xlMono;
      break;
    case 3:
      list = &m_xlStereo;
      break;
    default: {
      const CExBankInfo* info = OptionalBank(bank);
      list = info != nullptr ? info->GetNameConverter() : nullptr;
      if (list == nullptr) return;  // a missing optional bank, or a value above 5: as stored
      break;
    }
  }
  // The shared sample-number accessor maps stored numbers to positions of an optional bank.
  if (auto* link = dynamic_cast<CExBankSampleLink*>(out->accessor)) link->SetBank(bank);
  out->type = PT_LIST;
  out->converter = const_cast<IStringConverter*>(list);
  ValueRange range = list->GetRange();
  out->minValue = range.min;
  out->maxValue = range.max;
  if (range.max < range.min) {
    out->maxValue = range.min;
    out->flags |= kProtected;
  }
}

void CProgEditOSCSectionImpl::ZoneRules(ParamInfo* out, int rel, int m) {
  int id = out->id;
  int z = rel / 6;
  int field = rel % 6;
  int switchId = id - field;
  bool drums = IsDrumMode(m);
  bool off = field != 0 && GetValue(switchId) == 0;
  switch (field) {
    case 0:
      if (drums) out->flags |= kGone;
      break;
    case 1:
      if (drums) {
        out->flags |= kHidden;
      } else if (off) {
        out->flags |= kProtected;
      }
      out->maxValue = 3 + (m_registry != nullptr ? m_registry->GetBankCount() : 0);
      out->converter = &m_bankList;
      break;
    case 2:
      if (z == 0) {
        bool kits = drums;
        if (auto* dkit = dynamic_cast<CAcccessorU16LSampleNumWithDKIT*>(out->accessor)) dkit->SetDKIT(kits);
        if (kits) {
          if (m_drumKitNames != nullptr) {
            out->type = PT_LIST;
            out->converter = m_drumKitNames;
            ValueRange range = m_drumKitNames->GetRange();
            out->minValue = range.min;
            out->maxValue = range.max;
          }
        } else {
          SampleList(out, GetValue(id - 1));
          if (off) out->flags |= kProtected;
        }
      } else if (drums) {
        out->flags |= kHidden;
      } else {
        SampleList(out, GetValue(id - 1));
        if (off) out->flags |= kProtected;
      }
      break;
    default: {
      if (field == 4 && !drums) {
        int bank = GetValue(id - 3);
        if (bank == 0 || bank == 1) {
          int n = GetValue(id - 2);
          int count = bank == 1 ? m_romStereo.GetStartOffsetCount(n) : m_romMono.GetStartOffsetCount(n);
          if (count != 0) {
            out->maxValue = count;
          } else {
            int stored = 0;
            WriteRowValue(*out, 0, &stored);
            out->flags |= kProtected;
          }
        } else if (bank == 2 || bank == 3) {
          out->flags |= kProtected;
        } else if (bank <= 5) {
          const CExBankInfo* info = OptionalBank(bank);
          const CExBankSample* first = info != nullptr ? info->GetSample(0) : nullptr;
          if (first == nullptr) {
            out->flags |= kProtected;
          } else if (first->startOffsetCount != 0) {
            out->maxValue = first->startOffsetCount;
          } else {
            int stored = 0;
            WriteRowValue(*out, 0, &stored);
            out->flags |= kProtected;
          }
        }
      }
      if (field == 5 && !drums) {
        int bank = GetValue(id - 4);
        int n = GetValue(id - 3);
        bool closed = (bank == 1 && m_romStereo.IsReverseDisabled(n)) ||
                      (bank == 0 && m_romMono.IsReverseDisabled(n)) || bank == 2 || bank == 3;
        if (bank == 4 || bank == 5) {
          const CExBankInfo* info = OptionalBank(bank);
          const CExBankSample* first = info != nullptr ? info->GetSample(0) : nullptr;
          closed = first == nullptr || first->reverseDisabled != 0;
        }
        if (closed) out->flags |= kProtected;
      }
      if (off) out->flags |= kProtected;
      if (drums) out->flags |= kHidden;
      break;
    }
  }
}

bool CProgEditOSCSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  int id = out->id;
  if (id < 0) return true;
  // The mode straight from the record: the mode row's own description must not ask for itself.
  int m = GetOSCMode();
  bool drums = IsDrumMode(m);
  bool dbl = IsDoubleMode(m);
  int page = (id >> 8) & 0xFF;
  int osc = page >= 0x13 && page <= 0x21 ? 0x1000 : 0;
  int local = id - osc;
  auto reads = [this](int x) { return GetValue(x); };
  auto stored = [this](int x) { return GetStoredValue(x); };

  if (local >= 0x0300 && local < 0x0330) {
    ZoneRules(out, local - 0x0300, m);
  } else if (local >= 0x0330 && local <= 0x0344) {
    if (drums) out->flags |= kGone;
  } else if (local == 0x0347) {
    out->maxValue = stored(id + 1);
  } else if (local == 0x0348) {
    out->minValue = stored(id - 1);
  }
  if (osc != 0 && (local == 0x0345 || local == 0x0346) && !dbl) out->flags |= kProtected;

  switch (id) {
    case 0x0003:
    case 0x0004:
      if (reads(0x0002) == 1) out->flags |= kProtected;
      break;
    case 0x0005:
    case 0x0006:
    case 0x0008:
    case 0x0009:
    case 0x000A:
    case 0x000B:
      if (reads(0x0002) == 0) out->flags |= kProtected;
      break;
    case 0x0007:
      if (reads(0x0002) == 0 || reads(0x0006) == 0) out->flags |= kProtected;
      break;
    case 0x000D:
      out->maxValue = stored(0x000E);
      break;
    case 0x000E:
      out->minValue = stored(0x000D);
      break;
    case 0x0012:
      out->maxValue = stored(0x0013);
      break;
    case 0x0013:
      out->minValue = stored(0x0012);
      break;
    case 0x0014:
      out->maxValue = stored(0x0015);
      if (!dbl) out->flags |= kProtected;
      break;
    case 0x0015:
      out->minValue = stored(0x0014);
      if (!dbl) out->flags |= kProtected;
      break;
    case 0x0203:
      if (reads(0x0200) >= 12) out->flags |= kProtected;
      break;
    case 0x0204:
      if (reads(0x0200) == 2 || reads(0x0200) == 14) out->flags |= kProtected;
      break;
    default:
      break;
  }
  if (local == 0x0404 || local == 0x0504) {
    if (reads(id - 4) >= 12) out->flags |= kProtected;
  } else if (local == 0x0405 || local == 0x0505) {
    int w = reads(id - 5);
    if (w == 2 || w == 14) out->flags |= kProtected;
  }
  if ((local >= 0x0901 && local <= 0x091A)) {
    int routing = reads(osc + 0x0700);
    if (routing == 0 || routing == 3) out->flags |= kProtected;
  }
  if (page == 0x0B || page == 0x0E || page == 0x12 || page == 0x1B || page == 0x1E || page == 0x22) {
    int n = id & 0xFF;
    if (n == 3) {
      int s = reads(id + 1);
      if (s > 99 || s < -99) out->flags |= kProtected;
    } else if (n == 6) {
      int s = reads(id - 1);
      if (s > 99 || s < -99) out->flags |= kProtected;
    }
  }
  if (local == 0x0F00 && drums && reads(id + 5) != 0) out->flags |= kProtected;
  if (local == 0x0F05 && !drums) out->flags |= kProtected;
  if (local == 0x0F03 || local == 0x0F04) {
    int bus = m_progPlay != nullptr ? m_progPlay->GetValue(0x0003) : 0;
    int routing = m_progPlay != nullptr ? m_progPlay->GetValue(0x0005) : 0;
    if ((bus != 0 && bus != 6) || (drums && routing != 0)) out->flags |= kProtected;
  }
  if (((local & 0xFF00) == 0x1000 || (local & 0xFF00) == 0x1100) && (local & 0xFF) != 0) {
    int n = local & 0xFF;
    int t = reads((id & ~0xFF));
    bool hide = false;
    if (n == 0x01) hide = t == 6;
    if (n >= 0x02 && n <= 0x04) hide = t >= 2;
    if (n == 0x05 || n == 0x06) hide = t != 2;
    if (n == 0x07 || n == 0x08) hide = t != 3;
    if (n == 0x09 || n == 0x0A) hide = t != 4;
    if (n == 0x0B) hide = t != 5;
    if (n >= 0x0C && n <= 0x14) hide = t != 6;
    if (hide) {
      out->flags |= kHidden;
    } else if ((n == 0x10 && reads(id - 1) == 1) || (n == 0x12 && reads(id - 1) == 1) ||
               (n == 0x13 && reads(id - 4) == 0) || (n == 0x14 && reads(id - 3) == 0)) {
      out->flags |= kProtected;
    }
  }
  if (page >= 0x13 && page <= 0x21 && !dbl) out->flags |= kProtected;
  return true;
}

}  // namespace N58237
