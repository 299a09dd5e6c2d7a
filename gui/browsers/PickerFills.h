#pragma once
// What each list and parameter picker lists: the common fill of a parameter's values with their
// texts and the leaves' variants (sample and effect categories, programs by category and bank,
// the high-level presets and targets, the tone-adjust, AMS-source and easy-edit targets), as
// BrowserItems from the model. A parameter without a section or row gives an empty list.
//
// Thread contract: the GUI thread (they read the model's sections).
#include <cstdint>

#include "gui/browsers/BrowserItems.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/ToneAdjustAssign.h"

namespace N58237 {

// The section a picker reads and writes for (kind, ParamID); null when there is none.
ISection* PickerSection(IRemoteSynth* synth, int kind, int paramId);
// The value of (kind, ParamID); -1 without a section.
int PickerGetValue(IRemoteSynth* synth, int kind, int paramId);
// Stores and sends a value at once; nothing without a section.
void PickerSetValue(IRemoteSynth* synth, int kind, int paramId, int value);
// The row of (kind, ParamID); false without a section or row.
bool PickerParamInfo(IRemoteSynth* synth, int kind, int paramId, ParamInfo* out);

// How the value texts are shown.
enum class PickerText {
  Plain,     // as the converter gives them (parameter pickers)
  RedColon,  // the first ":" as two blanks (list pickers)
};

// Every value from the row's minimum to its maximum, with its long text and the value as id.
BrowserItems CommonFill(IRemoteSynth* synth, int kind, int paramId, PickerText text);

// Drum samples and multisamples: the common fill, restricted to one category of the bank (the
// bank parameter is the one just before the sample parameter) unless category is -1.
BrowserItems DrumSampleFill(IRemoteSynth* synth, int kind, int paramId, int category);
BrowserItems MultisampleFill(IRemoteSynth* synth, int kind, int paramId, int category);
// The sample bank a sample picker lists (the parameter just before), -1 without one.
int SampleBankOf(IRemoteSynth* synth, int kind, int paramId);

// Effect types: the row's minimum to maximum for category -1, else the category's types within
// the row's range.
BrowserItems EffectFill(IRemoteSynth* synth, int kind, int paramId, int category);

// Programs of every program bank that pass the filters (-1: all): "A007 Name" with id
// bank * 128 + number for a usable bank; a bank the model cannot use is listed greyed, without
// name and id.
BrowserItems ProgramFill(IRemoteSynth* synth, int categoryFilter, int bankFilter);
// The drum-program picker's fixed category filter.
constexpr int kDrumProgramCategoryFilter = 15;

// The high-level presets (the row's converter set to the single or double table by the
// program's oscillator mode). withoutUsed (the second preset picker): value 0 always, every other
// value that one of the four slot values holds hidden.
BrowserItems HiLevelPresetFill(IRemoteSynth* synth, int kind, int paramId, bool withoutUsed);
// "off" (id 0), then the targets 1..764 of the first 8 sub-assignments of the slot's preset
// (record p - 1 of the single or double half of presetTable, 128 records of 600 bytes), each
// hidden when one of the slot's four parameters already uses it. presetTable may be null (only
// "off").
BrowserItems HiLevelParamIdFill(IRemoteSynth* synth, int kind, int paramId, const uint8_t* presetTable);

// The tone-adjust targets: ParamBrowser's list with every value above 0 that another of the 16
// slots already uses greyed.
BrowserItems ToneAdjustAssignFill(IRemoteSynth* synth, int kind, int paramId);

// The AMS sources: each value's text; the ones the filter table does not allow greyed and
// without id.
BrowserItems AMSSourceFill(IRemoteSynth* synth, int kind, int paramId);

// The easy-edit targets: "%03d: " and the text; a target used by one of the 16 slots hidden
// (0 never), a reserved one greyed without id.
BrowserItems EasyEditTargetFill(IRemoteSynth* synth, int kind, int paramId);
constexpr int kEasyEditReservedCount = 23;
extern const int kEasyEditReservedTargets[kEasyEditReservedCount];
bool IsEasyEditReservedTarget(int value);
// The first of the 16 high-level parameters that hold the easy-edit slots' targets.
constexpr uint32_t kEasyEditSlotTargetBase = 0x91000010u;
constexpr int kEasyEditSlotCount = 16;

}  // namespace N58237
