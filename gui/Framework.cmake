# GUI framework I: rectangles, mouse and key objects, skin bitmaps and their cache, bitmap fonts
# and drawing contexts.
teska_add_sources(teska_gui_framework WINDOWS
  framework/BitmapCache.cpp
  framework/BitmapFont.cpp
  framework/FontCache.cpp
  framework/PngDecode.cpp
  framework/PvlBmp.cpp
  framework/PvlDrawContext.cpp
  framework/PvlError.cpp
  framework/PvlKey.cpp
  framework/PvlMouse.cpp
  framework/PvlOffscreenContext.cpp
  framework/PvlRect.cpp
)
target_link_libraries(teska_gui_framework PUBLIC teska_platform_win32 teska_png teska_assets gdiplus gdi32 user32)
