# Tests of the generic controls' portable logic, native and under Wine.
teska_add_gtest(test_gui_controls_portable
  SOURCES EditTextEngineTest.cpp ControlLogicTest.cpp
  LIBS teska_gui_controls_portable
)
