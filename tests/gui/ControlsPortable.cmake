# Tests of the generic controls' portable logic, native and under Wine.
teska_add_gtest(test_gui
  SOURCES EditTextEngineTest.cpp ControlLogicTest.cpp ProductControlMathTest.cpp
  LIBS teska_gui_controls_portable
)

# The controls in a window under Wine: posted input, reports and the frames drawn.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES ControlsWindowTest.cpp ProductControlsWindowTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_controls teska_resources teska_assets teska_png teska_test_support
  )
endif()

# The control tables' generator refuses faulty rows with file:line.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME ctrlgen_faults
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/ctrlgen_test.py ${TESKA_CTRLGEN}
            ${PROJECT_SOURCE_DIR}/data/controls/factory.ctl)
  set_tests_properties(ctrlgen_faults PROPERTIES LABELS native)
endif()
