# GoogleTest: Debian's prebuilt library natively; built from Debian's GoogleTest sources for mingw.
if(WIN32)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(t gtest gtest_main gmock gmock_main)
    target_link_options(${t} INTERFACE -static -static-libgcc -static-libstdc++)
  endforeach()
  set(TESKA_GTEST gtest)
  set(TESKA_GMOCK gmock)
  # Windows test programs run under wine64 (scripts/wine-run sets the prefix and quiets Wine).
  if(CMAKE_CROSSCOMPILING)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run CACHE FILEPATH "" FORCE)
  endif()
  # The Wine slots CTest hands out (see teska_wine_test): by default one, the caller's own prefix
  # and display, so that a plain `ctest --preset win64` runs the Wine tests one after the other.
  # scripts/test passes a file of several slots, each with its own prefix and display.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-slots.json
       CONTENT "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"wine\": [{\"id\": \"default\", \"slots\": 1}]}]}\n")
else()
  find_package(GTest REQUIRED)
  set(TESKA_GTEST GTest::gtest)
  set(TESKA_GMOCK GTest::gmock)
endif()
include(GoogleTest)

# teska_add_gtest(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l] [RESOURCE_LOCK r] [TIMEOUT s]
#                 [SPLIT_CASES])
# One test program per folder of tests (two where a folder also has Windows tests): every fragment
# of a folder calls this with the program's name, and each call adds its sources and libraries to
# that one program (linking one program costs what linking each small one did).
# - Natively every test case is its own CTest test (gtest_discover_tests), with the labels, locks
#   and the longest time-out any call gave.
# - Under Wine each start of a program costs a Wine process. A program of portable tests is one
#   CTest test. A Windows test program (one that links a Windows-side library) is one CTest test
#   per test source, `PROGRAM.File`, running that file's suites with the properties of the call
#   that named it, so that the window tests run side by side (with SPLIT_CASES, one per plain
#   test case and one per fixture suite, `PROGRAM.Suite.Case` and `PROGRAM.Suite`: for long
#   scenarios); `PROGRAM.every_suite_runs` fails if a suite of the program is in none of those
#   filters. Each lists its cases one by one in its
#   output. Every Wine test takes one Wine slot (a Wine prefix and a display of its own, see
#   scripts/test), so tests that show windows or start the plug-in never share a display or the
#   plug-in's single-instance lock.
function(teska_add_gtest name)
  cmake_parse_arguments(T "SPLIT_CASES" "TIMEOUT" "SOURCES;LIBS;LABELS;RESOURCE_LOCK" ${ARGN})
  if(NOT TARGET ${name})
    add_executable(${name})
    target_link_libraries(${name} PRIVATE teska_test_main ${TESKA_GMOCK} ${TESKA_GTEST} teska_options)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    teska_test_flags(${name})
    set_property(TARGET ${name} PROPERTY TESKA_WINDOWS_TEST FALSE)
    # Once the folder has added all it adds (a deferred call reads its arguments when it runs:
    # the name goes in as text).
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _teska_finish_gtest [[${name}]])")
  endif()
  target_sources(${name} PRIVATE ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  foreach(lib IN LISTS T_LIBS)
    if(TARGET ${lib})
      get_target_property(windows ${lib} TESKA_WINDOWS)
      if(windows)
        set_property(TARGET ${name} PROPERTY TESKA_WINDOWS_TEST TRUE)
      endif()
    endif()
  endforeach()
  if(NOT T_TIMEOUT)
    if(WIN32)
      set(T_TIMEOUT 240)
    else()
      set(T_TIMEOUT 300)
    endif()
  endif()
  set_property(TARGET ${name} APPEND PROPERTY TESKA_GTEST_LABELS ${T_LABELS})
  set_property(TARGET ${name} APPEND PROPERTY TESKA_GTEST_LOCKS ${T_RESOURCE_LOCK})
  get_target_property(timeout ${name} TESKA_GTEST_TIMEOUT)
  if(NOT timeout OR T_TIMEOUT GREATER timeout)
    set_property(TARGET ${name} PROPERTY TESKA_GTEST_TIMEOUT ${T_TIMEOUT})
  endif()
  if(WIN32)
    # Each test source's suites, for the Wine tests made at the end.
    foreach(source IN LISTS T_SOURCES)
      _teska_gtest_suites(${source} suites)
      get_filename_component(stem ${source} NAME_WE)
      # Plain and fixture suites, and the instantiations of parameterised and typed ones.
      set(groups "")
      if(T_SPLIT_CASES)
        # Long scenarios each on their own: a plain test's every case, a fixture's every suite.
        _teska_gtest_plain_cases(${source} cases)
        foreach(case IN LISTS cases)
          list(APPEND groups "${case}|${case}")
        endforeach()
        list(TRANSFORM cases REPLACE "\\..*$" "")
        if(cases)
          list(REMOVE_ITEM suites ${cases})
        endif()
      endif()
      # A suite spread over several files runs with the first of them.
      get_target_property(claimed ${name} TESKA_GTEST_SUITES)
      if(claimed)
        list(REMOVE_ITEM suites ${claimed})
      endif()
      if(NOT suites AND NOT groups)
        continue()
      endif()
      set_property(TARGET ${name} APPEND PROPERTY TESKA_GTEST_SUITES ${suites})
      if(T_SPLIT_CASES)
        foreach(suite IN LISTS suites)
          list(APPEND groups "${suite}|${suite}.*:*/${suite}.*:${suite}/*")
        endforeach()
      else()
        set(filter "")
        foreach(suite IN LISTS suites)
          list(APPEND filter "${suite}.*" "*/${suite}.*" "${suite}/*")
        endforeach()
        list(JOIN filter ":" filter)
        set(groups "${stem}|${filter}")
      endif()
      foreach(group IN LISTS groups)
        string(REPLACE "|" ";" group "${group}")
        list(GET group 0 test)
        list(GET group 1 filter)
        set_property(TARGET ${name} APPEND PROPERTY TESKA_GTEST_FILES ${test})
        set_property(TARGET ${name} PROPERTY TESKA_GTEST_FILTER_${test} ${filter})
        set_property(TARGET ${name} PROPERTY TESKA_GTEST_TIMEOUT_${test} ${T_TIMEOUT})
        set_property(TARGET ${name} PROPERTY TESKA_GTEST_LABELS_${test} ${T_LABELS})
      endforeach()
    endforeach()
  endif()
endfunction()

# The suites a test source defines (TEST, TEST_F, TEST_P, TYPED_TEST, TYPED_TEST_P).
function(_teska_gtest_suites source out)
  get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(suites "")
  if(path MATCHES "\\.cpp$" AND EXISTS ${path})
    file(STRINGS ${path} lines REGEX "^[ \t]*(TYPED_)?TEST(_F|_P)?\\([ \t]*[A-Za-z0-9_]+[ \t]*,")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*(TYPED_)?TEST(_F|_P)?\\([ \t]*([A-Za-z0-9_]+).*$" "\\3" suite "${line}")
      list(APPEND suites ${suite})
    endforeach()
    list(REMOVE_DUPLICATES suites)
    # The file is read again when it changes, so a new suite gets its filter.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  endif()
  set(${out} ${suites} PARENT_SCOPE)
endfunction()

# The cases of a source's plain tests (TEST), as Suite.Case.
function(_teska_gtest_plain_cases source out)
  get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(STRINGS ${path} lines REGEX "^[ \t]*TEST\\([ \t]*[A-Za-z0-9_]+[ \t]*,[ \t]*[A-Za-z0-9_]+[ \t]*\\)")
  set(cases "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*TEST\\([ \t]*([A-Za-z0-9_]+)[ \t]*,[ \t]*([A-Za-z0-9_]+).*$" "\\1.\\2" case "${line}")
    list(APPEND cases ${case})
  endforeach()
  set(${out} ${cases} PARENT_SCOPE)
endfunction()

# Runs at the end of the folder's configuration, once every fragment has added to the program.
function(_teska_finish_gtest name)
  get_target_property(windows ${name} TESKA_WINDOWS_TEST)
  # A Windows test program gets the Windows headers precompiled; the others (the portable core's
  # tests, built natively and for Windows) do not.
  if(windows)
    teska_use_pch(${name} test_windows)
  else()
    teska_use_pch(${name} test)
  endif()
  get_target_property(labels ${name} TESKA_GTEST_LABELS)
  get_target_property(locks ${name} TESKA_GTEST_LOCKS)
  get_target_property(timeout ${name} TESKA_GTEST_TIMEOUT)
  if(NOT labels)
    set(labels "")
  endif()
  if(WIN32 AND windows)
    get_target_property(files ${name} TESKA_GTEST_FILES)
    set(all "")
    foreach(stem IN LISTS files)
      get_target_property(filter ${name} TESKA_GTEST_FILTER_${stem})
      get_target_property(file_timeout ${name} TESKA_GTEST_TIMEOUT_${stem})
      get_target_property(file_labels ${name} TESKA_GTEST_LABELS_${stem})
      if(NOT file_labels)
        set(file_labels "")
      endif()
      add_test(NAME ${name}.${stem} COMMAND ${name} --gtest_filter=${filter})
      set_tests_properties(${name}.${stem} PROPERTIES TIMEOUT ${file_timeout} LABELS "wine;${file_labels}")
      teska_wine_test(${name}.${stem})
      list(APPEND all ${filter})
    endforeach()
    list(JOIN all ":" all)
    add_test(NAME ${name}.every_suite_runs COMMAND ${name} --gtest_list_tests "--gtest_filter=-${all}")
    # The list is empty when every suite is in some file's filter.
    set_tests_properties(${name}.every_suite_runs PROPERTIES LABELS wine FAIL_REGULAR_EXPRESSION "[A-Za-z0-9_]\\.")
    teska_wine_test(${name}.every_suite_runs)
  elseif(WIN32)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} LABELS "wine;${labels}")
    teska_wine_test(${name})
  else()
    set(props TIMEOUT ${timeout} LABELS "native;${labels}")
    if(locks)
      list(REMOVE_DUPLICATES locks)
      list(APPEND props RESOURCE_LOCK "${locks}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
  endif()
endfunction()

# A test that runs a Windows program under Wine takes one Wine slot for its whole run.
function(teska_wine_test)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS wine:1)
endfunction()

# Portable code cannot see Windows headers in the Windows builds: a probe library set up like every
# portable one includes three of them, and building it must stop with the stand-ins' messages.
if(WIN32)
  set(_probe ${CMAKE_BINARY_DIR}/portable-probe/WindowsHeaderProbe.cpp)
  file(CONFIGURE OUTPUT ${_probe} CONTENT "#include <windows.h>\n#include <mmsystem.h>\n#include <gdiplus.h>\n")
  teska_add_sources(teska_portable_probe ${_probe})
  set_target_properties(teska_portable_probe PROPERTIES EXCLUDE_FROM_ALL TRUE)
  add_test(NAME portable_code_refuses_windows_headers
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target teska_portable_probe)
  set_tests_properties(portable_code_refuses_windows_headers PROPERTIES
    PASS_REGULAR_EXPRESSION "<windows.h> is Windows-only.*<mmsystem.h> is Windows-only.*<gdiplus.h> is Windows-only"
    LABELS build)
endif()
