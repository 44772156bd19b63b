# The release: its version (the project's), its history (CHANGELOG.md, whose newest release must
# be this version) and, for the packaging scripts, <build>/packaging/release.sh: shell assignments
# of the version, the newest release's date and the build's contact address, which
# check-package.sh and make-downloads.sh read instead of looking into the sources.
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)

set(VSK_PACKAGE_MAINTAINER_NAME "Brannholt's Werkstatt"
    CACHE STRING "Name in the Debian package's Maintainer field and the AppStream developer name")
set(VSK_PACKAGE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")

# The Debian changelog, the AppStream releases and the release date all come from CHANGELOG.md.
vsk_read_changelog(${CMAKE_SOURCE_DIR}/CHANGELOG.md vsk-utilities
                   "${VSK_PACKAGE_MAINTAINER_NAME} <${VSK_CONTACT_ADDRESS}>")
if(NOT VSK_CHANGELOG_VERSION STREQUAL VSK_PACKAGE_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest release is ${VSK_CHANGELOG_VERSION}, the project is "
                      "${VSK_PACKAGE_VERSION}: add the release to CHANGELOG.md")
endif()
set(VSK_RELEASE_DATE "${VSK_CHANGELOG_DATE}")

# Each value in single quotes, a quote in it closed, escaped and opened again.
foreach(_v VSK_PACKAGE_VERSION PROJECT_VERSION VSK_RELEASE_DATE VSK_CONTACT_ADDRESS)
  string(REPLACE "'" "'\\''" _quoted "${${_v}}")
  set(_vsk_sh_${_v} "'${_quoted}'")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/release.sh.in ${CMAKE_BINARY_DIR}/packaging/release.sh @ONLY)
