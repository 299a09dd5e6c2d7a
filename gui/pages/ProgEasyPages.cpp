#include "gui/pages/ProgEasyPages.h"

#include <string>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/HorizontalSlider.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/ControlContainer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/pages/ProgPageRules.h"

namespace N58237 {

namespace {

constexpr int kKnobValue = static_cast<int>(0x91000000u);
constexpr int kPresetSelector = static_cast<int>(0x98000000u);
constexpr int kKnobSelector = static_cast<int>(0x98000010u);  // + 16 k
constexpr int kKnobElement = static_cast<int>(0x98000011u);   // + 16 k + j

int WidthOf(const CEditorContext* context, const char* name) {
  CPvlBmp* bmp = ContextBitmap(context, name);
  return bmp != nullptr ? bmp->GetWidth() : 0;
}
int HeightOf(const CEditorContext* context, const char* name) {
  CPvlBmp* bmp = ContextBitmap(context, name);
  return bmp != nullptr ? bmp->GetHeight() : 0;
}

}  // namespace

// ---- Easy edit ----------------------------------------------------------------------------------

bool ProgEasyLayer::OnCreate() {
  ZuControlContainer* box =
      AddPictureBox("Container_Base", 9, 5, WidthOf(GetEditorContext(), "Container_Base") / 2 - 1, 121);
  ZuControlCreater creater(GetEditorContext(), GetBackground(), box->x, box->y);
  // The oscillator mode as its text: on the page, not in the box, and without listener.
  if (CPvlCtrlCharEditText* mode = creater.CreateEditTextEx(5, 5, 70, 13, 0, 0, true, 0, 1)) {
    AddControl(mode, false);
    mode->Show(false);
    Bind(mode, SK_PROGEDIT, 0);
    RefreshControl(mode, true);
  }
  CPvlControl* preset = creater.CreateSoundSelector(5, 25, 9, 11, kPresetSelector, 0);
  CPvlControl* knob = creater.CreateHorizontalValueBar(5, 45, 154, 0, 100, 0, kKnobValue, false);
  for (CPvlControl* control : {preset, knob}) {
    if (control == nullptr) continue;
    AddControl(control, false);
    box->AddChild(control);
    control->SetOwner(this);
    control->Show(false);
    Bind(control, SK_PROGEDIT, control->GetBindingId());
    RefreshControl(control, true);
  }
  // The assignment pages of knobs 1-4 (layouts 1037-1040).
  if (CreateSubTabControl("Tab_Low_Prog_HiLvlEdit", 130, 76) && m_subTabs != nullptr) {
    for (int layout = 1037; layout <= 1040; ++layout)
      AddLayoutSubPage(this, new CTabPageLayer(GetSynth(), std::string()), layout, SK_PROGEDIT, "");
  }
  RegisterSink();
  return CTabPageLayer::OnCreate();
}

void ProgEasyLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) { AppendUtilityItems(EasyEditPageMenu(), items); }

// ---- Easy play ----------------------------------------------------------------------------------

bool ProgEasyPlayLayer::OnCreate() {
  for (int knob = 0; knob < 4; ++knob) BuildFlavorBox(knob);
  BuildWriteButton();
  RegisterSink();
  return CTabPageLayer::OnCreate();
}

void ProgEasyPlayLayer::BuildFlavorBox(int k) {
  const int w = WidthOf(GetEditorContext(), "Container_Flavor"), h = HeightOf(GetEditorContext(), "Container_Flavor");
  const int ws = WidthOf(GetEditorContext(), "Container_FlavorSel"),
            hs = HeightOf(GetEditorContext(), "Container_FlavorSel");
  const int we = WidthOf(GetEditorContext(), "SoundSelector_Box_Elements"),
            he = HeightOf(GetEditorContext(), "SoundSelector_Box_Elements");
  const bool right = k >= 2, lower = k % 2 == 1;
  ZuControlContainer* box = AddPictureBox("Container_Flavor", right ? 465 : 7, lower ? 215 : 5, w, h);
  // The boxes mirror each other: pictures in the outer corners.
  const int pictureX = right ? w - ws : 0, pictureY = lower ? h - hs : 0;
  const int sliderX = right ? 0 : 186, sliderY = lower ? 2 : 143;
  const int elementX = right ? w - we - 186 : 186;
  ZuControlCreater creater(GetEditorContext(), GetBackground(), box->x, box->y);
  std::vector<CPvlControl*> made;
  made.push_back(creater.CreateImageSelector(pictureX, pictureY, 1, "OscImage", kKnobSelector + 16 * k, 0));
  made.push_back(
      creater.CreateHorizontalSlider(sliderX, sliderY, -100, 100, "Background_EasyEdit", 127, kKnobValue + k));
  for (int j = 0; j < 4; ++j) {
    const int y = lower ? h - he - 101 + 33 * j : 2 + 33 * j;
    made.push_back(creater.CreateSoundSelector(elementX, y, 14, 21, kKnobElement + 16 * k + j, 0));
  }
  for (CPvlControl* control : made) {
    if (control == nullptr) continue;
    control->SetOwner(this);
    AddControl(control, false);
    box->AddChild(control);
    control->Show(false);
    Bind(control, SK_PROGEDIT, control->GetBindingId());
    RefreshControl(control, true);
  }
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
    const int knob = FlavorKnobOfControl(static_cast<uint32_t>(control->GetBindingId()));
    if (knob >= 0) GetFrame()->ShowStatusText(FlavorStatusText(knob + 1, value).c_str(), true);
  }
  ZuSynthLayer::OnControlValueChanged(control, value);
}

bool ProgEasyPlayLayer::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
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
