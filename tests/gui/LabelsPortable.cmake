# Every label drawn from data keeps its whole text: the layout pages, panels and dialogs, the 194
# effect pages and the sound browser's list, measured with the fonts' advances, natively and under
# Wine.
teska_add_gtest(test_gui
  SOURCES LabelFitTest.cpp
  LIBS teska_gui_layouts_portable teska_gui_pages_portable teska_gui_controls_portable teska_gui_browsers_portable
       teska_root teska_test_support
)
