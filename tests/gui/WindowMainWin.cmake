# The main window in a hidden window on a model root, under Wine; the version resource of the
# plug-in is linked in so the About box reads it from this module.
if(WIN32)
  teska_add_gtest(test_gui_win
    SOURCES window/MainWindowWineTest.cpp window/MainWindowWorkWineTest.cpp window/ProgSetsWineTest.cpp
            window/PageEditsWineTest.cpp window/StorePresetWineTest.cpp window/UnconfirmedEntryWineTest.cpp
            window/PlacementWineTest.cpp window/CaptureWineTest.cpp window/SoundSelectionWineTest.cpp
            window/ToneAdjustWriteWineTest.cpp window/InFieldPressWineTest.cpp window/ProgressWindowWineTest.cpp
            window/PickerDialogTextWineTest.cpp GuiTestSupport.cpp WindowTestSupport.cpp LayerPlacement.cpp
    LIBS teska_gui_window teska_root teska_resources teska_assets teska_png teska_test_support
         teska_sim_program_rule teska_plugin_host
  )
  # Every command dialog with a field, each run twice over a fresh window and instrument (about a
  # minute and a half alone, more beside other Wine tests on two cores).
  teska_add_gtest(test_gui_win SOURCES window/DialogEntryWineTest.cpp TIMEOUT 600)
  # Typed texts that name no value, and every typed field of the pages and dialogs typed back.
  teska_add_gtest(test_gui_win SOURCES window/TypedTextWineTest.cpp)
  # A caption's field, typed into or clicked, edits the row the caption names.
  teska_add_gtest(test_gui_win SOURCES window/CaptionedFieldsWineTest.cpp)
  target_link_libraries(test_gui_win PRIVATE ${CMAKE_BINARY_DIR}/plugin/version_res.o)
  add_dependencies(test_gui_win teska_version_res)
endif()
# Names typed into fields and a drum kit's key chosen while a field is open.
if(WIN32)
  teska_add_gtest(test_gui_win SOURCES window/NameEntryWineTest.cpp window/DrumKitRebindWineTest.cpp)
  # A dialog field's caret, Escape during a drag and the room before a field's text.
  teska_add_gtest(test_gui_win SOURCES window/DialogFieldPressWineTest.cpp)
endif()
