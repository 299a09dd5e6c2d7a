#include "gui/pages/PagePicturePanel.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutBuild.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/SynthLayer.h"
#include "gui/framework/PvlControl.h"
#include "model/Section.h"

namespace N58237 {

namespace {

// The graphs a page drives itself: made at their box's corner, kept out of the box.
bool IsGraphThePageDrives(int code) {
  return code == kLayoutPitchEg || code == kLayoutFilterEg || code == kLayoutAmpEg || code == kLayoutFilterCurveA ||
         code == kLayoutFilterCurveB;
}

// A row's control; a multisample selector in the kind the page gives, when it gives one.
CPvlControl* MakePanelControl(ZuControlCreater& creater, const LayoutRecord& placed, int code,
                              const OscPanelOptions& options) {
  int kind = 0, type = 0;
  if (code != kLayoutMultisampleSel || options.multisampleSelectorKind < 0 || !LayoutSelectorOf(code, &kind, &type)) {
    return CreateLayoutControl(creater, placed, nullptr);
  }
  CPvlControl* selector =
      creater.CreateSoundSelector(placed.x, placed.y, options.multisampleSelectorKind, type, placed.paramId, 0);
  if (selector != nullptr && !selector->IsCreated()) {
    delete selector;
    return nullptr;
  }
  return selector;
}

}  // namespace

bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, int kind) {
  return BuildPagePicturePanel(page, name, kind, PagePanelOptions{});
}

bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, int kind, const PagePanelOptions& options) {
  const LayoutRecord* panel = FindLayoutPanel(name);
  if (page == nullptr || panel == nullptr || panel->children == nullptr) return false;
  ZuControlContainer* box = nullptr;
  for (int i = 0; i < panel->childCount; ++i) {
    const LayoutRecord& row = panel->children[i];
    const int code = GetLayoutControlKind(row);
    if (code == kLayoutBmp && (row.group == kLayoutGroupBox || row.group == kLayoutGroupBox2)) {
      box = page->AddPictureBox(row.image, row.x, row.y, row.width, row.height);
      continue;
    }
    const int originX = box != nullptr ? box->x : 0, originY = box != nullptr ? box->y : 0;
    CPvlBmp* picture = options.onBoxPicture && box != nullptr ? box->background : page->GetBackground();
    ZuControlCreater creater(page->GetEditorContext(), picture, originX, originY);
    LayoutRecord placed = row;
    placed.x -= originX;
    placed.y -= originY;
    CPvlControl* control = CreateLayoutControl(creater, placed, nullptr);
    if (control == nullptr) continue;
    page->AddControl(control, false);
    if (box != nullptr) box->AddChild(control);
    if (code == kLayoutText || code == kLayoutCText || code == kLayoutBmp) {
      control->Show(false);
      continue;
    }
    if (row.group != kLayoutGroupNoListener) control->SetOwner(page);
    control->Show(false);
    if (code == kLayoutZoneBar || code == kLayoutMidiLamp || code == kLayoutMidiLampL) continue;
    page->Bind(control, kind, row.paramId);
    page->RefreshControl(control, true);
  }
  return true;
}

bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, int kind, const PagePicturePanelOptions& options) {
  const LayoutRecord* panel = FindLayoutPanel(name);
  if (page == nullptr || panel == nullptr || panel->children == nullptr) return false;
  ZuControlContainer* box = nullptr;
  for (int i = 0; i < panel->childCount; ++i) {
    const LayoutRecord& row = panel->children[i];
    const int code = GetLayoutControlKind(row);
    const LayoutPanelRowOptions* rowOptions = FindLayoutPanelRowOptions(&row);
    if (code == kLayoutBmp && (row.group == kLayoutGroupBox || row.group == kLayoutGroupBox2)) {
      box = page->AddPictureBox(row.image, row.x, row.y, row.width, row.height);
      if (options.boxes != nullptr) options.boxes->push_back({box, rowOptions != nullptr ? rowOptions->tag : -1});
      continue;
    }
    const int originX = box != nullptr ? box->x : 0, originY = box != nullptr ? box->y : 0;
    CPvlBmp* picture =
        options.onBoxPictures && box != nullptr && box->background != nullptr ? box->background : page->GetBackground();
    ZuControlCreater creater(page->GetEditorContext(), picture, originX, originY);
    LayoutRecord placed = row;
    placed.x -= originX;
    placed.y -= originY;
    LayoutControlExtras extras;
    if (rowOptions != nullptr) extras.subId = rowOptions->subId, extras.variant = rowOptions->variant;
    extras.selectorKind = options.zoneSelectorKind;
    CPvlControl* control = CreateLayoutControl(creater, placed, extras);
    if (control == nullptr) continue;
    page->AddControl(control, false);
    if (box != nullptr) box->AddChild(control);
    if (code == kLayoutText || code == kLayoutFontText || code == kLayoutTopText || code == kLayoutBmp) {
      control->Show(false);
      continue;
    }
    const LayoutPanelBind* bind = FindLayoutPanelBind(&row);
    const int bindKind = bind != nullptr                     ? bind->kind
                         : row.group == kLayoutGroupPlayKind ? 2
                         : row.group == kLayoutGroupEditKind ? 3
                                                             : kind;
    const int paramId = bind != nullptr ? bind->paramId : row.paramId;
    ISection* section = page->GetSection(bindKind, paramId);
    if (section == nullptr || section->GetParamIndex(paramId) == -1) {
      control->SetOwner(page);
      control->Show(false);
      continue;
    }
    if (options.boundControlsHeard) control->SetOwner(page);
    control->Show(false);
    page->BindToSection(control, section, paramId);
    page->RefreshControl(control, true);
  }
  return true;
}

bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, const OscPanelOptions& options) {
  const LayoutRecord* panel = FindLayoutPanel(name);
  if (page == nullptr || panel == nullptr || panel->children == nullptr) return false;
  ZuControlContainer* box = nullptr;
  for (int i = 0; i < panel->childCount; ++i) {
    const LayoutRecord& row = panel->children[i];
    const int code = GetLayoutControlKind(row);
    if (code == kLayoutBmp && (row.group == kLayoutGroupBox || row.group == kLayoutGroupBox2)) {
      box = page->AddPictureBox(row.image, row.x, row.y, row.width, row.height);
      continue;
    }
    ZuControlContainer* home = options.atPagePlaces ? nullptr : box;
    const int originX = home != nullptr ? home->x : 0, originY = home != nullptr ? home->y : 0;
    ZuControlCreater creater(page->GetEditorContext(), page->GetBackground(), originX, originY);
    LayoutRecord placed = row;
    placed.x -= originX;
    placed.y -= originY;
    CPvlControl* control = MakePanelControl(creater, placed, code, options);
    if (control == nullptr) continue;
    page->AddControl(control, false);
    const bool graph = IsGraphThePageDrives(code);
    if (home != nullptr && !graph) home->AddChild(control);
    if (code == kLayoutText || code == kLayoutTopText || code == kLayoutBmp) {
      control->Show(false);
      continue;
    }
    control->SetOwner(page);
    control->Show(false);
    if (code == kLayoutZoneBar || graph) continue;
    page->Bind(control, options.kind, row.paramId);
    page->RefreshControl(control, true);
  }
  return true;
}

}  // namespace N58237
