/*
 * Shows and edits one arpeggio pattern out of five presets and the user patterns, with m_index as
 * the selection that row lookup, sending and receiving share. Select hands a new pattern to the
 * Global section for transmission and then stores it, while SyncWithGlobal goes the other way and
 * takes the number from there. GetParamInfo turns the selection into a buffer for the rows, so a
 * received change moves m_index before it looks up its row. Init must run first, since it supplies
 * the memory image and the Global section.
 */
#include "sections/ArpPatSection.h"

#include "model/SettingsRecords.h"
#include "sections/GlobalSection.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {
// The last parameter number that a step or tone of the pattern carries (the step rows from the
// fixed notes on carry their step in bits 8-15).
constexpr int kLastStepParameter = 21;
}  // namespace

void CArpPatSectionImpl::Init(IHostProxy* owner, uint8_t* firstUserPattern, CGlobalSectionImpl* global) {
  m_index = 0;
  m_cursor = 0;
  m_selector = 0;
  InitSection(owner, &ArpPatternTable, 0, PC_GLOBAL, firstUserPattern, int(SynthMemoryImage::kArpPatternSize),
              ArpPatternInitRecord());
  m_global = global;
  m_bank.Init("Arp.Patterns", kPresetCount, ArpPatternPresetRecords(),
              SynthMemoryImage::kArpPatternSize * kPresetCount);
  // The user patterns follow the five presets, so a bank position equals a pattern number and user
  // pattern 0 is entry 5.
  if (firstUserPattern != nullptr)
    m_bank.AddSounds(kUserCount, firstUserPattern, SynthMemoryImage::kArpPatternSize * kUserCount);
}

ArraySelection CArpPatSectionImpl::Select(int index, int /*sub*/) {
  // As unsigned, a negative index is larger than the last pattern number, so -1 and 2000 both
  // become 1032.
  int pattern = static_cast<unsigned>(index) > unsigned(kLastPattern) ? kLastPattern : index;
  if (m_global != nullptr) m_global->SetValueEx(CGlobalSectionImpl::kArpPatternId, pattern, SVF_TRANSMIT, 0);
  m_index = pattern;
  PostSectionChanged();
  return GetSelection();
}

void CArpPatSectionImpl::SetCursor(int step) { m_cursor = step < 0 ? 0 : (step >= kStepCount ? kStepCount - 1 : step); }

uint8_t* CArpPatSectionImpl::GetPatternRecord(int number) {
  uint8_t* first = Record();
  if (first == nullptr || number < kPresetCount || number > kLastPattern) return nullptr;
  return first + size_t(number - kPresetCount) * SynthMemoryImage::kArpPatternSize;
}

void CArpPatSectionImpl::SyncWithGlobal() {
  int pattern = m_global != nullptr ? m_global->GetValue(CGlobalSectionImpl::kArpPatternId) : 0;
  m_index = static_cast<unsigned>(pattern) > unsigned(kLastPattern) ? kLastPattern : pattern;
  PostSectionChanged();
}

bool CArpPatSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  if (out->id == kSelectorId) {
    out->buffer = &m_selector;
    out->offset = 0;
    out->initValue = 0;
    // The program modes have one arpeggiator, so there the maximum is 0 and B cannot be chosen.
    out->maxValue = Owner() != nullptr && Owner()->GetSoundModeGroup() == kProgramModeGroup ? 0 : 1;
    return true;
  }
  int pattern = m_index.load();
  if (pattern < kPresetCount) {
    out->buffer = const_cast<uint8_t*>(ArpPatternPresetRecords()) + size_t(pattern) * SynthMemoryImage::kArpPatternSize;
    out->flags |= PF_PROTECTED;
  } else {
    out->buffer = GetPatternRecord(pattern);
  }
  // The low byte is the row without its step, so one comparison covers the fixed note of all
  // steps.
  bool fixedNoteRow = out->id == kFixedNoteModeId || (out->id >= 0 && (out->id & 0xFF) == ids::ArpPattern::kFixedNote1);
  if (fixedNoteRow && GetValue(kToneModeId) == 0) out->flags |= PF_PROTECTED;
  return true;
}

void CArpPatSectionImpl::SendParamChange(const ParamInfo& row) {
  if (Owner() == nullptr || row.id < 0) return;
  int pattern = 0;
  // The selector belongs to no pattern and is sent with 0, even while a preset is shown; other
  // edits of a preset are dropped, and pattern 5 goes out as 0.
  if (row.id != kSelectorId) {
    int index = m_index.load();
    if (index < kPresetCount) return;
    pattern = index - kPresetCount;
  }
  int parameter = row.id & 0x7F;
  // Id 0x0315 splits into parameter 21 and step 3; rows below the fixed notes send step 0.
  int step = parameter >= ids::ArpPattern::kFixedNote1 && parameter <= kLastStepParameter ? (row.id >> 8) & 0xFF : 0;
  int raw = 0;
  if (!ReadRowRaw(row, &raw)) return;
  IRemoteMIDI* link = Owner()->GetRemoteMIDI();
  if (link != nullptr) link->SendArpPatternParamChange(pattern, parameter, step, raw, m_selector);
  if (parameter == kSelectorId && m_global != nullptr) m_global->RefreshAll(nullptr);
}

void CArpPatSectionImpl::OnParamChanged(int id, int /*extra*/) {
  PostParamChanged(id);
  if (id == kSelectorId) SyncWithGlobal();
  if (id == kToneModeId) PostSectionChanged();
}

void CArpPatSectionImpl::OnRcvParamChange(int id, int pattern, int value, int extra) {
  if (pattern < 0 || pattern > kLastPattern) return;
  bool changed = m_index.exchange(pattern) != pattern;
  ParamInfo row;
  auto* accessor = GetParamInfoByID(id, &row) ? dynamic_cast<const IAccessorI*>(row.accessor) : nullptr;
  if (accessor == nullptr || row.buffer == nullptr || IsProtectedRow(row) || row.type == PT_LABEL ||
      row.type == PT_STRING) {
    // The pages still follow the pattern the instrument now shows.
    if (changed) PostSectionChanged();
    return;
  }
  {
    CPvlScopedLock lock(ModelLock());
    accessor->SetRaw(row.buffer, row.offset, value);
  }
  // SyncWithGlobal replaces the pattern number just received by the Global section's and announces
  // the section, so the changed flag needs no handling here.
  if (id == kSelectorId) {
    SyncWithGlobal();
    if (m_global != nullptr) m_global->RefreshAll(nullptr);
    return;
  }
  if (changed) {
    PostSectionChanged();
    return;
  }
  OnParamChanged(id, extra);
}

}  // namespace N58237
