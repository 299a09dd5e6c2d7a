# The high-level parameters: the curve engine, the section, preset transfer and preset storage.
# The target list and map come from the oscillator table through tools/tablegen/hilvltargets.py.
set(_hilvl_targets ${CMAKE_BINARY_DIR}/generated/hilvl/HiLvlTargets.cpp)
teska_generate_hilvl_targets(--out ${_hilvl_targets} "Generating the high-level target list")
teska_add_sources(teska_sections
  ${CMAKE_CURRENT_LIST_DIR}/HighLevelParameter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HighLevelParamSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HiLvlPresetTransfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HiLvlStorageSection.cpp
  ${_hilvl_targets}
)
