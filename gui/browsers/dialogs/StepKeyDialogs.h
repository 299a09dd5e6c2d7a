#pragma once
// The dialogs that take ranges of arpeggio steps (Copy Step, steps 1-48 sent 0-47) and of drum-kit
// keys (Copy Key Setup, Swap Key Setup, keys 0-127 shown by note name). GUI thread only.
#include "gui/browsers/dialogs/CommandDialog.h"

namespace N58237 {

// Three small fields (40 x 13, right-aligned): start, end and destination (Swap Key Setup has two).
class RangeDialog : public CommandDialog {
 protected:
  RangeDialog(IRemoteSynth* synth, dialogs::DialogKind kind, std::string title)
      : CommandDialog(synth, kind, std::move(title)) {}
  // Field 0 stepping stays at most field 1, field 1 at least field 0.
  void StepRange(int id, CPvlControl* control, int32_t value);
};

class ARPCopyStepsBrowser : public RangeDialog {
 public:
  ARPCopyStepsBrowser(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;
  void UpdateFields();

 protected:
  void Build(ZuControlCreater& creater) override;
  void Refresh() override { UpdateFields(); }
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void TextTyped(int id, CPvlControl* control, const char* text) override;
};

class CopyKeySetupBrowser : public RangeDialog {
 public:
  CopyKeySetupBrowser(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;
  void UpdateKeyNames();

 protected:
  void Build(ZuControlCreater& creater) override;
  void Refresh() override { UpdateKeyNames(); }
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void TextTyped(int id, CPvlControl* control, const char* text) override;
};

class SwapKeySetupBrowser : public RangeDialog {
 public:
  SwapKeySetupBrowser(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;
  void UpdateKeyNames();

 protected:
  void Build(ZuControlCreater& creater) override;
  void Refresh() override { UpdateKeyNames(); }
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void TextTyped(int id, CPvlControl* control, const char* text) override;
};

}  // namespace N58237
