#pragma once
// The dialogs that name and store: Write (the edited program, combination or song's timbre set to
// a memory location of the instrument), Rename (the selected drum kit or arpeggio pattern) and
// Store Preset (the edited program's easy-edit assignments as a named preset of the editor's own
// table). GUI thread only.
#include "gui/browsers/dialogs/CommandDialog.h"

namespace N58237 {

class WriteBrowser : public CommandDialog {
 public:
  WriteBrowser(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;
  void UpdateFields();
  void FillSubCategoryList();

 protected:
  void Build(ZuControlCreater& creater) override;
  void Refresh() override { UpdateFields(); }
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void TextTyped(int id, CPvlControl* control, const char* text) override;

 private:
  int m_group = 2;
  uint8_t m_bankFlags[17] = {};
};

// Target 0 renames the selected drum kit (sent with code 33), 2 the selected arpeggio pattern
// (code 39); the opener shows nothing for another target.
class RenameBrowser : public CommandDialog {
 public:
  RenameBrowser(IRemoteSynth* synth, int target, std::string title);
  void Execute() override;

 protected:
  void Build(ZuControlCreater& creater) override;
  void TextTyped(int id, CPvlControl* control, const char* text) override;

 private:
  IGlobalArraySection* Section() const;
  int m_target;
};

class StoreHiLevelParamBrowser : public CommandDialog {
 public:
  StoreHiLevelParamBrowser(IRemoteSynth* synth, int unused, std::string title);
  void Execute() override;
  void UpdateFields(int preset);
  // OK and Cancel as every command dialog's (CommandDialog::OnControlLButtonDown: OK closes the
  // open entry as Return would, then stores), both taken; other presses go to the page.
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  bool OnControlLButtonDblClk(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  bool IsDoubleHalf() const { return m_double; }

 protected:
  void Build(ZuControlCreater& creater) override;
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void TextTyped(int id, CPvlControl* control, const char* text) override;

 private:
  std::string PresetNameAt(int preset) const;
  bool m_double = false;
};

}  // namespace N58237
