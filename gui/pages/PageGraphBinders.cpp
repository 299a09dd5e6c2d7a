/*
 * Keeps the edit pages' graphs and the synth parameters in step, in two directions. A binder's
 * constructor puts hidden value bars on the page, bound to the parameters the graph shows. When a
 * parameter moves its bar, OnProxyChanged lets the rules work the new value into the graph's
 * record and stores that in the graph. When the user edits the graph, OnGraphEdited has the rules
 * turn the record into parameter writes and sends them through the page. The binders hold bare
 * pointers to page and graph, so both must outlive their use here.
 */
#include "gui/pages/PageGraphBinders.h"

#include <array>
#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/frame/SynthLayer.h"
#include "gui/graphs/WyCtrlArpAssign.h"
#include "gui/graphs/WyCtrlArpPat.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFxRoutingGraph.h"
#include "gui/graphs/WyCtrlKeyTrkGraph.h"
#include "gui/graphs/WyCtrlOscImage.h"
#include "gui/graphs/WyCtrlVeloZoneGraph.h"

namespace N58237 {

namespace {

constexpr int kProxyY = 1000;
constexpr int kEnvelopeProxyY = 1500;

// Writes go out one by one in the order the rules list them, each with its own section kind, so
// one edit can reach several sections.
void Write(ZuSynthLayer* page, const std::vector<ParamWrite>& writes) {
  for (const ParamWrite& w : writes) page->SetValue(w.sectionKind, w.paramId, w.value);
}

void CreateProxies(ZuSynthLayer* page, const std::vector<ProxyDef>& defs, int x, int y) {
  for (const ProxyDef& def : defs) CreateBinderProxy(page, def, x, y);
}

}  // namespace

// The order matters: sub id and range are set before the bar is bound, and the refresh comes last,
// when the bar can take the parameter's current value within its proper range.
CWyCtrlHorizontalValueBar* CreateBinderProxy(ZuSynthLayer* page, const ProxyDef& def, int x, int y) {
  ZuControlCreater creater(page->GetEditorContext(), page->GetBackground(), 0, 0);
  CWyCtrlHorizontalValueBar* bar =
      creater.CreateHorizontalValueBar96(0, 0, def.minimum, def.maximum, 0, def.paramId, false);
  // Outside the visible page and of no size: a proxy is never seen or pressed.
  bar->CPvlControl::Create(x, y, 0, 0, def.paramId);
  // The OnProxyChanged methods hand this sub id to the rules together with the parameter id, so it
  // must match the rules' own ProxyDef.
  bar->SetBindingSubId(def.subId);
  bar->SetMin(def.minimum);
  bar->SetMax(def.maximum);
  // Disabled is only the starting state; the effect routing binder passes the bar's enabled state
  // to its rules, so a later change of it counts there.
  bar->Enable(false);
  bar->Hide(false);
  page->AddControl(bar, false);
  page->Bind(bar, def.sectionKind, def.paramId);
  page->RefreshControl(bar, true);
  return bar;
}

// ---- Envelope -----------------------------------------------------------------------------------

ZuEnvelopeGraphBinderImpl::ZuEnvelopeGraphBinderImpl(ZuSynthLayer* page, CWyCtrlEnvelopeGraph* graph,
                                                     const EnvelopeRules& rules)
    : m_page(page), m_graph(graph), m_rules(rules) {
  CreateProxies(page, rules.Proxies(), 0, kEnvelopeProxyY);
}

// The record comes untyped. The comparison with m_graph is what justifies the cast, as this
// binder's own graph sends envelope points. False means that the edit led to no write.
bool ZuEnvelopeGraphBinderImpl::OnGraphEdited(CPvlControl* graph, const void* record) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (graph != m_graph || record == nullptr) return false;
  const std::vector<ParamWrite> writes = m_rules.Edit(*static_cast<const EnvelopePoint*>(record));
  Write(m_page, writes);
  return !writes.empty();
}

bool ZuEnvelopeGraphBinderImpl::OnProxyChanged(CPvlControl* control, int paramId) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (control == nullptr || m_graph == nullptr) return false;
  std::array<EnvelopePoint, 6> points{};
  for (int i = 0; i < 6; ++i) {
    m_graph->GetPoint(&points[i], i);
    // The index is set here so that the rules can rely on it whatever GetPoint left in the field.
    points[i].index = i;
  }
  const unsigned changed = m_rules.ProxyChanged(paramId, control->GetBindingSubId(), control->GetValue(), points);
  // One parameter can move several points, so the rules answer with a bit mask: 5 (binary 101)
  // stores points 0 and 2 and leaves the other four alone.
  for (int i = 0; i < 6; ++i) {
    if (changed & (1u << i)) m_graph->SetPoint(i, &points[i], true);
  }
  return changed != 0;
}

