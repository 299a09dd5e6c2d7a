# The link's wire layer wired up for tests (clock, loopback, output, session, receiver, simulated
# instrument); every link test builds on it.
teska_add_sources(teska_link_test_rig LinkTestRig.cpp)
target_link_libraries(teska_link_test_rig PUBLIC teska_link teska_test_support)
