#pragma once
// Row rules the program, combination and multi play sections share: the arpeggiator, drum-track,
// control-block and master-effect rows keep the same layout under a section-specific base id.
// Each function adjusts a copy of a row (ParamInfo) and returns whether it owns the id; the
// section reads values through the callables (the live value, the stored value, or whether an
// effect type is a double-size one).
#include <functional>

#include "model/ParamInfo.h"

namespace N58237 {

using RowValueFn = std::function<int(int id)>;
using RowTestFn = std::function<bool(int id)>;

// A control block at base: the row at base + 2 is locked while base + 1 is off; the rows at
// base + 4, + 5 and + 7 while base + 6 is off.
bool ApplyControlRowRules(int id, int base, const RowValueFn& reads, ParamInfo* out);

// An arpeggiator at base: the pattern list (base), the resolution-dependent ranges of base + 3
// and base + 4, and the two low/high pairs at base + 0x0A..0x0D that bound each other.
bool ApplyArpRowRules(int id, int base, const RowValueFn& stored, IStringConverter* patterns, ParamInfo* out);

// The drum track at base: the preset pattern list of base + 1 while base + 0 selects presets,
// and the rows locked while base + 2 is off, whose low/high pairs bound each other.
bool ApplyDrumTrackRowRules(int id, int base, const RowValueFn& reads, const RowValueFn& stored,
                            IStringConverter* presetPatterns, ParamInfo* out);

// The two master effects whose types sit at base and base + 1: a double-size first effect hides
// or locks the second one's rows.
bool ApplyMasterFxRowRules(int id, int base, const RowTestFn& isDouble, ParamInfo* out);

// The wire form of a play-mode row's value: the three chain-destination rows at chainBase..+2
// travel as the distance to the next slot, bus rows as their instrument codes (WireEncodeBus);
// WireToRowValue undoes it for a received value.
int RowValueToWire(const ParamInfo& row, int value, int chainBase);
int WireToRowValue(const ParamInfo& row, int value, int chainBase);

}  // namespace N58237
