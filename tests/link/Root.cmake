# Tests of the model root over a recording link and a hand-pumped dispatcher, and over the real
# link engine with the simulated TESKA. Native only: they keep the editor settings in a private
# folder of the native settings store.
if(NOT WIN32)
  teska_add_gtest(test_link
    SOURCES
      root/RootModelTest.cpp
      root/RootSoundsTest.cpp
      root/RootReceiveTest.cpp
      root/RootOnTheRigTest.cpp
      root/RootTransferTest.cpp
      root/RootConnectTest.cpp
      root/RootStateTest.cpp
      root/RootLoadTableTest.cpp
      root/TransferCommandsTest.cpp
      root/EditCommandsTest.cpp
      root/SongCommandsTest.cpp
      root/PresetFileTest.cpp
      root/CommandTableTest.cpp
      root/CommandPresetFileTest.cpp
      root/CommandRestoreTest.cpp
      root/InstrumentAgreesTest.cpp
      root/InstrumentKeepsEveryEditTest.cpp
    LIBS teska_root teska_test_support teska_sim_program_rule
  )
endif()
