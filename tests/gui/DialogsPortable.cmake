# Tests of the command dialogs' portable rules, native and under Wine.
teska_add_gtest(test_gui_dialogs_portable
  SOURCES DialogRulesTest.cpp
  LIBS teska_gui_dialogs_portable
)
