#pragma once
// The binders of the graph rows of pages built from the layout tables: key track, velocity zones,
// oscillator picture, arpeggio pattern and arpeggio assign, made from the ids the layout builder
// reads for each graph row and bound with the page's section kind. The rules that turn those ids
// into binder rules are portable (LayoutBinderRules.h); this maker adds the controls.
//
// InstallPageBinderMaker registers the one maker with the layout builder, unless a maker is
// already registered (a test's own); the main window calls it before it builds its pages, and a
// page test calls it before it builds a page from a layout. GUI thread only.
#include "gui/frame/LayoutBuild.h"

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

// The maker the pages register; lives as long as the program.
ZuLayoutBinderMaker* GetPageBinderMaker();
// Registers GetPageBinderMaker() unless another maker is registered; true when it is ours.
bool InstallPageBinderMaker();

}  // namespace N58237
