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

teska_add_gtest(test_model
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AccessorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParamTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableChecker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TypedTextCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableCheckerTest.cpp
  LIBS teska_model teska_tables teska_test_tables teska_test_support
)

# The generator refuses a broken definition, naming its file and line (and, inside a loop, the loop
# values): one test per file of tables-broken/, with the message it must print.
if(NOT CMAKE_CROSSCOMPILING)
  set(_broken_tables
      unknown_kind "unknown_kind.tbl:5: error: unknown kind 'UBF9'"
      upside_down_range "upside_down_range.tbl:5: error: min 10 lies above max 5"
      default_out_of_range "default_out_of_range.tbl:5: error: default 4 lies outside 0..3"
      duplicate_id_in_loop "duplicate_id_in_loop.tbl:6: error: id 0x100 repeats the row at .*duplicate_id_in_loop.tbl:6 with key=0 .key=1.")
  while(_broken_tables)
    list(POP_FRONT _broken_tables _case _message)
    add_test(NAME tablegen_rejects_${_case}
      COMMAND ${Python3_EXECUTABLE} ${TESKA_TABLEGEN} --out ${CMAKE_CURRENT_BINARY_DIR}/tablegen-broken/${_case}
              --header broken/Tables.h --registry-fn BrokenTables --source-root ${PROJECT_SOURCE_DIR}
              --param-header ${PROJECT_SOURCE_DIR}/model/ParamInfo.h
              ${CMAKE_CURRENT_LIST_DIR}/tables-broken/${_case}.tbl)
    set_tests_properties(tablegen_rejects_${_case} PROPERTIES
      PASS_REGULAR_EXPRESSION "tests/model/tables-broken/${_message}"
      LABELS native)
  endwhile()
  add_test(NAME tablegen_faults_and_output
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/tablegen_test.py ${TESKA_TABLEGEN})
  set_tests_properties(tablegen_faults_and_output PROPERTIES LABELS native)

  # The shared front end of the generators, and the definition readers built on it.
  add_test(NAME genfront_language_and_readers
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/genfront_test.py ${PROJECT_SOURCE_DIR})
  set_tests_properties(genfront_language_and_readers PROPERTIES LABELS native)

  # A build without one of its generators stops at the configure step.
  add_test(NAME generators_missing_one_fails_configure
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/generators-missing
            -P ${CMAKE_CURRENT_LIST_DIR}/generators/missing_test.cmake)
  set_tests_properties(generators_missing_one_fails_configure PROPERTIES LABELS native)
endif()
# Its stand-in tables and rows share names with the section tests of this program.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/ParamTableTest.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
