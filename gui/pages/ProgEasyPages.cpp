/*
 * Builds the two easy-edit pages from their layout panels and adds what the panels lack:
 * assignment sub-pages on one, a write button on the other. The write button's value doubles as
 * its press state: mouse-down sets it to 1 and posts the frame request, mouse-up sets it back to
 * 0. Slider moves pass through OnControlValueChanged, which shows the value in the frame's name
 * field before the base class handles the change. Status text and request both need a frame given
 * by SetFrame; without one they are skipped.
 */
#include "gui/pages/ProgEasyPages.h"

#include <string>

#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/framework/EditorContext.h"
#include "gui/pages/PagePicturePanel.h"
#include "gui/pages/ProgPageRules.h"

namespace N58237 {

// ---- Easy edit ----------------------------------------------------------------------------------

bool ProgEasyLayer::OnCreate() {
  // The preset selector and knob 1's value in their box, the oscillator mode's name beside it.
  BuildPagePicturePanel(this, "ProgEasyEdit", SK_PROGEDIT);
  // The assignment pages of knobs 1-4 (layouts 1037-1040).
  if (CreateSubTabControl("Tab_Low_Prog_HiLvlEdit", 130, 76) && m_subTabs != nullptr) {
    // AddLayoutSubPage owns each new page from here on and deletes one it cannot build, so the
    // pointer is not kept.
    for (int layout = 1037; layout <= 1040; ++layout)
      AddLayoutSubPage(this, new CTabPageLayer(GetSynth(), std::string()), layout, SK_PROGEDIT, "");
  }
  RegisterSink();
  return CTabPageLayer::OnCreate();
}

void ProgEasyLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) { AppendUtilityItems(EasyEditPageMenu(), items); }

// ---- Easy play ----------------------------------------------------------------------------------

bool ProgEasyPlayLayer::OnCreate() {
  // The four flavour boxes: each knob's picture selector, value slider and element selectors.
  BuildPagePicturePanel(this, "ProgEasyPlay", SK_PROGEDIT);
  BuildWriteButton();
  RegisterSink();
  return CTabPageLayer::OnCreate();
}

void ProgEasyPlayLayer::BuildWriteButton() {
  CPvlBmp* skin = ContextBitmap(GetEditorContext(), "EasyEditWriteButton");
  auto* button = new CPvlCtrlSwitch();
  SwitchParams p{};
  p.x = 360, p.y = 150;
  p.skin = skin;
  p.background = ContextBitmap(GetEditorContext(), "Background_EasyEdit");
  p.backgroundX = 360, p.backgroundY = 150;
  p.states = 2;
  p.singleImage = 1;  // two frames: released and pressed
  button->Create(&p, kWriteButtonId, 0);
  AddControl(button, false);
  button->SetOwner(this);
  button->Show(false);
  button->SetValue(0, false);
  m_writeButton = button;
}

void ProgEasyPlayLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  if (control != nullptr && GetFrame() != nullptr) {
    // A negative knob means the control is not a flavour slider. Knobs count from 0 but the text
    // from 1, so knob 0 is shown as Flavor 1.
    const int knob = FlavorKnobOfControl(static_cast<uint32_t>(control->GetBindingId()));
    if (knob >= 0) GetFrame()->ShowStatusText(FlavorStatusText(knob + 1, value).c_str(), true);
  }
  ZuSynthLayer::OnControlValueChanged(control, value);
}

bool ProgEasyPlayLayer::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  // Only the step from 0 to 1 posts the request, so a further mouse-down before the release posts
  // nothing.
  if (control != nullptr && control == m_writeButton && m_writeButton->GetValue() == 0) {
    m_writeButton->SetValue(1, true);
    if (GetFrame() != nullptr) GetFrame()->PostRequest(2);
  }
  return EditTabPageLayerBase::OnControlLButtonDown(control, x, y, mods);
}

bool ProgEasyPlayLayer::OnControlLButtonUp(CPvlControl* control, int32_t, int32_t, int32_t) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control != nullptr && control == m_writeButton && m_writeButton->GetValue() != 0)
    m_writeButton->SetValue(0, true);
  return false;  // the control keeps its own handling
}

void ProgEasyPlayLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendUtilityItems(EasyPlayPageMenu(), items);
}

}  // namespace N58237
