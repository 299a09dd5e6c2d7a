#include "sections/FXSection.h"

#include <algorithm>
#include <array>

#include "model/ParamTablePool.h"
#include "teska_tables/RowIds.h"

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

// The rules of the delays built from the shared tempo-delay blocks: three lines on one indicator
// (L/C/R), two lines with their fine adjust (stereo), and the two taps of a multitap.
constexpr DelayRule kLCRRule(int max) {
  namespace t = ids::Fx078;
  return {max,
          3,
          {{{t::kTempo, t::kLine1Note, t::kLine1Times, -1, t::kTimeOver},
            {t::kTempo, t::kLine2Note, t::kLine2Times, -1, t::kTimeOver},
            {t::kTempo, t::kLine3Note, t::kLine3Times, -1, t::kTimeOver}}}};
}
constexpr DelayRule kStereoRule(int max) {
  namespace t = ids::Fx079;
  return {max,
          2,
          {{{t::kTempo, t::kLine1Note, t::kLine1Times, t::kLine1Adjust, t::kLine1Over},
            {t::kTempo, t::kLine2Note, t::kLine2Times, t::kLine2Adjust, t::kLine2Over}}}};
}
// Two lines of one tempo, each with its own indicator.
constexpr DelayRule TwoLineRule(int max, int tempo, int note1, int times1, int over1, int note2, int times2,
                                int over2) {
  return {max, 2, {{{tempo, note1, times1, -1, over1}, {tempo, note2, times2, -1, over2}}}};
}
#define TESKA_TWO_LINE_RULE(max, T)                                                                        \
  TwoLineRule(max, T::kTempo, T::kLine1Note, T::kLine1Times, T::kLine1Over, T::kLine2Note, T::kLine2Times, \
              T::kLine2Over)
#define TESKA_MULTITAP_RULE(T, m)                                                                    \
  TwoLineRule(131071, T::kMultitap##m##Tempo, T::kMultitap##m##Tap1Note, T::kMultitap##m##Tap1Times, \
              T::kMultitap##m##Tap1Over, T::kMultitap##m##Tap2Note, T::kMultitap##m##Tap2Times,      \
              T::kMultitap##m##Tap2Over)

// The rule of a type; null for types without tempo-synchronised delays. Types that share a rule
// have the same rows (143, 150 and 170; 165 and 168; 78 and 191; 79 and 192).
const DelayRule* FindDelayRule(int type) {
  static const DelayRule k63 = {
      253952, 1, {{{ids::Fx063::kTempo, ids::Fx063::kLine1Note, ids::Fx063::kLine1Times, -1, ids::Fx063::kLine1Over}}}};
  static const DelayRule k78 = kLCRRule(262143);
  static const DelayRule k191 = kLCRRule(524287);
  static const DelayRule k79 = kStereoRule(131071);
  static const DelayRule k192 = kStereoRule(262143);
  static const DelayRule k80 = TESKA_TWO_LINE_RULE(131071, ids::Fx080);
  static const DelayRule k81 = TESKA_TWO_LINE_RULE(122431, ids::Fx081);
  static const DelayRule k82 = TESKA_TWO_LINE_RULE(131071, ids::Fx082);
  static const DelayRule k83 = {
      261663, 1, {{{ids::Fx083::kTempo, ids::Fx083::kLine1Note, ids::Fx083::kLine1Times, -1, ids::Fx083::kLine1Over}}}};
  static const DelayRule k135 = TESKA_MULTITAP_RULE(ids::Fx135, 1);
  static const DelayRule k143 = TESKA_MULTITAP_RULE(ids::Fx143, 1);
  static const DelayRule k156 = TESKA_MULTITAP_RULE(ids::Fx156, 1);
  static const DelayRule k161 = TESKA_MULTITAP_RULE(ids::Fx161, 1);
  static const DelayRule k165 = TESKA_MULTITAP_RULE(ids::Fx165, 1);
  static const DelayRule k171 = [] {
    DelayRule first = TESKA_MULTITAP_RULE(ids::Fx171, 1);
    DelayRule second = TESKA_MULTITAP_RULE(ids::Fx171, 2);
    return DelayRule{131071, 4, {{first.lines[0], first.lines[1], second.lines[0], second.lines[1]}}};
  }();
  static const DelayRule k186 = TESKA_TWO_LINE_RULE(253952, ids::Fx186);
  static const DelayRule k190 = {
      522802, 1, {{{ids::Fx190::kTempo, ids::Fx190::kLine1Note, ids::Fx190::kLine1Times, -1, ids::Fx190::kLine1Over}}}};
#undef TESKA_TWO_LINE_RULE
#undef TESKA_MULTITAP_RULE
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

// The slot was replaced (a dump, a load, a copy): its indicators are the ones it came with, as the
// instrument computed them. They are computed here only when an input changes.
void CFXSectionImpl::Refresh() { PostSectionChanged(); }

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
  if (type == kGraphicEQType && ch >= ids::Fx008::kBand1 && ch <= ids::Fx008::kBand7) {
    int set = std::clamp(GetStoredValue(IdBase() + ids::Fx008::kEqType), 0, 11);
    out->name = kEQBandNames[set][ch - ids::Fx008::kBand1];
  } else if (type == kAutoReverseType && ch == ids::Fx076::kReverseTime) {
    out->maxValue = GetStoredValue(IdBase() + ids::Fx076::kRecMode) == 1 ? 222 : 354;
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
    if (ch == ids::Fx008::kEqType) Refresh();
  } else if (type == kAutoReverseType) {
    if (ch == ids::Fx076::kRecMode) PostParamInfoChanged(IdBase() + ids::Fx076::kReverseTime);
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
