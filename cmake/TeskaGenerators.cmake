# The code generators of tools/: each one is required. A missing generator stops the configure
# step here, naming the file, rather than leaving its outputs out of the build.
#
# teska_require_generators(TOOLS_DIR) sets, for the rest of the configure run:
#   TESKA_GENFRONT         the shared front end's files (every generator command depends on them)
#   TESKA_TABLEGEN         parameter tables       TESKA_NAMEGEN      built-in name tables
#   TESKA_SIBLINGGEN       sibling-model tables   TESKA_ASSETGEN     skins, glyph strips, fonts
#   TESKA_HILVLTARGETGEN   high-level target list and parameter names
#   TESKA_PARTIDSGEN       the id contract's checks
#   TESKA_FACTORYGEN       factory names and indexes of the built-in records
#   TESKA_CTRLGEN          the control factory's tables of skins, fonts and insets
#   TESKA_LAYOUTGEN        the page layout tables
set(TESKA_GENERATORS
    TESKA_TABLEGEN tablegen/tablegen.py
    TESKA_HILVLTARGETGEN tablegen/hilvltargets.py
    TESKA_PARTIDSGEN tablegen/partids.py
    TESKA_NAMEGEN namegen/namegen.py
    TESKA_SIBLINGGEN sibling/gen_sibling_tables.py
    TESKA_ASSETGEN assets/gen_assets.py
    TESKA_FACTORYGEN factorygen/factorygen.py
    TESKA_CTRLGEN ctrlgen/ctrlgen.py
    TESKA_LAYOUTGEN layoutgen/layoutgen.py)
set(TESKA_GENFRONT_FILES __init__.py text.py lang.py cxx.py)

function(teska_require_generators tools_dir)
  set(missing "")
  set(front "")
  foreach(file IN LISTS TESKA_GENFRONT_FILES)
    if(NOT EXISTS ${tools_dir}/genfront/${file})
      list(APPEND missing ${tools_dir}/genfront/${file})
    endif()
    list(APPEND front ${tools_dir}/genfront/${file})
  endforeach()
  set(pairs ${TESKA_GENERATORS})
  while(pairs)
    list(POP_FRONT pairs var script)
    if(NOT EXISTS ${tools_dir}/${script})
      list(APPEND missing ${tools_dir}/${script})
    endif()
    set(${var} ${tools_dir}/${script} CACHE INTERNAL "")
  endwhile()
  if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "A code generator of the build is missing:\n  ${text}")
  endif()
  set(TESKA_GENFRONT ${front} CACHE INTERNAL "")
endfunction()

# teska_generate_hilvl_targets(OPTION OUTPUT COMMENT) adds the rule that writes OUTPUT with
# tools/tablegen/hilvltargets.py from the oscillator table and data/tables/hilvltargets.def:
# OPTION --out for the target list and map (sections), --names-out for the high-level parameter
# name table (the pages' queries). Both come from the one definition, so they cannot drift apart.
function(teska_generate_hilvl_targets option output comment)
  set(data ${PROJECT_SOURCE_DIR}/data/tables)
  get_filename_component(dir ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${Python3_EXECUTABLE} ${TESKA_HILVLTARGETGEN} ${option} ${output}
            --osc ${data}/progosc.tbl --source-root ${PROJECT_SOURCE_DIR}
            --param-header ${TESKA_PARAM_HEADER} ${data}/hilvltargets.def
    DEPENDS ${TESKA_HILVLTARGETGEN} ${TESKA_TABLEGEN} ${TESKA_GENFRONT} ${TESKA_PARAM_HEADER}
            ${data}/progosc.tbl ${data}/program.tbi ${data}/timbre.tbi ${data}/hilvltargets.def
    COMMENT "${comment}"
    VERBATIM)
endfunction()
