# The link's wire layer wired up for tests (clock, loopback, output, session, receiver, simulated
# instrument); every link test builds on it.
add_library(teska_link_test_rig STATIC ${CMAKE_CURRENT_LIST_DIR}/LinkTestRig.cpp)
target_link_libraries(teska_link_test_rig PUBLIC teska_link teska_test_support teska_options)
