# Tests of the GUI's portable helpers, native and under Wine.
teska_add_gtest(test_gui
  SOURCES DirtyRectsTest.cpp FileExtensionTest.cpp KeyCodesTest.cpp
  LIBS teska_gui_portable
)
