#pragma once
// The copy dialogs that take a block of a stored sound: Copy Oscillator, EG and LFO (a program
// bank and number, a source and a destination block) and Copy Arpeggiator, Drum Track, Insert
// Effect and Master Effect (a source type, bank and number, then their options). GUI thread only.
#include "gui/browsers/dialogs/CommandDialog.h"

namespace N58237 {

// Copy Oscillator, Copy EG and Copy LFO: controls 0 bank, 1 number, 2 "From" block, 3 "To" block,
// in the order and places of each dialog.
class CopyBlockDialog : public CommandDialog {
 public:
  void Execute() override;
  void UpdateSourceName();

 protected:
  struct Layout {
    std::span<const char* const> blocks;
    const char* name;  // the dialog's layout: the lists' places and types
  };
  CopyBlockDialog(IRemoteSynth* synth, dialogs::DialogKind kind, std::string title, const Layout& layout);
  void Build(ZuControlCreater& creater) override;
  void Refresh() override { UpdateSourceName(); }
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void TextTyped(int id, CPvlControl* control, const char* text) override;

 private:
  Layout m_layout;
};

class CopyOSCBrowser : public CopyBlockDialog {
 public:
  CopyOSCBrowser(IRemoteSynth* synth, std::string title);
};
class CopyEGBrowser : public CopyBlockDialog {
 public:
  CopyEGBrowser(IRemoteSynth* synth, std::string title);
};
class CopyLFOBrowser : public CopyBlockDialog {
 public:
  CopyLFOBrowser(IRemoteSynth* synth, std::string title);
};

// The source block of the four option dialogs: 1012 type, 1013 bank, 1014 number.
class SourceBlockDialog : public CommandDialog {
 public:
  static constexpr int kTypeId = 1012, kBankId = 1013, kNumberId = 1014, kWhatId = 1015, kWhereId = 1016;
  void UpdateSourceName();
  virtual void FillSourceBanks();

 protected:
  // bankRefills: a new bank refills the bank list too (every dialog but Copy Insert Effect).
  SourceBlockDialog(IRemoteSynth* synth, dialogs::DialogKind kind, std::string title, bool bankRefills = true)
      : CommandDialog(synth, kind, std::move(title)), m_bankRefills(bankRefills) {}
  // The source fields' changes, shared by the four dialogs: the field takes the value, a new type
  // (and a new bank, where it refills) refills the bank list, the source name is rewritten, and a
  // new type then runs SourceTypeChanged. False, doing nothing, for any other id.
  bool SourceValueChanged(int id, CPvlControl* control, int32_t value);
  // What a dialog updates beside the source after a new source type.
  virtual void SourceTypeChanged() {}
  // The dialog's layout, with the type list at its initial type, the bank list (empty) and the
  // number field at the current sound's number.
  void BuildSource(ZuControlCreater& creater, const char* layout);
  void TextTyped(int id, CPvlControl* control, const char* text) override;
  // Fills the bank list for the current type; a song gets its blank item.
  void RefillBanks();
  // The arpeggiator and drum track dialogs refill only for a type other than the last filled.
  void RefillForNewType();
  void EnableIf(int id, bool on);
  int SourceType() const { return ValueOf(kTypeId); }
  dialogs::CommandArgs Args(int code, int flags) const;

 private:
  int m_filledType = -1;
  bool m_bankRefills;
};

class CopyARPBrowserLayer : public SourceBlockDialog {
 public:
  CopyARPBrowserLayer(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;
  void FillSourceBanks() override;
  void UpdateFieldStates();
  void UpdateDestination();

 protected:
  void Build(ZuControlCreater& creater) override;
  void Refresh() override;
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void SourceTypeChanged() override;
};

class CopyDrumTrkBrowserLayer : public SourceBlockDialog {
 public:
  CopyDrumTrkBrowserLayer(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;
  void FillSourceBanks() override;
  void UpdateFieldStates();

 protected:
  void Build(ZuControlCreater& creater) override;
  void Refresh() override;
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void SourceTypeChanged() override { UpdateFieldStates(); }
};

class CopyIFXBrowserLayer : public SourceBlockDialog {
 public:
  CopyIFXBrowserLayer(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;
  // The destination follows the source unless it takes them all (also the master dialog's).
  void UpdateFieldStates();

 protected:
  CopyIFXBrowserLayer(IRemoteSynth* synth, dialogs::DialogKind kind, std::string title, bool bankRefills)
      : SourceBlockDialog(synth, kind, std::move(title), bankRefills) {}
  void Build(ZuControlCreater& creater) override;
  void Refresh() override;
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
};

class CopyMFXBrowserLayer : public CopyIFXBrowserLayer {
 public:
  CopyMFXBrowserLayer(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;
  void FillSourceBanks() override;

 protected:
  void Build(ZuControlCreater& creater) override;
  void Refresh() override;
};

}  // namespace N58237
