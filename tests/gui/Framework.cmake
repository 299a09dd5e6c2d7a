# Tests of GUI framework I (run under Wine): input basics, bitmaps and their cache, fonts,
# drawing contexts, and a rendered sample saved as render_sample.png in this build folder.
teska_add_gtest(test_gui_framework
  SOURCES
    BitmapCacheTest.cpp
    BmpTest.cpp
    DrawContextTest.cpp
    FontTest.cpp
    GuiTestSupport.cpp
    InputTest.cpp
    RenderSampleTest.cpp
  LIBS teska_gui_framework teska_resources teska_assets teska_png
)
