# The browsers' portable half: category walks, texts, list fills and the audition rules of the
# sound browser and the pickers, on model doubles and the virtual clock.
teska_add_gtest(test_gui
  SOURCES BrowserRulesTest.cpp BrowserPickersTest.cpp BrowserSoundTest.cpp
  LIBS teska_gui_browsers_portable teska_tables teska_test_support
)

# The AMS source filter's generator: its faults name the definition's file and line.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME amsfilter_faults_and_output
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/amsfilter_test.py ${TESKA_AMSFILTERGEN} ${PROJECT_SOURCE_DIR})
  set_tests_properties(amsfilter_faults_and_output PROPERTIES LABELS native)
endif()
