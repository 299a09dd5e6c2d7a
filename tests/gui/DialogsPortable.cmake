# Tests of the command dialogs' portable rules, native and under Wine.
teska_add_gtest(test_gui
  SOURCES DialogRulesTest.cpp
  LIBS teska_gui_dialogs_portable
)

# The dialogs themselves in a hidden window on a recording model.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES DialogWindowTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_dialogs teska_resources teska_assets teska_png teska_test_support
  )
endif()
