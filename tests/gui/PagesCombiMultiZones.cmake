# The Combination and Multi Common, timbre/track parameter and key/velocity zone pages on the page
# bench, both modes, under Wine.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES CombiMultiZonePagesWineTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_page_bench teska_gui_pages teska_gui_window
  )
endif()
