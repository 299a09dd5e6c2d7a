/*
 * Turns a picker kind into its fixed settings and into its list of values. Both lookups are plain
 * switches over the kind and keep no state. FillPicker consults the traits first, because a kind
 * may be tied to one section whatever page it was opened from, and then passes the section,
 * parameter and filters to one fill. A new kind needs a case in both switches, or it gets the
 * fallback traits and an empty list.
 */
#include "gui/browsers/PickerKinds.h"

#include "gui/browsers/PickerFills.h"

namespace N58237 {

// The values are positional and follow the order of PickerTraits: title, audition kind, filter,
// cancelHidden, cancelRule, paramFamily, sectionKind. Swapping the two bool fields there would
// still compile and silently exchange their meaning.
PickerTraits GetPickerTraits(PickerKind kind) {
  constexpr PickerCancel kRestore = PickerCancel::Restore;
  switch (kind) {
    case PickerKind::LoadProgram:
      return {"Select Program", 2, PickerFilter::CategoryAndBank, false, kRestore, false, -1};
    case PickerKind::Effect:
      return {"Select Effect", 2, PickerFilter::Category, false, kRestore, false, -1};
    case PickerKind::Multisample:
      return {"Select Multisample", 2, PickerFilter::Category, false, kRestore, false, -1};
    case PickerKind::Drumkit:
      return {"Select Drumkit", 2, PickerFilter::None, false, kRestore, false, -1};
    case PickerKind::DrumSample:
      return {"Select Drumsample", 3, PickerFilter::Category, false, kRestore, false, -1};
    case PickerKind::DrumKit:
      return {"Select Drum Kit", 3, PickerFilter::None, false, kRestore, false, -1};
    case PickerKind::ArpeggioPattern:
      return {"Load ArpeggioPattern", 2, PickerFilter::None, false, kRestore, false, -1};
    case PickerKind::DrumProgram:
      return {"Select Drum Program", 2, PickerFilter::CategoryAndBank, false, kRestore, false, -1};
    case PickerKind::DrumPattern:
      return {"Select Drum Pattern", 2, PickerFilter::None, false, kRestore, false, -1};
    case PickerKind::HiLevelPreset:
    case PickerKind::HiLevelPreset2:
      return {"Select Preset", 2, PickerFilter::None, true, kRestore, false, -1};
    case PickerKind::HiLevelParamId:
      return {"Select Parameter", 2, PickerFilter::None, true, kRestore, false, -1};
    case PickerKind::Param:
      return {"Select Parameter", 2, PickerFilter::None, false, kRestore, true, -1};
    // Both Global kinds name their own section, so the section of the page that opens them is
    // ignored.
    case PickerKind::GlobalArpParam:
      return {"User Arpeggio Parameter", 4, PickerFilter::None, false, kRestore, true, SK_GLOBAL};
    case PickerKind::GlobalParam:
      return {"Global Parameter", 0, PickerFilter::None, false, kRestore, true, SK_GLOBAL};
    case PickerKind::ToneAdjustAssign:
      return {"Select Parameter", 2, PickerFilter::None, false, kRestore, true, -1};
    case PickerKind::AMSSource:
      return {"Select AMS Source", 2, PickerFilter::None, false, kRestore, true, -1};
    case PickerKind::EasyEditTarget:
      // No Cancel switch; Escape or a click outside keeps what was picked, so no audition
      // outlives the picker.
      return {"Select Target", 2, PickerFilter::None, true, PickerCancel::Keep, true, -1};
  }
  // Reached only with a value outside the enumerators, since each of them has a case above.
  return {"Select Parameter", 2, PickerFilter::None, false, kRestore, false, -1};
}

// A bank of 0 or 1 gives true; 2 and above, and the -1 of a parameter without a bank, give false.
// sectionKind is used as passed, which fits because both sample kinds leave the section to the
// page.
bool SamplePickerHasFilter(PickerKind kind, IRemoteSynth* synth, int sectionKind, int paramId) {
  if (kind != PickerKind::DrumSample && kind != PickerKind::Multisample) return false;
  int bank = SampleBankOf(synth, sectionKind, paramId);
  return bank >= 0 && bank < 2;
}

BrowserItems FillPicker(PickerKind kind, IRemoteSynth* synth, int sectionKind, int paramId, int category, int bank,
                        const uint8_t* presetTable) {
  PickerTraits traits = GetPickerTraits(kind);
  // A trait of -1 keeps the caller's section: Param opened with section 3 fills from section 3,
  // while GlobalParam fills from SK_GLOBAL.
  int section = traits.sectionKind >= 0 ? traits.sectionKind : sectionKind;
  switch (kind) {
    case PickerKind::LoadProgram:
      return ProgramFill(synth, category, bank);
    case PickerKind::DrumProgram:
      // The category argument is dropped here: the filter stays at 15 and only the bank narrows
      // the list.
      return ProgramFill(synth, kDrumProgramCategoryFilter, bank);
    case PickerKind::Effect:
      return EffectFill(synth, section, paramId, category);
    case PickerKind::Multisample:
      return MultisampleFill(synth, section, paramId, category);
    case PickerKind::DrumSample:
      return DrumSampleFill(synth, section, paramId, category);
    case PickerKind::Drumkit:
    case PickerKind::DrumKit:
    case PickerKind::ArpeggioPattern:
    case PickerKind::DrumPattern:
      return CommonFill(synth, section, paramId, PickerText::RedColon);
    case PickerKind::HiLevelPreset:
      return HiLevelPresetFill(synth, section, paramId, false);
    case PickerKind::HiLevelPreset2:
      return HiLevelPresetFill(synth, section, paramId, true);
    case PickerKind::HiLevelParamId:
      return HiLevelParamIdFill(synth, section, paramId, presetTable);
    case PickerKind::Param:
    case PickerKind::GlobalArpParam:
    case PickerKind::GlobalParam:
      return CommonFill(synth, section, paramId, PickerText::Plain);
    case PickerKind::ToneAdjustAssign:
      return ToneAdjustAssignFill(synth, section, paramId);
    case PickerKind::AMSSource:
      return AMSSourceFill(synth, section, paramId);
    case PickerKind::EasyEditTarget:
      return EasyEditTargetFill(synth, section, paramId);
  }
  return {};
}

}  // namespace N58237
