# The GUI's portable helpers: rectangles, dirty-rectangle collection, key codes and drop effects,
# file-name extensions and the file dialogs' filter list. No Windows header: they build and are
# tested natively too.
teska_add_sources(teska_gui_portable
  framework/PvlDirtyRects.cpp
  framework/PvlFileExtension.cpp
  framework/PvlKeyCodes.cpp
  framework/PvlRect.cpp
)
