# The combination and song sections: timbres and tracks, their tone adjusts, combination play and
# edit, and the multi.
teska_add_sources(teska_sections
  ${CMAKE_CURRENT_LIST_DIR}/TimbreProgramScratch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimbreStdSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CombiToneAdjustSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimbreSetSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CombiPlaySection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundRowRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CombiEditSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MultiTrackSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MultiSection.cpp
)
