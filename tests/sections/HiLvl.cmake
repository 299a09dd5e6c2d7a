# The high-level parameters: the engine, the section, preset transfer and the preset table.
teska_add_gtest(test_hilvl_sections
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HighLevelEngineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HighLevelSectionTest.cpp
  LIBS teska_sections teska_model teska_test_support
)
