# Doubles of the platform services: a dispatcher pumped by hand, a loopback MIDI port pair, a
# progress window without a window and a scripted message-box answerer.
teska_add_sources(teska_test_support
  ${CMAKE_CURRENT_LIST_DIR}/FakeProgressUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoopbackMIDI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManualDispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedMessageBoxes.cpp
)
