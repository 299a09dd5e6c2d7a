# The texts of the sound tables through a section, and the lists the pages rely on.
teska_add_gtest(test_sections
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TableTextsTest.cpp
  LIBS teska_defaults teska_model teska_tables teska_test_support
)
