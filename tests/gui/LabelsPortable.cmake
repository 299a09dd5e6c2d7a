# Every label drawn from data keeps its whole text: the layout pages, panels and dialogs, the 194
# effect pages and the sound browser's list, measured with the fonts' advances, natively and under
# Wine. Every caption of the layout pages and panels names the row its control edits.
teska_add_gtest(test_gui
  SOURCES LabelFitTest.cpp CaptionNamesTest.cpp
  LIBS teska_gui_layouts_portable teska_gui_pages_portable teska_gui_controls_portable teska_gui_browsers_portable
       teska_root teska_test_support
)
# Every field that draws a name or a value's text at run time keeps it off its browse mark: the
# layout pages' and panels' selectors and the top bar's sound name, with the longest texts of the
# default image and of the simulated instrument's factory memory.
teska_add_gtest(test_gui
  SOURCES SelectorTextFitTest.cpp
  LIBS teska_gui_layouts_portable teska_gui_controls_portable teska_gui_frame_portable
       teska_root teska_sim_program_rule teska_test_support
)
