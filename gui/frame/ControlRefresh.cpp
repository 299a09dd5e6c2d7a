#include "gui/frame/ControlRefresh.h"

#include "gui/frame/PageQueries.h"
#include "model/StringConverter.h"

namespace N58237 {

namespace {
std::string LongText(const ParamInfo& row, int value) {
  if (row.converter == nullptr) return std::string();
  DisplayText text = row.converter->ToString(value);
  const std::string& shown = text.Long();
  return shown.substr(0, shown.find('\0'));
}
}  // namespace

void ListDropdownItems(const ParamInfo& row, std::vector<DropdownItem>& out) {
  out.clear();
  if (row.converter == nullptr) return;
  for (int value = row.minValue; value <= row.maxValue; ++value) {
    DisplayText text = row.converter->ToString(value);
    out.push_back(DropdownItem{text.Long(), text.Short()});
  }
}

int ValueBarOrigin(int minValue, int maxValue, int defaultValue) {
  if (minValue < 0 && maxValue > 0) return 0;
  if (maxValue - minValue >= 2 && defaultValue == minValue + (maxValue - minValue + 1) / 2) return defaultValue;
  return minValue;
}

ControlRefresh PlanControlRefresh(IRemoteSynth* synth, ISection* section, int paramId,
                                  const ControlDescription& control, bool full) {
  ControlRefresh plan;
  ParamInfo row{};
  if (section == nullptr || paramId == -1 || !section->GetParamInfoByID(paramId, &row)) return plan;
  plan.valid = true;
  plan.full = full;
  if (full) {
    RowVisibility visibility = RowVisibilityOf(row.flags);
    plan.setEnabled = plan.setVisible = true;
    plan.enabled = visibility.enabled;
    plan.visible = visibility.visible;
    plan.repaint = visibility.repaint;
  }
  // A text field bound to a name takes no more letters than the name holds; one bound to a value
  // takes any text to parse.
  plan.setTextLimit = control.cls == RefreshClass::kCharEditText;
  if (row.type == PT_STRING) {
    plan.setText = true;
    plan.text = section->GetValueText(paramId).Long();
    plan.text = plan.text.substr(0, plan.text.find('\0'));
    // A text field opens its entry on what it shows: a name there leaves its padding out.
    if (control.cls == RefreshClass::kCharEditText) plan.text = NameToEdit(plan.text);
    plan.textLimit = static_cast<int>(AccessorKindBytes(row.kind));
    return plan;
  }
  if (control.minValue != row.minValue || control.maxValue != row.maxValue) plan.full = true;
  int value = section->GetValue(paramId);
  plan.setRange = true;
  plan.minValue = row.minValue;
  plan.maxValue = row.maxValue;

  bool valueText = false;
  switch (control.cls) {
    case RefreshClass::kCharEditText:
    case RefreshClass::kTextSwitch:
      valueText = true;
      break;
    case RefreshClass::kValueBar:
      if (plan.full) {
        // A bar fills from its minimum, from 0 where the range holds both signs, and from the
        // centre where the row's default is the middle of its range (a pan, L063-C064-R063):
        // never from any other default, which for a level is its top (127 would read as an
        // empty bar).
        plan.setValueBarOrigin = true;
        plan.valueBarOrigin = ValueBarOrigin(row.minValue, row.maxValue, row.defaultValue);
        plan.valueBarBipolar = row.kind == AK_SBF8 || row.kind == AK_SBF16L;
      }
      valueText = true;
      break;
    case RefreshClass::kSlideSwitch:
      value = ParamValueToControl(BoundControlClass::kSlideSwitch, value, row.maxValue);
      break;
    case RefreshClass::kSoundSelector:
    case RefreshClass::kImageSelector:
      valueText = true;
      break;
    case RefreshClass::kDropdown:
      plan.fillDropdown = plan.full;
      break;
    case RefreshClass::kKnob:
      if (plan.full) {
        plan.setKnobLayout = true;
        plan.knobLayout = MeasureKnobText(row.converter, row.minValue, row.maxValue);
        plan.knobCentre = row.defaultValue;
      }
      valueText = true;
      break;
    default:
      break;
  }
  if (valueText) {
    std::string text = LongText(row, value);
    if (control.cls == RefreshClass::kSoundSelector) {
      SoundSelectorText(plan.text, synth, control.selectorKind, value, text);
    } else if (control.cls == RefreshClass::kImageSelector) {
      ImageSelectorText(plan.text, synth, control.selectorKind, value, text);
    } else {
      plan.text = text;
    }
    plan.setText = true;
  }
  plan.setValue = true;
  plan.value = value;
  return plan;
}

}  // namespace N58237
