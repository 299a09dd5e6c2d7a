# The parameter graphs' arithmetic that needs no Windows header: envelope and filter layouts, hit
# tests and drags, the filter response, the LFO waves, the key-tracking curve, velocity zones, the
# zone bar, the effect routing and the arpeggio displays. Built and tested natively too.
teska_add_sources(teska_gui_graphs_portable
  graphs/ArpPatternGrid.cpp
  graphs/FilterResponse.cpp
  graphs/FxRoutingModel.cpp
  graphs/GraphPresets.cpp
  graphs/KeyTrkCurve.cpp
  graphs/LfoWaveGenerator.cpp
  graphs/PointGraphMath.cpp
  graphs/VeloZoneGeometry.cpp
  graphs/ZoneSlopeBarLogic.cpp
)
