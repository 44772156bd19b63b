# The build settings the program carries, and the header that hands them and the version to
# the code. The cross-build for Windows takes the same.
set(VSK_MAKER_NOTICE "(c) Brannholt's Werkstatt - Werkzeuge für Spielleiter"
    CACHE STRING "Maker notice: report banners and the maker labels; ' - ' splits it into two lines")
set(VSK_CONTACT_ADDRESS "brannholt@example.org"
    CACHE STRING "Contact address named in the launcher's farewell and help messages")

# The windows show the notice on two lines; the report banners carry it whole.
string(FIND "${VSK_MAKER_NOTICE}" " - " _vsk_split)
if(_vsk_split EQUAL -1)
  set(VSK_MAKER_NOTICE_LINE1 "${VSK_MAKER_NOTICE}")
  set(VSK_MAKER_NOTICE_LINE2 "")
else()
  string(SUBSTRING "${VSK_MAKER_NOTICE}" 0 ${_vsk_split} VSK_MAKER_NOTICE_LINE1)
  math(EXPR _vsk_rest "${_vsk_split} + 3")
  string(SUBSTRING "${VSK_MAKER_NOTICE}" ${_vsk_rest} -1 VSK_MAKER_NOTICE_LINE2)
endif()
foreach(_v VSK_MAKER_NOTICE VSK_MAKER_NOTICE_LINE1 VSK_MAKER_NOTICE_LINE2 VSK_CONTACT_ADDRESS)
  string(REPLACE "\\" "\\\\" _esc "${${_v}}")
  string(REPLACE "\"" "\\\"" _esc "${_esc}")
  set(${_v} "${_esc}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/app_info.h.in ${CMAKE_BINARY_DIR}/generated/vsk/app_info.h @ONLY)
# Restore the unescaped values for anything configured later.
set(VSK_MAKER_NOTICE "$CACHE{VSK_MAKER_NOTICE}")
set(VSK_CONTACT_ADDRESS "$CACHE{VSK_CONTACT_ADDRESS}")

# The maker of the maker notice holds the copyright: its first half without the "(c)". The
# package and the program file name it.
string(REGEX REPLACE " - .*$" "" _vsk_maker "${VSK_MAKER_NOTICE}")
string(REGEX REPLACE "^ *(\\([cC]\\)|©|[Cc]opyright) *" "" VSK_COPYRIGHT_HOLDER "${_vsk_maker}")
