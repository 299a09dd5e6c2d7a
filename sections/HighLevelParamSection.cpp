/*
 * Runs the four knobs that each drive several program parameters through chains of value
 * translators. Decode splits a row id into kind, knob, sub-assignment and chain element, and both
 * GetParamInfo and OnParamChanged branch on it. SetValueEx and SetValueTextEx note the id and its
 * old value before a write, and OnParamChanged uses them to skip unchanged rows and to drop the
 * old target. In PROGEDIT a changed target, type or chain flag rebuilds a knob member from the
 * stored rows, then the knob's current value is applied again. Preset rows lead to further row
 * writes that come back through the same path.
 */
#include "sections/HighLevelParamSection.h"

#include <cstring>
#include <utility>

#include "platform/ByteOrder.h"

#include "model/AccessorPool.h"
#include "model/StringConverter.h"
#include "model/StringConverterEnumRecordNames.h"
#include "sections/HiLvlPresetTransfer.h"
#include "sections/HiLvlStorageSection.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace hilvl {

// Takes the id apart by the strides the id helpers use to build it. An id that fits no row comes
// back as the default RowRef.
RowRef Decode(int id) {
  RowRef ref;
  uint32_t u = static_cast<uint32_t>(id);
  constexpr uint32_t kKnobs = 4;
  if (u >= kSlotBase && u - kSlotBase < kSlotSpan) {
    uint32_t low = u - kSlotBase;
    if (low == 0) {
      ref.row = Row::Selector;
    } else if (low >= kKnobStride && low <= kKnobs * kKnobStride + 4 && low % kKnobStride <= 4) {
      // An id 2 * kKnobStride + 3 above the base is PID 3 of knob 2; remainder 0 is the knob's
      // preset row.
      ref.knob = static_cast<int>(low / kKnobStride);
      ref.sub = static_cast<int>(low % kKnobStride);
      ref.row = ref.sub == 0 ? Row::KnobPreset : Row::PID;
    }
    return ref;
  }
  if (u < kBlockBase || u - kBlockBase >= kBlockSpan) return ref;
  uint32_t low = u - kBlockBase;
  if (low < kElementStride) {
    if (low < kKnobs) {
      ref.row = Row::KnobValue;
      ref.knob = static_cast<int>(low) + 1;
    } else if (low >= kKnobStride && low < (kKnobs + 1) * kKnobStride) {
      ref.row = Row::SubTarget;
      // Sub-assignments count from 0 here, whereas PID rows count from 1.
      ref.knob = static_cast<int>(low / kKnobStride);
      ref.sub = static_cast<int>(low % kKnobStride);
    }
    return ref;
  }
  // Element rows nest as group, element, knob and sub-assignment. With x = 2 * kGroupStride + 3 *
  // kElementStride + kKnobStride + 5 the result is Opt2, element 4, knob 1, sub-assignment 5.
  uint32_t x = low - kElementStride;
  uint32_t group = x / kGroupStride;
  uint32_t rest = x % kGroupStride;
  ref.element = static_cast<int>(rest / kElementStride) + 1;
  ref.knob = static_cast<int>(rest % kElementStride / kKnobStride);
  ref.sub = static_cast<int>(rest % kKnobStride);
  // The knob digit starts at 1, so 0 and values above 4 are gaps between rows. The whole RowRef is
  // reset so that no half-filled one gets out.
  if (ref.knob < 1 || ref.knob > 4) return RowRef{};
  // In the order of the id groups, which is not that of the OPT numbers: Chain stands between Opt2
  // and Opt3.
  static const Row kGroups[8] = {Row::Translate, Row::Opt1, Row::Opt2, Row::Chain,
                                 Row::Opt3,      Row::Opt4, Row::Opt5, Row::Opt6};
  ref.row = kGroups[group];
  return ref;
}

}  // namespace hilvl

using namespace hilvl;

// Maps a list position to a program parameter id. The result is -1 for 0, for negative values and
// for positions past the map, and callers treat -1 as "drives nothing".
int HiLvlTargetParamID(int target) {
  return target >= 1 && target <= kHiLvlTargetMax && target < kHiLvlTargetCount ? kHiLvlTargetMap[target] : -1;
}

