#pragma once
// GlobalPageLayerBase: the base of the six Global mode pages. It adds the optional "Global Dump"
// switch in the page's top right corner, whose press (after a confirmation) sends the whole global
// data to the instrument; it builds a page from its panel of the layout tables, and adds a value
// control, bound and refreshed, in one step.
// GUI thread only.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gui/frame/TabPageLayer.h"
#include "gui/pages/global/GlobalPageRules.h"

class CPvlBmp;
class ZuControlCreater;

namespace N58237 {

class GlobalPageLayerBase : public EditTabPageLayerBase {
 public:
  static constexpr const char* kDumpSwitchSkin = "Switch_GlobalDump";
  static constexpr int kDumpSwitchX = 698;
  static constexpr int kDumpSwitchY = 6;

  // Every Global page starts on the Global section's kind; dumpSwitch asks for the switch (id
  // 0x100000), otherwise the dump switch id is -1.
  GlobalPageLayerBase(IRemoteSynth* synth, bool dumpSwitch);
  ~GlobalPageLayerBase() override = default;

  bool WantsDumpSwitch() const { return m_wantsDumpSwitch; }
  int GetDumpSwitchId() const { return m_dumpSwitchId; }

  // The switch at (698, 6) on the page background; unbound.
  bool CreateGlobalDumpSwitch();
  // A press of the dump switch asks and sends; everything then goes to the ordinary binding.
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;

 protected:
  // Builds the named panel of the layout tables with the one panel builder (BuildPagePicturePanel)
  // in the page's section kind: each control made on its box's picture at the box's corner
  // (onBoxPictures), the pages' own ids (globalpages::IsPageControlId) left unbound, a text with a
  // parameter's id bound to show that parameter's text, and each row's control made by
  // MakePanelControl. The boxes made are appended to `boxes` when given. False when the tables
  // hold no such panel.
  bool BuildPanel(const char* name, std::vector<ZuControlContainer*>* boxes = nullptr);
  // The control a panel row makes, with the factory of its box and the row in box places: the
  // layout's control (CreateLayoutControl). A page overrides it for the rows it makes itself.
  virtual CPvlControl* MakePanelControl(ZuControlCreater& creater, const LayoutRecord& row);
  // Adds a made control to the page with the page as listener (unless listen is false) and shows
  // it; binds it to (kind, paramId) and refreshes it when paramId is not -1. Null in, null out.
  CPvlControl* AddValueControl(CPvlControl* control, int kind, int paramId, ZuControlContainer* box = nullptr,
                               bool listen = true);
  CPvlBmp* Skin(const char* name) const;
  void* OwnerWindowHandle() const;

 private:
  bool m_wantsDumpSwitch;
  int m_dumpSwitchId;
};

}  // namespace N58237
