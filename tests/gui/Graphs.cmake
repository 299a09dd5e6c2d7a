# The graph controls, made by the control factory, in a window under Wine: drags reported to a
# recording owner, and a picture of every graph saved for a person to look at.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES GraphsWindowTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_controls teska_resources teska_assets teska_png teska_test_support
  )
endif()
