#pragma once
// The binders of the graph rows of pages built from the layout tables: key track, velocity zones,
// oscillator picture, arpeggio pattern and arpeggio assign, made from the ids the layout builder
// reads for each graph row and bound with the page's section kind. The rules that turn those ids
// into binder rules are portable (LayoutBinderRules.h); this maker adds the controls.
//
// The pages build their layout sub-pages through BuildPageFromLayout, which hands a maker to the
// build. GUI thread only.
#include "gui/frame/LayoutBuild.h"
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class ZuLayoutBinderMaker final : public ILayoutGraphBinderMaker {
 public:
  ZuKeyTrackGraphBinder* MakeKeyTrack(ZuSynthLayer* page, CPvlControl* graph, const KeyTrackBinderIds& ids) override;
  ZuVelocityZoneGraphBinder* MakeVelocityZone(ZuSynthLayer* page, CPvlControl* graph,
                                              const VelocityZoneBinderIds& ids) override;
  ZuOscImageBinder* MakeOscImage(ZuSynthLayer* page, CPvlControl* graph, int paramId, int second) override;
  ZuArpPatternBinder* MakeArpPattern(ZuSynthLayer* page, CPvlControl* graph, int paramId) override;
  ZuArpAssignBinder* MakeArpAssign(ZuSynthLayer* page, CPvlControl* graph, const std::array<int, 16>& ids) override;
};

// Builds the page from its layout row with the pages' graph binders (CTabPageLayer::BuildFromLayout).
bool BuildPageFromLayout(CTabPageLayer* page, const LayoutRecord* row, CPvlWindow* window, const char* background);

}  // namespace N58237
