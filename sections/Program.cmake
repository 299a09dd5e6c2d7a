# The program sections: play, edit with the oscillator view, storage, and the tone adjusts.
teska_add_sources(teska_sections
  ${CMAKE_CURRENT_LIST_DIR}/ProgramRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToneAdjustSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgToneAdjustSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgEditOSCSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgEditSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgPlaySection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgStorageSection.cpp
)
target_link_libraries(teska_sections PUBLIC teska_model teska_tables teska_image teska_defaults)
