# The whole model built in a fresh process: each run-time table is built once.
teska_add_gtest(test_sections
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ModelBuildTest.cpp
  LIBS teska_sections teska_defaults teska_model
)
