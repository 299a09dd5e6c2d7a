# The page layouts' portable half: the generated layout tables (tools/layoutgen), the layout
# database and the rules that turn rows into factory calls and graph binders' ids. No Windows
# header: built and tested natively too.
teska_add_sources(teska_gui_layouts_portable
  frame/LayoutDatabase.cpp
  frame/LayoutBuildCaptions.cpp
)
target_link_libraries(teska_gui_layouts_portable PUBLIC teska_layout_tables)
