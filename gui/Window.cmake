# The main window (BackgroundLayer) on the portable half of WindowPortable.cmake: the top bar, the
# four main tab sets (with stand-ins for the mode pages and the sound browser until they land),
# the Browse window, the About box, the tempo knob and the editor glue's create and destroy; the
# Utility menu, the file dialogs, the keyboard, wheels and knobs, and the openers of the pickers
# (stand-ins until they land) and of the command dialogs.
if(WIN32)
  teska_add_sources(teska_gui_window WINDOWS
    frame/window/AboutLayer.cpp
    frame/window/BackgroundLayer.cpp
    frame/window/BackgroundLayerBuild.cpp
    frame/window/BackgroundLayerOpeners.cpp
    frame/window/BackgroundLayerWork.cpp
    frame/window/FileDialogs.cpp
    frame/window/NonLinearKnob.cpp
  )
  target_link_libraries(teska_gui_window PUBLIC teska_gui_window_portable teska_gui_frame teska_gui_dialogs teska_gui_browsers teska_gui_pages teska_files)
endif()
