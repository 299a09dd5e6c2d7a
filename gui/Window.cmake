# The main window (BackgroundLayer) on the portable half of WindowPortable.cmake: the top bar, the
# four main tab sets (with stand-ins for the mode pages and the sound browser until they land),
# the Browse window, the About box, the tempo knob and the editor glue's create and destroy.
if(WIN32)
  teska_add_sources(teska_gui_window WINDOWS
    frame/window/AboutLayer.cpp
    frame/window/BackgroundLayer.cpp
    frame/window/BackgroundLayerBuild.cpp
    frame/window/NonLinearKnob.cpp
  )
  target_link_libraries(teska_gui_window PUBLIC teska_gui_window_portable teska_gui_frame teska_gui_pages version)
endif()
