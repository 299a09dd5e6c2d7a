# The browsers' window layers on the portable half of BrowsersPortable.cmake: the sound browser
# (BlueBrowserBase, BigBlueBrowserLayer), the list pickers (RedBrowserBase and its leaves) and the
# parameter pickers (ParamBrowserBase, ParamBrowser and its leaves).
if(WIN32)
  teska_add_sources(teska_gui_browsers WINDOWS
    browsers/BlueBrowser.cpp
    browsers/ParamBrowsers.cpp
    browsers/PickerPageLayer.cpp
    browsers/RedBrowsers.cpp
  )
  target_link_libraries(teska_gui_browsers PUBLIC teska_gui_browsers_portable teska_gui_frame teska_sections)
endif()
