# The controls' logic that needs no Windows header: the text editing engine, the list's grid, the
# knob's and wheel's arithmetic, the on-screen keyboard's tables and lighting, and the product
# widgets' arithmetic (value-bar fills, drag accumulators, frame indexes, scroll geometry, list
# keys, tab hit tests, shown texts) with the control factory's tables. Built and tested natively.
teska_add_sources(teska_gui_controls_portable
  controls/EditTextEngine.cpp
  controls/KeyboardMap.cpp
  controls/KnobGeometry.cpp
  controls/ListGrid.cpp
  controls/ControlTables.cpp
  controls/KnobDrag.cpp
  controls/ListKeys.cpp
  controls/ScrollBarGeometry.cpp
  controls/SelectorMath.cpp
  controls/SliderMath.cpp
  controls/TabGeometry.cpp
  controls/ValueBarMath.cpp
)
target_link_libraries(teska_gui_controls_portable PUBLIC teska_gui_portable teska_assets)
target_link_libraries(teska_gui_controls_portable PRIVATE teska_control_tables)
