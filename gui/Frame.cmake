# The page framework's layers on the portable half of FramePortable.cmake: the layer base, the
# synth layer with its bindings and binder lists, the tab pages, control containers, the modal
# layer and the tone-adjust rows.
if(WIN32)
  teska_add_sources(teska_gui_frame WINDOWS
    frame/LayerBase.cpp
    frame/SynthLayer.cpp
    frame/TabPageLayer.cpp
    frame/ToneAdjustPage.cpp
  )
  target_link_libraries(teska_gui_frame PUBLIC teska_gui_frame_portable teska_gui_controls teska_gui_graphs)
endif()
