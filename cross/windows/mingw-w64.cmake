# Debian's MinGW-w64 toolchain for 64-bit Windows, the variant with POSIX threads
# (std::thread and std::mutex need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_vsk_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_vsk_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_vsk_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_vsk_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_vsk_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
