#pragma once
// What bringing one bound control up to date from the model does, decided without the control:
// the layer describes the control (its exact class, its range, the selector kind) and applies the
// plan this returns in order (enable, show, range, layout, text, value), then offers the control
// to its binders. Keeping the decisions here lets them be tested without a window.
// Thread contract: the GUI thread (it reads the section).
#include <string>
#include <vector>

#include "gui/frame/BindingRules.h"
#include "link/interfaces/RemoteSynth.h"

namespace N58237 {

// The control classes a refresh tells apart (by exact class: a subclass is kOther).
enum class RefreshClass {
  kOther,
  kCharEditText,
  kTextSwitch,
  kValueBar,
  kSlideSwitch,
  kSoundSelector,
  kImageSelector,
  kDropdown,
  kKnob,
};

struct ControlDescription {
  RefreshClass cls;
  int minValue;
  int maxValue;
  int selectorKind;  // sound and image selectors
};

struct ControlRefresh {
  bool valid = false;  // false: paramId -1 or no row; nothing to do
  bool full = false;   // the update is a full one (asked for, or the range changed)
  // Step 1 (full updates only).
  bool setEnabled = false;
  bool enabled = true;
  bool setVisible = false;
  bool visible = true;  // applies to the control and its label (LabelControlId)
  bool repaint = false;
  // The range of numeric rows.
  bool setRange = false;
  int minValue = 0;
  int maxValue = 0;
  // Class-specific layout (full updates).
  bool fillDropdown = false;
  bool setKnobLayout = false;
  KnobTextLayout knobLayout{};
  int knobCentre = 0;
  bool setValueBarOrigin = false;
  int valueBarOrigin = 0;  // the row's minimum, or 0 for a range that holds both signs
  bool valueBarBipolar = false;
  // Text and value.
  bool setText = false;
  std::string text;
  // A text field's limit on what is typed into it: a name's length, 0 for none.
  bool setTextLimit = false;
  int textLimit = 0;
  bool setValue = false;
  int value = 0;
};

// One item of a drop-down bound to a row: the long form as its label, the short form as its text.
struct DropdownItem {
  std::string label;
  std::string text;
  bool operator==(const DropdownItem&) const = default;
};
// The items of a drop-down for a row: one per value from min to max, none without a converter.
void ListDropdownItems(const ParamInfo& row, std::vector<DropdownItem>& out);

// Where a value bar of a row fills from: 0 for a signed range, the centre for a row whose default
// is its range's middle (a pan), else the minimum.
int ValueBarOrigin(int minValue, int maxValue, int defaultValue);
ControlRefresh PlanControlRefresh(IRemoteSynth* synth, ISection* section, int paramId,
                                  const ControlDescription& control, bool full);

}  // namespace N58237
