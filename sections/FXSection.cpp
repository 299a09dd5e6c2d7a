#include "sections/FXSection.h"

#include <algorithm>
#include <array>

#include "model/ParamTablePool.h"

namespace N58237 {

namespace {

// Notes per whole note by "Base Note" index.
constexpr std::array<int64_t, 10> kNotesPerWhole = {32, 24, 16, 12, 8, 6, 4, 3, 2, 1};

constexpr int kGraphicEQType = 8;
constexpr int kAutoReverseType = 76;

// The graphic EQ's band captions by its Type (12 sets of 7).
constexpr const char* kEQBandNames[12][7] = {
    {"80Hz", "220Hz", "500Hz", "1kHz", "2.5kHz", "6.3kHz", "16kHz"},
    {"120Hz", "320Hz", "630Hz", "1.2kHz", "3.2kHz", "8kHz", "18kHz"},
    {"63Hz", "180Hz", "550Hz", "1.2kHz", "3.2kHz", "7.5kHz", "18kHz"},
    {"80Hz", "120Hz", "420Hz", "1.5kHz", "3kHz", "6.5kHz", "10kHz"},
    {"160Hz", "320Hz", "750Hz", "1.5kHz", "3kHz", "6kHz", "12kHz"},
    {"120Hz", "250Hz", "500Hz", "1kHz", "2kHz", "4kHz", "8kHz"},
    {"80Hz", "120Hz", "160Hz", "250Hz", "320Hz", "500Hz", "630Hz"},
    {"63Hz", "120Hz", "250Hz", "500Hz", "1kHz", "2kHz", "4kHz"},
    {"800Hz", "1kHz", "1.2kHz", "1.6kHz", "2.5kHz", "3.2kHz", "4kHz"},
    {"320Hz", "500Hz", "800Hz", "1.2kHz", "2kHz", "3.2kHz", "5kHz"},
    {"5kHz", "6.3kHz", "8kHz", "10kHz", "12.5kHz", "16kHz", "18kHz"},
    {"1kHz", "2kHz", "4kHz", "6.3kHz", "8kHz", "12.5kHz", "16kHz"},
};

// One delay line of a tempo-synchronised delay: its tempo row, note and multiplier rows, its
// adjust row (-1 for none) and the indicator it sets. Lines sharing an indicator set it when any
// of them is over.
struct DelayLine {
  int bpm, note, times, adjust, indicator;
};

struct DelayRule {
  int maxSamples;
  int count;
  std::array<DelayLine, 4> lines;
};

constexpr DelayRule kLCRRule(int max) {
  return {max, 3, {{{0x00, 0x02, 0x03, -1, 0x0B}, {0x00, 0x05, 0x06, -1, 0x0B}, {0x00, 0x08, 0x09, -1, 0x0B}}}};
}
constexpr DelayRule kStereoRule(int max) {
  return {max, 2, {{{0x00, 0x02, 0x03, 0x04, 0x05}, {0x00, 0x06, 0x07, 0x08, 0x09}}}};
}
// Two lines on one tempo row: (bpm+1, bpm+2) and (bpm+3, bpm+4) -> indicator, indicator+1.
constexpr DelayRule kPairRule(int bpm, int indicator) {
  return {131071, 2, {{{bpm, bpm + 1, bpm + 2, -1, indicator}, {bpm, bpm + 3, bpm + 4, -1, indicator + 1}}}};
}

// The rule of a type; null for types without tempo-synchronised delays.
const DelayRule* FindDelayRule(int type) {
  static const DelayRule k63 = {253952, 1, {{{0x0F, 0x10, 0x11, -1, 0x12}}}};
  static const DelayRule k78 = kLCRRule(262143);
  static const DelayRule k191 = kLCRRule(524287);
  static const DelayRule k79 = kStereoRule(131071);
  static const DelayRule k192 = kStereoRule(262143);
  static const DelayRule k80 = {131071, 2, {{{0x11, 0x12, 0x14, -1, 0x00}, {0x11, 0x13, 0x15, -1, 0x01}}}};
  static const DelayRule k81 = {122431, 2, {{{0x1A, 0x1B, 0x1D, -1, 0x0C}, {0x1A, 0x1C, 0x1E, -1, 0x0D}}}};
  static const DelayRule k82 = {131071, 2, {{{0x17, 0x18, 0x1A, -1, 0x00}, {0x17, 0x19, 0x1B, -1, 0x01}}}};
  static const DelayRule k83 = {261663, 1, {{{0x01, 0x02, 0x03, -1, 0x1E}}}};
  static const DelayRule k135 = kPairRule(0x16, 0x1F);
  static const DelayRule k143 = kPairRule(0x0F, 0x18);
  static const DelayRule k156 = kPairRule(0x0E, 0x17);
  static const DelayRule k161 = kPairRule(0x17, 0x20);
  static const DelayRule k165 = kPairRule(0x11, 0x1A);
  static const DelayRule k171 = {131071,
                                 4,
                                 {{{0x0A, 0x0B, 0x0C, -1, 0x1B},
                                   {0x0A, 0x0D, 0x0E, -1, 0x1C},
                                   {0x12, 0x13, 0x14, -1, 0x1E},
                                   {0x12, 0x15, 0x16, -1, 0x1F}}}};
  static const DelayRule k186 = {253952, 2, {{{0x12, 0x13, 0x15, -1, 0x09}, {0x12, 0x14, 0x16, -1, 0x0A}}}};
  static const DelayRule k190 = {522802, 1, {{{0x0C, 0x0D, 0x0E, -1, 0x10}}}};
  switch (type) {
    case 63:
      return &k63;
    case 78:
      return &k78;
    case 191:
      return &k191;
    case 79:
      return &k79;
    case 192:
      return &k192;
    case 80:
      return &k80;
    case 81:
      return &k81;
    case 82:
      return &k82;
    case 83:
      return &k83;
    case 135:
      return &k135;
    case 143:
    case 150:
    case 170:
      return &k143;
    case 156:
      return &k156;
    case 161:
      return &k161;
    case 165:
    case 168:
      return &k165;
    case 171:
      return &k171;
    case 186:
      return &k186;
    case 190:
      return &k190;
    default:
      return nullptr;
  }
}

bool IsDelayInput(const DelayRule& rule, int ch) {
  for (int i = 0; i < rule.count; ++i) {
    const DelayLine& line = rule.lines[i];
    if (ch == line.bpm || ch == line.note || ch == line.times || (line.adjust >= 0 && ch == line.adjust)) return true;
  }
  return false;
}

bool IsDelayIndicator(const DelayRule& rule, int ch) {
  for (int i = 0; i < rule.count; ++i) {
    if (ch == rule.lines[i].indicator) return true;
  }
  return false;
}

}  // namespace

bool IsDelayTimeOver(int maxSamples, int currentTempo, int bpm, int note, int times, int adjust) {
  int64_t tempo = bpm >= 4000 ? bpm : currentTempo;
  if (note < 0 || note >= static_cast<int>(kNotesPerWhole.size()) || tempo <= 0) return false;
  int64_t ms = static_cast<int64_t>(times) * 24000000 / (tempo * kNotesPerWhole[note]);
  int64_t needed = static_cast<int64_t>(adjust) * ms * 48 / 10000 + ms * 48;
  return maxSamples < needed;
}

void CFXSectionImpl::Init(IHostProxy* owner, int effectType, int partCode, int idBase, uint8_t* slot) {
  int type = ClampEffectType(effectType);
  m_type.store(type, std::memory_order_release);
  InitSection(owner, GetEffectTypeTable(type), idBase, partCode, slot, kEffectSlotBytes, GetEffectDefaultRecord(type));
}

void CFXSectionImpl::SetEffectType(int effectType) {
  // Only atomic fields change, so a reader on another thread sees the old or the new type's table;
  // the init values come from the type in GetParamInfo.
  int type = ClampEffectType(effectType);
  IHostProxy* owner = Owner();
  PMID pmid = owner != nullptr ? owner->GetSaveOptionByte() : 0;
  m_type.store(type, std::memory_order_release);
  BindTable(CParamTablePool::Get(GetEffectTypeTable(type), pmid));
}

void CFXSectionImpl::Refresh() {
  PostSectionChanged();
  int type = GetEffectType();
  if (type == 78 || type == 79) UpdateDelayOverFlags();
}

void CFXSectionImpl::UpdateDelayOverFlags() {
  const DelayRule* rule = FindDelayRule(GetEffectType());
  if (rule == nullptr) return;
  IHostProxy* owner = Owner();
  int currentTempo = owner != nullptr ? owner->GetCurrentTempo() : 12000;
  int base = IdBase();
  // Lines sharing an indicator are combined; each indicator is written once, in line order.
  std::array<int, 4> indicators{};
  std::array<bool, 4> over{};
  int distinct = 0;
  for (int i = 0; i < rule->count; ++i) {
    const DelayLine& line = rule->lines[i];
    int adjust = line.adjust >= 0 ? GetValue(base + line.adjust) : 0;
    bool lineOver = IsDelayTimeOver(rule->maxSamples, currentTempo, GetValue(base + line.bpm),
                                    GetValue(base + line.note), GetValue(base + line.times), adjust);
    int slot = 0;
    while (slot < distinct && indicators[slot] != line.indicator) ++slot;
    if (slot == distinct) {
      indicators[distinct++] = line.indicator;
      over[slot] = false;
    }
    over[slot] = over[slot] || lineOver;
  }
  for (int slot = 0; slot < distinct; ++slot) {
    SetValueEx(base + indicators[slot], over[slot] ? 1 : 0, SVF_NOTIFY | SVF_FORCE, 0);
  }
}

bool CFXSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  // The base fill, with the init values of the current type's default record.
  CParamTable* table = Table();
  int type = GetEffectType();
  if (table == nullptr || out == nullptr || table->GetCount() == 0) return false;
  if (!table->FillRowCopy(static_cast<uint32_t>(index), IdBase(), Record(), GetEffectDefaultRecord(type), out)) {
    return false;
  }
  int ch = out->id & 0xFF;
  if (type == kGraphicEQType && ch >= 2 && ch <= 8) {
    int set = std::clamp(GetStoredValue(IdBase()), 0, 11);
    out->name = kEQBandNames[set][ch - 2];
  } else if (type == kAutoReverseType && ch == 8) {
    out->maxValue = GetStoredValue(IdBase()) == 1 ? 222 : 354;
  }
  const DelayRule* rule = FindDelayRule(type);
  if (rule != nullptr && out->id != -1 && IsDelayIndicator(*rule, ch)) out->flags |= PF_PROTECTED_LOW;
  return true;
}

void CFXSectionImpl::OnParamChanged(int id, int extra) {
  (void)extra;
  PostParamChanged(id);
  int ch = id & 0xFF;
  int type = GetEffectType();
  if (type == kGraphicEQType) {
    if (ch == 0) Refresh();
  } else if (type == kAutoReverseType) {
    if (ch == 0) PostParamInfoChanged(IdBase() + 8);
  } else if (const DelayRule* rule = FindDelayRule(type); rule != nullptr && IsDelayInput(*rule, ch)) {
    UpdateDelayOverFlags();
  }
}

void CFXSectionImpl::OnRcvParamChange(int id, int value, int extra) {
  ParamInfo row;
  if (!GetParamInfoByID(id, &row)) return;
  if (IsProtectedRow(row) || !IsValueType(row.type)) return;
  auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
  if (accessor == nullptr || row.buffer == nullptr) return;
  {
    CPvlScopedLock lock(ModelLock());
    accessor->SetRaw(row.buffer, row.offset, value);
  }
  OnParamChanged(id, extra);
}

}  // namespace N58237
