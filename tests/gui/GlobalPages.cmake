# The six Global pages on the page bench: on a model root (building, anchors, bindings, rebinding)
# and on a small model double (the dump switch with scripted message boxes, the port lists).
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES GlobalPagesWindowTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_pages teska_page_bench teska_root teska_resources teska_assets teska_png teska_test_support
  )
endif()
