# The page layout tables and database (native and under Wine), the layout validator (every page
# present against a model root; `ctest -R LayoutValidator`) and the layout generator's faults.
teska_add_gtest(test_gui_layouts_portable
  SOURCES LayoutTablesTest.cpp LayoutValidatorTest.cpp LayoutCheck.cpp
  LIBS teska_gui_layouts_portable teska_root teska_test_support
)
target_compile_definitions(test_gui_layouts_portable PRIVATE TESKA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME layoutgen_faults
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/layoutgen_test.py ${TESKA_LAYOUTGEN}
            ${PROJECT_SOURCE_DIR}/data/layouts)
  set_tests_properties(layoutgen_faults PROPERTIES LABELS native)
endif()
