/*
 * Gives the Global pages their shared steps: building a panel from the layout tables, adding a
 * single bound control, and sending the global data from a switch. Whether a page has the switch
 * is fixed in the constructor, and OnControlValueChanged relies on that to tell a dump press from
 * an ordinary value. Panel rows pass through the virtual MakePanelControl, so a page can make some
 * of its controls itself.
 */
#include "gui/pages/global/GlobalPageLayerBase.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/LayoutBuild.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/PageQueries.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlWindow.h"
#include "gui/pages/PagePicturePanel.h"
#include "platform/MessageBox.h"

namespace N58237 {

GlobalPageLayerBase::GlobalPageLayerBase(IRemoteSynth* synth, bool dumpSwitch)
    : EditTabPageLayerBase(synth, SK_GLOBAL),
      m_wantsDumpSwitch(dumpSwitch),
      m_dumpSwitchId(dumpSwitch ? globalpages::kDumpSwitchId : -1) {}

CPvlBmp* GlobalPageLayerBase::Skin(const char* name) const { return ContextBitmap(GetEditorContext(), name); }

void* GlobalPageLayerBase::OwnerWindowHandle() const {
  CPvlWindow* window = GetWindow();
  return window != nullptr ? static_cast<void*>(window->GetHandle()) : nullptr;
}

bool GlobalPageLayerBase::CreateGlobalDumpSwitch() {
  ZuControlCreater creater(GetEditorContext(), GetBackground(), 0, 0);
  CPvlCtrlSwitch* sw = creater.CreateSwitch(kDumpSwitchX, kDumpSwitchY, kDumpSwitchSkin, 1, m_dumpSwitchId, 0);
  AddControl(sw, false);
  // The switch has no parameter binding; with the page as its owner, a press is reported to
  // OnControlValueChanged.
  sw->SetOwner(this);
  sw->Show(false);
  return true;
}

void GlobalPageLayerBase::OnControlValueChanged(CPvlControl* control, int32_t value) {
  // The flag is tested as well as the id because a page without the switch has the id -1, which
  // must not match a control that happens to carry it.
  if (m_wantsDumpSwitch && control != nullptr && control->GetBindingId() == m_dumpSwitchId) {
    // A value that is not a press ends here and does not reach the ordinary binding; a press goes
    // on to it even when the question is declined.
    if (!globalpages::IsDumpPress(value)) return;
    std::string caption;
    GetProductName(caption);
    if (PvlMessageBox(globalpages::kDumpQuestion, caption.c_str(), OwnerWindowHandle(), kPvlMBOkCancel,
                      kPvlMBIconAsk) == 1 &&
        GetSynth() != nullptr) {
      int result = 0;
      // A failed transfer is told; one the user cancelled in the progress window is not.
      if (!GetSynth()->ExecuteCommand(RSCMD_TRANSMITGLOBAL, 0, 0, 0, 0, &result)) {
        const std::string message = globalpages::DumpFailureMessage(static_cast<uint32_t>(result));
        if (!message.empty())
          PvlMessageBox(message.c_str(), caption.c_str(), OwnerWindowHandle(), kPvlMBOk, kPvlMBIconError);
      }
    }
  }
  ZuSynthLayer::OnControlValueChanged(control, value);
}

bool GlobalPageLayerBase::BuildPanel(const char* name, std::vector<ZuControlContainer*>* boxes) {
  std::vector<PagePanelBox> made;
  PagePanelOptions options;
  options.kind = GetSectionKind();
  options.onBoxPictures = true;
  options.boxes = boxes != nullptr ? &made : nullptr;
  options.pageOwnId = globalpages::IsPageControlId;
  options.textsShowRows = true;
  // The call is virtual, so BuildPanel belongs in a page's creation and not in a base constructor,
  // where an override would not yet be reached.
  options.makeControl = [this](ZuControlCreater& creater, const LayoutRecord& row) {
    return MakePanelControl(creater, row);
  };
  const bool built = BuildPagePicturePanel(this, name, options);
  if (boxes != nullptr)
    for (const PagePanelBox& box : made) boxes->push_back(box.box);
  return built;
}

CPvlControl* GlobalPageLayerBase::MakePanelControl(ZuControlCreater& creater, const LayoutRecord& row) {
  return CreateLayoutControl(creater, row);
}

CPvlControl* GlobalPageLayerBase::AddValueControl(CPvlControl* control, int kind, int paramId, ZuControlContainer* box,
                                                  bool listen) {
  if (control == nullptr) return nullptr;
  AddControl(control, false);
  control->SetOwner(listen ? this : nullptr);
  control->Show(false);
  if (box != nullptr) box->AddChild(control);
  // Just -1 means unbound. Other negative values are real ids, such as 0x90000000 held in an int.
  // The binding precedes the refresh, which needs a parameter to show.
  if (paramId != -1) {
    Bind(control, kind, paramId);
    RefreshControl(control, true);
  }
  return control;
}

}  // namespace N58237
