# The Program pages on the page framework: the graph binders with their hidden proxies and the
# maker of the layout builder's binders.
if(WIN32)
  teska_add_sources(teska_gui_pages WINDOWS
    pages/EffectEditLayer.cpp
    pages/LayoutBinderMaker.cpp
    pages/FxPageBuild.cpp
    pages/PageGraphBinders.cpp
    pages/PagePicturePanel.cpp
    pages/ProgAMSMixKTrkLayer.cpp
    pages/ProgBasicLayer.cpp
    pages/ProgEasyPages.cpp
    pages/ProgEditLayer.cpp
    pages/ProgLFOsLayer.cpp
    pages/ProgInsertFXLayer.cpp
    pages/ProgMasterFXLayer.cpp
    pages/ProgPlayLayer.cpp
    pages/ProgAmpLayer.cpp
    pages/ProgFilterLayer.cpp
    pages/ProgOscPanel.cpp
    pages/ProgPitchLayer.cpp
    pages/ToneAdjustTabPage.cpp
  )
  target_link_libraries(teska_gui_pages PUBLIC teska_gui_pages_portable teska_gui_frame)
endif()
