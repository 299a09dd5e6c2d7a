# The simulated instrument's factory memory as a musician browses it: what the data makes of it.
teska_add_gtest(test_model
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FactoryMemoryTest.cpp
  LIBS teska_sim_program_rule teska_test_support)
