/*
 * Row lookups, edits and received changes all work on one selected kit: the kit index moves the
 * buffer a row points to, and the key comes from the row id. Within a layer, the switch, bank and
 * sample already stored decide the range, name list and read-only state of the rows after them.
 * SendParamChange carries local edits out, OnRcvParamChange stores what comes in, and
 * OnParamChanged refreshes or resets the rows that depend on a write. The selected kit is held
 * twice, as an atomic index and as the byte behind its selector row, and FollowKitRow brings them
 * together through Select.
 */
#include "sections/DrumKitSection.h"

#include "model/ExBankAccessors.h"
#include "model/SettingsRecords.h"
#include "model/SynthMemoryImage.h"
#include "teska_tables/Tables.h"

namespace N58237 {
namespace {

constexpr int kLayerBytes = 20;
constexpr int kFirstLayerRow = 13;
constexpr int kLastLayer = 8;
// Layer-relative row numbers.
constexpr int kSwitchRow = 13;
constexpr int kBankRow = 14;
constexpr int kSampleRow = 15;
constexpr int kStartOffsetRow = 16;
constexpr int kReverseRow = 17;
constexpr int kLastSoundRow = 29;  // rows 14..29 follow the layer switch
constexpr int kLastVelocityRow = 32;

constexpr int kBankROMMono = 0, kBankROMStereo = 1, kBankXLMono = 2, kBankXLStereo = 3, kFirstExBank = 4;

void MakeReadOnly(ParamInfo* out) { out->flags |= PF_PROTECTED; }

}  // namespace

void CDrumKitSectionImpl::Init(IHostProxy* owner, uint8_t* area, CGlobalSectionImpl* global, CExBankRegistry* registry,
                               IStringConverter* kitNames) {
  m_kit = 0;
  m_key = 0;
  // 255 lies outside both the kit range 0..47 and the key range 0..127, so the first Select counts
  // as new even for kit 0, key 0.
  m_lastKit = kNoneAnnounced;
  m_lastKey = kNoneAnnounced;
  m_kitNames = kitNames;
  InitSection(owner, &DrumKitTable, 0, PC_GLOBAL, area, int(SynthMemoryImage::kDrumKitSize), DrumKitInitRecord());
  m_global = global;
  if (area != nullptr) m_bank.Init("Drumkits", kKitCount, area, SynthMemoryImage::kDrumKitsSize);
  m_romMono.Init(true);
  m_romStereo.Init(true);
  m_xlMono.Init(true);
  m_xlStereo.Init(true);
  m_registry = registry;
  m_bankList.SetSource(registry);
  // The bank and sample-number rows of every layer and key share this section's own copies of
  // their two accessors, which see this registry only.
  BindExBankRegistry(registry);
}

ArraySelection CDrumKitSectionImpl::Select(int kit, int key) {
  // The cast turns a negative number into a very large one, so one comparison catches both ends:
  // kit -1 and kit 48 both become 47.
  kit = static_cast<unsigned>(kit) >= unsigned(kKitCount) ? kKitCount - 1 : kit;
  key = static_cast<unsigned>(key) >= unsigned(kKeyCount) ? kKeyCount - 1 : key;
  m_kit = kit;
  m_key = key;
  m_kitSelector = uint8_t(kit);
  m_keySelector = uint8_t(key);
  // Selecting the same pair again sends nothing to the instrument, but the section notice below is
  // still posted.
  if (kit != m_lastKit || key != m_lastKey) {
    IRemoteMIDI* link = Owner() != nullptr ? Owner()->GetRemoteMIDI() : nullptr;
    if (link != nullptr) link->SendDrumKitParamChange(kit, key, kKeySelectorRow, key);
    m_lastKit = kit;
    m_lastKey = key;
  }
  PostSectionChanged();
  return GetSelection();
}

// Row 56 gives (56 - 13) / 20 + 1 = layer 3 and position 56 - 40 = 16, its start offset row. Rows
// 153..172 belong to layer 8; from 173 on the result is false and both outputs stay untouched.
bool CDrumKitSectionImpl::LayerRow(int n, int* layer, int* position) {
  if (n < kFirstLayerRow) return false;
  int l = (n - kFirstLayerRow) / kLayerBytes + 1;
  if (l > kLastLayer) return false;
  *layer = l;
  *position = n - kLayerBytes * (l - 1);
  return true;
}

// Optional banks are numbered after the four fixed ones, so bank 4 is registry index 0. Banks
// 0..3, or a section without a registry, give null, which callers have to check.
const CExBankInfo* CDrumKitSectionImpl::ExBank(int bank) const {
  if (m_registry == nullptr || bank < kFirstExBank) return nullptr;
  return m_registry->GetBankAt(bank - kFirstExBank);
}

bool CDrumKitSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  if ((out->flags & PF_DRUMKEY) != 0) {
    // Each selector is a single byte of its own, so the offset within a kit record must not be
    // applied to it.
    out->offset = 0;
    out->initValue = 0;
    if ((out->id & 0xFF) == kKitSelectorRow) {
      out->buffer = &m_kitSelector;
      out->type = PT_LIST;
      if (m_kitNames != nullptr) out->converter = m_kitNames;
    } else {
      out->buffer = &m_keySelector;
    }
    return true;
  }
  uint8_t* area = Record();
  // The offset stays relative to one kit and the buffer carries the kit: kit 3 starts 3 *
  // kDrumKitSize bytes into the area. Without an area the buffer is null, which OnRcvParamChange
  // checks before it writes.
  out->buffer = area != nullptr ? area + size_t(m_kit.load()) * SynthMemoryImage::kDrumKitSize : nullptr;
  int layer = 0, position = 0;
  if (out->id >= 0 && LayerRow(out->id & 0xFF, &layer, &position)) ApplyLayerRules(out, layer, position);
  return true;
}

