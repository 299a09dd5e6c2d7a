# The parameter graphs as controls: envelope and filter graphs (draggable) on the portable
# arithmetic of GraphsPortable.cmake.
if(WIN32)
  teska_add_sources(teska_gui_graphs WINDOWS
    graphs/GraphDrawing.cpp
    graphs/WyCtrlEnvelopeGraph.cpp
    graphs/WyCtrlFilterGraph.cpp
  )
  target_link_libraries(teska_gui_graphs PUBLIC teska_gui_graphs_portable teska_gui_framework)
endif()
