# The six Global mode pages on the portable rules of PagesGlobalPortable.cmake: Basic Setup,
# Software Setup, Drum Kit (with its four sub-pages), Arpeggio Pattern, User Scale and Category
# Name, each built in code on the page framework.
if(WIN32)
  teska_add_sources(teska_gui_pages WINDOWS
    pages/global/GlobalPageLayerBase.cpp
    pages/global/GlobalSystemLayer.cpp
    pages/global/GlobalSoftwareSetupLayer.cpp
    pages/global/GlobalCategoryNameLayer.cpp
    pages/global/GlobalDrumKitLayer.cpp
    pages/global/GlobalUserScaleLayer.cpp
    pages/global/GlobalArpeggioPatternLayer.cpp
  )
  target_link_libraries(teska_gui_pages PUBLIC teska_gui_pages_portable teska_gui_frame teska_tables)
endif()