// Each rule reads only lower-numbered rows of the same layer, down to the switch, which reads
// none. Keep that direction: a value lookup that comes back through GetParamInfo then always ends.
void CDrumKitSectionImpl::ApplyLayerRules(ParamInfo* out, int layer, int position) {
  const int id = out->id;
  switch (position) {
    case kBankRow: {
      out->type = PT_LIST;
      // With no optional banks the list covers 0..3; two reported banks extend it to 0..5.
      out->maxValue = (m_registry != nullptr ? m_registry->GetBankCount() : 0) + 3;
      out->converter = &m_bankList;
      break;
    }
    case kSampleRow: {
      int bank = GetValue(id - 1);
      // The accessor is shared between rows, so it has to be given this row's bank on each lookup;
      // otherwise it would keep the bank of the row looked up before.
      if (auto* sample = dynamic_cast<CAcccessorU16ExBankSampleNum*>(out->accessor)) sample->SetBank(bank);
      IStringConverter* names = nullptr;
      switch (bank) {
        case kBankROMMono:
          names = &m_romMono;
          break;
        case kBankROMStereo:
          names = &m_romStereo;
          break;
        case kBankXLMono:
          names = &m_xlMono;
          break;
        case kBankXLStereo:
          names = &m_xlStereo;
          break;
        case kFirstExBank:
        case kFirstExBank + 1:
          if (const CExBankInfo* info = ExBank(bank)) names = info->GetNameConverter();
          break;
        default:
          break;
      }
      out->type = PT_LIST;
      if (names != nullptr) out->converter = names;
      if (out->converter != nullptr) {
        ValueRange range = out->converter->GetRange();
        out->minValue = range.min;
        out->maxValue = range.max;
      }
      // An empty name list yields a maximum below the minimum. The range is closed to a single
      // value and the row locked, so no caller sees an inverted range.
      if (out->maxValue < out->minValue) {
        MakeReadOnly(out);
        out->maxValue = out->minValue;
      }
      break;
    }
    case kStartOffsetRow: {
      int bank = GetValue(id - 2);
      int sample = GetValue(id - 1);
      int count = -1;  // -1: the row keeps its range
      if (bank == kBankROMMono) {
        count = m_romMono.GetStartOffsetCount(sample);
      } else if (bank == kBankROMStereo) {
        count = m_romStereo.GetStartOffsetCount(sample);
      } else if (bank == kBankXLMono || bank == kBankXLStereo) {
        MakeReadOnly(out);
      } else if (bank == kFirstExBank || bank == kFirstExBank + 1) {
        const CExBankInfo* info = ExBank(bank);
        const CExBankSample* s = info != nullptr ? info->GetSample(sample) : nullptr;
        count = s != nullptr ? s->startOffsetCount : 0;
      }
      if (count > 0) {
        out->maxValue = count;
      } else if (count == 0) {
        // A sample without start offsets plays from its start whatever the field holds: the row
        // is read-only, and reading it leaves the kit as it is.
        MakeReadOnly(out);
      }
      break;
    }
    case kReverseRow: {
      int bank = GetValue(id - 3);
      int sample = GetValue(id - 2);
      bool disabled = false;
      if (bank == kBankROMMono) {
        disabled = m_romMono.IsReverseDisabled(sample);
      } else if (bank == kBankROMStereo) {
        disabled = m_romStereo.IsReverseDisabled(sample);
      } else if (bank == kBankXLMono || bank == kBankXLStereo) {
        disabled = true;
      } else if (bank == kFirstExBank || bank == kFirstExBank + 1) {
        const CExBankInfo* info = ExBank(bank);
        const CExBankSample* s = info != nullptr ? info->GetSample(sample) : nullptr;
        disabled = s == nullptr || s->reverseDisabled != 0;
      }
      if (disabled) MakeReadOnly(out);
      break;
    }
    default:
      break;
  }
  // A layer that is off shows its sound rows read-only; its switch and velocity rows stay editable.
  if (position > kSwitchRow && position <= kLastSoundRow) {
    // For key 2, row 56 the id is 568 and the position 16, so the switch is 568 - 16 + 13 = 565,
    // which is key 2, row 53, the first row of layer 3.
    int switchId = id - position + kSwitchRow;
    if (GetValue(switchId) == 0) MakeReadOnly(out);
  }
  (void)layer;
}

