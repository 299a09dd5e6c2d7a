# GUI framework: rectangles, mouse and key objects, skin bitmaps and their cache, bitmap fonts,
# drawing contexts, windows, layers, controls, the plug-in editor window, drag and drop, the key
# window and the file dialogs.
if(WIN32)
  teska_add_sources(teska_gui_framework WINDOWS
    framework/BitmapCache.cpp
    framework/EditorContext.cpp
    framework/FontCache.cpp
    framework/PngDecode.cpp
    framework/PvlBmp.cpp
    framework/PvlControl.cpp
    framework/PvlDragWin32DropTarget.cpp
    framework/PvlDrawContext.cpp
    framework/PvlDropData.cpp
    framework/PvlError.cpp
    framework/PvlFileDialog.cpp
    framework/PvlGdiplus.cpp
    framework/PvlKey.cpp
    framework/PvlKeyFocus.cpp
    framework/PvlMouse.cpp
    framework/PvlOffscreenContext.cpp
    framework/PvlOle.cpp
    framework/PvlVstEditor.cpp
    framework/PvlWindow.cpp
    framework/PvlWindowLayer.cpp
  )
  target_link_libraries(teska_gui_framework PUBLIC teska_gui_portable teska_platform_win32 teska_png teska_assets
                        gdiplus gdi32 user32 ole32 shell32 uuid)
endif()
