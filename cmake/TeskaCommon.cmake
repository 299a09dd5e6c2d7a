# Compiler settings shared by every target of ours; third-party code does not get them.
add_library(teska_options INTERFACE)
target_compile_options(teska_options INTERFACE -Wall -Wextra)
if(TESKA_WERROR)
  target_compile_options(teska_options INTERFACE -Werror)
endif()
target_include_directories(teska_options INTERFACE ${PROJECT_SOURCE_DIR})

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
    # Every library of ours is instrumented for coverage and checked by ASan under the fuzzers.
    target_compile_options(teska_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_options(teska_options INTERFACE -fsanitize=address,undefined)
  endif()
  if(TESKA_SANITIZE)
    target_compile_options(teska_options INTERFACE -fsanitize=${TESKA_SANITIZE} -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
    target_link_options(teska_options INTERFACE -fsanitize=${TESKA_SANITIZE})
  endif()
  find_package(Threads REQUIRED)
  target_link_libraries(teska_options INTERFACE Threads::Threads ${CMAKE_DL_LIBS})
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# teska_library(name SOURCES...) — a static library of our own with the shared options.
function(teska_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC teska_options)
endfunction()

# teska_add_sources(lib SOURCES...) — adds sources to the static library `lib`, creating it on
# first use, so that several CMake fragments of one folder can build one library.
function(teska_add_sources lib)
  if(NOT TARGET ${lib})
    add_library(${lib} STATIC)
    target_link_libraries(${lib} PUBLIC teska_options)
  endif()
  target_sources(${lib} PRIVATE ${ARGN})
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

# teska_add_fuzzer(name SOURCES... LIBS...) — a libFuzzer target, built only by the `fuzz` preset
# (clang). scripts/test runs every fuzzer for a short bounded time.
add_custom_target(teska_fuzzers)
function(teska_add_fuzzer name)
  if(NOT TESKA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS} teska_options)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  add_dependencies(teska_fuzzers ${name})
endfunction()