namespace {

// Starts from zeros and writes each default through the row's own accessor, so the bytes are
// packed as later reads expect them. Without a table the record stays zero.
std::vector<uint8_t> MakeInitRecord() {
  std::vector<uint8_t> record(kBlockBytes, 0);
  CParamTable* table = CParamTablePool::Get(&HighLevelParamTable, 0);
  for (uint32_t i = 0; table != nullptr && i < table->GetCount(); ++i) {
    const std::optional<ParamInfo> row = table->GetRow(i);
    auto* accessor = dynamic_cast<const IAccessorI*>(row->accessor);
    // Preset and PID rows are left out: their values live in m_slots and m_pids, not in this
    // block.
    if (accessor == nullptr || static_cast<uint32_t>(row->id) < kBlockBase ||
        static_cast<uint32_t>(row->id) >= kSlotBase)
      continue;
    accessor->Set(record.data(), row->offset, row->defaultValue);
  }
  return record;
}

// Types 0 to 5 use min, max and step; for any other type those rows are protected.
bool IsCurve(int type) { return type >= 0 && type <= 5; }

}  // namespace

// One block for the whole process, so all instances of the section share it and each Init resets
// it.
uint8_t* HighLevelBlock() {
  static uint8_t block[kBlockBytes];
  return block;
}

const uint8_t* HighLevelInitRecord() {
  static const std::vector<uint8_t> record = MakeInitRecord();
  return record.data();
}

CHighLevelParamSectionImpl::~CHighLevelParamSectionImpl() {
  // The section owns its knobs, as Init creates them with new.
  for (HighLevelParameter*& knob : m_knobs) {
    delete knob;
    knob = nullptr;
  }
}

void CHighLevelParamSectionImpl::Init(IHostProxy* owner, ISection* progPlay, ISection* progEdit, ISection* progStorage,
                                      IStringConverter* single, IStringConverter* dbl, IStringConverter* singleOff,
                                      IStringConverter* dblOff, IRemoteSynth* synth) {
  m_owner2 = owner;
  m_progPlay = progPlay;
  m_progEdit = progEdit;
  m_progStorage = progStorage;
  // Without a synth argument the owner serves, provided it implements IRemoteSynth too; otherwise
  // m_synth stays null.
  m_synth = synth != nullptr ? synth : dynamic_cast<IRemoteSynth*>(owner);
  // Slot order matters: 0 single, 1 double, 2 single with Off, 3 double with Off. GetParamInfo
  // computes the index. A converter of another class becomes null here, and the table's own
  // converter then stays in use.
  m_converters[0] = dynamic_cast<CStringConverterEnumHiLevelParam*>(single);
  m_converters[1] = dynamic_cast<CStringConverterEnumHiLevelParam*>(dbl);
  m_converters[2] = dynamic_cast<CStringConverterEnumHiLevelParam2*>(singleOff);
  m_converters[3] = dynamic_cast<CStringConverterEnumHiLevelParam2*>(dblOff);
  std::memcpy(HighLevelBlock(), HighLevelInitRecord(), kBlockBytes);
  std::memset(m_slots, 0, sizeof m_slots);
  std::memset(m_pids, 0, sizeof m_pids);
  // -1 means that no write has been noted yet.
  m_lastID = -1;
  m_lastOld = 0;
  m_knobsHeld = false;
  InitSection(owner, &HighLevelParamTable, 0, PC_PROGEDIT, HighLevelBlock(), kBlockBytes, HighLevelInitRecord());
  PMID pmid = owner != nullptr ? owner->GetSaveOptionByte() : 0;
  m_targetList = CStringConverterPool::Get(pmid, PT_LIST, 0, kHiLvlTargetMax, kHiLvlTargetList);
  m_targetAccessor = CAccessorPool::Get(pmid, PT_LIST, AK_UBF16L, 0, 10, kHiLvlTargetList);
  for (int k = 0; k < 4; ++k) {
    // A repeated Init drops the old knobs with their members, so each one starts empty.
    delete m_knobs[k];
    m_knobs[k] = new HighLevelParameter();
  }
}

// ---- Rows ----

bool CHighLevelParamSectionImpl::IsDoubleRow() {
  if (m_progEdit == nullptr) return false;
  int mode = m_progEdit->GetValue(ids::ProgOSC::kOscMode);
  return mode == 1 || mode == 3;
}

