#The simulated instrument on the far side of the loopback MIDI pair.
teska_add_sources(teska_test_support SimulatedTeska.cpp)
#Its handling of parameter changes(programs, drum kits, patterns, song values), from the editor's parameter tables.
    teska_add_sources(teska_sim_program_rule SimulatedProgramRule.cpp SimulatedFactoryMemory.cpp ImageDifference.cpp)
        target_link_libraries(teska_sim_program_rule PUBLIC teska_test_support teska_tables teska_model)
