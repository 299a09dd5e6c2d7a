# The Combination and Multi Common, timbre/track parameter and key/velocity zone pages, each family
# built once for both modes on the rules of CombiMultiCommonRules and ZoneRules.
if(WIN32)
  teska_add_sources(teska_gui_pages WINDOWS
    pages/CombiMultiCommonLayer.cpp
    pages/CombiMultiKeyVelZoneLayer.cpp
    pages/CombiMultiTrackParamLayer.cpp
  )
endif()
