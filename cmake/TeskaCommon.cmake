# Compiler settings shared by every target of ours; third-party code does not get them.
add_library(teska_options INTERFACE)
target_compile_options(teska_options INTERFACE -Wall -Wextra)
if(TESKA_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A unity group includes the test sources, so GCC no longer sees a fixture in an anonymous
  # namespace as belonging to the main file and warns that the test class derived from it does not.
  target_compile_options(teska_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
if(TESKA_WERROR)
  target_compile_options(teska_options INTERFACE -Werror)
endif()

if(WIN32)
  # printf-style formatting as in the native build; nothing but system DLLs beside the plug-in.
  target_compile_definitions(teska_options INTERFACE __USE_MINGW_ANSI_STDIO=1 WIN32_LEAN_AND_MEAN NOMINMAX
                                                     _WIN32_WINNT=0x0601 STRICT)
  target_link_options(teska_options INTERFACE -static -static-libgcc -static-libstdc++)
  set(TESKA_MINGW_PREFIX "$ENV{TESKA_CACHE}")
  if(NOT TESKA_MINGW_PREFIX)
    set(TESKA_MINGW_PREFIX /var/cache/teska-build)
  endif()
  set(TESKA_MINGW_PREFIX "${TESKA_MINGW_PREFIX}/mingw-${TESKA_TRIPLE}")
  # libpng built by scripts/setup from Debian's sources; zlib from Debian's mingw package.
  add_library(teska_png INTERFACE)
  target_include_directories(teska_png SYSTEM INTERFACE ${TESKA_MINGW_PREFIX}/include)
  target_link_libraries(teska_png INTERFACE ${TESKA_MINGW_PREFIX}/lib/libpng16.a /usr/${TESKA_TRIPLE}/lib/libz.a)
else()
  find_package(PNG REQUIRED)
  add_library(teska_png INTERFACE)
  target_link_libraries(teska_png INTERFACE PNG::PNG)
  if(TESKA_FUZZ)
    # Every library of ours is instrumented for coverage and checked by ASan and UBSan under the
    # fuzzers. Nothing recovers: the first report of undefined behaviour stops the run as a crash,
    # so a fuzz run cannot print a finding and still pass.
    target_compile_options(teska_options INTERFACE -fsanitize=fuzzer-no-link,${TESKA_FUZZ_SANITIZERS}
                                                   -fno-sanitize-recover=all)
    target_link_options(teska_options INTERFACE -fsanitize=${TESKA_FUZZ_SANITIZERS} -fno-sanitize-recover=all)
  endif()
  if(TESKA_SANITIZE)
    target_compile_options(teska_options INTERFACE -fsanitize=${TESKA_SANITIZE} -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
    target_link_options(teska_options INTERFACE -fsanitize=${TESKA_SANITIZE})
    # GCC's flow warnings see the sanitizers' instrumentation, not the code: at -O1 they report
    # std::function members inside <regex> as maybe uninitialised. The plain builds keep the warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(teska_options INTERFACE -Wno-maybe-uninitialized)
    endif()
  endif()
  find_package(Threads REQUIRED)
  target_link_libraries(teska_options INTERFACE Threads::Threads ${CMAKE_DL_LIBS})
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# How a folder names its sources: every library of ours is built by teska_add_sources, whether
# from the folder's CMakeLists.txt or from one of its *.cmake fragments (see below). Paths are
# relative to the folder (a leading ${CMAKE_CURRENT_LIST_DIR}/ is the same). Test programs use
# teska_add_gtest (cmake/TeskaTesting.cmake), fuzzers teska_add_fuzzer.
#
#   teska_add_sources(lib [WINDOWS] sources...)
#
# adds the sources to the static library `lib`, creating it on first use, so that several
# fragments of one folder can build one library. A library is portable unless it says WINDOWS
# (platform/win32, gui/, plugin/): in the Windows builds a portable library cannot include a
# Windows header (see below). Every call
# for one library carries the same mark. Each library brings the project root as its include
# folder to whatever links it; nothing hands include folders to every target at once.
function(teska_add_sources lib)
  cmake_parse_arguments(A "WINDOWS" "" "" ${ARGN})
  if(NOT TARGET ${lib})
    add_library(${lib} STATIC)
    target_link_libraries(${lib} PUBLIC teska_options)
    target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR})
    set_property(TARGET ${lib} PROPERTY TESKA_WINDOWS ${A_WINDOWS})
    if(A_WINDOWS)
      teska_use_pch(${lib} windows)
    else()
      teska_portable(${lib})
      teska_use_pch(${lib} portable)
    endif()
  else()
    get_target_property(windows ${lib} TESKA_WINDOWS)
    if(NOT windows STREQUAL A_WINDOWS)
      message(FATAL_ERROR "teska_add_sources(${lib}): marked WINDOWS in one place and portable in another")
    endif()
  endif()
  target_sources(${lib} PRIVATE ${A_UNPARSED_ARGUMENTS})
endfunction()

# Portable code (platform/ without win32/, model/, sections/, link/, files/, the generated tables
# and the test doubles) reaches the operating system only through the platform interfaces. In the
# Windows builds its compiler looks first in a folder of stand-in Windows headers that stop the
# build, so an include of <windows.h> there fails at once rather than at the next native build.
set(TESKA_WINDOWS_HEADERS
    windows.h windef.h winbase.h winnt.h winuser.h wingdi.h winreg.h winerror.h winnls.h wincon.h
    winver.h windowsx.h winsock.h winsock2.h ws2tcpip.h mmsystem.h mmreg.h mmeapi.h timeapi.h
    gdiplus.h commctrl.h commdlg.h shellapi.h shlobj.h shlwapi.h objbase.h ole2.h oleauto.h olectl.h
    unknwn.h combaseapi.h tchar.h synchapi.h processthreadsapi.h handleapi.h fileapi.h
    libloaderapi.h sysinfoapi.h profileapi.h debugapi.h errhandlingapi.h memoryapi.h heapapi.h
    dwmapi.h uxtheme.h versionhelpers.h)
set(TESKA_PORTABLE_INCLUDE ${CMAKE_BINARY_DIR}/portable-include)
if(WIN32)
  foreach(header IN LISTS TESKA_WINDOWS_HEADERS)
    file(CONFIGURE OUTPUT ${TESKA_PORTABLE_INCLUDE}/${header}
         CONTENT "#error \"<${header}> is Windows-only: portable code reaches the system through platform/\"\n")
  endforeach()
endif()
function(teska_portable target)
  if(WIN32)
    target_include_directories(${target} BEFORE PRIVATE ${TESKA_PORTABLE_INCLUDE})
  endif()
endfunction()

# Precompiled headers. Most of a unit's compile time goes to the system headers it parses: the
# standard library everywhere, <windows.h> (which brings every intrinsics header) and GDI+ on the
# Windows side, GoogleTest in the tests. Each kind is compiled once per build by a small host
# target, and every target of that kind reuses it (REUSE_FROM), so the flags that matter to a
# precompiled header are the same by construction. Only system and library headers go in: each
# of our files still includes what it uses and compiles on its own (the fuzz build, which has no
# precompiled headers, compiles the portable core that way). GCC warns when it cannot use a
# precompiled header (-Winvalid-pch), and warnings are errors in CI.
#
#   portable       the standard library: portable libraries (which cannot see Windows headers)
#   windows        the standard library, <windows.h> and GDI+: Windows-side libraries and programs
#   test           portable plus GoogleTest and GoogleMock: test programs of portable code
#   test_windows   windows plus GoogleTest and GoogleMock: Windows test programs
option(TESKA_PCH "Precompile the system headers every unit parses" ON)
set(TESKA_PCH_STD
    <algorithm> <array> <atomic> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map>
    <memory> <mutex> <optional> <string> <string_view> <utility> <vector>)
# GDI+ needs the COM declarations of <objidl.h>, which WIN32_LEAN_AND_MEAN leaves out of <windows.h>.
set(TESKA_PCH_WINDOWS <windows.h> <objidl.h> <gdiplus.h>)
set(TESKA_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)
function(_teska_pch_host kind)
  set(host teska_pch_${kind})
  if(TARGET ${host})
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// Compiles the ${kind} precompiled header that other targets reuse.\n")
  add_library(${host} OBJECT ${src})
  target_link_libraries(${host} PRIVATE teska_options)
  set(headers ${TESKA_PCH_STD})
  if(kind MATCHES "windows")
    list(APPEND headers ${TESKA_PCH_WINDOWS})
  elseif(kind STREQUAL "portable")
    teska_portable(${host})
  endif()
  if(kind MATCHES "^test")
    list(APPEND headers ${TESKA_PCH_GTEST})
    target_link_libraries(${host} PRIVATE ${TESKA_GMOCK} ${TESKA_GTEST})
    teska_test_flags(${host})
    # Compiled as the test programs are: position-independent executable code, not library code.
    if(NOT WIN32)
      set_property(TARGET ${host} PROPERTY POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${host} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    endif()
  endif()
  target_precompile_headers(${host} PRIVATE ${headers})
endfunction()
function(teska_use_pch target kind)
  if(NOT TESKA_PCH OR TESKA_FUZZ OR CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  _teska_pch_host(${kind})
  target_precompile_headers(${target} REUSE_FROM teska_pch_${kind})
  # GCC 12 reports -Warray-bounds and -Wstringop-overflow findings inside the standard library's
  # inlined string code (known false positives it hides while the library's headers are parsed as
  # system headers) once those headers come from a precompiled header. The fuzz build, which
  # precompiles nothing, keeps its compiler's bounds warnings, and ASan checks every access at run
  # time.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endfunction()

# Test programs' own code is compiled for speed of building: their cases call the libraries, which
# keep their build's flags. In optimised builds a test unit is compiled at -O1 with line tables
# only (-g1: backtraces keep their files and lines), which halves the time of the largest units.
function(teska_test_flags target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1 -g1>)
endfunction()

# Includes every *.cmake fragment of the current folder, in name order. Folders whose parts are
# built side by side keep one fragment per part.
macro(teska_include_fragments)
  file(GLOB _teska_fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT _teska_fragments)
  foreach(_teska_fragment IN LISTS _teska_fragments)
    include(${_teska_fragment})
  endforeach()
endmacro()

# teska_add_fuzzer(name [PROBE] SOURCES... LIBS...) — a libFuzzer target, built only by the `fuzz`
# preset (clang). scripts/test runs every fuzzer for a short bounded time. A PROBE is a fuzzer with a
# planted fault, built with the same flags into fuzz-probes/: scripts/test runs it too and fails
# unless the run stops on the fault.
add_custom_target(teska_fuzzers)
function(teska_add_fuzzer name)
  if(NOT TESKA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "PROBE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,${TESKA_FUZZ_SANITIZERS} -fno-sanitize-recover=all)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,${TESKA_FUZZ_SANITIZERS} -fno-sanitize-recover=all)
  target_link_libraries(${name} PRIVATE ${F_LIBS} teska_options)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(F_PROBE)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-probes)
  else()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  endif()
  add_dependencies(teska_fuzzers ${name})
endfunction()
