# The memory image's staging of all-or-nothing changes and its change flags.
teska_add_gtest(test_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImageStagingTest.cpp LIBS teska_image)
