/*
 * Answers row lookups for the Global table and passes the effects of a change on to the owner, the
 * link and the other sections. GetParamInfo is the entry for rows: arpeggiator ids go on to
 * RedirectArpRow, which answers from the section of the last sound mode, and some other rows get
 * their flags or buffer adjusted. OnParamChanged passes on a single changed setting, while
 * RefreshAll pushes clock, bank map and channel together. Init must run first, since it sets the
 * section pointers and the record that the rest relies on.
 */
#include "sections/GlobalSection.h"

#include "model/SettingsRecords.h"
#include "model/SynthMemoryImage.h"
#include "sections/ArpPatSection.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {
namespace {

// The arpeggiator rows and the row of each mode's section that answers them.
struct ArpRedirect {
  // The Global id asked for; the five ids after it name the row that answers in each mode.
  int id;
  int program;
  int combiA;
  int combiB;
  int multiA;
  int multiB;
};

namespace g = ids::Global;
namespace pp = ids::ProgPlay;

// The arpeggiator blocks of the combination (A, B and the common rows) and of the multi: the
// pattern rows stand at the same distances from their first ids as the program's from its
// pattern row, the tempo and on rows as the program's from its tempo row, and the controls of
// gate, velocity and swing as the program's from its gate control.
constexpr int kCombiArpA = ids::CombiPlay::kArpAPattern;
constexpr int kCombiArpB = ids::CombiPlay::kArpBPattern;
constexpr int kCombiArpTempo = ids::CombiPlay::kArpTempo;
constexpr int kCombiArpGateControl = ids::CombiPlay::kArpValue1;
constexpr int kMultiArpA = ids::Multi::kArpAPattern;
constexpr int kMultiArpB = ids::Multi::kArpBPattern;
constexpr int kMultiArpTempo = ids::Multi::kArpTempo;
constexpr int kMultiArpGateControl = ids::Multi::kArpValue1;
constexpr int kMultiTempo = ids::Multi::kSongTempo;

// Carries the program row's distance from kArpPattern over to the other four blocks, so it holds
// only while these blocks keep the same row order. For the pattern row itself the distance is 0
// and the targets are the blocks' first ids.
constexpr ArpRedirect PatternRow(int global, int program) {
  int o = program - pp::kArpPattern;
  return {global, program, kCombiArpA + o, kCombiArpB + o, kMultiArpA + o, kMultiArpB + o};
}
// A and B get the same target, so the A/B selector makes no difference to these rows. The three
// "first" ids must name the same row in their modes, because only the distance from programFirst
// is added to them.
constexpr ArpRedirect CommonRow(int global, int program, int programFirst, int combiFirst, int multiFirst) {
  int o = program - programFirst;
  return {global, program, combiFirst + o, combiFirst + o, multiFirst + o, multiFirst + o};
}
constexpr ArpRedirect TempoRow(int global, int program) {
  return CommonRow(global, program, pp::kArpTempo, kCombiArpTempo, kMultiArpTempo);
}
constexpr ArpRedirect ValueRow(int global, int program) {
  return CommonRow(global, program, pp::kArpGateControl, kCombiArpGateControl, kMultiArpGateControl);
}

// An arpeggiator id without an entry here has no answer: RedirectArpRow returns false for it.
constexpr ArpRedirect kArpRedirects[] = {
    PatternRow(g::kArpPattern, pp::kArpPattern),
    PatternRow(g::kArpResolution, pp::kArpResolution),
    PatternRow(g::kArpOctave, pp::kArpOctave),
    PatternRow(g::kArpSort, pp::kArpSort),
    PatternRow(g::kArpLatch, pp::kArpLatch),
    PatternRow(g::kArpKeySync, pp::kArpKeySync),
    PatternRow(g::kArpKeyboard, pp::kArpKeyboard),
    ValueRow(g::kArpGateControl, pp::kArpGateControl),
    ValueRow(g::kArpVelocityControl, pp::kArpVelocityControl),
    ValueRow(g::kArpSwingControl, pp::kArpSwingControl),
    TempoRow(g::kArpTempo, pp::kArpTempo),
    TempoRow(g::kArpOn, pp::kArpOn),
};

// Settings that are protected whatever the host; local control is not among them because its
// protection depends on the kind of host.
bool IsReadOnlySetting(int id) {
  switch (id) {
    case g::kFootSwPolarity:
    case g::kDamperPolarity:
    case g::kConvertPosition:
    case g::kLoadArpProgram:
    case g::kLoadArpCombination:
    case g::kAllArpDrumTrackOff:
    case g::kByte4Bit7Switch:
    case g::kMidiChannel:
    case g::kTrackMidiOut:
    case g::kParamMidiOut:
    case g::kChordTriggerMode:
    case g::kArpControllersMidiOutRouting:
    case g::kFilterExclusive:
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
  // Without an image the pattern list is empty: the null pointer goes together with a count of 0.
  m_patterns.Init(base != nullptr ? base + SynthMemoryImage::kArpPatternsOffset : nullptr,
                  base != nullptr ? SynthMemoryImage::kArpPatternCount : 0);
  InitSection(owner, &GlobalTable, 0, PC_GLOBAL, base, int(SynthMemoryImage::kGlobalSize), GlobalDefaultRecord());
}

// Finds the table entry, chooses section and target id from the mode, lets that section fill the
// row and then patches the result.
bool CGlobalSectionImpl::RedirectArpRow(int id, ParamInfo* out) {
  const ArpRedirect* redirect = nullptr;
  for (const ArpRedirect& r : kArpRedirects) {
    if (r.id == id) redirect = &r;
  }
  if (redirect == nullptr || Owner() == nullptr) return false;
  int mode = Owner()->GetLastSoundMode();
  // Any selector value but 0 means B; without a pattern section, A is used.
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
  // The caller asked with the Global id and must get it back. Apart from the pattern row's list,
  // the rest stays as the mode's section filled it in.
  out->id = id;
  if (id == kArpPatternId) {
    out->type = PT_LIST;
    out->converter = &m_patterns;
    // The range comes from the same converter as the names, so that the two agree.
    ValueRange range = m_patterns.GetRange();
    out->minValue = range.min;
    out->maxValue = range.max;
  }
  return true;
}

bool CGlobalSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  // The base lookup comes first because the id is known only from the row it fills in.
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  int id = out->id;
  // Matches ids that differ from kArpPattern in the low byte at most. A failed redirect fails the
  // whole lookup, even though the base found a row.
  if ((static_cast<uint32_t>(id) & ~0xFFu) == static_cast<uint32_t>(g::kArpPattern)) return RedirectArpRow(id, out);
  if (id == kCategorySetId) {
    // Kept in the section object: the row's declared byte is Master Tune's.
    out->buffer = &m_categorySet;
    // The buffer is now a single byte, so the offset has to be 0.
    out->offset = 0;
    out->initValue = 0;
  } else if (IsReadOnlySetting(id)) {
    out->flags |= PF_PROTECTED_LOW;
  } else if (id == g::kLocalControl && Owner() != nullptr && Owner()->IsStandaloneHost()) {
    out->flags |= PF_PROTECTED_LOW;
  } else if (id >= g::kScaleOverrun1 && id <= g::kScaleOverrun4) {
    out->flags |= PF_HIDDEN;
  }
  return true;
}

// Returns the packed settings byte, or 0 without a record. Callers take the clock from bits 1 to 3
// and the bank map from bit 4: 0x14 gives clock (0x14 >> 1) & 7 = 2 and bank map (0x14 >> 4) & 1 =
// 1.
int CGlobalSectionImpl::MIDISettings() {
  uint8_t* record = Record();
  if (record == nullptr) return 0;
  CPvlScopedLock lock(ModelLock());
  return record[kMIDISettingsOffset];
}

// A missing owner and groups other than 0 and 4 fall to the program row. For a multi this is the
// song tempo row, not the arpeggiator tempo row that RedirectArpRow uses.
int CGlobalSectionImpl::GetTempoParamId() {
  int group = Owner() != nullptr ? Owner()->GetSoundModeGroup() : 2;
  if (group == 0) return kCombiArpTempo;
  if (group == 4) return kMultiTempo;
  return pp::kArpTempo;
}

void CGlobalSectionImpl::OnParamChanged(int id, int extra) {
  PostParamChanged(id);
  IHostProxy* owner = Owner();
  if (id == kBankMapId && owner != nullptr) {
    // The setting is read back from the record, so the owner gets the value as stored.
    owner->SetBankMapMode((MIDISettings() >> 4) & 1);
  } else if (id == kClockSourceId && owner != nullptr) {
    owner->SetClockState((MIDISettings() >> 1) & 7);
    // The tempo row is fixed while an external clock runs: the play section's id, and the
    // arpeggiator panel's tempo row that answers from it.
    PostParamInfoChanged(GetTempoParamId());
    PostParamInfoChanged(kTempoId);
  } else if (id == kArpPatternId && m_arpPattern != nullptr) {
    m_arpPattern->SyncWithGlobal();
  } else if (id == kTempoId && m_multi != nullptr && owner != nullptr && owner->GetLastSoundMode() == MODE_MULTI) {
    // A multi's arpeggiator tempo is its song's tempo: the multi section takes the change as one
    // of its own row, so that the song tempo follows and the multi's pages hear it.
    const int tempo = m_multi->GetValue(ids::Multi::kArpTempo);
    // The value written is the one just read from the same row, so SVF_FORCE goes with a write
    // that leaves the row's value as it was.
    m_multi->SetValueEx(ids::Multi::kArpTempo, tempo, SVF_NOTIFY | SVF_FORCE, extra);
  }
}

void CGlobalSectionImpl::RefreshAll(const ModeTransition* transition) {
  PostSectionChanged();
  // Done before the check below, so it happens even without an owner or a record.
  if (m_rtc != nullptr) m_rtc->RefreshAll(transition);
  IHostProxy* owner = Owner();
  if (owner == nullptr || Record() == nullptr) return;
  int settings = MIDISettings();
  int channel = 0;
  {
    // MIDISettings takes the lock itself, so the two are taken one after the other. This one ends
    // with the block, before the owner is called.
    CPvlScopedLock lock(ModelLock());
    channel = Record()[kGlobalChannelOffset];
  }
  owner->SetClockState((settings >> 1) & 7);
  owner->SetBankMapMode((settings >> 4) & 1);
  // The link may be missing; the channel is published all the same.
  if (IRemoteMIDI* link = owner->GetRemoteMIDI()) link->SetGlobalChannel(channel);
  owner->PublishGlobalChannel(channel);
}

void CGlobalSectionImpl::OnRcvParamChange(int id, int value, int extra) {
  ParamInfo row;
  if (!GetParamInfoByID(id, &row) || IsProtectedRow(row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  int stored = 0;
  // A refused write ends here, so no change is announced for a value that was not stored.
  if (!WriteRowValue(row, value, &stored)) return;
  OnParamChanged(id, extra);
}

}  // namespace N58237
