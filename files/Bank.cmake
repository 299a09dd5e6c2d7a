# Bank files (".VQB"): export, import and the sibling model's record conversion.
set(_teska_sibling_defs
    ${PROJECT_SOURCE_DIR}/data/sibling/multisample_map.txt
    ${PROJECT_SOURCE_DIR}/data/sibling/drumsample_map.txt
    ${PROJECT_SOURCE_DIR}/data/sibling/drumtrack_map.txt
    ${PROJECT_SOURCE_DIR}/data/sibling/osc_category.txt)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/T26Tables.cpp
  COMMAND ${Python3_EXECUTABLE} ${TESKA_SIBLINGGEN} ${CMAKE_CURRENT_BINARY_DIR}/T26Tables.cpp ${_teska_sibling_defs}
  DEPENDS ${TESKA_SIBLINGGEN} ${TESKA_GENFRONT} ${_teska_sibling_defs}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Generating the sibling-model conversion tables"
  VERBATIM)

teska_add_sources(teska_files VqbFormat.cpp VqbExporter.cpp VqbImporter.cpp T26Convert.cpp
                  ${CMAKE_CURRENT_BINARY_DIR}/T26Tables.cpp)
target_link_libraries(teska_files PUBLIC teska_image teska_platform)
