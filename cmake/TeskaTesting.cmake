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
else()
  find_package(GTest REQUIRED)
  set(TESKA_GTEST GTest::gtest)
  set(TESKA_GMOCK GTest::gmock)
endif()
include(GoogleTest)

# teska_add_gtest(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l] [RESOURCE_LOCK r])
# Natively every test case is its own CTest test; under Wine one CTest test per program, since
# each Wine start costs about a second.
function(teska_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;RESOURCE_LOCK" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} teska_test_main ${TESKA_GMOCK} ${TESKA_GTEST} teska_options)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(WIN32)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 240 LABELS "wine;${T_LABELS}")
    if(T_RESOURCE_LOCK)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
    endif()
  else()
    set(props TIMEOUT 300 LABELS "native;${T_LABELS}")
    if(T_RESOURCE_LOCK)
      list(APPEND props RESOURCE_LOCK "${T_RESOURCE_LOCK}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
  endif()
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
