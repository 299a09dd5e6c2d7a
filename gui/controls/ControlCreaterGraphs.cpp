// The control factory's parameter graphs: each takes its record from GraphPresets (the values
// the pages expect), its pictures from the skin set and its place from the factory's origin, and
// gets its first points and the disabled alpha right after Create.
#include "gui/controls/ControlCreater.h"
#include "gui/framework/PvlBmp.h"
#include "gui/graphs/GraphPresets.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/graphs/PvlCtrlLFOGraph.h"
#include "gui/graphs/WyCtrlArpAssign.h"
#include "gui/graphs/WyCtrlArpPat.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFilterGraph.h"
#include "gui/graphs/WyCtrlFxRoutingGraph.h"
#include "gui/graphs/WyCtrlKeyTrkGraph.h"
#include "gui/graphs/WyCtrlOscImage.h"
#include "gui/graphs/WyCtrlVeloZoneGraph.h"

namespace {

// A null picture counts as 0 wide, so callers pass what Skin gives them straight in without a test
// of their own.
int32_t WidthOf(const CPvlBmp* bmp) { return bmp != nullptr ? bmp->GetWidth() : 0; }
int32_t HeightOf(const CPvlBmp* bmp) { return bmp != nullptr ? bmp->GetHeight() : 0; }

// Both filter graph factories call this only after Create has succeeded. It sets type 0 first,
// then start points 0 and 1 from the preset.
void SetFilterStart(CWyCtrlRV02FilterGraph* graph) {
  graph->SetFilterType(0, true);
  for (int32_t i = 0; i < 2; ++i) {
    const FilterPoint p = pvlgraph::FilterStartPoint(i);
    graph->SetPoint(i, &p, true);
  }
}

// Creates a graph from its finished record and gives it the factory's disabled look.
template <class Graph, class Params>
Graph* Made(Params& p, int32_t id) {
  // Shared tail of the factories that have no start points to set. The result of Create is not
  // looked at: the alpha is set and the graph handed back either way, so the caller gets an
  // object, not null, even when Create fails.
  auto* graph = new Graph();
  graph->Create(&p, id, 0);
  graph->SetDisabledAlpha(ZuControlCreater::kDisabledAlpha);
  return graph;
}

}  // namespace

// The small envelope only displays: it is made read-only and draws over the page background. A
// failed Create skips the start points, but the graph still gets its alpha and is returned.
CWyCtrlEnvelopeGraph* ZuControlCreater::CreateEnvelopeGraph(int32_t x, int32_t y, int32_t type, int32_t id) {
  auto* graph = new CWyCtrlEnvelopeGraph();
  EnvelopeGraphParams p = pvlgraph::SmallEnvelopeParams(type);
  // The graph's place includes the factory's origin, while the background offset below stays
  // relative to the page. With origin 10 and x 30 the graph sits at 40 and its background offset
  // is 30.
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.background = m_background;
  p.backgroundX = x;
  p.backgroundY = y;
  if (graph->Create(&p, id, 0)) {
    graph->SetReadOnly(true);
    // Each point carries its own index, so the order of the preset list does not decide which
    // point is set.
    for (const EnvelopePoint& pt : pvlgraph::SmallEnvelopeStartPoints(type)) graph->SetPoint(pt.index, &pt, true);
  }
  graph->SetDisabledAlpha(kDisabledAlpha);
  return graph;
}

// Unlike the small envelope this one stays editable, so no read-only call is made. Its background
// is a container picture chosen by the envelope type, and no page offset is written to the record
// here.
CWyCtrlEnvelopeGraph* ZuControlCreater::CreateLargeEnvelopeGraph(int32_t x, int32_t y, int32_t type, int32_t id) {
  auto* graph = new CWyCtrlEnvelopeGraph();
  EnvelopeGraphParams p = pvlgraph::LargeEnvelopeParams(type);
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.background = Skin(pvlgraph::LargeEnvelopeContainer(type));
  p.labelStrip = Skin("PointNameFilterAmpEg");
  if (graph->Create(&p, id, 0)) {
    for (const EnvelopePoint& pt : pvlgraph::LargeEnvelopeStartPoints(type)) graph->SetPoint(pt.index, &pt, true);
  }
  graph->SetDisabledAlpha(kDisabledAlpha);
  // The editable graphs keep the key focus after a click: the arrow keys move the point taken.
  graph->SetTakesFocusOnPress(true);
  return graph;
}

// The overview filter graph is for display only, and its source offset is the page position
// without the origin, as with the small envelope.
CWyCtrlRV02FilterGraph* ZuControlCreater::CreateFilterGraph(int32_t x, int32_t y, int32_t id) {
  auto* graph = new CWyCtrlRV02FilterGraph();
  FilterGraphParams p = pvlgraph::OverviewFilterParams();
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.background = m_background;
  p.sourceX = x;
  p.sourceY = y;
  if (graph->Create(&p, id, 0)) {
    graph->SetReadOnly(true);
    SetFilterStart(graph);
  }
  graph->SetDisabledAlpha(kDisabledAlpha);
  return graph;
}