// ---- Key track ----------------------------------------------------------------------------------

ZuKeyTrackGraphBinderImpl::ZuKeyTrackGraphBinderImpl(ZuSynthLayer* page, CWyCtrlKeyTrkGraph* graph,
                                                     const KeyTrackRules& rules)
    : m_page(page), m_graph(graph), m_rules(rules) {
  CreateProxies(page, rules.Proxies(), 0, kProxyY);
}

bool ZuKeyTrackGraphBinderImpl::OnGraphEdited(CPvlControl* graph, const void* record) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (graph != m_graph || record == nullptr) return false;
  const std::vector<ParamWrite> writes = m_rules.Edit(*static_cast<const KeyTrkPoint*>(record));
  Write(m_page, writes);
  return !writes.empty();
}

bool ZuKeyTrackGraphBinderImpl::OnProxyChanged(CPvlControl* control, int paramId) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (control == nullptr || m_graph == nullptr) return false;
  std::array<KeyTrkPoint, 4> points{};
  for (int i = 0; i < 4; ++i) m_graph->GetPoint(&points[i], i);
  // Unlike the envelope's mask, the answer is a single point's index, negative when the proxy
  // changes nothing; only that point is stored back.
  const int i = m_rules.ProxyChanged(paramId, control->GetBindingSubId(), control->GetValue(), points);
  if (i < 0) return false;
  m_graph->SetPoint(i, &points[i], true);
  return true;
}

// ---- Velocity zones -----------------------------------------------------------------------------

ZuVelocityZoneGraphBinderImpl::ZuVelocityZoneGraphBinderImpl(ZuSynthLayer* page, CWyCtrlVeloZoneGraph* graph,
                                                             const VeloZoneRules& rules)
    : m_page(page), m_graph(graph), m_rules(rules) {
  CreateProxies(page, rules.Proxies(), 0, kProxyY);
}

bool ZuVelocityZoneGraphBinderImpl::OnGraphEdited(CPvlControl* graph, const void* record) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (graph != m_graph || record == nullptr) return false;
  const std::vector<ParamWrite> writes = m_rules.Edit(*static_cast<const VeloZone*>(record));
  Write(m_page, writes);
  return !writes.empty();
}

bool ZuVelocityZoneGraphBinderImpl::OnProxyChanged(CPvlControl* control, int paramId, int sectionKind) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (control == nullptr || m_graph == nullptr) return false;
  // The zone count follows the first rule list, one zone per id, so the index the rules return
  // fits both this vector and the graph.
  std::vector<VeloZone> zones(m_rules.lists[0].size());
  for (size_t i = 0; i < zones.size(); ++i) m_graph->GetZone(&zones[i], static_cast<int32_t>(i));
  // The section kind goes along because the parameter id alone need not tell which section the
  // change came from.
  const int z = m_rules.ProxyChanged(paramId, control->GetBindingSubId(), control->GetValue(), sectionKind, zones);
  if (z < 0) return false;
  m_graph->SetZone(z, &zones[z], true);
  return true;
}

// ---- Effect routing -----------------------------------------------------------------------------

ZuFxRoutingGraphBinderImpl::ZuFxRoutingGraphBinderImpl(ZuSynthLayer* page, CWyCtrlFxRoutingGraph* graph,
                                                       const FxRoutingRules& rules)
    : m_page(page), m_graph(graph), m_rules(rules) {
  CreateProxies(page, rules.Proxies(), 0, kProxyY);
}

bool ZuFxRoutingGraphBinderImpl::OnGraphEdited(CPvlControl* graph, const void* record) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (graph != m_graph || record == nullptr) return false;
  const std::vector<ParamWrite> writes = m_rules.Edit(*static_cast<const FxRoutingEntry*>(record));
  Write(m_page, writes);
  return !writes.empty();
}

bool ZuFxRoutingGraphBinderImpl::OnProxyChanged(CPvlControl* control, int paramId) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (control == nullptr || m_graph == nullptr) return false;
  // All sixteen entries are read first, so the rules can change one field of an entry and keep the
  // rest as the graph shows it.
  std::vector<FxRoutingEntry> entries(16);
  for (size_t i = 0; i < entries.size(); ++i) m_graph->GetEntry(&entries[i], static_cast<int32_t>(i));
  const int e =
      m_rules.ProxyChanged(paramId, control->GetBindingSubId(), control->GetValue(), control->IsEnabled(), entries);
  if (e < 0) return false;
  m_graph->SetEntry(e, &entries[e], true);
  return true;
}

