# The Global pages' rules that need no window: master-tune label, dump messages, port lists,
# category names, the arpeggio grid, the drum-kit key queue and kit follow, the user scales.
# No Windows header: built and tested natively too.
teska_add_sources(teska_gui_pages_portable
  pages/global/GlobalPageRules.cpp
)
target_link_libraries(teska_gui_pages_portable PUBLIC teska_gui_frame_portable teska_platform)
