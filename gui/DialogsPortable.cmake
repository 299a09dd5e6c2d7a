# The command dialogs' rules that need no window: typed numbers and names, source texts, the
# memory-protect choice, enable rules, the argument packing of every dialog and their texts.
# No Windows header: built and tested natively too.
teska_add_sources(teska_gui_dialogs_portable
  browsers/dialogs/DialogRules.cpp
  browsers/dialogs/DialogTexts.cpp
)
target_link_libraries(teska_gui_dialogs_portable PUBLIC teska_gui_frame_portable)

# The command dialogs themselves: tab pages of the blue dialog skin on the page framework.
if(WIN32)
  teska_add_sources(teska_gui_dialogs WINDOWS
    browsers/dialogs/CommandDialog.cpp
    browsers/dialogs/CopyFromDialogs.cpp
    browsers/dialogs/CopySourceDialogs.cpp
    browsers/dialogs/SimpleDialogs.cpp
    browsers/dialogs/SoundDialogs.cpp
    browsers/dialogs/StepKeyDialogs.cpp
  )
  target_link_libraries(teska_gui_dialogs PUBLIC teska_gui_dialogs_portable teska_gui_frame teska_sections)
endif()