// ---- Oscillator picture -------------------------------------------------------------------------

ZuOscImageBinderImpl::ZuOscImageBinderImpl(ZuSynthLayer* page, CWyCtrlOscImage* graph, const OscImageRules& rules)
    : m_page(page), m_graph(graph), m_rules(rules) {
  // The two proxies are taken by position, so the rules must list the picture number first and the
  // oscillator mode second.
  const std::vector<ProxyDef> defs = rules.Proxies();
  CreateBinderProxy(page, defs[0], 10, 1010);  // the picture number
  CreateBinderProxy(page, defs[1], 10, 1000);  // the oscillator mode
}

bool ZuOscImageBinderImpl::OnGraphEdited(CPvlControl* graph, const void* record) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (graph != m_graph || record == nullptr) return false;
  // The edit counts as handled even when the rules give no writes, unlike in the envelope, key
  // track, zone, routing and assign binders.
  Write(m_page, m_rules.Edit(*static_cast<const OscImageView*>(record)));
  return true;
}

bool ZuOscImageBinderImpl::OnProxyChanged(CPvlControl* control, int paramId) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (control == nullptr || m_graph == nullptr) return false;
  OscImageView view;
  m_graph->GetImage(&view);
  // The view was filled from the graph first, so a change of picture keeps the mode shown, and the
  // other way round; a refused change leaves the graph untouched.
  if (!m_rules.ProxyChanged(paramId, control->GetBindingSubId(), control->GetValue(), view)) return false;
  m_graph->SetText(&view, true);
  return true;
}

// ---- Arpeggio pattern ---------------------------------------------------------------------------

ZuArpPatternBinderImpl::ZuArpPatternBinderImpl(ZuSynthLayer* page, CWyCtrlArpPat* graph, const ArpPatternRules& rules,
                                               ArpRecordReader records)
    : m_page(page), m_graph(graph), m_rules(rules), m_records(std::move(records)) {
  // Only the first proxy is made: the pattern number is the one parameter this graph follows.
  CreateBinderProxy(page, rules.Proxies()[0], 10, kProxyY);
}

bool ZuArpPatternBinderImpl::OnGraphEdited(CPvlControl* graph, const void* record) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (graph != m_graph || record == nullptr) return false;
  Write(m_page, m_rules.Edit(*static_cast<const ArpPatternView*>(record)));
  return true;
}

bool ZuArpPatternBinderImpl::OnProxyChanged(CPvlControl* control, int paramId) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (control == nullptr || m_graph == nullptr) return false;
  std::optional<size_t> from;
  // The rules work on the kept m_view, not on a copy read from the graph. They set `from` only
  // when a pattern record has to be fetched, as the byte offset the reader expects.
  if (!m_rules.ProxyChanged(paramId, control->GetBindingSubId(), control->GetValue(), m_view, &from)) return false;
  if (from && m_records) {
    // The record is read into a local buffer first, so a reader that fails halfway cannot leave
    // m_view with a mix of two patterns; the old record then stays on show.
    uint8_t record[ArpPatternView::kRecordBytes];
    if (m_records(*from, record)) std::copy(record, record + ArpPatternView::kRecordBytes, m_view.record);
  }
  m_graph->SetText(&m_view, true);
  return true;
}

// ---- Arpeggio assign ----------------------------------------------------------------------------

ZuArpAssignBinderImpl::ZuArpAssignBinderImpl(ZuSynthLayer* page, CWyCtrlArpAssign* graph, const ArpAssignRules& rules)
    : m_page(page), m_graph(graph), m_rules(rules) {
  CreateProxies(page, rules.Proxies(), 10, kProxyY);
}

bool ZuArpAssignBinderImpl::OnGraphEdited(CPvlControl* graph, const void* record) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (graph != m_graph || record == nullptr) return false;
  const std::vector<ParamWrite> writes = m_rules.Edit(*static_cast<const ArpAssignCell*>(record));
  Write(m_page, writes);
  return !writes.empty();
}

bool ZuArpAssignBinderImpl::OnProxyChanged(CPvlControl* control, int paramId) {
  TESKA_THREAD_CHECK(m_page->GuiThread());
  if (control == nullptr || m_graph == nullptr) return false;
  // This cell is not read from the graph first: the rules must fill it, including the column that
  // tells SetCell where it goes.
  ArpAssignCell cell;
  if (!m_rules.ProxyChanged(paramId, control->GetBindingSubId(), control->GetValue(), cell)) return false;
  m_graph->SetCell(cell.column, &cell, true);
  return true;
}

}  // namespace N58237
