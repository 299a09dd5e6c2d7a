# Value formats, string converters and their pool, the expression evaluator, the name-list
# converters over the built-in name tables, and the expansion bank registry.

# The name tables are generated into the build folder from data/names/names.txt.
set(TESKA_NAME_TABLES_CPP ${CMAKE_CURRENT_BINARY_DIR}/generated/NameTables.cpp)
set(_teska_names_def ${PROJECT_SOURCE_DIR}/data/names/names.txt)
add_custom_command(
  OUTPUT ${TESKA_NAME_TABLES_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND ${Python3_EXECUTABLE} ${TESKA_NAMEGEN} ${_teska_names_def} ${TESKA_NAME_TABLES_CPP}
  DEPENDS ${TESKA_NAMEGEN} ${TESKA_GENFRONT} ${_teska_names_def}
  COMMENT "Generating the built-in name tables"
  VERBATIM)

teska_add_sources(teska_model
  ${CMAKE_CURRENT_LIST_DIR}/StringConverter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringConverterEnum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringConverterCont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypedText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringConverterPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringConverterSparseWrap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MathExp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExBankRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringConverterEnumExBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringConverterEnumMSDS.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringConverterEnumRecordNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringConverterEnumCombiMIDICh.cpp
  ${TESKA_NAME_TABLES_CPP}
)
target_link_libraries(teska_model PUBLIC teska_platform teska_factory)
