#pragma once
// The seven graph binders of the edit pages. Each creates one hidden proxy control per parameter
// its graph shows (a 96-pixel value bar below the visible page, bound and refreshed like any
// control), so the graph hears the model only through its proxies, and writes only what the user
// edits on the graph back to the parameters. The value rules live in BinderRules.h; these classes
// read the graph's record, let the rules change it and store it back. The page owns the binders
// (ZuSynthLayer's binder lists) and the proxies (its controls). GUI thread only.
#include <cstdint>
#include <functional>

#include "gui/frame/GraphBinders.h"
#include "gui/pages/BinderRules.h"

class CWyCtrlEnvelopeGraph;
class CWyCtrlKeyTrkGraph;
class CWyCtrlVeloZoneGraph;
class CWyCtrlFxRoutingGraph;
class CWyCtrlOscImage;
class CWyCtrlArpPat;
class CWyCtrlArpAssign;
class CWyCtrlHorizontalValueBar;

namespace N58237 {

class ZuSynthLayer;

// Creates, hides, adds, binds and refreshes one proxy at (x, y) (y at 1000 or below the page).
CWyCtrlHorizontalValueBar* CreateBinderProxy(ZuSynthLayer* page, const ProxyDef& def, int x, int y);

class ZuEnvelopeGraphBinderImpl final : public ZuEnvelopeGraphBinder {
 public:
  ZuEnvelopeGraphBinderImpl(ZuSynthLayer* page, CWyCtrlEnvelopeGraph* graph, const EnvelopeRules& rules);
  bool OnGraphEdited(CPvlControl* graph, const void* record) override;
  bool OnProxyChanged(CPvlControl* control, int paramId) override;

 private:
  ZuSynthLayer* m_page;
  CWyCtrlEnvelopeGraph* m_graph;
  EnvelopeRules m_rules;
};

class ZuKeyTrackGraphBinderImpl final : public ZuKeyTrackGraphBinder {
 public:
  ZuKeyTrackGraphBinderImpl(ZuSynthLayer* page, CWyCtrlKeyTrkGraph* graph, const KeyTrackRules& rules);
  bool OnGraphEdited(CPvlControl* graph, const void* record) override;
  bool OnProxyChanged(CPvlControl* control, int paramId) override;

 private:
  ZuSynthLayer* m_page;
  CWyCtrlKeyTrkGraph* m_graph;
  KeyTrackRules m_rules;
};

class ZuVelocityZoneGraphBinderImpl final : public ZuVelocityZoneGraphBinder {
 public:
  ZuVelocityZoneGraphBinderImpl(ZuSynthLayer* page, CWyCtrlVeloZoneGraph* graph, const VeloZoneRules& rules);
  bool OnGraphEdited(CPvlControl* graph, const void* record) override;
  using ZuVelocityZoneGraphBinder::OnProxyChanged;
  bool OnProxyChanged(CPvlControl* control, int paramId, int sectionKind) override;

 private:
  ZuSynthLayer* m_page;
  CWyCtrlVeloZoneGraph* m_graph;
  VeloZoneRules m_rules;
};

class ZuFxRoutingGraphBinderImpl final : public ZuFxRoutingGraphBinder {
 public:
  ZuFxRoutingGraphBinderImpl(ZuSynthLayer* page, CWyCtrlFxRoutingGraph* graph, const FxRoutingRules& rules);
  bool OnGraphEdited(CPvlControl* graph, const void* record) override;
  bool OnProxyChanged(CPvlControl* control, int paramId) override;

 private:
  ZuSynthLayer* m_page;
  CWyCtrlFxRoutingGraph* m_graph;
  FxRoutingRules m_rules;
};

class ZuOscImageBinderImpl final : public ZuOscImageBinder {
 public:
  ZuOscImageBinderImpl(ZuSynthLayer* page, CWyCtrlOscImage* graph, const OscImageRules& rules);
  bool OnGraphEdited(CPvlControl* graph, const void* record) override;
  bool OnProxyChanged(CPvlControl* control, int paramId) override;

 private:
  ZuSynthLayer* m_page;
  CWyCtrlOscImage* m_graph;
  OscImageRules m_rules;
};

// Reads the 424-byte record of a user pattern at a byte offset past the first user pattern's
// record; false when that lies outside the image (the view then keeps its record).
using ArpRecordReader = std::function<bool(size_t offset, uint8_t* out)>;

class ZuArpPatternBinderImpl final : public ZuArpPatternBinder {
 public:
  ZuArpPatternBinderImpl(ZuSynthLayer* page, CWyCtrlArpPat* graph, const ArpPatternRules& rules,
                         ArpRecordReader records);
  bool OnGraphEdited(CPvlControl* graph, const void* record) override;
  bool OnProxyChanged(CPvlControl* control, int paramId) override;
  const ArpPatternView& View() const { return m_view; }

 private:
  ZuSynthLayer* m_page;
  CWyCtrlArpPat* m_graph;
  ArpPatternRules m_rules;
  ArpRecordReader m_records;
  ArpPatternView m_view;  // what the graph shows: kept for presets, which keep the record shown
};

class ZuArpAssignBinderImpl final : public ZuArpAssignBinder {
 public:
  ZuArpAssignBinderImpl(ZuSynthLayer* page, CWyCtrlArpAssign* graph, const ArpAssignRules& rules);
  bool OnGraphEdited(CPvlControl* graph, const void* record) override;
  bool OnProxyChanged(CPvlControl* control, int paramId) override;

 private:
  ZuSynthLayer* m_page;
  CWyCtrlArpAssign* m_graph;
  ArpAssignRules m_rules;
};

}  // namespace N58237
