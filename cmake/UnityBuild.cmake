# Unity builds of the Qt-free libraries and the parts of the command-line tools:
# their sources are compiled a few at a time as one translation unit each, so that the standard
# headers and the project's own common headers are parsed once per batch instead of once per
# source. The GCC builds of the test command (tsan, release-strict) get no precompiled headers
# (cmake/PrecompiledHeaders.cmake), so for them this is what saves the repeated parsing; under
# clang it comes on top of the precompiled headers.
#
# A source whose file-local names (in an anonymous namespace, or static) clash with those of
# another source or header of its library is compiled on its own (kelvo_unity_build's SEPARATE
# list), as is one that must stay the main file of its translation unit (a class of its own whose
# members have types from its anonymous namespace).
#
# The generated batch files include the sources by absolute path; the compiler cache still
# shares their results between clones in other folders (its preprocessor mode hashes the paths
# relative to CCACHE_BASEDIR).
option(KELVO_UNITY_BUILD "Compile the libraries named by kelvo_unity_build in batches of sources" ON)
set(KELVO_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a unity build")

# kelvo_unity_build(<target> [SEPARATE <source>...]): <target> compiled in batches; the sources
# named (relative to the target's folder, or absolute) each on their own.
function(kelvo_unity_build target)
  if(NOT KELVO_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SEPARATE" ${ARGN})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE ${KELVO_UNITY_BATCH_SIZE})
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(source ${ARG_SEPARATE})
    if(NOT IS_ABSOLUTE ${source})
      set(source ${dir}/${source})
    endif()
    set_source_files_properties(${source} TARGET_DIRECTORY ${target}
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
