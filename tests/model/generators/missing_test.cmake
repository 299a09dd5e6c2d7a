# Configures a tiny project that requires the generators as the build does: once with the tree's
# own tools/ (it must configure) and once with a copy that lacks the name generator (the configure
# step must fail and name the missing file).
#   cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P generators/missing_test.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/project)
file(WRITE ${WORK_DIR}/project/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(GeneratorsCheck NONE)
include(${SOURCE_DIR}/cmake/TeskaGenerators.cmake)
teska_require_generators(\${TOOLS})
")
file(COPY ${SOURCE_DIR}/tools/ DESTINATION ${WORK_DIR}/tools)
file(REMOVE ${WORK_DIR}/tools/namegen/namegen.py)

function(configure name tools expect_ok)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/project -B ${WORK_DIR}/${name} -DTOOLS=${tools}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT result EQUAL 0)
    message(FATAL_ERROR "configure with every generator failed:\n${err}")
  endif()
  if(NOT expect_ok)
    if(result EQUAL 0)
      message(FATAL_ERROR "configure without namegen/namegen.py succeeded")
    endif()
    string(FIND "${err}" "A code generator of the build is missing" said)
    string(FIND "${err}" "${WORK_DIR}/tools/namegen/namegen.py" named)
    if(said EQUAL -1 OR named EQUAL -1)
      message(FATAL_ERROR "the configure error does not name the missing generator:\n${err}")
    endif()
  endif()
endfunction()

configure(complete ${SOURCE_DIR}/tools TRUE)
configure(missing ${WORK_DIR}/tools FALSE)
file(REMOVE_RECURSE ${WORK_DIR})
