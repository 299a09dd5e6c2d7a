# The Combination and Multi pages on the page bench: anchors, presses, the current track, lamps.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES CombiMultiPagesWineTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_pages teska_page_bench teska_root teska_resources teska_assets teska_png teska_test_support
  )
endif()
