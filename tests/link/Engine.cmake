# Tests of the link engine against the simulated instrument.
teska_add_gtest(test_link
  SOURCES RemoteMIDIImplTest.cpp
  LIBS teska_link teska_link_test_rig teska_test_support
)

if(WIN32)
  # The engine on the system's WinMM devices, under Wine.
  teska_add_gtest(test_link_win
    SOURCES win32/RemoteMIDIWinMMTest.cpp
    LIBS teska_link teska_platform_win32 teska_test_support
  )
endif()
