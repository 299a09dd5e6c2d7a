#include "gui/pages/PagePicturePanel.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutBuild.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/SynthLayer.h"
#include "gui/framework/PvlControl.h"

namespace N58237 {

namespace {

// The graphs a page drives itself: made at their box's corner, kept out of the box.
bool IsGraphThePageDrives(int code) {
  return code == kLayoutPitchEg || code == kLayoutFilterEg || code == kLayoutAmpEg || code == kLayoutFilterCurveA ||
         code == kLayoutFilterCurveB;
}

// A row's control; a multisample selector in the kind the page gives, when it gives one.
CPvlControl* MakePanelControl(ZuControlCreater& creater, const LayoutRecord& placed, int code,
                              const PagePanelOptions& options) {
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
  PagePanelOptions options;
  options.kind = kind;
  return BuildPagePicturePanel(page, name, options);
}

bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, const PagePanelOptions& options) {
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
    if (code == kLayoutText || code == kLayoutTextTop || code == kLayoutBmp) {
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
