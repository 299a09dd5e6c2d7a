# The built-in records, the default image, the General MIDI banks and the image's bank lists. The
# factory names and indexes are generated from data/factory into the build folder.
file(GLOB TESKA_FACTORY_DEFS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/factory/*.fac)
teska_generate_factory(teska_factory DEFS ${TESKA_FACTORY_DEFS})

teska_add_sources(teska_defaults
  ${CMAKE_CURRENT_LIST_DIR}/DefaultImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FactoryRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GMProgramBanks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageBankLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsRecords.cpp
)
target_link_libraries(teska_defaults PUBLIC teska_image teska_model teska_tables teska_factory)
