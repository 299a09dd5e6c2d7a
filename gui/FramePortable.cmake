# The page framework's portable half: the model notification queue, the binding rules and the
# pages' model queries (with the high-level parameter names generated from data/names). No
# Windows header: built and tested natively too.
teska_add_sources(teska_gui_frame_portable
  frame/BindingRules.cpp
  frame/RemoteSynthEventHandler.cpp
)
target_link_libraries(teska_gui_frame_portable PUBLIC teska_model teska_platform)
