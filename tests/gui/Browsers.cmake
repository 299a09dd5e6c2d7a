# The browsers' windows on a model root under Wine: pickers and the sound browser by posted
# clicks.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES BrowsersWindowTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_browsers teska_root teska_resources teska_assets teska_png teska_test_support
  )
endif()
