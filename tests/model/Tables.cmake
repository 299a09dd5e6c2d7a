# Accessors, run-time tables and pools, the table generator and the table checker.
teska_generate_tables(teska_test_tables
  HEADER test_tables/FixtureTables.h
  REGISTRY FixtureTables
  NAMESPACE N58237::fixtures
  DEFS
    ${CMAKE_CURRENT_LIST_DIR}/tables/effects.tbl
    ${CMAKE_CURRENT_LIST_DIR}/tables/kit.tbl
    ${CMAKE_CURRENT_LIST_DIR}/tables/settings.tbl
  INCLUDES
    ${CMAKE_CURRENT_LIST_DIR}/tables/common.tbi
)

teska_add_gtest(test_model_tables
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AccessorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParamTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableChecker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableCheckerTest.cpp
  LIBS teska_model teska_tables teska_test_tables teska_test_support
)

# The generator refuses a definition that names something that does not exist, naming its file
# and line.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME tablegen_rejects_unknown_names
    COMMAND ${Python3_EXECUTABLE} ${TESKA_TABLEGEN} --out ${CMAKE_CURRENT_BINARY_DIR}/tablegen-broken
            --header broken/Tables.h --registry-fn BrokenTables --source-root ${PROJECT_SOURCE_DIR}
            ${CMAKE_CURRENT_LIST_DIR}/tables-broken/unknown_kind.tbl)
  set_tests_properties(tablegen_rejects_unknown_names PROPERTIES
    WILL_FAIL FALSE
    PASS_REGULAR_EXPRESSION "tests/model/tables-broken/unknown_kind.tbl:5: error: unknown kind 'UBF9'"
    LABELS native)
  add_test(NAME tablegen_faults_and_output
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/tablegen_test.py ${TESKA_TABLEGEN})
  set_tests_properties(tablegen_faults_and_output PROPERTIES LABELS native)
endif()
