# Tests of GUI framework I (run under Wine): input basics, bitmaps and their cache, fonts,
# drawing contexts, and a rendered sample saved as render_sample.png in this build folder.
if(WIN32)

  # Small bitmap resources for the bitmap-resource loader, linked into the test program only.
  set(_fw_bmp_dir ${CMAKE_CURRENT_BINARY_DIR}/test_bitmaps)
  add_custom_command(
    OUTPUT ${_fw_bmp_dir}/test_bitmaps.o
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_SOURCE_DIR}/make_test_bitmaps.py ${_fw_bmp_dir}
    COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${_fw_bmp_dir}/test_bitmaps.rc -o ${_fw_bmp_dir}/test_bitmaps.o
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/make_test_bitmaps.py
    COMMENT "Building the test bitmap resources"
    VERBATIM)

  teska_add_gtest(test_gui_win
    SOURCES
      BitmapCacheTest.cpp
      BmpTest.cpp
      DrawContextTest.cpp
      FontTest.cpp
      GuiTestSupport.cpp
      InputTest.cpp
      RenderSampleTest.cpp
      ${_fw_bmp_dir}/test_bitmaps.o
    LIBS teska_gui_framework teska_resources teska_assets teska_png
  )

  # Tests of GUI framework II (run under Wine with a display): windows, layers, controls, the key
  # window, drag and drop, file dialogs and the plug-in editor window.
  teska_add_gtest(test_gui_win
    SOURCES
      ControlTest.cpp
      DropTargetTest.cpp
      FileDialogTest.cpp
      GuiTestSupport.cpp
      KeyFocusTest.cpp
      VstEditorTest.cpp
      WindowTest.cpp
      WindowTestSupport.cpp
    LIBS teska_gui_framework teska_assets teska_png teska_test_support
  )
endif()
