# Tests of the page framework's portable half (queue, binding rules, model queries), native and
# under Wine; the queue's threaded test also runs under native-tsan.
teska_add_gtest(test_gui
  SOURCES RemoteSynthEventHandlerTest.cpp BindingRulesTest.cpp TypedValuesTest.cpp BindingTableTest.cpp ControlRefreshTest.cpp PageQueriesTest.cpp SynthLayerModelTest.cpp ToneAdjustRowsTest.cpp SectionNoticeTest.cpp
  LIBS teska_gui_frame_portable teska_link teska_test_support
)

