# cmake -DCONVERTER=<manual-rtf.cmake> -DWORK=<folder> -P test-manual-rtf.cmake
# The manual's converter on small sources: what each mark becomes, the code page, and the sources
# it must refuse rather than lose text.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(convert name source result_var)
  file(WRITE "${WORK}/${name}.md" "${source}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DIN=${WORK}/${name}.md -DOUT=${WORK}/${name}.doc
                          -DVERSION=9.8.7 -DCONTACT=spielleiter@example.org -P ${CONVERTER}
                  RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  set(${result_var} ${status} PARENT_SCOPE)
  set(${result_var}_errors "${errors}" PARENT_SCOPE)
endfunction()

function(failed text)
  message(SEND_ERROR "${text}")
  set_property(GLOBAL APPEND PROPERTY manual_rtf_failures x)
endfunction()

function(expect_in name text)
  file(READ "${WORK}/${name}.doc" doc)
  string(FIND "${doc}" "${text}" at)
  if(at EQUAL -1)
    failed("${name}: expected in the RTF: ${text}\n--- RTF ---\n${doc}")
  endif()
endfunction()

# Every mark of the source, umlauts and typographic quotes, and the RTF specials in the text.
string(CONCAT source
  "# Handbuch @VSK_PACKAGE_VERSION@\n"
  "\n"
  "## Größe und Maße\n"
  "\n"
  "Ein „Absatz“ über\n"
  "zwei Zeilen mit **fett** und `code`, {Klammern} und C:\\Ordner – Ende.\n"
  "\n"
  "- erster Punkt\n"
  "  mit Fortsetzung\n"
  "- Fragen an @VSK_CONTACT_ADDRESS@\n"
  "\n"
  "| Taste | Wirkung |\n"
  "|---|---|\n"
  "| Strg+Q | beenden; sofort |\n"
  "\n"
  "Danach.\n")
convert(good "${source}" status)
if(NOT status EQUAL 0)
  failed("a good source was refused: ${status_errors}")
else()
  file(READ "${WORK}/good.doc" doc)
  if(NOT doc MATCHES "^{\\\\rtf1\\\\ansi\\\\ansicpg1252\\\\")
    failed("the RTF does not begin with its header and code page")
  endif()
  expect_in(good "\\b\\sa240\\keepn Handbuch 9.8.7\\par")
  expect_in(good "{\\info{\\title Handbuch 9.8.7}}")
  expect_in(good "\\keepn Gr\\'f6\\'dfe und Ma\\'dfe\\par")
  expect_in(good " Ein \\'84Absatz\\'93 \\'fcber zwei Zeilen mit {\\b fett} und {\\f1 code}, \\{Klammern\\} und C:\\\\Ordner \\'96 Ende.\\par")
  expect_in(good "\\'95\\tab erster Punkt mit Fortsetzung\\par")
  expect_in(good "\\'95\\tab Fragen an spielleiter@example.org\\par")
  expect_in(good "\\intbl\\f0\\fs22 \\b Taste\\cell")
  expect_in(good "\\intbl\\f0\\fs22 Strg+Q\\cell\\pard\\plain\\intbl\\f0\\fs22 beenden; sofort\\cell\\row")
  # The paragraph after the table gets the room above it that paragraphs have between them.
  expect_in(good "\\sb120\\sa120\\sl276\\slmult1 Danach.\\par")
  # Nothing but ASCII: every other character is an escape.
  string(REGEX MATCH "[^\t\n -~]" stray "${doc}")
  if(NOT stray STREQUAL "")
    failed("the RTF holds a byte outside ASCII")
  endif()
  string(REGEX MATCHALL "{" opened "${doc}")
  string(REGEX MATCHALL "\\\\{" escaped_open "${doc}")
  string(REGEX MATCHALL "}" closed "${doc}")
  string(REGEX MATCHALL "\\\\}" escaped_close "${doc}")
  list(LENGTH opened n_open)
  list(LENGTH escaped_open n_eopen)
  list(LENGTH closed n_close)
  list(LENGTH escaped_close n_eclose)
  math(EXPR groups_open "${n_open} - ${n_eopen}")
  math(EXPR groups_close "${n_close} - ${n_eclose}")
  if(NOT groups_open EQUAL groups_close)
    failed("the RTF's groups do not balance: ${groups_open} opened, ${groups_close} closed")
  endif()
endif()

# Sources that would lose text are refused, with the line named.
foreach(bad IN ITEMS
    "arrow|# T\n\nein Pfeil → hier\n|bad-arrow.md:3: a character that Windows-1252 lacks"
    "table|# T\n\n| eine Zelle |\n|bad-table.md:3: a table row needs two cells"
    "under|# T\n\n| a | b |\nText\n|bad-under.md:4: text right under a table"
    "level|# T\n\n#### tief\n|bad-level.md:3: only three levels"
    "notitle|nur Text\n|bad-notitle.md: no title")
  string(FIND "${bad}" "|" bar1)
  string(SUBSTRING "${bad}" 0 ${bar1} name)
  math(EXPR from "${bar1} + 1")
  string(SUBSTRING "${bad}" ${from} -1 rest)
  string(FIND "${rest}" "|" bar2 REVERSE)
  string(SUBSTRING "${rest}" 0 ${bar2} text)
  math(EXPR from "${bar2} + 1")
  string(SUBSTRING "${rest}" ${from} -1 expected)
  convert(bad-${name} "${text}" status)
  if(status EQUAL 0)
    failed("bad-${name}: the source was taken")
  else()
    # CMake wraps its messages at spaces: compare without them.
    string(REGEX REPLACE "[ \n]+" "" said "${status_errors}")
    string(REGEX REPLACE "[ \n]+" "" expected_bare "${expected}")
    string(FIND "${said}" "${expected_bare}" at)
    if(at EQUAL -1)
      failed("bad-${name}: expected '${expected}' in: ${status_errors}")
    endif()
    if(EXISTS "${WORK}/bad-${name}.doc")
      failed("bad-${name}: a refused source left a document")
    endif()
  endif()
endforeach()

get_property(failures GLOBAL PROPERTY manual_rtf_failures)
list(LENGTH failures failures)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) of the manual's converter failed")
endif()