bool CHighLevelParamSectionImpl::IsDoubleSound() {
  // Asks the sound section for its oscillator mode where there is one and falls back on the mode
  // row, then on 0. BankRecords uses this answer, while the preset lists follow IsDoubleRow.
  auto* sound = dynamic_cast<ISoundSection*>(m_progEdit);
  int mode = sound != nullptr ? sound->GetSoundOSCMode()
                              : (m_progEdit != nullptr ? m_progEdit->GetValue(ids::ProgOSC::kOscMode) : 0);
  return mode == 1 || mode == 3;
}

int CHighLevelParamSectionImpl::StoredTarget(int K, int s) {
  const uint8_t* block = Record();
  if (block == nullptr) return 0;
  CPvlScopedLock lock(ModelLock());
  // Targets are 16-bit words behind the first 16 bytes, sixteen to a knob. Knob 2, sub-assignment
  // 3 lies at 16 + 2 * (16 + 3) = 54, and only its low 11 bits are the target.
  return byteorder::GetLE16(block + 16 + 2 * (16 * (K - 1) + s)) & 0x7FF;
}

uint8_t* CHighLevelParamSectionImpl::BankRecords() {
  return HiLvlPresetTable() + (IsDoubleSound() ? kHiLvlRecordBytes * kHiLvlPresetsPerBankCount : 0);
}

// Starts from the table's row and adapts it to the current state: lists by oscillator mode, the
// limits of min and max by the target, and protection by type and chain flags. The answer can
// therefore change without any write to the row itself, which is why OnChainChanged announces
// neighbouring rows.
bool CHighLevelParamSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  RowRef ref = Decode(out->id);
  bool dbl = false;
  // Keeps the table's converter when Init got none that fits.
  auto converter = [&](int n) {
    if (m_converters[n] != nullptr) out->converter = m_converters[n];
  };
  switch (ref.row) {
    case Row::Selector:
    case Row::KnobPreset:
      dbl = IsDoubleRow();
      out->minValue = 0;
      // The selector indexes the 64 records directly. A knob's preset row has one value more,
      // because 0 means Off and n stands for record n - 1.
      out->maxValue = ref.row == Row::Selector ? 63 : 64;
      out->buffer = m_slots;
      // For a knob preset of a double program this is 2 + 1 = 3, the double list with Off.
      converter((ref.row == Row::Selector ? 0 : 2) + (dbl ? 1 : 0));
      return true;
    case Row::PID:
      out->buffer = m_pids;
      converter(IsDoubleRow() ? 1 : 0);
      return true;
    case Row::SubTarget:
      // The table's format is a stand-in; the list is generated beside the table.
      if (m_targetList != nullptr) out->converter = m_targetList;
      if (m_targetAccessor != nullptr) out->accessor = m_targetAccessor;
      out->minValue = 0;
      out->maxValue = kHiLvlTargetMax;
      return true;
    case Row::None:
    case Row::KnobValue:
      return true;
    default:
      break;
  }
  int E = ref.element;
  int T = ElementID(E, ref.knob, ref.sub);
  // An element after the first counts as switched off while the flag of the element before it is
  // 0. Element 1 has none before it, so this is false for it.
  bool previousOff = E >= 2 && Stored(ElementID(E - 1, ref.knob, ref.sub) + kChain) == 0;
  int type = Stored(T);
  switch (ref.row) {
    case Row::Opt1:
    case Row::Opt2: {
      if (ref.row == Row::Opt1 && E > 3) return true;
      if (IsCurve(type) && m_progStorage != nullptr) {
        // Min and max are values of the driven parameter, so they take its limits. With no target,
        // or one that is not found, the table's limits stay.
        int parameter = HiLvlTargetParamID(StoredTarget(ref.knob, ref.sub));
        ParamInfo target{};
        if (parameter != -1 && m_progStorage->GetParamInfoByID(parameter, &target)) {
          out->minValue = target.minValue;
          out->maxValue = target.maxValue;
        }
      }
      // Only a curve uses these values, so with other types the row cannot be edited.
      if (previousOff || !IsCurve(type)) out->flags |= PF_PROTECTED;
      return true;
    }
    case Row::Opt3:
      if (previousOff || !IsCurve(type)) out->flags |= PF_PROTECTED;
      return true;
    case Row::Opt4:
    case Row::Opt5:
    case Row::Opt6:
      out->flags |= PF_PROTECTED;
      return true;
    case Row::Translate:
      if (E >= 2 && E <= 7 && previousOff) out->flags |= PF_PROTECTED;
      return true;
    case Row::Chain:
      if (E >= 2 && previousOff) out->flags |= PF_PROTECTED;
      return true;
    default:
      return true;
  }
}

