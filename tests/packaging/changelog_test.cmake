# cmake -DMODULE=<changelog.cmake> -DFIXTURES=<folder> -DWORK=<folder> -P changelog_test.cmake
include(${MODULE})
set(failures 0)

function(expect_equal what actual expected)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${what}:\n--- got ---\n${actual}\n--- expected ---\n${expected}")
  endif()
endfunction()

vsk_read_changelog(${FIXTURES}/two_releases.md vsk-utilities "Maker <maker@example.org>")
file(READ ${FIXTURES}/expected_two_releases.changelog expected)
expect_equal("Debian changelog" "${VSK_CHANGELOG_DEBIAN}" "${expected}")
expect_equal("AppStream releases" "${VSK_CHANGELOG_RELEASES_XML}"
  "    <release version=\"2.0.0\" date=\"2028-02-29\"/>\n    <release version=\"1.9.1\" date=\"2027-01-03\"/>\n")
expect_equal("newest version" "${VSK_CHANGELOG_VERSION}" "2.0.0")
expect_equal("newest date" "${VSK_CHANGELOG_DATE}" "2028-02-29")
expect_equal("years" "${VSK_CHANGELOG_YEARS}" "2027-2028")

# Weekdays across leap years and month ends, as date(1) gives them.
foreach(case "1970;1;1;Thu, 01 Jan 1970" "2000;2;29;Tue, 29 Feb 2000" "2026;12;22;Tue, 22 Dec 2026"
             "2100;3;1;Mon, 01 Mar 2100" "2024;12;31;Tue, 31 Dec 2024")
  list(GET case 0 y)
  list(GET case 1 m)
  list(GET case 2 d)
  list(GET case 3 want)
  _vsk_debian_date(${y} ${m} ${d} got)
  expect_equal("date ${y}-${m}-${d}" "${got}" "${want}")
endforeach()

# What the build must refuse rather than turn into a wrong changelog.
file(MAKE_DIRECTORY ${WORK})
foreach(bad stray_line empty_release no_release bad_date)
  file(WRITE ${WORK}/${bad}.cmake
       "include(${MODULE})\nvsk_read_changelog(${FIXTURES}/${bad}.md vsk-utilities \"M <m@example.org>\")\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/${bad}.cmake RESULT_VARIABLE result
                  OUTPUT_QUIET ERROR_VARIABLE error)
  if(result EQUAL 0)
    message(SEND_ERROR "${bad}.md was taken as a changelog")
  elseif(NOT error MATCHES "${bad}.md")
    message(SEND_ERROR "${bad}.md was refused without naming the file: ${error}")
  endif()
endforeach()
