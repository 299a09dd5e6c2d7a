# Commands, state, files and faults: each case runs its plug-in in a fresh run of the program,
# which finds the plug-in DLL and the stand-in winmm.dll beside it.
teska_add_gtest(test_e2e_scenarios2
  SOURCES E2eChildHost.cpp E2eHost.cpp E2eScenarios2Test.cpp E2eCommandsTest.cpp
  LIBS teska_testhost_lib teska_files
  RESOURCE_LOCK plugin_instance
  LABELS gui
)
set(dir ${CMAKE_BINARY_DIR}/tests/e2e/scenarios2)
set_target_properties(test_e2e_scenarios2 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
target_compile_definitions(test_e2e_scenarios2 PRIVATE TESKA_PLUGIN_DLL="${dir}/$<TARGET_FILE_NAME:teska_plugin>"
                                                       TESKA_E2E_SHOTS="${CMAKE_BINARY_DIR}/e2e-shots")
add_custom_command(TARGET test_e2e_scenarios2 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:teska_winmm_standin> ${dir}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:teska_plugin> ${dir}/)
add_dependencies(test_e2e_scenarios2 teska_winmm_standin teska_plugin)
set_tests_properties(test_e2e_scenarios2 PROPERTIES RUN_SERIAL TRUE TIMEOUT 400)
