# Tests of the main window's portable half (rules, requests, mode and tab choice, sound stepping,
# tempo, presses) on a fake model root, a fake view and the virtual clock.
teska_add_gtest(test_gui
  SOURCES window/MainWindowLogicTest.cpp window/RulesTest.cpp window/MainWindowWorkTest.cpp
  LIBS teska_gui_window_portable teska_gui_controls_portable teska_test_support
)
