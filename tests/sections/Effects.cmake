# The effect slots, the real-time control knobs and the host-automation parameters, against fakes
# of the sound sections and the recording link.
teska_add_gtest(test_sections
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FXSectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RTCSectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AutomationSectionTest.cpp
  LIBS teska_sections teska_test_support
)
# Its row helpers share names with the other section tests of this program.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/FXSectionTest.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
