# The high-level parameters: the curve engine, the section, preset transfer and preset storage.
# The target list and map come from the oscillator table through tools/tablegen/hilvltargets.py.
set(_hilvl_targets ${CMAKE_BINARY_DIR}/generated/hilvl/HiLvlTargets.cpp)
add_custom_command(
  OUTPUT ${_hilvl_targets}
  COMMAND ${Python3_EXECUTABLE} ${TESKA_HILVLTARGETGEN} --out ${_hilvl_targets}
          --osc ${PROJECT_SOURCE_DIR}/data/tables/progosc.tbl --source-root ${PROJECT_SOURCE_DIR}
          --param-header ${TESKA_PARAM_HEADER} ${PROJECT_SOURCE_DIR}/data/tables/hilvltargets.def
  DEPENDS ${TESKA_HILVLTARGETGEN} ${TESKA_TABLEGEN} ${TESKA_GENFRONT} ${TESKA_PARAM_HEADER}
          ${PROJECT_SOURCE_DIR}/data/tables/progosc.tbl ${PROJECT_SOURCE_DIR}/data/tables/program.tbi
          ${PROJECT_SOURCE_DIR}/data/tables/timbre.tbi
          ${PROJECT_SOURCE_DIR}/data/tables/hilvltargets.def
  COMMENT "Generating the high-level target list"
  VERBATIM)
teska_add_sources(teska_sections
  ${CMAKE_CURRENT_LIST_DIR}/HighLevelParameter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HighLevelParamSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HiLvlPresetTransfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HiLvlStorageSection.cpp
  ${_hilvl_targets}
)
