#pragma once
// Copying high-level presets into the rows of the high-level section of a model root: ordinary
// notifying writes (SVF_NOTIFY only, nothing sent), so that in PROGEDIT the section rebuilds the
// knobs' members as the rows arrive. Rows that the section disables at the moment of a write are
// refused, so the order of the writes matters. A model root whose high-level section is not
// CHighLevelParamSectionImpl gets no write.
#include <cstdint>

#include "link/interfaces/RemoteSynth.h"
#include "sections/HiLvlPresetRecord.h"

namespace N58237 {

class CHighLevelParamSectionImpl;

// The curve type, min, max, raw step, OPT4, OPT5 and OPT6 of one chain element (Translate id t).
void WriteHiLvlFields(CHighLevelParamSectionImpl* section, int t, const uint8_t* bytes7);
// The sixteen sub-assignments of record into the knob of a KNOB id (hilvl::KnobPresetID(1..4));
// any other id does nothing.
void ApplyHiLvlKnob(IRemoteSynth* synth, int knobID, const HiLvlPresetRecord& record);
// ApplyHiLvlKnob with the Off template: the knob's sixteen targets become 0.
void ClearHiLvlKnob(IRemoteSynth* synth, int knobID);
// The record's sub-assignments into knob 1 with their first chain element only.
void LoadHiLvlPreset(IRemoteSynth* synth, const HiLvlPresetRecord& record);
// One sub-assignment (36 bytes) into sub-assignment pid (0..3) of knob index knob (0..3).
void WriteHiLvlAssignment(IRemoteSynth* synth, const uint8_t* sub, int pid, int knob);

}  // namespace N58237
