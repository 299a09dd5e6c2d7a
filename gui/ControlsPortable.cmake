# The generic controls' logic that needs no Windows header: the text editing engine, the list's
# grid, the knob's and wheel's arithmetic and the on-screen keyboard's tables and lighting. Built
# and tested natively too.
teska_add_sources(teska_gui_controls_portable
  controls/EditTextEngine.cpp
  controls/KeyboardMap.cpp
  controls/KnobGeometry.cpp
  controls/ListGrid.cpp
)
target_link_libraries(teska_gui_controls_portable PUBLIC teska_gui_portable teska_assets)
