/*
 * Runs a page whose upper panel holds the mixer type pictures and whose tab control holds two
 * mixer sub-pages and a plain one. A type change reaches the pictures by two ways, a control's
 * edit and the section's notification; both end in ShowMixerTypeImage, which reads the stored
 * value. The mixer sub-pages follow the types through their own handlers. Keyboard-track keys are
 * put in order from the notification alone.
 */
#include "gui/pages/ProgAMSMixKTrkLayer.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/EditorContext.h"
#include "gui/pages/KeyTrackOrder.h"
#include "gui/pages/LayoutBinderMaker.h"
#include "gui/pages/PagePicturePanel.h"
#include "gui/pages/ProgLfoAmsRules.h"
#include "gui/pages/ProgPageRules.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

namespace o = ids::ProgOSC;

constexpr int kSubPages = 3;
constexpr int kMixerSubPages = 2;

// Keyboard Track1 and 2: the keys this page keeps in order.
bool IsKeyboardTrackKey(int id) {
  return (id >= o::kKeyTrack1LowKey && id <= o::kKeyTrack1HighKey) ||
         (id >= o::kKeyTrack2LowKey && id <= o::kKeyTrack2HighKey);
}

}  // namespace

// RefreshPage finds the pictures by id, so the panel has to be built first. The sink is registered
// after both parts exist, so that a notification finds the controls it updates.
bool ProgAMSMixKTrkLayer::OnCreate() {
  BuildMixerPanel();
  CreateSubTabs();
  RefreshPage();
  RegisterSink();
  return CTabPageLayer::OnCreate();
}

void ProgAMSMixKTrkLayer::BuildMixerPanel() {
  // The titles, type lists and type pictures are the panel's; RefreshPage sets the pictures.
  PagePanelOptions options;
  options.kind = GetSectionKind();
  // Each control is made on its box's own picture; the titles are heard.
  options.onBoxPictures = true;
  options.headingsHeard = true;
  BuildPagePicturePanel(this, kAmsMixerPanel, options);
}

void ProgAMSMixKTrkLayer::CreateSubTabs() {
  // Without a tab control there is nowhere to add the sub-pages, so none is made and the upper
  // part stands alone.
  if (!CreateSubTabControl("Tab_Low_Prog_AMS", 130, 76) || m_subTabs == nullptr) return;
  for (int i = 0; i < kSubPages; ++i) {
    CProgAMSMixerTabPageLayer* mixerPage = nullptr;
    CTabPageLayer* page = nullptr;
    if (i < kMixerSubPages) {
      // Both pointers name the same object: `page` serves the common steps, and `mixerPage` stays
      // null for the third page, which has no mixer titles.
      page = mixerPage = new CProgAMSMixerTabPageLayer(GetSynth(), std::string());
    } else {
      page = new CTabPageLayer(GetSynth(), std::string());
    }
    page->SetSectionKind(GetSectionKind());
    // The three sub-pages use consecutive layout ids: 1063 and 1064 for the mixers, 1065 for the
    // plain page.
    const LayoutRecord* row = FindLayoutLayer(kFirstSubPageLayout + i);
    if (row == nullptr || !BuildPageFromLayout(page, row, GetWindow(), "")) {
      // Until AddPage takes it the page belongs to this loop, so a failed build deletes it here.
      // The remaining pages are still tried, and later ones then move up a tab.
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
    // The OSC2 type ids lie at or above kOsc2Ams1Type; smaller ids are OSC1's, whose pictures stay
    // as they are.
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
  // The picture's frame comes from the stored type, not from the control that was moved, so each
  // caller gets the same result.
  if (CPvlControl* picture = FindControl(mixer->pictureId, 0)) picture->SetValue(GetValue(SK_PROGEDIT, id), true);
}

void ProgAMSMixKTrkLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  // The base handles the edit first, so that the picture lookup after it reads the value as the
  // model then holds it.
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
  // The order is checked after the base has seen the change, and only for the six key ids, so a
  // correction follows the change that caused it.
  if (program && IsKeyboardTrackKey(id)) OrderKeyTrackKeys(id, GetValue(SK_PROGEDIT, id));
}

void ProgAMSMixKTrkLayer::OrderKeyTrackKeys(int id, int value) {
  TESKA_THREAD_CHECK(GuiThread());
  // The rule reads the changed key as `value` and the other keys from the model: if the centre key
  // moves to 70, it sees 70 with the stored low and high keys. At most one key is written, and
  // none when the rule returns nothing.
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
  // All four types are tried on each sub-page; SetMixerTypeLabel skips the titles that FindControl
  // does not find there.
  for (int typeId : {o::kOsc1Ams1Type, o::kOsc2Ams1Type, o::kOsc1Ams2Type, o::kOsc2Ams2Type})
    SetMixerTypeLabel(typeId, GetValue(SK_PROGEDIT, typeId));
}

void CProgAMSMixerTabPageLayer::SetMixerTypeLabel(int typeId, int type) {
  TESKA_THREAD_CHECK(GuiThread());
  const auto label = AmsMixerLabelOf(typeId, type);
  // An empty result leaves both titles untouched. The type title and the gate title are looked up
  // separately, so a missing one does not stop the other.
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
