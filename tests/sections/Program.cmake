# The program sections over a memory image, with fakes of the effect slots and real-time control.
teska_add_gtest(test_sections
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramSectionsTest.cpp ${PROJECT_SOURCE_DIR}/tests/model/TypedTextCheck.cpp
  LIBS teska_sections teska_model teska_test_support
)
