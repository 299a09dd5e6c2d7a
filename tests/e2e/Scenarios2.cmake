# Commands, state, files and faults: each case runs its plug-in in a fresh run of the program,
# which finds the plug-in DLL and the stand-in winmm.dll beside it.
teska_add_gtest(test_e2e_scenarios2
  SOURCES E2eScenarios2Test.cpp
  LIBS teska_files
  RESOURCE_LOCK plugin_instance
  LABELS gui
)
set(dir ${CMAKE_BINARY_DIR}/tests/e2e/scenarios2)
set_target_properties(test_e2e_scenarios2 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
add_custom_command(TARGET test_e2e_scenarios2 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:teska_winmm_standin> ${dir}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:teska_plugin> ${dir}/)
add_dependencies(test_e2e_scenarios2 teska_winmm_standin teska_plugin)
set_tests_properties(test_e2e_scenarios2 PROPERTIES RUN_SERIAL TRUE TIMEOUT 400)
