# Banks and sounds.
teska_add_sources(teska_model
  ${CMAKE_CURRENT_LIST_DIR}/Bank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sound.cpp
)
