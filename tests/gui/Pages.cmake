# The Program pages' Windows half in a hidden window on a model root: the graph binders and their
# proxies.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES PagesWindowTest.cpp PageBenchTest.cpp ProgPagesBenchTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_pages teska_page_bench teska_root teska_resources teska_assets teska_png teska_test_support
  )
endif()
# The Pitch, Filter and Amp pages built as the main window builds them.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES ProgOscPagesWindowTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_pages teska_page_bench teska_root teska_resources teska_assets teska_png teska_test_support
  )
endif()
# The Program LFO page and AMS Mixer / Keyboard Track page on the page bench.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES ProgLfoAmsWindowTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_page_bench
  )
endif()
# The insert- and master-effect pages of the three modes on the page bench.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES FxPagesWindowTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_pages teska_page_bench
  )
endif()
# Bound controls following the model's row descriptions on shown pages, on the page bench.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES PageRefreshWindowTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_page_bench
  )
endif()
# Drags of knobs, bars and graphs on the page bench and the parameter changes they send.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES DragSendsWindowTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_pages teska_page_bench teska_root teska_resources teska_assets teska_png teska_test_support
  )
endif()
# Where texts shorter than their font's cell once painted blocks, the pages show their own picture.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES TextCellPicturesWineTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_pages teska_page_bench
  )
endif()
