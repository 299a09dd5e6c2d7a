# The generic controls every page is made of: text editing, list, switches, knob, on-screen
# keyboard and wheel, and the value and text entry field.
if(WIN32)
  teska_add_sources(teska_gui_controls WINDOWS
    controls/EditTextEngineDraw.cpp
    controls/PvlCtrlCharEditText.cpp
    controls/PvlCtrlKeyboard.cpp
    controls/PvlCtrlKnob.cpp
    controls/PvlCtrlList.cpp
    controls/PvlCtrlSupport.cpp
    controls/PvlCtrlSwitch.cpp
  )
  target_link_libraries(teska_gui_controls PUBLIC teska_gui_controls_portable teska_gui_framework)
endif()
