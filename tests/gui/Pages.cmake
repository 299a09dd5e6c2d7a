# The Program pages' Windows half in a hidden window on a model root: the graph binders and their
# proxies.
if(WIN32)
  teska_add_gtest(test_gui_pages
    SOURCES PagesWindowTest.cpp PageBenchTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_pages teska_page_bench teska_root teska_resources teska_assets teska_png teska_test_support
  )
endif()
