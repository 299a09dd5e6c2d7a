# The simulated instrument on the far side of the loopback MIDI pair.
teska_add_sources(teska_test_support SimulatedTeska.cpp)
