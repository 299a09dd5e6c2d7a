# The page framework's layers in a hidden window on a model root; fields closing when their page goes.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES FrameWindowTest.cpp OpenFieldWindowTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_frame teska_root teska_resources teska_assets teska_png teska_test_support
  )
endif()
