# Tests of the link engine against the simulated instrument.
teska_add_gtest(test_link_engine
  SOURCES RemoteMIDIImplTest.cpp
  LIBS teska_link teska_link_test_rig teska_test_support
)
