#pragma once
// The building blocks the Pitch, Filter and Amp pages share for their hand-built upper parts:
// frameless picture boxes owned by the page, controls added to the page (and to a box) and bound
// at once, and the sub-tab bar with its plain pages built from the layout tables. GUI thread only.
#include <initializer_list>

#include "gui/frame/TabPageLayer.h"

class CEditorContext;

namespace N58237 {

// The size of a skin picture of the editor's context; the fallback without a context or when the
// skin set lacks it.
int PictureWidth(const CEditorContext* context, const char* name, int fallback);
int PictureHeight(const CEditorContext* context, const char* name, int fallback);

// A frameless box with the picture at (x, y), owned by the page.
ZuControlContainer* AddPanelBox(ZuSynthLayer* page, const char* picture, int x, int y, int width, int height);

// Adds the control to the page without redraw, puts it into the box (when one is given) and shows
// it. A bound control (id other than -1) gets the page as listener, is bound in the kind and
// refreshed at once. Returns the control (null stays null).
CPvlControl* AddPanelControl(ZuSynthLayer* page, CPvlControl* control, ZuControlContainer* box, int kind, int id);

// Creates the sub-tab bar and one plain page (empty name, the page's kind) per layout id in tab
// order, built on the background ("" the default sub-page background). A layout that cannot be
// built is left out; without the bar no page is added.
void BuildLayoutSubTabs(EditTabPageLayerBase* page, const char* skin, int y, int tabWidth,
                        std::initializer_list<int> layouts, const char* background);

}  // namespace N58237
