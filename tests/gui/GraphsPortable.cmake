# Tests of the parameter graphs' portable arithmetic, native and under Wine.
teska_add_gtest(test_gui
  SOURCES PointGraphTest.cpp FilterResponseTest.cpp LfoWaveTest.cpp KeyTrkCurveTest.cpp ZoneGraphTest.cpp
          FxRoutingTest.cpp ArpPatternTest.cpp
  LIBS teska_gui_graphs_portable
)
