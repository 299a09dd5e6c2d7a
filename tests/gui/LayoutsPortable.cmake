# The page layout tables and database (native and under Wine), and the layout generator's faults.
teska_add_gtest(test_gui_layouts_portable
  SOURCES LayoutTablesTest.cpp
  LIBS teska_gui_layouts_portable
)
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME layoutgen_faults
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/layoutgen_test.py ${TESKA_LAYOUTGEN}
            ${PROJECT_SOURCE_DIR}/data/layouts)
  set_tests_properties(layoutgen_faults PROPERTIES LABELS native)
endif()
