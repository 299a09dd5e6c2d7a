# The command dialogs' rules that need no window: typed numbers and names, source texts, the
# memory-protect choice, enable rules, the argument packing of every dialog and their texts.
# No Windows header: built and tested natively too.
teska_add_sources(teska_gui_dialogs_portable
  browsers/dialogs/DialogRules.cpp
  browsers/dialogs/DialogTexts.cpp
)
target_link_libraries(teska_gui_dialogs_portable PUBLIC teska_gui_frame_portable)
