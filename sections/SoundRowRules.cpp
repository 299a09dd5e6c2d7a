/*
 * Adjusts copies of parameter rows to the current values of the rows they depend on, by narrowing
 * ranges, setting list converters and adding hide or lock flags. Each rule function compares the
 * id with the rows of its block and leaves the row untouched when none matches, so a caller can
 * try several in turn. Flags are only added, so the caller must start from a fresh copy of the
 * row. Two further functions list the rows to announce again after an insert effect's type or
 * chaining changes, and the last two convert values between row and wire form.
 */
#include "sections/SoundRowRules.h"

#include <utility>

#include "model/StringConverter.h"

namespace N58237 {

namespace {
constexpr uint32_t kHidden = 0x2 | PF_HIDDEN;
// Locks the row as well as hiding it; type and on/off rows get kHidden instead.
constexpr uint32_t kGone = PF_PROTECTED | PF_HIDDEN;
}  // namespace

bool ApplyControlRowRules(const ControlBlockRows& rows, int id, const RowValueFn& reads, ParamInfo* out) {
  if (id == rows.source) {
    if (reads(rows.on) == 0) out->flags |= PF_PROTECTED;
  } else if (id == rows.tempo || id == rows.noteLength || id == rows.times) {
    if (reads(rows.sync) == 0) out->flags |= PF_PROTECTED;
  } else {
    return false;
  }
  return true;
}

bool ApplyArpRowRules(const ArpRows& rows, int id, const RowValueFn& stored, IStringConverter* patterns,
                      ParamInfo* out) {
  if (id == rows.pattern) {
    out->type = PT_LIST;
    out->converter = patterns;
    out->minValue = patterns->GetRange().min;
    out->maxValue = patterns->GetRange().max;
  } else if (id == rows.gate || id == rows.velocity) {
    // A user pattern (number 5 and above) also offers "Step" (and the velocity "Key" and "Step").
    bool user = stored(rows.pattern) > 4;
    // Stored pattern 4 gives upper ends of 100 for gate and 128 for velocity; pattern 5 gives 101
    // and 129.
    out->maxValue = id == rows.gate ? (user ? 101 : 100) : (user ? 129 : 128);
  } else if (id == rows.topKey || id == rows.topVelocity) {
    // With a stored bottom of 36 and top of 60, the top starts at 36 and the bottom ends at 60:
    // the two may meet but not cross.
    out->minValue = stored(id == rows.topKey ? rows.bottomKey : rows.bottomVelocity);
  } else if (id == rows.bottomKey || id == rows.bottomVelocity) {
    out->maxValue = stored(id == rows.bottomKey ? rows.topKey : rows.topVelocity);
  } else {
    return false;
  }
  return true;
}

bool ApplyDrumTrackRowRules(const DrumTrackRows& rows, int id, const RowValueFn& reads, const RowValueFn& stored,
                            IStringConverter* presetPatterns, ParamInfo* out) {
  bool off = false;
  if (id == rows.pattern) {
    if (reads(rows.bank) == 0) {  // the 606 preset patterns
      out->type = PT_LIST;
      out->converter = presetPatterns;
      out->minValue = presetPatterns->GetRange().min;
      // Only the lower end comes from the converter; the upper end is set here.
      out->maxValue = 605;
    }
    return true;
  }
  if (id == rows.option) {
    off = stored(rows.trigger) == 0;
  } else if (id == rows.bottomKey || id == rows.bottomVelocity) {
    off = stored(rows.trigger) == 0;
    // The bound is applied even while the row is locked, so range and lock do not depend on each
    // other.
    out->maxValue = stored(id == rows.bottomKey ? rows.topKey : rows.topVelocity);
  } else if (id == rows.topKey || id == rows.topVelocity) {
    off = stored(rows.trigger) == 0;
    out->minValue = stored(id == rows.topKey ? rows.bottomKey : rows.bottomVelocity);
  } else {
    return false;
  }
  if (off) out->flags |= PF_PROTECTED;
  return true;
}

// The program play section's blocks: the same rows, in the same order after their base.
bool ApplyControlRowRules(int id, int base, const RowValueFn& reads, ParamInfo* out) {
  return ApplyControlRowRules(ControlBlockRowsAt(base), id, reads, out);
}

bool ApplyArpRowRules(int id, int base, const RowValueFn& stored, IStringConverter* patterns, ParamInfo* out) {
  return ApplyArpRowRules(ArpRowsAt(base), id, stored, patterns, out);
}

bool ApplyDrumTrackRowRules(int id, int base, const RowValueFn& reads, const RowValueFn& stored,
                            IStringConverter* presetPatterns, ParamInfo* out) {
  return ApplyDrumTrackRowRules(DrumTrackRowsAt(base), id, reads, stored, presetPatterns, out);
}

bool ApplyMasterFxRowRules(const MasterEffectRows& rows, int id, const RowTestFn& isDouble, ParamInfo* out) {
  bool mfx1Double = isDouble(rows.mfx1Type);
  if (id == rows.mfx2Type) {
    if (mfx1Double) out->flags |= kHidden;
    // The cap holds whatever MFX1 is, because no master slot follows MFX2 to make room for a
    // double-size type.
    out->maxValue = kLastSingleEffectType;
  } else if (id == rows.mfx2On) {
    if (mfx1Double) out->flags |= kHidden;
  } else if (id == rows.level2) {
    if (mfx1Double) out->flags |= kGone;
  } else if (id == rows.chain || id == rows.chainDirection || id == rows.chainLevel || id == rows.mfx2Channel) {
    if (mfx1Double) out->flags |= PF_PROTECTED;
  } else {
    return false;
  }
  return true;
}

namespace {
// The slot (0..count-1) of a family of rows that starts at first; -1 outside it.
int SlotOf(int id, int first, int count) { return id >= first && id < first + count ? id - first : -1; }
}  // namespace

bool ApplyInsertEffectRowRules(const InsertEffectRows& rows, int id, const RowValueFn& stored, ParamInfo* out) {
  // Slots outside 0 to 4 count as not double, so no type row beyond the family is read.
  auto dbl = [&](int slot) { return slot >= 0 && slot <= 4 && IsDoubleEffectType(stored(rows.type + slot)); };
  if (int s = SlotOf(id, rows.type, 5); s >= 0) {
    if (s > 0 && dbl(s - 1)) out->flags |= kHidden;
    // A double-size type needs the next slot free. With IFX3 double, IFX2 (s = 1) finds dbl(2) and
    // is limited to single types, while IFX4 (s = 3) is hidden.
    if (s == 4 || dbl(s + 1)) out->maxValue = kLastSingleEffectType;
    return true;
  }
  if (int s = SlotOf(id, rows.on, 5); s >= 0) {
    if (s > 0 && dbl(s - 1)) out->flags |= kHidden;
    return true;
  }
  // The slot a settings or output row belongs to.
  int slot = -1;
  bool output = false;
  for (int first : {rows.pan, rows.bus, rows.send1, rows.send2}) {
    if (int s = SlotOf(id, first, 5); s >= 0) slot = s, output = true;
  }
  // Each count must match its family's length, or the first rows of whatever follows would be
  // taken for a slot.
  for (auto [first, count] : {std::pair{rows.busBits, 5}, std::pair{rows.sendSelect, 5}, std::pair{rows.chain, 4},
                              std::pair{rows.chainTarget, 3}, std::pair{rows.channel, 5}}) {
    if (int s = SlotOf(id, first, count); s >= 0) slot = s;
  }
  if (slot < 0) return false;
  if (slot > 0 && dbl(slot - 1)) {
    out->flags |= kGone;
    return true;
  }
  // The test for slot 3 comes before the read because IFX5 has no chain row.
  if (!output || slot > 3 || stored(rows.chain + slot) != 1) return true;
  if (slot == 3) {  // IFX4 always chains into IFX5
    if (!dbl(3)) out->flags |= PF_PROTECTED;
    return true;
  }
  int target = stored(rows.chainTarget + slot);
  // The target counts slots from 1 and dbl from 0, so the slot before it is target - 2. If IFX1
  // chains to 4, dbl(2) asks about IFX3.
  bool beforeIsDouble = target >= 2 && target <= 5 && dbl(target - 2);
  if (!beforeIsDouble) out->flags |= PF_PROTECTED;
  return true;
}

std::vector<int> InsertEffectTypeDependants(const InsertEffectRows& rows, int slot) {
  int next = slot + 1;
  std::vector<int> out = {rows.type + next, rows.on + next};
  // The chain families are shorter than the others: for slot 2 (IFX3), next is 3, which has a
  // chain row but no chain target.
  if (next <= 2) out.push_back(rows.chainTarget + next);
  if (next <= 3) out.push_back(rows.chain + next);
  for (int first : {rows.pan, rows.bus, rows.send1, rows.send2, rows.busBits, rows.channel})
    out.push_back(first + next);
  return out;
}

std::vector<int> InsertEffectChainDependants(const InsertEffectRows& rows, int id) {
  int slot = SlotOf(id, rows.chain, 4);
  if (slot < 0) slot = SlotOf(id, rows.chainTarget, 3);
  if (slot < 0) return {};
  return {rows.pan + slot, rows.bus + slot, rows.send1 + slot, rows.send2 + slot};
}

int RowValueToWire(const ParamInfo& row, int value, int chainBase) {
  // The row at chainBase + 1 (IFX2) holding 5 is sent as 5 - 3 = 2; WireToRowValue turns 2 back
  // into 5.
  if (row.id >= chainBase && row.id <= chainBase + 2) return value - (2 + (row.id - chainBase));
  return WireEncodeBus(row.flags, value);
}

int WireToRowValue(const ParamInfo& row, int value, int chainBase) {
  if (row.id >= chainBase && row.id <= chainBase + 2) value += 2 + (row.id - chainBase);
  return WireDecodeBus(row.flags, value);
}

}  // namespace N58237
