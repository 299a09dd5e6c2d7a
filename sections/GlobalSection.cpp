#include "sections/GlobalSection.h"

#include "model/SettingsRecords.h"
#include "model/SynthMemoryImage.h"
#include "sections/ArpPatSection.h"
#include "teska_tables/Tables.h"

namespace N58237 {
namespace {

// The arpeggiator rows and the row of each mode's section that answers them.
struct ArpRedirect {
  int id;
  int program;
  int combiA;
  int combiB;
  int multiA;
  int multiB;
};

constexpr ArpRedirect kArpRedirects[] = {
    {0x7300, 0x0700, 0x0900, 0x0A00, 0x0800, 0x0900}, {0x7301, 0x0701, 0x0901, 0x0A01, 0x0801, 0x0901},
    {0x7302, 0x0702, 0x0902, 0x0A02, 0x0802, 0x0902}, {0x7306, 0x0706, 0x0906, 0x0A06, 0x0806, 0x0906},
    {0x7307, 0x0707, 0x0907, 0x0A07, 0x0807, 0x0907}, {0x7308, 0x0708, 0x0908, 0x0A08, 0x0808, 0x0908},
    {0x7309, 0x0709, 0x0909, 0x0A09, 0x0809, 0x0909}, {0x730F, 0x0602, 0x0804, 0x0804, 0x0704, 0x0704},
    {0x7310, 0x0603, 0x0805, 0x0805, 0x0705, 0x0705}, {0x7311, 0x0604, 0x0806, 0x0806, 0x0706, 0x0706},
    {0x7313, 0x0600, 0x0800, 0x0800, 0x0700, 0x0700}, {0x7314, 0x0601, 0x0801, 0x0801, 0x0701, 0x0701},
};

bool IsReadOnlySetting(uint32_t id) {
  switch (id) {
    case 0x80000104:
    case 0x80000105:
    case 0x80000106:
    case 0x80000107:
    case 0x80000108:
    case 0x80000109:
    case 0x80000204:
    case 0x80000400:
    case 0x80000405:
    case 0x80000406:
    case 0x8000040A:
    case 0x8000040B:
    case 0x80000412:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CGlobalSectionImpl::Init(IHostProxy* owner, IRTCRefresh* rtc, CArpPatSectionImpl* arpPattern, ISection* progPlay,
                              ISection* progEdit, ISection* combiPlay, ISection* combiEdit, ISection* multi,
                              SynthMemoryImage* image) {
  m_rtc = rtc;
  m_arpPattern = arpPattern;
  m_progPlay = progPlay;
  m_progEdit = progEdit;
  m_combiPlay = combiPlay;
  m_combiEdit = combiEdit;
  m_multi = multi;
  m_categorySet = 0;
  uint8_t* base = image != nullptr ? image->Data() : nullptr;
  m_patterns.Init(base != nullptr ? base + SynthMemoryImage::kArpPatternsOffset : nullptr,
                  base != nullptr ? SynthMemoryImage::kArpPatternCount : 0);
  InitSection(owner, &GlobalTable, 0, PC_GLOBAL, base, int(SynthMemoryImage::kGlobalSize), GlobalDefaultRecord());
}

bool CGlobalSectionImpl::RedirectArpRow(int id, ParamInfo* out) {
  const ArpRedirect* redirect = nullptr;
  for (const ArpRedirect& r : kArpRedirects) {
    if (r.id == id) redirect = &r;
  }
  if (redirect == nullptr || Owner() == nullptr) return false;
  int mode = Owner()->GetLastSoundMode();
  bool arpB = m_arpPattern != nullptr && m_arpPattern->GetValue(CArpPatSectionImpl::kSelectorId) != 0;
  ISection* section = nullptr;
  int target = 0;
  switch (mode) {
    case 0:
    case 1:
      section = m_combiPlay;
      target = arpB ? redirect->combiB : redirect->combiA;
      break;
    case 2:
    case 3:
      section = m_progPlay;
      target = redirect->program;
      break;
    case 4:
      section = m_multi;
      target = arpB ? redirect->multiB : redirect->multiA;
      break;
    default:
      return false;
  }
  if (section == nullptr || !section->GetParamInfoByID(target, out)) return false;
  out->id = id;
  if (id == kArpPatternId) {
    out->type = PT_LIST;
    out->converter = &m_patterns;
    ValueRange range = m_patterns.GetRange();
    out->minValue = range.min;
    out->maxValue = range.max;
  }
  return true;
}

bool CGlobalSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  int id = out->id;
  if ((static_cast<uint32_t>(id) & 0xFFFFFF00u) == 0x7300u) return RedirectArpRow(id, out);
  uint32_t uid = static_cast<uint32_t>(id);
  if (id == kCategorySetId) {
    // Kept in the section object: the row's declared byte is Master Tune's.
    out->buffer = &m_categorySet;
    out->offset = 0;
    out->initValue = 0;
  } else if (IsReadOnlySetting(uid)) {
    out->flags |= PF_PROTECTED_LOW;
  } else if (uid == 0x80000402u && Owner() != nullptr && Owner()->IsStandaloneHost()) {
    out->flags |= PF_PROTECTED_LOW;
  } else if (uid >= 0x81000180u && uid <= 0x81000183u) {
    out->flags |= PF_HIDDEN;
  }
  return true;
}

int CGlobalSectionImpl::MIDISettings() {
  uint8_t* record = Record();
  if (record == nullptr) return 0;
  CPvlScopedLock lock(ModelLock());
  return record[kMIDISettingsOffset];
}

int CGlobalSectionImpl::GetTempoParamId() {
  int group = Owner() != nullptr ? Owner()->GetSoundModeGroup() : 2;
  if (group == 0) return 0x0800;
  if (group == 4) return 0x3B01;
  return 0x0600;
}

void CGlobalSectionImpl::OnParamChanged(int id, int /*extra*/) {
  PostParamChanged(id);
  IHostProxy* owner = Owner();
  if (id == kBankMapId && owner != nullptr) {
    owner->SetBankMapMode((MIDISettings() >> 4) & 1);
  } else if (id == kClockSourceId && owner != nullptr) {
    owner->SetClockState((MIDISettings() >> 1) & 7);
    // The tempo row is fixed while an external clock runs: the play section's id, and the
    // arpeggiator panel's tempo row that answers from it.
    PostParamInfoChanged(GetTempoParamId());
    PostParamInfoChanged(kTempoId);
  } else if (id == kArpPatternId && m_arpPattern != nullptr) {
    m_arpPattern->SyncWithGlobal();
  }
}

void CGlobalSectionImpl::RefreshAll(const ModeTransition* transition) {
  PostSectionChanged();
  if (m_rtc != nullptr) m_rtc->RefreshAll(transition);
  IHostProxy* owner = Owner();
  if (owner == nullptr || Record() == nullptr) return;
  int settings = MIDISettings();
  int channel = 0;
  {
    CPvlScopedLock lock(ModelLock());
    channel = Record()[kGlobalChannelOffset];
  }
  owner->SetClockState((settings >> 1) & 7);
  owner->SetBankMapMode((settings >> 4) & 1);
  if (IRemoteMIDI* link = owner->GetRemoteMIDI()) link->SetGlobalChannel(channel);
  owner->PublishGlobalChannel(channel);
}

void CGlobalSectionImpl::OnRcvParamChange(int id, int value, int extra) {
  ParamInfo row;
  if (!GetParamInfoByID(id, &row) || IsProtectedRow(row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  int stored = 0;
  if (!WriteRowValue(row, value, &stored)) return;
  OnParamChanged(id, extra);
}

}  // namespace N58237
