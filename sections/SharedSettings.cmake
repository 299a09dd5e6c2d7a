# The sections of the shared settings: arpeggio patterns, Global, drum kits and the editor setup,
# with their built-in records.
teska_add_sources(teska_sections
  ArpPatSection.cpp
  DrumKitSection.cpp
  GlobalSection.cpp
  SetupSection.cpp
)
target_link_libraries(teska_sections PUBLIC teska_model teska_tables teska_image teska_defaults)
