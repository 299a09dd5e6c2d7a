# The section framework over a small table of its own, with the doubles of the model root and link.
teska_add_gtest(test_model
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SectionTest.cpp
  LIBS teska_model teska_test_support
)
