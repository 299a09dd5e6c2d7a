# The browsers' portable half: the category walks, list fills, texts and audition rules of the
# sound browser and the pickers, and the AMS source filter generated from
# data/browsers/amsfilter.def. No Windows header: built and tested natively too.
set(_teska_amsfilter_cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/AMSSourceFilterTable.cpp)
add_custom_command(
  OUTPUT ${_teska_amsfilter_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND ${Python3_EXECUTABLE} ${TESKA_AMSFILTERGEN} --out ${_teska_amsfilter_cpp}
          --osc ${PROJECT_SOURCE_DIR}/data/tables/progosc.tbl --source-root ${PROJECT_SOURCE_DIR}
          --param-header ${TESKA_PARAM_HEADER} ${PROJECT_SOURCE_DIR}/data/browsers/amsfilter.def
  DEPENDS ${TESKA_AMSFILTERGEN} ${TESKA_TABLEGEN} ${TESKA_GENFRONT} ${TESKA_PARAM_HEADER}
          ${PROJECT_SOURCE_DIR}/data/tables/progosc.tbl ${PROJECT_SOURCE_DIR}/data/tables/program.tbi
          ${PROJECT_SOURCE_DIR}/data/tables/timbre.tbi ${PROJECT_SOURCE_DIR}/data/browsers/amsfilter.def
  COMMENT "Generating the AMS source filter table"
  VERBATIM)
teska_add_sources(teska_gui_browsers_portable
  browsers/AMSSourceFilter.cpp
  browsers/BlueBrowserData.cpp
  browsers/BrowserRules.cpp
  browsers/PickerFills.cpp
  browsers/PickerKinds.cpp
  browsers/PickerSession.cpp
  browsers/SoundBrowserModel.cpp
  ${_teska_amsfilter_cpp}
)
target_link_libraries(teska_gui_browsers_portable PUBLIC teska_gui_frame_portable teska_model teska_platform)