CWyCtrlRV02FilterGraph* ZuControlCreater::CreateSmallFilterGraph(int32_t x, int32_t y, uint32_t colour, int32_t id) {
  auto* graph = new CWyCtrlRV02FilterGraph();
  FilterGraphParams p = pvlgraph::SmallFilterParams(colour);
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.background = m_background;
  p.frame = Skin("Container_Graph_Small");
  // The source offset is a fixed 2, 2 here and not the control's position as in CreateFilterGraph,
  // so moving the graph on the page leaves it unchanged.
  p.sourceX = 2;
  p.sourceY = 2;
  p.labelStrip = Skin("PointNameFilter");
  // Only the start values depend on Create. The alpha and the focus setting below are applied in
  // both cases.
  if (graph->Create(&p, id, 0)) SetFilterStart(graph);
  graph->SetDisabledAlpha(kDisabledAlpha);
  graph->SetTakesFocusOnPress(true);
  return graph;
}

// The width picks the preset, which also supplies the key range used for the first values.
N97ZoneSlopeBar* ZuControlCreater::CreateZoneSlopeBar(int32_t x, int32_t y, int32_t id, int32_t width) {
  auto* bar = new N97ZoneSlopeBar();
  ZoneSlopeBarParams p = pvlgraph::ZoneSlopeBarPreset(width);
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.back = Skin("ZoneSlopeBarBack");
  p.zone = Skin("ZoneBar");
  p.slope = Skin("SlopeBar");
  if (bar->Create(&p, id, 0)) {
    bar->SetCursor(pvlgraph::kZoneSlopeBarCursor);
    // The bar starts wide open: both bottom keys at the range's minimum and both top keys at its
    // maximum, so zone and slopes cover the whole range until the page sets real values.
    bar->SetBottomKey(p.minimum, true);
    bar->SetTopKey(p.maximum, true);
    bar->SetBottomSlopeKey(p.minimum, true);
    bar->SetTopSlopeKey(p.maximum, true);
  }
  bar->SetDisabledAlpha(kDisabledAlpha);
  return bar;
}

CWyCtrlKeyTrkGraph* ZuControlCreater::CreateKeyTrkGraph(int32_t x, int32_t y, int32_t style, int32_t id) {
  KeyTrkGraphParams p = pvlgraph::KeyTrkPreset(style);
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.picture = Skin("Image_KeyTrk");
  p.keyStrip = Skin("Image_KeyTrk_Key");
  // The size follows the picture, so a new skin picture resizes the graph. Without a picture,
  // width and both heights are 0.
  p.width = WidthOf(p.picture);
  p.height = p.spareHeight = HeightOf(p.picture);
  return Made<CWyCtrlKeyTrkGraph>(p, id);
}

// The wide flag acts only through the preset. The picture is the same for both forms and is not
// measured here.
CWyCtrlVeloZoneGraph* ZuControlCreater::CreateVeloZoneGraph(int32_t x, int32_t y, int32_t id, bool wide) {
  VeloZoneGraphParams p = pvlgraph::VeloZonePreset(wide);
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.picture = Skin("Image_VeloZone2");
  return Made<CWyCtrlVeloZoneGraph>(p, id);
}

CWyCtrlFxRoutingGraph* ZuControlCreater::CreateFxRoutingGraph(int32_t x, int32_t y, int32_t width, int32_t kind,
                                                              int32_t id) {
  FxRoutingGraphParams p = pvlgraph::FxRoutingPreset(width, kind);
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.background = m_background;
  p.sourceX = x;
  p.sourceY = y;
  // Kind 0 has a strip of its own and every other kind shares FxSrc. The kind also goes to the
  // preset, so a new kind has to be considered in both places.
  p.sourceStrip = Skin(kind == 0 ? "FxSrc_Prog" : "FxSrc");
  return Made<CWyCtrlFxRoutingGraph>(p, id);
}

CPvlCtrlLFOGraph* ZuControlCreater::CreateLFOGraph(int32_t x, int32_t y, int32_t id) {
  LFOGraphParams p = pvlgraph::LfoPreset();
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.container = Skin("Container_Graph_LFOwave");
  return Made<CPvlCtrlLFOGraph>(p, id);
}

CWyCtrlOscImage* ZuControlCreater::CreateOscImage(int32_t x, int32_t y, int32_t id) {
  // This first picture only supplies the size and is not stored in the record. The other pictures
  // are expected to fit the same box.
  const CPvlBmp* first = Skin("OscImage000");
  // No preset fills this record, so the braces matter: a field not set below holds zero or its
  // declared default instead of an undefined value.
  OscImageParams p{};
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.width = WidthOf(first);
  p.height = HeightOf(first);
  p.background = m_background;
  p.sourceX = x;
  p.sourceY = y;
  p.minimum = 0;
  p.maximum = 53;
  return Made<CWyCtrlOscImage>(p, id);
}

CWyCtrlArpPat* ZuControlCreater::CreateArpPat(int32_t x, int32_t y, int32_t id) {
  // Value-initialised for the same reason as in CreateOscImage: only the place and the tone strip
  // are set here.
  ArpPatParams p{};
  p.x = x + m_originX;
  p.y = y + m_originY;
  p.toneStrip = Skin("Image_Arp_Tone");
  return Made<CWyCtrlArpPat>(p, id);
}

CWyCtrlArpAssign* ZuControlCreater::CreateArpAssign(int32_t x, int32_t y, int32_t id) {
  ArpAssignParams p{};
  p.x = x + m_originX;
  p.y = y + m_originY;
  // The same skin serves as the source strip of the effect routing graph for kinds other than 0,
  // so a change to that picture shows in both controls.
  p.background = Skin("FxSrc");
  return Made<CWyCtrlArpAssign>(p, id);
}
