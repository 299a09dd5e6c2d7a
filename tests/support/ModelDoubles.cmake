# Doubles of the model root and the link as sections see them: a host proxy over a hand-pumped
# dispatcher and a link that records what it is asked to send.
teska_add_sources(teska_test_support
  ${CMAKE_CURRENT_LIST_DIR}/FakeHostProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FakeRemoteMIDI.cpp
)
# Spellings of shown texts, for the table checker's walk and the monkey.
teska_add_sources(teska_test_support ${CMAKE_CURRENT_LIST_DIR}/Spellings.cpp)