// GetParamInfo gives these four kinds another buffer or accessor, so they have to be read through
// the adapted row. A row that cannot be found or read gives 0.
int CHighLevelParamSectionImpl::GetStoredValue(int id) {
  Row kind = Decode(id).row;
  if (kind != Row::Selector && kind != Row::KnobPreset && kind != Row::PID && kind != Row::SubTarget) {
    return CSectionImplBaseT::GetStoredValue(id);
  }
  ParamInfo row;
  int value = 0;
  if (!GetParamInfoByID(id, &row) || !ReadRowValue(row, &value)) return 0;
  return value;
}

int CHighLevelParamSectionImpl::SetValueEx(int id, int value, int flags, int extra) {
  // Must be taken before the base stores the new value. Each nested write replaces the pair, so it
  // describes the latest write only.
  m_lastOld = GetValue(id);
  m_lastID = id;
  return CSectionImplBaseT::SetValueEx(id, value, flags, extra);
}

DisplayText CHighLevelParamSectionImpl::SetValueTextEx(int id, const char* text, int flags, int extra) {
  m_lastOld = GetValue(id);
  m_lastID = id;
  return CSectionImplBaseT::SetValueTextEx(id, text, flags, extra);
}

// ---- Engine ----

ValueTranslator* CHighLevelParamSectionImpl::CreateTranslator(int type, ValueTranslator* next, int minID, int maxID,
                                                              int stepID) {
  // Wraps next in a translator for the type. The three ids are read only for curves, since the
  // other types take no limits.
  if (IsCurve(type)) {
    int min = GetValue(minID);
    int max = GetValue(maxID);
    int step = GetValue(stepID);
    switch (type) {
      case 0:
        return new LinearA_ValueTranslator(min, max, step, next);
      case 1:
        return new LinearB_ValueTranslator(min, max, step, next);
      case 2:
        return new ACurveA_ValueTranslator(min, max, step, next);
      case 3:
        return new ACurveB_ValueTranslator(min, max, step, next);
      case 4:
        return new CCurveA_ValueTranslator(min, max, step, next);
      // Type 5, the only one left after IsCurve.
      default:
        return new CCurveB_ValueTranslator(min, max, step, next);
    }
  }
  if (type == 6) return new Old_RelativeValueTranslator(next);
  return new DefaultValueTranslator(next);
}

// Builds the translators of one sub-assignment and returns the first. The list is never empty,
// because element 1 is used whatever its flag says.
ValueTranslator* CHighLevelParamSectionImpl::BuildChain(int K, int s, int parameter) {
  // Follows the flags up to the first 0: with flags 1, 1, 0 the chain ends at element 3.
  int last = 1;
  while (last < kElements && GetValue(ElementID(last, K, s) + kChain) != 0) ++last;
  ValueTranslator* next = nullptr;
  // Runs backwards because each constructor needs its successor.
  for (int e = last; e >= 1; --e) {
    int T = ElementID(e, K, s);
    ValueTranslator* tr = CreateTranslator(GetValue(T), next, T + kOpt1, T + kOpt2, T + kOpt3);
    tr->SetParamID(parameter);
    tr->SetSection(m_progEdit);
    // Called once parameter and section are set.
    tr->Prepare();
    next = tr;
  }
  return next;
}

// Sends the knob's present value through its members again, so that a changed curve shows at once.
// It does nothing while a preset is being loaded.
void CHighLevelParamSectionImpl::ReapplyKnob(int K) {
  if (m_knobsHeld) return;
  HighLevelParameter* knob = GetKnob(K);
  if (knob != nullptr) knob->SetValue(GetValue(KnobValueID(K)));
}

// Replaces the member of this sub-assignment's parameter by one built from the current rows. False
// means that there is no knob or no parameter, and nothing was changed.
bool CHighLevelParamSectionImpl::RebuildMember(int K, int s) {
  HighLevelParameter* knob = GetKnob(K);
  int parameter = HiLvlTargetParamID(GetValue(SubTargetID(K, s)));
  if (knob == nullptr || parameter == -1) return false;
  knob->RemoveMember(parameter);
  knob->AddMember(parameter, BuildChain(K, s, parameter), m_progEdit, m_progStorage);
  return true;
}

