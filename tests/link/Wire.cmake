# Tests of the SysEx wire layer and the simulated instrument.
teska_add_gtest(test_link
  SOURCES
    SysExProtocolTest.cpp
    MIDIOutTest.cpp
    TransferSessionTest.cpp
    SysExReceiverTest.cpp
    SimulatedTeskaTest.cpp
    ThreadRulesTest.cpp
  LIBS teska_link teska_link_test_rig teska_test_support teska_sim_program_rule
)

teska_add_fuzzer(fuzz_sysex_receiver
  SOURCES FuzzSysExReceiver.cpp
  LIBS teska_link teska_test_support
)
