# The generic controls every page is made of (text editing, list, switches, knob, on-screen
# keyboard and wheel, value and text entry field) and the product's widgets with their factory,
# which also builds the parameter graphs of Graphs.cmake.
if(WIN32)
  teska_add_sources(teska_gui_controls WINDOWS
    controls/EditTextEngineDraw.cpp
    controls/PvlCtrlCharEditText.cpp
    controls/PvlCtrlKeyboard.cpp
    controls/PvlCtrlKnob.cpp
    controls/PvlCtrlList.cpp
    controls/PvlCtrlSupport.cpp
    controls/PvlCtrlSwitch.cpp
    controls/ControlCreater.cpp
    controls/ControlCreaterGraphs.cpp
    controls/DropdownList.cpp
    controls/HorizontalSlider.cpp
    controls/HorizontalValueBar.cpp
    controls/Selectors.cpp
    controls/TabControl.cpp
    controls/TqrCtrlFlash.cpp
    controls/TqrCtrlKnob.cpp
    controls/TqrCtrlList.cpp
    controls/TqrCtrlScrollBar.cpp
  )
  target_link_libraries(teska_gui_controls PUBLIC teska_gui_controls_portable teska_gui_framework teska_gui_graphs)
endif()