bool CHighLevelParamSectionImpl::InProgEdit() {
  // The synth's mode comes first, then the owner's; with neither, -1 counts as not in PROGEDIT.
  int mode = m_synth != nullptr ? m_synth->GetMode() : (Owner() != nullptr ? Owner()->GetCurrentModeByte() : -1);
  return mode == MODE_PROGEDIT;
}

// A flag decides whether the elements behind it can be edited, so their rows are announced along
// with the rebuild. The knob is reapplied last, and only if there is a member.
void CHighLevelParamSectionImpl::OnChainChanged(const RowRef& ref) {
  int K = ref.knob;
  int s = ref.sub;
  int E = ref.element;
  bool added = RebuildMember(K, s);
  // Drops elements outside the chain, so the calls below need no check near its end.
  auto post = [&](int element, int distance) {
    if (element >= 1 && element <= kElements) PostParamInfoChanged(ElementID(element, K, s) + distance);
  };
  static const int kAllRows[7] = {0, kOpt1, kOpt2, kOpt3, kOpt4, kOpt5, kOpt6};
  if (E >= 2 && E <= 4) post(E - 1, kChain);
  // For a change at element 1 these lines announce the flag and the seven other rows of element 2.
  // From element 2 on, rows further along follow.
  post(E + 1, kChain);
  for (int d : kAllRows) post(E + 1, d);
  if (E >= 2) {
    for (int d : kAllRows) post(E + 2, d);
  }
  if (E >= 3) {
    post(E + 2, kChain);
    post(E + 3, 0);
    post(E + 3, kOpt1);
    post(E + 3, kOpt2);
  }
  if (added) ReapplyKnob(K);
}

