#include "gui/pages/CombiMultiPlayLayer.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/PvlBmp.h"
#include "gui/pages/LayoutBinderMaker.h"

namespace N58237 {

namespace {

constexpr uint32_t kTitleColour = 0xFF000000;
constexpr int kColumnX = 9, kColumnY = 6, kColumnPitchX = 270, kColumnPitchY = 15, kColumnSize = 13;
constexpr int kArpBoxX = 550, kArpBoxY = 6, kArpBoxPitch = 60;
constexpr int kFxBoxX = 677, kFxBoxY = 6;

}  // namespace

CombiMultiPlayLayer::CombiMultiPlayLayer(IRemoteSynth* synth, const PlayPageSetup& setup)
    : CombiMultiLayerBase(synth, SectionKindOf(setup.mode), setup.mode == CMMode::kMulti), m_setup(setup) {}

int CombiMultiPlayLayer::BoxTagOf(int index) const {
  return index >= 0 && index < int(m_tags.size()) ? m_tags[size_t(index)] : -1;
}

int CombiMultiPlayLayer::BoxTagAt(int x, int y) const {
  TESKA_THREAD_CHECK(GuiThread());
  const auto& boxes = OwnedContainers();
  for (size_t i = 0; i < boxes.size(); ++i) {
    const ZuControlContainer* box = boxes[i];
    if (x < box->x || x > box->x + box->width || y < box->y || y > box->y + box->height) continue;
    return BoxTagOf(int(i));
  }
  return -1;
}

ZuControlContainer* CombiMultiPlayLayer::AddBox(const char* picture, int x, int y, int tag, int width, int height,
                                                bool framed) {
  ZuControlContainer* box = AddPictureBox(picture, x, y, width, height, framed);
  m_tags.push_back(tag);
  return box;
}

void CombiMultiPlayLayer::AddToBox(ZuControlContainer* box, CPvlControl* control, bool listen, int paramId) {
  if (control == nullptr) return;
  AddControl(control, false);
  box->AddChild(control);
  if (listen) control->SetOwner(this);
  control->Show(false);
  if (paramId == -1) return;
  Bind(control, GetSectionKind(), paramId);
  RefreshControl(control, true);
}

bool CombiMultiPlayLayer::OnCreate() {
  BuildTimbreBoxes();
  BuildArpBoxes();
  BuildFxBox();
  CreateSubTabs();
  return CombiMultiLayerBase::OnCreate();
}

void CombiMultiPlayLayer::BuildTimbreBoxes() {
  const bool multi = m_setup.mode == CMMode::kMulti;
  for (int i = 0; i < GetTimbreCount(); ++i) {
    const int c = i / 8, r = i % 8;
    ZuControlContainer* box = AddBox("Container_Base", kColumnX + kColumnPitchX * c, kColumnY + kColumnPitchY * r,
                                     kColumnBox, kColumnSize, kColumnSize, multi);
    if (multi) AddGroupControl(c, box);
    ZuControlCreater creater(GetEditorContext(), GetBackground(), box->x, box->y);
    CTqrCtrlFlash* lamp = creater.CreateMidiIndicator(1, 1, i, -1, true);
    AddToBox(box, lamp, true, -1);
    AddIndicator(lamp);
    const int program = GetOverviewParamId(0, i), pan = GetOverviewParamId(1, i), volume = GetOverviewParamId(2, i);
    AddToBox(box, creater.CreateSoundSelector(16, 0, 4, 14, program, 0), false, program);
    AddToBox(box, creater.CreateHorizontalValueBar(127, 0, 67, 0, 100, 0, pan, true), false, pan);
    AddToBox(box, creater.CreateHorizontalValueBar(196, 0, 67, 0, 100, 0, volume, false), false, volume);
  }
}

void CombiMultiPlayLayer::BuildArpBoxes() {
  static const char* const kTitles[] = {"ARP A", "ARP B"};
  static const char* const kRows[] = {"Pat", "Res", "Oct"};
  static const int kSelectorMode[] = {6, 11, 11};
  for (int b = 0; b < 2; ++b) {
    ZuControlContainer* box =
        AddBox("Container_ProgPlay_Overview_ARP", kArpBoxX, kArpBoxY + kArpBoxPitch * b, kArpABox + b, 0, 0, false);
    ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
    AddToBox(box,
             c.CreateStaticTextByFontName(4, 1, 40, 13, kTitles[b], "FontGeneva9", kTitleColour, 0, 1, -1, nullptr),
             false, -1);
    for (int row = 0; row < 3; ++row) {
      const int y = 18 + 13 * row;
      AddToBox(box,
               c.CreateStaticTextByFontName(4, y, 22, 13, kRows[row], "FontGeneva9", kTitleColour, 0, 1, -1, nullptr),
               false, -1);
      const int id = PlayArpParamId(m_setup.mode, b, row);
      AddToBox(box, c.CreateSoundSelector(26, y - 1, kSelectorMode[row], 15, id, 0), false, id);
    }
  }
}

void CombiMultiPlayLayer::BuildFxBox() {
  ZuControlContainer* box = AddBox("Container_CombiPlay_FX", kFxBoxX, kFxBoxY, kFxBox, 0, 0, false);
  ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
  auto row = [&](int y, int typeKind, int onKind, int index) {
    const int on = GetOverviewParamId(onKind, index), type = GetOverviewParamId(typeKind, index);
    AddToBox(box, c.CreateSwitch(3, y + 1, "Switch_CheckBox_Medium", 2, on, 0), false, on);
    AddToBox(box, c.CreateSoundSelector(14, y, 2, 16, type, 0), false, type);
  };
  for (int n = 0; n < 5; ++n) row(1 + 14 * n, 3, 6, n);
  for (int n = 0; n < 2; ++n) row(74 + 14 * n, 4, 7, n);
  row(106, 5, 8, 0);
}

void CombiMultiPlayLayer::CreateSubTabs() {
  if (!CreateSubTabControl(m_setup.subTabSkin, 130, 76) || m_subTabs == nullptr) return;
  for (int tab = 0; tab < 3; ++tab) {
    CTabPageLayer* page = tab == 2 ? MakeToneAdjustPage() : new CTabPageLayer(GetSynth(), "Background_SubTab");
    if (page == nullptr) continue;
    page->SetSectionKind(GetSectionKind());
    const LayoutRecord* row = FindLayoutLayer(m_setup.layouts[tab]);
    if (row == nullptr || !BuildPageFromLayout(page, row, GetWindow(), "Background_SubTab")) {
      delete page;
      continue;
    }
    m_subTabs->AddPage(GetWindow(), page);
  }
}

bool CombiMultiPlayLayer::OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuLayerBase::OnLButtonDown(mouse, x, y, mods);  // drops the key focus
  IRemoteSynth* synth = GetSynth();
  IProgPageFrame* frame = GetPageFrame();
  if (synth == nullptr || frame == nullptr) return true;
  const int synthMode = synth->GetMode();
  const auto& boxes = OwnedContainers();
  for (size_t i = 0; i < boxes.size(); ++i) {
    const ZuControlContainer* box = boxes[i];
    if (x < box->x || x > box->x + box->width || y < box->y || y > box->y + box->height) continue;
    const PlayClickTarget target = PlayBoxTarget(m_setup.mode, synthMode, BoxTagOf(int(i)), y - box->y);
    if (target.valid) frame->GoToPage(target.mode, target.tab, target.subTab);
    break;  // only the first box under the click counts
  }
  ZuLayerBase::OnLButtonDown(mouse, x, y, mods);
  return true;
}

bool CombiMultiPlayLayer::RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  const int tag = BoxTagAt(x, y);
  if (tag != kArpABox && tag != kArpBBox && tag != kFxBox)
    return CombiMultiLayerBase::RouteLButtonDown(mouse, x, y, mods);
  EndAuditionOnPress();
  return OnLButtonDown(mouse, x, y, mods);
}

void CombiMultiPlayLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  TESKA_THREAD_CHECK(GuiThread());
  AppendPlayMenuItems(m_setup.mode, SelectedSubTab(), items);
}

}  // namespace N58237
