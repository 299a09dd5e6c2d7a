# Tests of the Global pages' portable rules, native and under Wine.
teska_add_gtest(test_gui
  SOURCES GlobalPageRulesTest.cpp
  LIBS teska_gui_pages_portable
)
