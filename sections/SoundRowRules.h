#pragma once
// Row rules the program, combination and multi play sections share: the arpeggiator, drum-track
// and control-block rows, given by their names (the row structs of TimbreSetIds; the program play
// section lays them out from a base id), and the insert and master effects of the combination and
// the multi. Each function adjusts a copy of a row (ParamInfo) and returns whether it owns the id;
// the section reads values through the callables (the live value, the stored value, or whether an
// effect type is a double-size one).
#include <functional>
#include <vector>

#include "model/ParamInfo.h"
#include "model/RecordSizes.h"
#include "sections/TimbreSetIds.h"

namespace N58237 {

using RowValueFn = std::function<int(int id)>;
using RowTestFn = std::function<bool(int id)>;

// A control block: the source is locked while the block is off; tempo, note length and times
// while its sync switch is off.
bool ApplyControlRowRules(const ControlBlockRows& rows, int id, const RowValueFn& reads, ParamInfo* out);

// An arpeggiator: the pattern list, the pattern-dependent ranges of gate and velocity, and the
// key and velocity ranges whose ends bound each other.
bool ApplyArpRowRules(const ArpRows& rows, int id, const RowValueFn& stored, IStringConverter* patterns,
                      ParamInfo* out);

// The drum track: the preset pattern list while the bank is Preset, and the rows locked while
// the trigger mode is Start Immediately (its keyboard zone does not apply), whose key and
// velocity ends bound each other.
bool ApplyDrumTrackRowRules(const DrumTrackRows& rows, int id, const RowValueFn& reads, const RowValueFn& stored,
                            IStringConverter* presetPatterns, ParamInfo* out);

// The same blocks laid out from a base id, as the program play section keeps them: a control
// block's rows at base + 0..7, an arpeggiator's at base + 0..0x0D, the drum track's at
// base + 0..0x0A (TimbreSetIds names each row of the combination's and the multi's).
constexpr ControlBlockRows ControlBlockRowsAt(int base) {
  return {base, base + 1, base + 2, base + 6, base + 4, base + 5, base + 7};
}
constexpr ArpRows ArpRowsAt(int base) {
  return {base, base + 3, base + 4, base + 0x0A, base + 0x0B, base + 0x0C, base + 0x0D};
}
constexpr DrumTrackRows DrumTrackRowsAt(int base) {
  return {base, base + 1, base + 2, base + 3, base + 5, base + 6, base + 7, base + 8, base + 0x0A};
}
bool ApplyControlRowRules(int id, int base, const RowValueFn& reads, ParamInfo* out);
bool ApplyArpRowRules(int id, int base, const RowValueFn& stored, IStringConverter* patterns, ParamInfo* out);
bool ApplyDrumTrackRowRules(int id, int base, const RowValueFn& reads, const RowValueFn& stored,
                            IStringConverter* presetPatterns, ParamInfo* out);

// The two master effects: a double-size MFX1 hides or locks MFX2's rows.
bool ApplyMasterFxRowRules(const MasterEffectRows& rows, int id, const RowTestFn& isDouble, ParamInfo* out);

// The five insert effects: a double-size slot (IsDoubleEffectType, model/RecordSizes.h) hides the
// next slot's rows and caps the type ranges around it; a chaining slot's outputs are locked unless the slot before its
// chain target is double. stored(id) reads a row's stored value.
bool ApplyInsertEffectRowRules(const InsertEffectRows& rows, int id, const RowValueFn& stored, ParamInfo* out);

// The rows whose ranges or flags depend on IFX slot k's type (the next slot's rows), in the order
// they are announced after a type change.
std::vector<int> InsertEffectTypeDependants(const InsertEffectRows& rows, int slot);

// The output rows of the slot whose chain switch or chain target is id; empty for other ids.
std::vector<int> InsertEffectChainDependants(const InsertEffectRows& rows, int id);

// The on/off rows of IFX2-IFX5, which a double-size neighbour only hides: they still take a
// received value.
constexpr bool IsHideableInsertOnOff(const InsertEffectRows& rows, int id) { return id > rows.on && id < rows.on + 5; }

// The wire form of a play-mode row's value: the three chain-target rows at chainBase..+2
// travel as the distance to the next slot, bus rows as their instrument codes (WireEncodeBus);
// WireToRowValue undoes it for a received value.
int RowValueToWire(const ParamInfo& row, int value, int chainBase);
int WireToRowValue(const ParamInfo& row, int value, int chainBase);

}  // namespace N58237
