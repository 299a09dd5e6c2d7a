# The browsers' portable half: category walks, texts, list fills and the audition rules of the
# sound browser and the pickers, on model doubles and the virtual clock.
teska_add_gtest(test_gui_browsers_portable
  SOURCES BrowserRulesTest.cpp BrowserPickersTest.cpp BrowserSoundTest.cpp
  LIBS teska_gui_browsers_portable teska_tables teska_test_support
)
