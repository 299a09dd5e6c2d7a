/*
 * Runs the dialogs that take step or key numbers: a first and last value and a destination for the
 * copies, two single keys for the swap. Fields hold plain numbers, and their text, a decimal or a
 * note name, is rewritten after each change. Steps of a copy range go through the shared
 * StepRange, while typed text goes to parsers that are given the other end of the range. Execute
 * packs the numbers under the guard of the arpeggio patterns or drum kits.
 */
#include "gui/browsers/dialogs/StepKeyDialogs.h"

#include <string>

#include "gui/controls/ControlCreater.h"
#include "gui/frame/PageQueries.h"

namespace N58237 {

using namespace dialogs;

// Each end is adjusted against the present value of the other, so the new value must not be stored
// before this point. Id 2, the destination, matches neither test and is stored as it comes.
void RangeDialog::StepRange(int id, CPvlControl* control, int32_t value) {
  if (id == 0) value = SteppedStart(value, ValueOf(1));
  if (id == 1) value = SteppedEnd(value, ValueOf(0));
  control->SetValue(value, true);
}

// ---- Copy Step ----

ARPCopyStepsBrowser::ARPCopyStepsBrowser(IRemoteSynth* synth, int, std::string title)
    : RangeDialog(synth, kCopySteps, std::move(title)) {}

void ARPCopyStepsBrowser::Build(ZuControlCreater& creater) {
  BuildRows(creater, "CopySteps");
  // Steps count from 1, in the field and in the packed command alike. All three start at 1, a
  // range of one step.
  for (int id = 0; id < 3; ++id) SetField(id, 1, kStepCount, 1);
}

void ARPCopyStepsBrowser::UpdateFields() {
  TESKA_THREAD_CHECK(GuiThread());
  for (int id = 0; id < 3; ++id) ShowText(Control(id), std::to_string(ValueOf(id)));
}

void ARPCopyStepsBrowser::ValueChanged(int id, CPvlControl* control, int32_t value) {
  if (id < 0 || id > 2) return;
  StepRange(id, control, value);
  UpdateFields();
}

void ARPCopyStepsBrowser::TextTyped(int id, CPvlControl* control, const char* text) {
  // Left unset on purpose: each branch either assigns it or returns before it is read.
  int value;
  if (id == 0)
    value = TypedStepStart(text, ValueOf(1));
  else if (id == 1)
    value = TypedStepEnd(text, ValueOf(0));
  else if (id == 2)
    value = TypedStepDestination(text);
  else
    return;
  control->SetValue(value, true);
  // Typing changes this field alone, so the other two texts need no update.
  ShowText(control, std::to_string(value));
}

void ARPCopyStepsBrowser::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  RunCommand({false, true, kProtectArpPattern}, [this] { return PackCopySteps(ValueOf(0), ValueOf(1), ValueOf(2)); });
}

// ---- Copy Key Setup ----

CopyKeySetupBrowser::CopyKeySetupBrowser(IRemoteSynth* synth, int, std::string title)
    : RangeDialog(synth, kCopyKeySetup, std::move(title)) {}

void CopyKeySetupBrowser::Build(ZuControlCreater& creater) {
  BuildRows(creater, "CopyKeySetup");
  for (int id = 0; id < 3; ++id) SetField(id, 0, 127, 0);
}

void CopyKeySetupBrowser::UpdateKeyNames() {
  TESKA_THREAD_CHECK(GuiThread());
  // The control keeps the key number from 0 to 127; the note name is display only.
  for (int id = 0; id < 3; ++id) ShowText(Control(id), GetNoteName(ValueOf(id)));
}

void CopyKeySetupBrowser::ValueChanged(int id, CPvlControl* control, int32_t value) {
  if (id < 0 || id > 2) return;
  StepRange(id, control, value);
  UpdateKeyNames();
}

void CopyKeySetupBrowser::TextTyped(int id, CPvlControl* control, const char* text) {
  if (id < 0 || id > 2) return;
  // The parser gets the id along with both ends because the limits of a typed key depend on which
  // field it was typed in.
  const int key = TypedCopyKey(text, id, ValueOf(0), ValueOf(1));
  ShowText(control, GetNoteName(key));
  control->SetValue(key, true);
}

void CopyKeySetupBrowser::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  RunCommand({false, true, kProtectDrumKit}, [this] { return PackCopyKeySetup(ValueOf(0), ValueOf(1), ValueOf(2)); });
}

// ---- Swap Key Setup ----

SwapKeySetupBrowser::SwapKeySetupBrowser(IRemoteSynth* synth, int, std::string title)
    : RangeDialog(synth, kSwapKeySetup, std::move(title)) {}

void SwapKeySetupBrowser::Build(ZuControlCreater& creater) {
  BuildRows(creater, "SwapKeySetup");
  for (int id = 0; id < 2; ++id) SetField(id, 0, 127, 0);
}

void SwapKeySetupBrowser::UpdateKeyNames() {
  TESKA_THREAD_CHECK(GuiThread());
  for (int id = 0; id < 2; ++id) ShowText(Control(id), GetNoteName(ValueOf(id)));
}

// Skips StepRange because a swap has no range: the keys are independent, and the first may be 60
// while the second is 36.
void SwapKeySetupBrowser::ValueChanged(int id, CPvlControl* control, int32_t value) {
  if (id != 0 && id != 1) return;
  control->SetValue(value, true);
  UpdateKeyNames();
}

void SwapKeySetupBrowser::TextTyped(int id, CPvlControl* control, const char* text) {
  if (id != 0 && id != 1) return;
  // Receives this field's own current value, not the other key.
  const int key = TypedSwapKey(text, control->GetValue());
  control->SetValue(key, true);
  ShowText(control, GetNoteName(key));
}

void SwapKeySetupBrowser::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  RunCommand({false, true, kProtectDrumKit}, [this] { return PackSwapKeySetup(ValueOf(0), ValueOf(1)); });
}

}  // namespace N58237
