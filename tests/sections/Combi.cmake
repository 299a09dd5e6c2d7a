# The combination and song sections over a memory image, with fakes of the effect slots, the
# real-time control and the song link.
teska_add_gtest(test_sections
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombiSectionsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MultiSectionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimbreSetRulesTest.cpp
  LIBS teska_sections teska_model teska_test_support
)
