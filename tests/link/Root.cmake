# Tests of the model root over a recording link and a hand-pumped dispatcher.
teska_add_gtest(test_link_root
  SOURCES
    root/RootModelTest.cpp
    root/RootSoundsTest.cpp
    root/RootReceiveTest.cpp
    root/RootOnTheRigTest.cpp
  LIBS teska_root teska_test_support
)
