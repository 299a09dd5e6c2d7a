/*
 * Walks a panel's rows once, in table order, and turns each into a picture box or a control on the
 * page. The current box carries over from row to row, so the order of the rows decides which box a
 * control lands in, and rows ahead of the first box go on the page's own background.
 */
#include "gui/pages/BoxPicturePanel.h"

#include "gui/controls/ControlCreater.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutBuild.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/SynthLayer.h"
#include "gui/framework/PvlControl.h"

namespace N58237 {

bool BuildBoxPicturePanel(ZuSynthLayer* page, const char* name, int kind, const BoxPanelOptions& options) {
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
    ZuControlCreater creater = box != nullptr
                                   ? ZuControlCreater(page->GetEditorContext(), box->background, box->x, box->y)
                                   : ZuControlCreater(page->GetEditorContext(), page->GetBackground(), 0, 0);
    // The creater already carries the box's corner, so the copy is made relative to it: x 130 in a
    // box at x 100 becomes 30.
    LayoutRecord placed = row;
    if (box != nullptr) {
      placed.x -= box->x;
      placed.y -= box->y;
    }
    // A row the page takes skips everything below, so the page itself must add, bind and refresh
    // that control.
    if (options.placeRow && options.placeRow(creater, placed)) continue;
    CPvlControl* control = CreateLayoutControl(creater, placed, nullptr);
    if (control == nullptr) continue;
    page->AddControl(control, false);
    if (box != nullptr && code != kLayoutLfoGraph) box->AddChild(control);
    const bool heard = code == kLayoutText ? row.group == kLayoutGroupHeading : code != kLayoutAmsTypeImg;
    if (heard) control->SetOwner(page);
    control->Show(false);
    if (code == kLayoutText || code == kLayoutAmsTypeImg || code == kLayoutLfoGraph) continue;
    page->Bind(control, kind, row.paramId);
    page->RefreshControl(control, true);
  }
  return true;
}

}  // namespace N58237
