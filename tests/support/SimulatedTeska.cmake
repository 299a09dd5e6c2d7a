# The simulated instrument on the far side of the loopback MIDI pair.
teska_add_sources(teska_test_support SimulatedTeska.cpp)
# Its handling of parameter changes (every part, drum kits, patterns, song values) from the editor's
# parameter tables, its factory memory, and the image check that names a difference's object and row.
teska_add_sources(teska_sim_program_rule SimulatedProgramRule.cpp SimulatedFactoryMemory.cpp ImageDifference.cpp)
target_link_libraries(teska_sim_program_rule PUBLIC teska_test_support teska_tables teska_model teska_defaults teska_image)
