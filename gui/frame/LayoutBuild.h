#pragma once
// Building a page from the layout tables: the control a row makes and the graph binders its graph
// rows get. CTabPageLayer::BuildFromLayout (declared in TabPageLayer.h) is defined in
// LayoutBuild.cpp. GUI thread only.
#include <array>

#include "gui/frame/GraphBinders.h"
#include "gui/frame/LayoutDatabase.h"

class CPvlBmp;
class CPvlControl;
class ZuControlCreater;

namespace N58237 {

class ZuSynthLayer;

// Makes the binders of the graph rows. The concrete binders come with the pages, which hand their
// maker to each build; a build given none makes the graphs and no binder.
class ILayoutGraphBinderMaker {
 public:
  virtual ~ILayoutGraphBinderMaker() = default;
  virtual ZuKeyTrackGraphBinder* MakeKeyTrack(ZuSynthLayer* page, CPvlControl* graph, const KeyTrackBinderIds& ids) = 0;
  virtual ZuVelocityZoneGraphBinder* MakeVelocityZone(ZuSynthLayer* page, CPvlControl* graph,
                                                      const VelocityZoneBinderIds& ids) = 0;
  virtual ZuOscImageBinder* MakeOscImage(ZuSynthLayer* page, CPvlControl* graph, int paramId, int second) = 0;
  virtual ZuArpPatternBinder* MakeArpPattern(ZuSynthLayer* page, CPvlControl* graph, int paramId) = 0;
  virtual ZuArpAssignBinder* MakeArpAssign(ZuSynthLayer* page, CPvlControl* graph, const std::array<int, 16>& ids) = 0;
};
// What a panel row's control takes beyond its row: its sub-id and its switch's frames or envelope
// graph's type (the row's LayoutPanelRowOptions), and the selector kind of a "zonesel" row, which
// its page chooses (-1: the multisample browser).
struct LayoutControlExtras {
  int subId = 0;
  int variant = 0;
  int selectorKind = -1;
};
// The control a row makes with the factory (which carries the background); null for "exctrlsel",
// "arpstep" (its page makes it), an unknown keyword, a "popupmenu" narrower than 31 pixels and a
// control the factory could not make.
CPvlControl* CreateLayoutControl(ZuControlCreater& factory, const LayoutRecord& row,
                                 const LayoutControlExtras& extras = {});

}  // namespace N58237
