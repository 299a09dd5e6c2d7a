/*
 * Walks the rows of one layout panel in table order and makes, places, parents and binds a control
 * for each. The last picture box opened is the only state that passes from row to row, so the
 * order of the rows decides which box a control lands in. Each row goes through the same gates in
 * turn: box, the page's own placement, creation, text or picture, then binding. A `continue` at
 * one gate ends the work on that row, so nothing a later gate does may be needed there.
 */
#include "gui/pages/PagePicturePanel.h"

#include "gui/controls/ControlCreater.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutBuild.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/SynthLayer.h"
#include "gui/framework/PvlControl.h"
#include "model/Section.h"

namespace N58237 {

namespace {

bool IsTextOrPicture(int code) {
  return code == kLayoutText || code == kLayoutCText || code == kLayoutFontText || code == kLayoutTopText ||
         code == kLayoutCTopText || code == kLayoutBmp;
}

// The graphs a page drives itself: made at their box's corner, kept out of the box.
bool StaysOutOfItsBox(int code) {
  return code == kLayoutLfoGraph || code == kLayoutPitchEg || code == kLayoutFilterEg || code == kLayoutAmpEg ||
         code == kLayoutFilterCurveA || code == kLayoutFilterCurveB;
}

// The effect pages' routing graphs: the page ties each to its binder, which feeds it.
bool IsRoutingGraph(int code) { return code == kLayoutFxRoute || code == kLayoutFxRouteT; }

// Controls the page drives itself: heard, never bound.
bool PageDriven(int code) {
  return code == kLayoutZoneBar || code == kLayoutMidiLamp || code == kLayoutMidiLampL || StaysOutOfItsBox(code) ||
         IsRoutingGraph(code);
}

}  // namespace

bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, int kind) {
  PagePanelOptions options;
  options.kind = kind;
  return BuildPagePicturePanel(page, name, options);
}

bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, const PagePanelOptions& options) {
  const LayoutRecord* panel = FindLayoutPanel(name);
  // These are the only failures reported. Past this point the result is true, even when single
  // rows yield no control.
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
    // With atPagePlaces the boxes are still opened and reported, but `home` stays null, so the
    // origin is 0, 0 and no control becomes a child. Rows before the first box are treated the
    // same way.
    ZuControlContainer* home = options.atPagePlaces ? nullptr : box;
    const int originX = home != nullptr ? home->x : 0, originY = home != nullptr ? home->y : 0;
    CPvlBmp* picture = options.onBoxPictures && home != nullptr && home->background != nullptr ? home->background
                                                                                               : page->GetBackground();
    ZuControlCreater creater(page->GetEditorContext(), picture, originX, originY);
    // The shared table row is const, so a copy is shifted into box places: with the box at x 100,
    // a row at x 130 gets placed.x 30 while the creater's origin is 100.
    LayoutRecord placed = row;
    placed.x -= originX;
    placed.y -= originY;
    if (options.placeRow && options.placeRow(creater, placed)) continue;
    LayoutControlExtras extras;
    if (rowOptions != nullptr) extras.subId = rowOptions->subId, extras.variant = rowOptions->variant;
    extras.selectorKind = options.soundSelectorKind;
    CPvlControl* control =
        options.makeControl ? options.makeControl(creater, placed) : CreateLayoutControl(creater, placed, extras);
    if (control == nullptr) continue;
    page->AddControl(control, false);
    // A mode field lies at its box's corner beside the box, not in it.
    if (home != nullptr && !StaysOutOfItsBox(code) && code != kLayoutModeField) home->AddChild(control);
    const bool listens = row.group != kLayoutGroupNoListener;
    const bool pageOwnId = row.paramId == -1 || (options.pageOwnId != nullptr && options.pageOwnId(row.paramId));
    const bool showsRow = options.textsShowRows && code != kLayoutBmp && !pageOwnId;
    // A text that shows a row's value must get past this exit to reach the binding below; an AMS
    // type picture leaves here whatever the options say.
    if ((IsTextOrPicture(code) && !showsRow) || code == kLayoutAmsTypeImg) {
      if (options.headingsHeard && code != kLayoutBmp && code != kLayoutAmsTypeImg && row.group == kLayoutGroupHeading)
        control->SetOwner(page);
      control->Show(false);
      continue;
    }
    // An explicit bind entry wins over the row's group, and the group over options.kind. The entry
    // also replaces the parameter id, so the lookups below use `paramId`, not row.paramId.
    const LayoutPanelBind* bind = FindLayoutPanelBind(&row);
    const int bindKind = bind != nullptr                     ? bind->kind
                         : row.group == kLayoutGroupPlayKind ? 2
                         : row.group == kLayoutGroupEditKind ? 3
                                                             : options.kind;
    const int paramId = bind != nullptr ? bind->paramId : row.paramId;
    const bool unbound = PageDriven(code) || (options.pageOwnId != nullptr && bind == nullptr && pageOwnId);
    ISection* section = unbound ? nullptr : page->GetSection(bindKind, paramId);
    // A section may be returned that does not hold the id, so its index is checked as well;
    // binding goes ahead only when both tests pass.
    if (section == nullptr || section->GetParamIndex(paramId) == -1) {
      if (listens) control->SetOwner(page);
      control->Show(false);
      continue;
    }
    if (listens && options.boundControlsHeard) control->SetOwner(page);
    control->Show(false);
    page->BindToSection(control, section, paramId);
    page->RefreshControl(control, true);
  }
  return true;
}

}  // namespace N58237
