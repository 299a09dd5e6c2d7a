# The page bench: pages in a hidden editor-sized window over a model root on a fake link, driven by
# posted messages (Windows only). Tests that use it also compile tests/gui/WindowTestSupport.cpp.
if(WIN32)
  teska_add_sources(teska_page_bench WINDOWS ${CMAKE_CURRENT_LIST_DIR}/PageBench.cpp)
  target_link_libraries(teska_page_bench PUBLIC teska_gui_pages teska_root teska_resources teska_assets teska_png
                                                teska_test_support ${TESKA_GTEST})
endif()
