# The Combination and Multi pages on the page framework: the shared base with its MIDI lamps and
# column selection, and the page families built once for both modes on the rules of
# CombiMultiRules.
if(WIN32)
  teska_add_sources(teska_gui_pages WINDOWS
    pages/CombiMultiArpLayer.cpp
    pages/CombiMultiEQLayer.cpp
    pages/CombiMultiLayerBase.cpp
    pages/CombiMultiPlayLayer.cpp
  )
  target_link_libraries(teska_gui_pages PUBLIC teska_gui_pages_portable teska_gui_frame)
endif()
