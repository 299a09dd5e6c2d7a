# The Program pages on the page framework: the graph binders with their hidden proxies.
if(WIN32)
  teska_add_sources(teska_gui_pages WINDOWS
    pages/EffectEditLayer.cpp
    pages/FxPageBuild.cpp
    pages/PageGraphBinders.cpp
    pages/ProgBasicLayer.cpp
    pages/ProgEasyPages.cpp
    pages/ProgEditLayer.cpp
    pages/ProgInsertFXLayer.cpp
    pages/ProgMasterFXLayer.cpp
    pages/ProgPlayLayer.cpp
    pages/ToneAdjustTabPage.cpp
  )
  target_link_libraries(teska_gui_pages PUBLIC teska_gui_pages_portable teska_gui_frame)
endif()
