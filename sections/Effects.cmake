# The effect slots, the real-time control knobs and the host-automation parameters.
teska_add_sources(teska_sections
  ${CMAKE_CURRENT_LIST_DIR}/FXTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FXSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RTCSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationSection.cpp
)
target_link_libraries(teska_sections PUBLIC teska_model teska_tables)
