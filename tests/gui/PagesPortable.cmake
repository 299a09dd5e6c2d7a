# Tests of the Program pages' portable rules (binders, overview, zones, effect walk over every
# effect table, tone-adjust ids, menus, LFO preview
# queue, AMS titles), native and under Wine.
teska_add_gtest(test_gui
  SOURCES BinderRulesTest.cpp ProgPageRulesTest.cpp EffectPagePlanTest.cpp FxPageRulesTest.cpp KeyTrackOrderTest.cpp
          ProgLfoAmsRulesTest.cpp LayoutBinderRulesTest.cpp
  LIBS teska_gui_pages_portable teska_gui_frame_portable teska_tables
)
# The Pitch, Filter and Amp pages' rules and their Utility-menu list.
teska_add_gtest(test_gui
  SOURCES ProgOscPageRulesTest.cpp
  LIBS teska_gui_pages_portable teska_gui_frame_portable teska_tables
)

# The Combination and Multi pages' zone rules, Common and timbre/track ids and menus, both modes.
teska_add_gtest(test_gui
  SOURCES CombiMultiZoneRulesTest.cpp
  LIBS teska_gui_pages_portable teska_gui_frame_portable teska_tables
)
