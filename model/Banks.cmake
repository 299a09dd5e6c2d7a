# Banks and sounds, and the pure helpers of sound indexes, bank names and tone-adjust slots.
teska_add_sources(teska_model
  ${CMAKE_CURRENT_LIST_DIR}/Bank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToneAdjustAssign.cpp
)
# The tempo and tone-adjust helpers name their rows from the generated ids.
target_link_libraries(teska_model PUBLIC teska_tables)
