# The tests cross-built for Windows: GoogleTest from Debian's sources; every test case runs in a
# Wine process of its own, as CTest runs them on Linux (see run-tests.sh and wine-run.sh).
set(GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian's googletest package)")
block()
  set(CMAKE_AUTOMOC OFF)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GOOGLETEST_SOURCE}/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endblock()

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
include(GoogleTest)

# The cases are listed when the tests run, under Wine in the run's prefix, not at build time;
# each carries the label the Windows run selects. All share one prefix and so one registry, which
# some cases write and remove again: the cases of one program run one after another.
function(gtest_discover_tests target)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  _gtest_discover_tests(${target} ${ARG_UNPARSED_ARGUMENTS} DISCOVERY_MODE PRE_TEST
                        PROPERTIES LABELS windows RESOURCE_LOCK ${target} ${ARG_PROPERTIES})
endfunction()
