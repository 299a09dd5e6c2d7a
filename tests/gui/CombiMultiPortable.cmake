# Tests of the Combination and Multi pages' portable rules (id tables of both modes, MIDI lamps,
# the Play page's click map, scan-zone order, menus), native and under Wine.
teska_add_gtest(test_gui
  SOURCES CombiMultiRulesTest.cpp
  LIBS teska_gui_pages_portable teska_tables
)
