#include "gui/pages/ProgAMSMixKTrkLayer.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/pages/KeyTrackOrder.h"
#include "gui/pages/LayoutBinderMaker.h"
#include "gui/pages/ProgLfoAmsRules.h"
#include "gui/pages/ProgPageRules.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

namespace o = ids::ProgOSC;

constexpr int kSubPages = 3;
constexpr int kMixerSubPages = 2;
constexpr int kTypeListType = 5;  // "DropdownList_80X13"
constexpr int kTypeFrames = 7;

// Keyboard Track1 and 2: the keys this page keeps in order.
bool IsKeyboardTrackKey(int id) {
  return (id >= o::kKeyTrack1LowKey && id <= o::kKeyTrack1HighKey) ||
         (id >= o::kKeyTrack2LowKey && id <= o::kKeyTrack2HighKey);
}

}  // namespace

bool ProgAMSMixKTrkLayer::OnCreate() {
  BuildMixerPanel();
  CreateSubTabs();
  RefreshPage();
  RegisterSink();
  return CTabPageLayer::OnCreate();
}

void ProgAMSMixKTrkLayer::BuildMixerPanel() {
  CPvlBmp* strip = ContextBitmap(GetEditorContext(), "Container_Horizontal_1");
  const int stripWidth = strip != nullptr ? strip->GetWidth() : 798;
  const int stripHeight = strip != nullptr ? strip->GetHeight() : 20;
  auto box = [&](const char* picture, int x, int y, int w, int h) { return AddPictureBox(picture, x, y, w, h); };
  auto add = [&](CPvlControl* control, ZuControlContainer* container) {
    if (control == nullptr) return false;
    AddControl(control, false);
    container->AddChild(control);
    control->Show(false);
    return true;
  };
  const auto& mixers = AmsMixers();
  for (int g = 0; g < 2; ++g) {
    const int x0 = 9 + g * (stripWidth / 2 + 1);
    const int groupWidth = stripWidth / 2 + g - 2;
    const int half = (groupWidth + 1) / 2;
    ZuControlContainer* title = box("Container_Horizontal_1", x0, 5, groupWidth, stripHeight);
    ZuControlCreater titleCreater(GetEditorContext(), title->background, title->x, title->y);
    ZuStaticText* oscTitle =
        titleCreater.CreateStaticText(5, 5, g == 0 ? "OSC1" : "OSC2", 80, 13, 1, 0, 1, -1, nullptr);
    if (add(oscTitle, title)) oscTitle->SetOwner(this);
    for (int m = 0; m < 2; ++m) {
      const AmsMixer& mixer = mixers[2 * g + m];
      ZuControlContainer* body = box("Container_Base", x0 + m * half, 25, half - 1 + (m & g), 101);
      ZuControlCreater creater(GetEditorContext(), body->background, body->x, body->y);
      add(creater.CreateStaticText(10, 4, mixer.title, 65, 13, 2, 0, 1, -1, nullptr), body);
      ZuDropdownList* list = creater.CreateDropdownList(90, 4, kTypeListType, mixer.typeId);
      if (add(list, body)) {
        Bind(list, GetSectionKind(), mixer.typeId);
        list->SetOwner(this);
        RefreshControl(list, true);
      }
      add(creater.CreateSwitch(28, 22, "Image_AMSMixerType", kTypeFrames, mixer.pictureId, 0), body);
    }
  }
}

void ProgAMSMixKTrkLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_Prog_AMS", 130, 76) || m_subTabs == nullptr) return;
  for (int i = 0; i < kSubPages; ++i) {
    CProgAMSMixerTabPageLayer* mixerPage = nullptr;
    CTabPageLayer* page = nullptr;
    if (i < kMixerSubPages) {
      page = mixerPage = new CProgAMSMixerTabPageLayer(GetSynth(), std::string());
    } else {
      page = new CTabPageLayer(GetSynth(), std::string());
    }
    page->SetSectionKind(GetSectionKind());
    const LayoutRecord* row = FindLayoutLayer(kFirstSubPageLayout + i);
    if (row == nullptr || !BuildPageFromLayout(page, row, GetWindow(), "")) {
      delete page;
      continue;
    }
    m_subTabs->AddPage(GetWindow(), page);
    // Titled now: a model already in step sends no notification that would title them later.
    if (mixerPage != nullptr) mixerPage->RelabelMixerControls();
  }
}

void ProgAMSMixKTrkLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kProgAMSMixKTrk, items);
}

int ProgAMSMixKTrkLayer::GetOscGroup() {
  TESKA_THREAD_CHECK(GuiThread());
  return OscGroupOfPage(ProgPageKind::kAMSMixKTrk, SelectedSubTab());
}

void ProgAMSMixKTrkLayer::RefreshPage() {
  TESKA_THREAD_CHECK(GuiThread());
  const bool osc2 = Osc2PicturesEnabled(GetValue(SK_PROGEDIT, o::kOscMode));
  for (const AmsMixer& mixer : AmsMixers()) {
    if (mixer.typeId < o::kOsc2Ams1Type) continue;
    CPvlControl* picture = FindControl(mixer.pictureId, 0);
    if (picture == nullptr) continue;
    if (osc2) {
      picture->Enable(true);
    } else {
      picture->Disable(true);
    }
  }
  for (const AmsMixer& mixer : AmsMixers()) ShowMixerTypeImage(mixer.typeId);
}

void ProgAMSMixKTrkLayer::ShowMixerTypeImage(int id) {
  TESKA_THREAD_CHECK(GuiThread());
  const AmsMixer* mixer = FindAmsMixer(id);
  if (mixer == nullptr) return;
  if (CPvlControl* picture = FindControl(mixer->pictureId, 0)) picture->SetValue(GetValue(SK_PROGEDIT, id), true);
}

void ProgAMSMixKTrkLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  ZuSynthLayer::OnControlValueChanged(control, value);
  if (control != nullptr) ShowMixerTypeImage(control->GetBindingId());
}

void ProgAMSMixKTrkLayer::OnParamChanged(ISection* section, int id) {
  TESKA_THREAD_CHECK(GuiThread());
  // Only the program's own parameters move the pictures and keys; another section's id of the
  // same number does not.
  const bool program = section != nullptr && section == GetSection(SK_PROGEDIT, id);
  if (program) ShowMixerTypeImage(id);
  ZuRemoteSynthEventHandler::OnParamChanged(section, id);
  if (program && IsKeyboardTrackKey(id)) OrderKeyTrackKeys(id, GetValue(SK_PROGEDIT, id));
}

void ProgAMSMixKTrkLayer::OrderKeyTrackKeys(int id, int value) {
  TESKA_THREAD_CHECK(GuiThread());
  const auto write = KeyTrackOrderWrite(id, [&](int key) { return key == id ? value : GetValue(SK_PROGEDIT, key); });
  if (write) SetValue(SK_PROGEDIT, write->paramId, write->value);
}

// ---- Mixer sub-pages ----------------------------------------------------------------------------

void CProgAMSMixerTabPageLayer::HandleSectionChanged(ISection* section) {
  CTabPageLayer::HandleSectionChanged(section);
  RelabelMixerControls();
}

void CProgAMSMixerTabPageLayer::HandleParamChanged(ISection* section, int paramId) {
  CTabPageLayer::HandleParamChanged(section, paramId);
  if (FindAmsMixer(paramId) != nullptr) SetMixerTypeLabel(paramId, GetValue(SK_PROGEDIT, paramId));
}

void CProgAMSMixerTabPageLayer::RelabelMixerControls() {
  for (int typeId : {o::kOsc1Ams1Type, o::kOsc2Ams1Type, o::kOsc1Ams2Type, o::kOsc2Ams2Type})
    SetMixerTypeLabel(typeId, GetValue(SK_PROGEDIT, typeId));
}

void CProgAMSMixerTabPageLayer::SetMixerTypeLabel(int typeId, int type) {
  TESKA_THREAD_CHECK(GuiThread());
  const auto label = AmsMixerLabelOf(typeId, type);
  if (!label) return;
  if (CPvlControl* title = FindControl(label->labelId, 0)) title->SetText(label->text, true);
  if (CPvlControl* gate = FindControl(label->gateTitleId, 0)) {
    if (label->gateShown) {
      gate->Show(true);
    } else {
      gate->Hide(true);
    }
  }
}

}  // namespace N58237
