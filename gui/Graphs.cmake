# The parameter graphs as controls on the portable arithmetic of GraphsPortable.cmake: envelope and
# filter graphs (draggable), LFO preview, key tracking, velocity zones, the key zone bar, effect
# routing, the arpeggio displays and the oscillator picture.
if(WIN32)
  teska_add_sources(teska_gui_graphs WINDOWS
    graphs/GraphDrawing.cpp
    graphs/N97ZoneSlopeBar.cpp
    graphs/PvlCtrlLFOGraph.cpp
    graphs/WyCtrlArpAssign.cpp
    graphs/WyCtrlArpPat.cpp
    graphs/WyCtrlEnvelopeGraph.cpp
    graphs/WyCtrlFilterGraph.cpp
    graphs/WyCtrlFxRoutingGraph.cpp
    graphs/WyCtrlKeyTrkGraph.cpp
    graphs/WyCtrlOscImage.cpp
    graphs/WyCtrlVeloZoneGraph.cpp
  )
  target_link_libraries(teska_gui_graphs PUBLIC teska_gui_graphs_portable teska_gui_framework)
endif()
