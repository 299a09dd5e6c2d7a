# The main window's portable half: its rules (mode and tab choice, tempo text and typed tempo,
# knob frames, the version cut, the expansion line), the frame request queue, the tempo LED
# thread and MainWindowLogic, which reaches the window through an interface; the file types and
# file decisions, the keyboard, wheel and knob arithmetic, the Utility menu's items and run, the
# openers' choice tables and the menu commands. No Windows header: built and tested natively too.
teska_add_sources(teska_gui_window_portable
  frame/window/MainWindowLogic.cpp
  frame/window/MainWindowRules.cpp
  frame/window/TempoLedTimer.cpp
  frame/window/FileTypes.cpp
  frame/window/RealTimeRules.cpp
  frame/window/UtilityMenu.cpp
  frame/window/OpenerTables.cpp
  frame/window/MenuCommands.cpp
)
target_link_libraries(teska_gui_window_portable PUBLIC teska_gui_frame_portable teska_gui_portable teska_model teska_tables teska_platform)
