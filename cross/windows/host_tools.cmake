# Cross-building for Windows: what runs during the build runs on the build machine, so those
# tools are a build of their own, for the build machine and with its Qt.
include(ExternalProject)
set(_vsk_host_dir ${CMAKE_BINARY_DIR}/host-tools)
set(VSK_HOST_XPM2PNG ${_vsk_host_dir}/vsk-xpm2png)
set(VSK_HOST_XPM2ICO ${_vsk_host_dir}/vsk-xpm2ico)
set(VSK_HOST_LAYOUT_FILE ${_vsk_host_dir}/vsk-layout-file)
ExternalProject_Add(vsk_host_tools
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/host-tools
  BINARY_DIR ${_vsk_host_dir}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DVSK_GENERATED=${CMAKE_BINARY_DIR}/generated
  # The cross toolchain comes in through the environment too; the host build must not see it.
  CMAKE_CACHE_ARGS -DCMAKE_TOOLCHAIN_FILE:FILEPATH=
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${VSK_HOST_XPM2PNG} ${VSK_HOST_XPM2ICO} ${VSK_HOST_LAYOUT_FILE})

# The host's rcc compresses with zstd, which this Qt for Windows is built without.
list(APPEND CMAKE_AUTORCC_OPTIONS --no-zstd)
