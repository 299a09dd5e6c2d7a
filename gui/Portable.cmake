# The GUI's portable helpers: rectangles, dirty-rectangle collection, key codes and drop effects,
# file-name extensions, the file dialogs' filter list and the bitmap fonts' metric records (so that
# texts are measured natively as the editor measures them). No Windows header: they build and are
# tested natively too.
teska_add_sources(teska_gui_portable
  framework/BitmapFont.cpp
  framework/PvlDirtyRects.cpp
  framework/PvlFileExtension.cpp
  framework/PvlKeyCodes.cpp
  framework/PvlRect.cpp
)
target_link_libraries(teska_gui_portable PUBLIC teska_assets)