void CDrumKitSectionImpl::FollowKitRow(int id) {
  // The kit-selector row is the selection's kit: a kit written there becomes the selected kit at
  // once, so that a key selected before anyone reads the row back keeps that kit.
  if (id < 0 || (id & 0xFF) != kKitSelectorRow || m_kitSelector == m_kit.load()) return;
  // Select writes the clamped kit to both copies, so a selector byte of 60 becomes 47 and the next
  // call returns at the comparison above.
  Select(m_kitSelector, m_key.load());
}

void CDrumKitSectionImpl::SendParamChange(const ParamInfo& row) {
  int n = row.id & 0xFF;
  // This runs before the filter below, which drops the kit selector row: a new kit reaches the
  // instrument through Select instead. Other rows are sent with their key taken from the id, so
  // 0x0510 goes out as key 5, row 16.
  FollowKitRow(row.id);
  if (Owner() == nullptr || row.id < 0 || n <= kKitSelectorRow) return;
  int value = 0;
  if (!ReadRowRaw(row, &value)) return;
  if (row.flags == PF_WIRE_BUS2) value = WireEncodeBus(PF_WIRE_BUS2, value);
  IRemoteMIDI* link = Owner()->GetRemoteMIDI();
  if (link != nullptr) link->SendDrumKitParamChange(m_kit.load(), (row.id >> 8) & 0xFF, n, value);
}

void CDrumKitSectionImpl::OnParamChanged(int id, int extra) {
  PostParamChanged(id);
  FollowKitRow(id);
  int layer = 0, position = 0;
  if (id < 0 || !LayerRow(id & 0xFF, &layer, &position)) return;
  switch (position) {
    case kSwitchRow: {
      // Layer 8 has no velocity rows, so its refresh stops at position 29: switching layer 1
      // refreshes rows 14..32, layer 8 rows 154..169.
      int last = layer < kLastLayer ? kLastVelocityRow : kLastSoundRow;
      for (int p = kSwitchRow + 1; p <= last; ++p) PostParamInfoChanged(id - kSwitchRow + p);
      break;
    }
    case kBankRow:
      PostParamInfoChanged(id + 1);
      PostParamInfoChanged(id + 2);
      PostParamInfoChanged(id + 3);
      // A new sample plays from its start, as on the instrument: the reset writes through the
      // read-only row of a sample without start offsets.
      SetValueEx(id + 2, 0, SVF_NOTIFY | SVF_FORCE, extra);
      // A bank the instrument reported keeps its sample; an edited one starts from sample 0.
      if (extra != kExtraReceived) SetValueEx(id + 1, 0, SVF_ALL, extra);
      break;
    case kSampleRow:
      PostParamInfoChanged(id + 1);
      SetValueEx(id + 1, 0, SVF_NOTIFY | SVF_FORCE, extra);
      PostParamInfoChanged(id + 2);
      break;
    default:
      break;
  }
}

void CDrumKitSectionImpl::OnRcvParamChange(int id, int kit, int value, int extra) {
  if (kit < 0 || kit >= kKitCount) return;
  bool changed = false;
  if (kit != m_kit.load()) {
    // The kit is taken over without calling Select, so the change is not announced back to the
    // instrument that reported it.
    m_kit = kit;
    m_key = 0;
    m_kitSelector = uint8_t(kit);
    m_keySelector = 0;
    changed = true;
  }
  ParamInfo row;
  auto* accessor = GetParamInfoByID(id, &row) ? dynamic_cast<const IAccessorI*>(row.accessor) : nullptr;
  if (accessor == nullptr || row.buffer == nullptr || IsProtectedRow(row) || row.type == PT_LABEL ||
      row.type == PT_STRING) {
    if (changed) PostSectionChanged();
    return;
  }
  if (row.flags == PF_WIRE_BUS2) value = WireDecodeBus(PF_WIRE_BUS2, value);
  {
    // The lock covers only the write and is released before the notices below, which may lead to
    // further writes.
    CPvlScopedLock lock(ModelLock());
    accessor->SetRaw(row.buffer, row.offset, value);
  }
  if (changed) {
    PostSectionChanged();
  } else {
    OnParamChanged(id, extra);
  }
}

}  // namespace N58237