void CHighLevelParamSectionImpl::OnParamChanged(int id, int) {
  // Outside PROGEDIT the knobs drive nothing, but a row of this section that changed is still
  // announced: the easy edit pages show these rows in Program Play too. The program edit section's
  // own rows, which it passes here, it announces itself.
  if (!InProgEdit()) {
    if (hilvl::IsHighLevelID(id)) PostParamChanged(id);
    return;
  }
  PostParamChanged(id);
  RowRef ref = Decode(id);
  int K = ref.knob;
  int value = GetValue(id);
  // Worked out up front, because the nested writes below overwrite m_lastID and m_lastOld.
  bool unchanged = id == m_lastID && value == m_lastOld;
  switch (ref.row) {
    case Row::Selector: {
      // A preset chooses what knob 1 drives; it changes no program value. The program being edited
      // keeps the user's unsaved edits, which the instrument holds too, and while the preset's
      // assignments arrive no knob writes its members: a knob moves the program only when it is
      // moved itself.
      HiLvlPresetRecord record;
      std::memcpy(record.bytes, BankRecords() + kHiLvlRecordBytes * static_cast<size_t>(value), kHiLvlRecordBytes);
      // The earlier state is restored afterwards instead of plain false, so a nested hold does not
      // end an outer one.
      const bool held = std::exchange(m_knobsHeld, true);
      LoadHiLvlPreset(m_synth, record);
      m_knobsHeld = held;
      break;
    }
    case Row::KnobPreset: {
      if (unchanged) break;
      // Off empties the knob's targets first, then its four PIDs. The PID rule then finds preset 0
      // and copies nothing.
      if (value == 0) {
        ClearHiLvlKnob(m_synth, id);
        for (int n = 1; n <= 4; ++n) SetValue(KnobPIDID(K, n), 0);
        break;
      }
      // The old preset's assignments go before the new ones come, so none of them stays behind on
      // the knob.
      if (id == m_lastID && m_lastOld != 0) ClearHiLvlKnob(m_synth, id);
      // The record is copied first: the writes below may run further rules.
      HiLvlPresetRecord record;
      std::memcpy(record.bytes, BankRecords() + kHiLvlRecordBytes * static_cast<size_t>(value - 1), kHiLvlRecordBytes);
      // The first four sub-assignments of the record fill the four PID rows; an unused one gives
      // 0.
      for (int n = 1; n <= 4; ++n) {
        int32_t target = HiLvlSubTarget(HiLvlSub(record.bytes, n));
        SetValue(KnobPIDID(K, n), IsValidHiLvlTarget(target) ? target : 0);
      }
      break;
    }
    case Row::PID: {
      int preset = GetValue(KnobPresetID(K));
      // Without a preset there is no record to take an assignment from.
      if (preset == 0) break;
      HiLvlPresetRecord record;
      std::memcpy(record.bytes, BankRecords() + kHiLvlRecordBytes * static_cast<size_t>(preset - 1), kHiLvlRecordBytes);
      for (int m = 1; m <= kHiLvlSubCount; ++m) {
        // The first sub-assignment with the chosen target wins. It is copied to the place of this
        // PID, whichever position it has in the record.
        if (HiLvlSubTarget(HiLvlSub(record.bytes, m)) == value) {
          WriteHiLvlAssignment(m_synth, HiLvlSub(record.bytes, m), ref.sub - 1, K - 1);
          break;
        }
      }
      break;
    }
    case Row::SubTarget: {
      if (unchanged) break;
      HighLevelParameter* knob = GetKnob(K);
      // The member is stored under its parameter, so the old one has to be found through the old
      // target.
      if (m_lastID != -1 && IsValidHiLvlTarget(m_lastOld)) {
        int old = HiLvlTargetParamID(m_lastOld);
        if (old != -1) knob->RemoveMember(old);
      }
      int parameter = HiLvlTargetParamID(value);
      // Target 0 ends here: the old member is gone and no new one is added.
      if (parameter == -1) break;
      knob->AddMember(parameter, BuildChain(K, ref.sub, parameter), m_progEdit, m_progStorage);
      ReapplyKnob(K);
      break;
    }
    case Row::Translate:
      if ((id == m_lastID && value == m_lastOld) || value > 7) break;
      // The translator's class depends on the type, so the chain is built anew rather than
      // adjusted.
      if (RebuildMember(K, ref.sub)) ReapplyKnob(K);
      break;
    case Row::Chain:
      // Nothing follows the last element, so its flag has no effect on the chain.
      if (unchanged || ref.element == kElements) break;
      OnChainChanged(ref);
      break;
    case Row::Opt1:
    case Row::Opt2:
    case Row::Opt3:
    case Row::Opt4:
    case Row::Opt5:
    case Row::Opt6: {
      if (!IsCurve(GetValue(ElementID(ref.element, K, ref.sub))) || unchanged) break;
      int parameter = HiLvlTargetParamID(GetValue(SubTargetID(K, ref.sub)));
      if (parameter == -1) break;
      // Min, max and step are changed in the existing translator, without a rebuild. Translators
      // count from 0, elements from 1; where no curve translator is found, nothing happens.
      auto* tr = dynamic_cast<Base_ValueTranslator*>(GetKnob(K)->GetTranslator(parameter, ref.element - 1));
      if (tr == nullptr) break;
      if (ref.row == Row::Opt1) tr->SetMin(value);
      if (ref.row == Row::Opt2) tr->SetMax(value);
      // The row holds tenths: 25 becomes a step of 2.5.
      if (ref.row == Row::Opt3) tr->SetStep(static_cast<float>(value / 10.0));
      ReapplyKnob(K);
      break;
    }
    case Row::KnobValue:
      // This is the knob's own movement, so it goes to the members directly and does not look at
      // m_knobsHeld.
      GetKnob(K)->SetValue(value);
      break;
    case Row::None:
      break;
  }
}

void CHighLevelParamSectionImpl::RefreshAll(const ModeTransition*) {
  // The section is announced before the rows are reset; the transition is not used.
  PostSectionChanged();
  ResetHiLvlParams(m_synth);
}

void ResetHiLvlParams(IRemoteSynth* synth) {
  auto* section =
      synth != nullptr ? dynamic_cast<CHighLevelParamSectionImpl*>(synth->GetHighLevelParamSection()) : nullptr;
  if (section == nullptr) return;
  // SVF_ALL, unlike the preset transfer, which writes with SVF_NOTIFY alone.
  auto zero = [&](int id) { section->SetValueEx(id, 0, SVF_ALL, 0); };
  // Presets go first: once they are 0, the PID rule finds no preset and copies no assignment while
  // the PID rows are cleared.
  for (int K = 1; K <= 4; ++K) zero(KnobPresetID(K));
  for (int n = 1; n <= 4; ++n) zero(KnobPIDID(1, n));
  // Knob 1's sub-assignments 4 to 15 have no PID row of their own, so their targets are cleared
  // directly.
  for (int s = 4; s < 16; ++s) zero(SubTargetID(1, s));
  for (int K = 2; K <= 4; ++K) {
    for (int n = 1; n <= 4; ++n) zero(KnobPIDID(K, n));
  }
  for (int K = 1; K <= 4; ++K) zero(KnobValueID(K));
}

}  // namespace N58237
