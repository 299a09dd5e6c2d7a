#pragma once
// The command dialogs whose choice is one or two lists or one field: Copy Scale, the effect swaps,
// Initialize and Rotate Steps, the tone-adjust and controller-assignment resets, Copy Drum Kit,
// Copy Arpeggio Pattern and Copy From Song. GUI thread only.
#include "gui/browsers/dialogs/CommandDialog.h"

class IStringConverter;

namespace N58237 {

class CopyScaleBrowser : public CommandDialog {
 public:
  CopyScaleBrowser(IRemoteSynth* synth, std::string title);
  void Execute() override;
  void UpdateFields();

 protected:
  void Build(ZuControlCreater& creater) override;
  void Refresh() override { UpdateFields(); }
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;

 private:
  uint8_t m_sourceFlags[26] = {};
};

// Swaps two insert effects (code 16) or two of the master and total effects (code 18).
class SwapIFXBrowserLayer : public CommandDialog {
 public:
  SwapIFXBrowserLayer(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;

 protected:
  SwapIFXBrowserLayer(IRemoteSynth* synth, dialogs::DialogKind kind, std::string title);
  void Build(ZuControlCreater& creater) override;
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  virtual std::span<const char* const> Slots() const;
};

class SwapMFXBrowserLayer : public SwapIFXBrowserLayer {
 public:
  SwapMFXBrowserLayer(IRemoteSynth* synth, int unused, std::string title);

 protected:
  std::span<const char* const> Slots() const override;
};

// One list (control 0) of two choices, then one command: Initialize Steps and Rotate Steps guard
// the user arpeggio patterns, Reset Tone Adjust the current sound, Reset Controller MIDI Assign
// nothing.
class OneChoiceDialog : public CommandDialog {
 public:
  void Execute() override;

 protected:
  struct Layout {
    std::span<const char* const> items;
    const char* name;  // the dialog's layout: the label and the list 0
  };
  OneChoiceDialog(IRemoteSynth* synth, dialogs::DialogKind kind, std::string title, const Layout& layout);
  void Build(ZuControlCreater& creater) override;
  virtual dialogs::CommandArgs Pack(int choice) const = 0;
  virtual RunSteps Steps() const = 0;

 private:
  Layout m_layout;
};

class InitializeStepsBrowser : public OneChoiceDialog {
 public:
  InitializeStepsBrowser(IRemoteSynth* synth, int unused, std::string title);

 protected:
  dialogs::CommandArgs Pack(int choice) const override { return dialogs::PackInitializeSteps(choice); }
  RunSteps Steps() const override { return {false, true, dialogs::kProtectArpPattern}; }
};

class ARPRotateStepsBrowser : public OneChoiceDialog {
 public:
  ARPRotateStepsBrowser(IRemoteSynth* synth, int unused, std::string title);

 protected:
  dialogs::CommandArgs Pack(int choice) const override { return dialogs::PackRotateSteps(choice); }
  RunSteps Steps() const override { return {false, true, dialogs::kProtectArpPattern}; }
};

class ResetToneAdjustBrowserLayer : public OneChoiceDialog {
 public:
  ResetToneAdjustBrowserLayer(IRemoteSynth* synth, std::string title);

 protected:
  dialogs::CommandArgs Pack(int choice) const override { return dialogs::PackResetToneAdjust(choice); }
  RunSteps Steps() const override { return {false, true, dialogs::ProtectParamForModeGroup(ModeGroup())}; }
};

class ResetCCAsgnBrowser : public OneChoiceDialog {
 public:
  ResetCCAsgnBrowser(IRemoteSynth* synth, std::string title);

 protected:
  dialogs::CommandArgs Pack(int choice) const override { return dialogs::PackResetCCAssign(choice); }
  RunSteps Steps() const override { return {}; }
};

// One field whose value names the source: a step or a typed text sets it (a typed text through
// Typed) and the name shown in it follows. Copy Drum Kit, Copy Arpeggio Pattern, Copy From Song.
class OneFieldDialog : public CommandDialog {
 public:
  virtual void UpdateSourceName() = 0;

 protected:
  OneFieldDialog(IRemoteSynth* synth, dialogs::DialogKind kind, std::string title, int fieldId)
      : CommandDialog(synth, kind, std::move(title)), m_fieldId(fieldId) {}
  void Refresh() override { UpdateSourceName(); }
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void TextTyped(int id, CPvlControl* control, const char* text) override;
  // The field's value for a typed text.
  virtual int Typed(const char* text) const = 0;

 private:
  int m_fieldId;
};

// Copy Drum Kit (kits 0-56, named by the synth's drum-kit converter) and Copy Arpeggio Pattern
// (user patterns 5-1032, shown U0000-U1027): one field 1012.
class CopyDKITBrowserLayer : public OneFieldDialog {
 public:
  static constexpr int kFieldId = 1012;
  CopyDKITBrowserLayer(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;
  void UpdateSourceName() override;

 protected:
  void Build(ZuControlCreater& creater) override;
  int Typed(const char* text) const override;

 private:
  IStringConverter* m_kitNames = nullptr;
};

class CopyArpPatternBrowserLayer : public OneFieldDialog {
 public:
  static constexpr int kFieldId = 1012;
  CopyArpPatternBrowserLayer(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;
  void UpdateSourceName() override;

 protected:
  void Build(ZuControlCreater& creater) override;
  int Typed(const char* text) const override;
};

// The song number, field 0.
class CopyFromSongBrowser : public OneFieldDialog {
 public:
  CopyFromSongBrowser(IRemoteSynth* synth, std::string title);
  void Execute() override;
  void UpdateSourceName() override;

 protected:
  void Build(ZuControlCreater& creater) override;
  int Typed(const char* text) const override;
};

}  // namespace N58237
