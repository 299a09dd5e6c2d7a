# The page framework's portable half: the model notification queue, the binding rules and the
# pages' model queries (with the high-level parameter names generated from data/names). No
# Windows header: built and tested natively too.
teska_add_sources(teska_gui_frame_portable
  frame/BindingRules.cpp
  frame/BindingTable.cpp
  frame/ControlRefresh.cpp
  frame/RemoteSynthEventHandler.cpp
  frame/SynthLayerModel.cpp
  frame/ToneAdjustRows.cpp
)
target_link_libraries(teska_gui_frame_portable PUBLIC teska_model teska_platform)

# The names of the high-level parameters, generated from data/names/hilvlparams.txt.
set(_teska_hlparam_names_cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/HighLevelParamNames.cpp)
set(_teska_hlparam_names_def ${PROJECT_SOURCE_DIR}/data/names/hilvlparams.txt)
add_custom_command(
  OUTPUT ${_teska_hlparam_names_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND ${Python3_EXECUTABLE} ${TESKA_HLPARAMNAMEGEN} ${_teska_hlparam_names_def} ${_teska_hlparam_names_cpp}
  DEPENDS ${TESKA_HLPARAMNAMEGEN} ${TESKA_GENFRONT} ${_teska_hlparam_names_def}
  COMMENT "Generating the high-level parameter names"
  VERBATIM)
teska_add_sources(teska_gui_frame_portable
  frame/PageQueries.cpp
  ${_teska_hlparam_names_cpp}
)
