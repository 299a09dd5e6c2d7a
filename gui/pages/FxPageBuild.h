#pragma once
// The bodies of the insert- and master-effect pages, written once for Program, Combination and
// Multi: the routing boxes with their effect rows, the routing graph and its binder, the master
// knobs, the sub-tab pages (layout pages and one EffectEditLayer per slot), the master overlay
// pictures and the effect-page marks. The pages pass their mode; the routing boxes come from their
// layout panels (fx_routing_panels.lay), the other ids from FxPageRules. GUI thread only.
#include <array>

#include "gui/pages/EffectEditLayer.h"
#include "gui/pages/FxPageRules.h"

class CPvlDrawContext;
class CWyCtrlFxRoutingGraph;

namespace N58237 {

// The effect pages of a page by slot (0-4 IFX1-IFX5, 5-7 MFX1, MFX2, TFX); null where the page has
// none.
using FxSlotPages = std::array<EffectEditLayer*, 8>;

// The "IFX Routing" box from the mode's layout panel: five effect rows over the routing graph, which
// gets its binder over the mode's lists; null when the panel or its graph cannot be made.
CWyCtrlFxRoutingGraph* BuildInsertRouting(ZuSynthLayer* page, FxMode mode);
// The "MFX & TFX Routing" box: three effect rows, three level knobs and the signal-flow picture.
void BuildMasterRouting(ZuSynthLayer* page, FxMode mode);

// Builds `sub` from a layout page on the owner's sub-tab bar and adds it; deletes it and answers
// false when the layout or the page cannot be made.
bool AddFxLayoutPage(EditTabPageLayerBase* owner, CTabPageLayer* sub, int layoutId);
// Adds the effect page of a slot, marked for its first paint (twice on the insert pages, once
// before and once after joining the bar).
EffectEditLayer* AddFxEffectPage(EditTabPageLayerBase* owner, int slot, bool markAfterAdding);

// Marks the effect pages of the mask (each under its own lock) and asks the page for a repaint.
void ApplyFxMarks(ZuSynthLayer* page, const FxMarks& marks, const FxSlotPages& slots);

// Draws the master routing box's overlay for the mode's current values.
void PaintMasterOverlay(ZuSynthLayer* page, FxMode mode, CPvlDrawContext* context);

}  // namespace N58237
