# cmake -DPROGRAM=<exe> -DQT=<prefix> -DRUNTIME_DIRS=<folders> -DOBJDUMP=<objdump> -DCOMPANIONS=<names beside exe>
#       -DSTRIP=<strip> -DOUT=<folder> -DSTAMP=<file> -P deploy_folder.cmake
# The program, the two plugins Qt loads by name, and every DLL they load that Windows does not
# provide, found by CMake's runtime dependency walk in Qt's and the MinGW runtime's folders.
include(${CMAKE_CURRENT_LIST_DIR}/runtime_dlls.cmake)

set(_plugins ${QT}/plugins/platforms/qwindows.dll ${QT}/plugins/styles/qwindowsvistastyle.dll)
vsk_runtime_dlls(_dlls _missing OBJDUMP ${OBJDUMP} SCRATCH ${OUT}.walk
  EXECUTABLES ${PROGRAM} MODULES ${_plugins} DIRECTORIES ${QT}/bin ${RUNTIME_DIRS})
if(_missing)
  message(FATAL_ERROR "The program needs ${_missing}, found neither in ${QT}/bin nor in ${RUNTIME_DIRS}")
endif()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/platforms ${OUT}/styles)
file(COPY ${PROGRAM} ${_dlls} DESTINATION ${OUT})
file(COPY ${QT}/plugins/platforms/qwindows.dll DESTINATION ${OUT}/platforms)
file(COPY ${QT}/plugins/styles/qwindowsvistastyle.dll DESTINATION ${OUT}/styles)
get_filename_component(_program_dir ${PROGRAM} DIRECTORY)
foreach(_name ${COMPANIONS})
  file(COPY ${_program_dir}/${_name} DESTINATION ${OUT})
endforeach()
file(GLOB_RECURSE _binaries ${OUT}/*.exe ${OUT}/*.dll)
foreach(_binary ${_binaries})
  execute_process(COMMAND ${STRIP} --strip-all ${_binary} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(TOUCH ${STAMP})
