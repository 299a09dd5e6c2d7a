# The high-level parameters: the engine, the section, preset transfer and the preset table.
teska_add_gtest(test_sections
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HighLevelEngineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HighLevelSectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HighLevelProgramTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HiLvlTargetsTest.cpp
  LIBS teska_sections teska_model teska_test_support
)

# The target generator: its output and its faults.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME hilvltargets_output_and_faults
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/hilvltargets_test.py ${TESKA_HILVLTARGETGEN} ${PROJECT_SOURCE_DIR})
  set_tests_properties(hilvltargets_output_and_faults PROPERTIES LABELS native)
endif()
