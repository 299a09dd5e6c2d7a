# Pictures as the windows show them, under Wine: the command dialogs' labels on their face.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES DialogLabelsWineTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp
    LIBS teska_gui_dialogs teska_resources teska_assets teska_png teska_test_support
  )
endif()
