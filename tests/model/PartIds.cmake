# The id contract: data/tables/partids.def, checked by its generator against the table definitions
# (a fault fails the build) and by test_model against the compiled tables.
file(GLOB_RECURSE _part_id_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/tables/*.tbl)
file(GLOB_RECURSE _part_id_includes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/tables/*.tbi)
set(_part_ids ${CMAKE_BINARY_DIR}/generated/partids/PartIds.cpp)
add_custom_command(
  OUTPUT ${_part_ids}
  COMMAND ${Python3_EXECUTABLE} ${TESKA_PARTIDSGEN} --out ${_part_ids} --source-root ${PROJECT_SOURCE_DIR}
          --param-header ${TESKA_PARAM_HEADER} --contract ${PROJECT_SOURCE_DIR}/data/tables/partids.def
          --tables ${_part_id_tables}
  DEPENDS ${TESKA_PARTIDSGEN} ${TESKA_TABLEGEN} ${TESKA_GENFRONT} ${TESKA_PARAM_HEADER}
          ${PROJECT_SOURCE_DIR}/data/tables/partids.def ${_part_id_tables} ${_part_id_includes}
  COMMENT "Checking the id contract"
  VERBATIM)
teska_add_gtest(test_model
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PartIdsTest.cpp ${_part_ids}
  LIBS teska_model teska_tables teska_test_support
)
target_include_directories(test_model PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# The generator's own faults: each names the contract's file and line.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME partids_faults_and_output
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/partids_test.py ${TESKA_PARTIDSGEN} ${PROJECT_SOURCE_DIR})
  set_tests_properties(partids_faults_and_output PROPERTIES LABELS native)
endif()
