# The sections of the shared settings and their built-in records.
teska_add_gtest(test_sections
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SettingsFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArpPatSectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlobalSectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DrumKitSectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsRecordsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SetupSectionTest.cpp
  LIBS teska_sections teska_test_support
)
