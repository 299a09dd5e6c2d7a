# The page framework's portable half: the model notification queue, the binding rules and the
# pages' model queries (with the high-level parameter names generated from the high-level
# targets). No Windows header: built and tested natively too.
teska_add_sources(teska_gui_frame_portable
  frame/BindingRules.cpp
  frame/BindingTable.cpp
  frame/ControlRefresh.cpp
  frame/RemoteSynthEventHandler.cpp
  frame/ResultMessages.cpp
  frame/SynthLayerModel.cpp
  frame/ToneAdjustRows.cpp
  frame/UtilityMenuItems.cpp
)
target_link_libraries(teska_gui_frame_portable PUBLIC teska_model teska_platform)

# The names of the high-level parameters: the high-level target list's names, generated from
# data/tables/hilvltargets.def and the oscillator table.
set(_teska_hlparam_names_cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/HighLevelParamNames.cpp)
teska_generate_hilvl_targets(--names-out ${_teska_hlparam_names_cpp} "Generating the high-level parameter names")
teska_add_sources(teska_gui_frame_portable
  frame/PageQueries.cpp
  ${_teska_hlparam_names_cpp}
)
