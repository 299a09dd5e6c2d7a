# The page layout tables and database (native and under Wine), the layout validator (every page
# present against a model root; `ctest -R LayoutValidator`) and the layout generator's faults.
teska_add_gtest(test_gui
  SOURCES LayoutTablesTest.cpp LayoutValidatorTest.cpp LayoutCheck.cpp LayoutCaptionsTest.cpp
  LIBS teska_gui_layouts_portable teska_root teska_test_support
)
target_compile_definitions(test_gui PRIVATE TESKA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME layoutgen_faults
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/layoutgen_test.py ${TESKA_LAYOUTGEN}
            ${PROJECT_SOURCE_DIR}/data/layouts ${TESKA_ROW_IDS_HEADER})
  set_tests_properties(layoutgen_faults PROPERTIES LABELS native)
endif()

# Every layout page built in a hidden window under Wine.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES LayoutWindowTest.cpp LayoutCheck.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_frame teska_root teska_resources teska_assets teska_png teska_test_support
  )
  target_compile_definitions(test_gui_win PRIVATE TESKA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
