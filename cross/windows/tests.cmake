# The tests cross-built for Windows: GoogleTest from Debian's sources, and every test program run
# as a whole under Wine (see run-tests.sh), not case by case, so Wine starts once a program.
set(GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian's googletest package)")
block()
  set(CMAKE_AUTOMOC OFF)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GOOGLETEST_SOURCE}/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endblock()

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)

# Takes the place of GoogleTest's case discovery, which would run each program at build time.
function(gtest_discover_tests target)
  cmake_parse_arguments(ARG "" "DISCOVERY_TIMEOUT;TIMEOUT" "PROPERTIES" ${ARGN})
  add_test(NAME ${target} COMMAND ${target})
  set(_properties ${ARG_PROPERTIES})
  # A per-case limit, given here to the whole program.
  list(FIND _properties TIMEOUT _at)
  if(NOT _at EQUAL -1)
    list(REMOVE_AT _properties ${_at} ${_at})
  endif()
  set_tests_properties(${target} PROPERTIES TIMEOUT 900 LABELS windows ${_properties})
endfunction()
