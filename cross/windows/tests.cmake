# The tests cross-built for Windows: GoogleTest from Debian's sources; every test program runs
# whole in one Wine process (see run-tests.sh and wine-run.sh).
set(GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian's googletest package)")
block()
  set(CMAKE_AUTOMOC OFF)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GOOGLETEST_SOURCE}/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endblock()

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)

# Starting Wine takes longer than most cases do, so a program's cases share one Wine process
# instead of one each as on Linux. A case that needs a process of its own (the target property
# VSK_CASES_APART, which vsk_add_test sets) runs in one more and is left out of the whole run.
# All share one prefix and so one registry, which some cases write and remove again: the runs of
# one program go one after another. A filter that matches no case fails rather than passes.
function(gtest_discover_tests target)
  cmake_parse_arguments(ARG "" "DISCOVERY_TIMEOUT;TIMEOUT" "PROPERTIES" ${ARGN})
  get_target_property(apart ${target} VSK_CASES_APART)
  if(NOT apart)
    set(apart "")
  endif()
  set(runs ${target})
  if(apart)
    list(JOIN apart ":" filter)
    add_test(NAME ${target} COMMAND ${target} --gtest_filter=-${filter})
  else()
    add_test(NAME ${target} COMMAND ${target})
  endif()
  foreach(case IN LISTS apart)
    add_test(NAME ${target}.${case} COMMAND ${target} --gtest_filter=${case})
    list(APPEND runs ${target}.${case})
  endforeach()
  if(ARG_PROPERTIES)
    set_tests_properties(${runs} PROPERTIES ${ARG_PROPERTIES})
  endif()
  # Set last, over the per-case limit the Linux registration passes: a whole program takes longer.
  set_tests_properties(${runs} PROPERTIES LABELS windows RESOURCE_LOCK ${target} TIMEOUT 1800
                       FAIL_REGULAR_EXPRESSION "Running 0 tests")
endfunction()
