#pragma once
// The list and parameter pickers by kind: each one's title, audition kind, filter row, Cancel
// switch and Cancel rule, and which fill lists its values. The window classes (the leaves of
// RedBrowserBase and ParamBrowser) take their traits from here, so a kind's rules live in one
// place and are tested without a window.
// Pure functions: any thread; FillPicker reads the model on the GUI thread.
#include <cstdint>

#include "gui/browsers/BrowserItems.h"
#include "gui/browsers/PickerSession.h"
#include "link/interfaces/RemoteSynth.h"

namespace N58237 {

enum class PickerKind {
  LoadProgram,       // browser type 0
  Effect,            // 1
  Multisample,       // 2
  Drumkit,           // 2, when the oscillator mode is 2 or 3
  DrumSample,        // 3
  DrumKit,           // 4
  ArpeggioPattern,   // 5
  DrumProgram,       // 6
  DrumPattern,       // 7
  HiLevelPreset,     // 9
  HiLevelPreset2,    // 10
  HiLevelParamId,    // 11
  Param,             // 12, any other parameter
  GlobalArpParam,    // 12 on the user-arpeggio page
  GlobalParam,       // 12 on a Global page
  ToneAdjustAssign,  // 12, a tone-adjust assignment
  AMSSource,         // 13
  EasyEditTarget,    // 14
};

enum class PickerFilter {
  None,
  Category,         // a CATEGORY drop-down
  CategoryAndBank,  // CATEGORY and BANK drop-downs (programs)
};

struct PickerTraits {
  const char* title;
  int auditionKind;
  PickerFilter filter;
  bool cancelHidden;
  PickerCancel cancelRule;
  bool paramFamily;  // the green parameter pickers (ParamBrowserBase)
  int sectionKind;   // the section the picker reads and writes; -1: the page's
};

PickerTraits GetPickerTraits(PickerKind kind);

// The picker's list: category and bank are the drop-downs' filters (-1 all); presetTable is the
// high-level preset table (HiLevelParamId only).
BrowserItems FillPicker(PickerKind kind, IRemoteSynth* synth, int sectionKind, int paramId, int category, int bank,
                        const uint8_t* presetTable);

// Whether a sample picker builds its CATEGORY drop-down: its sample bank (the parameter before)
// is below 2, and a multisample picker is not listing drum kits.
bool SamplePickerHasFilter(PickerKind kind, IRemoteSynth* synth, int sectionKind, int paramId);

}  // namespace N58237
