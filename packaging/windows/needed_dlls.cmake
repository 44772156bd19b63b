# What a deploy folder's program needs: the DLLs the .exe and the plugins load, found by CMake's
# runtime dependency walk in the folder itself, written into LIST one file name a line. A DLL
# that is neither there nor a part of Windows fails, naming the file that imports it; the reason
# goes into REFUSAL as well, unwrapped.
#   cmake -DDEPLOY=<folder> "-DPLUGINS=<rel;...>" -DOBJDUMP=<objdump> -DSCRATCH=<folder> -DLIST=<file>
#         -DREFUSAL=<file> -P needed_dlls.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cross/windows/runtime_dlls.cmake)

function(refuse reason)
  file(WRITE ${REFUSAL} "${reason}\n")
  message(FATAL_ERROR "${reason}")
endfunction()

set(_modules)
foreach(_plugin IN LISTS PLUGINS)
  list(APPEND _modules ${DEPLOY}/${_plugin})
endforeach()
vsk_runtime_dlls(_found _missing OBJDUMP ${OBJDUMP} SCRATCH ${SCRATCH}
  EXECUTABLES ${DEPLOY}/vsk-utilities.exe MODULES ${_modules} DIRECTORIES ${DEPLOY})

if(_missing)
  # Who imports it, in the order the program loads them: the program, its plugins, their DLLs.
  list(GET _missing 0 _lower)
  set(_importers vsk-utilities.exe ${PLUGINS})
  foreach(_file IN LISTS _found)
    get_filename_component(_name ${_file} NAME)
    list(APPEND _importers ${_name})
  endforeach()
  foreach(_importer IN LISTS _importers)
    vsk_imported_as(_spelt ${OBJDUMP} ${DEPLOY}/${_importer} ${_lower})
    if(_spelt)
      refuse("${_importer} needs ${_spelt}, which is neither in ${DEPLOY} nor a part of Windows")
    endif()
  endforeach()
  refuse("the program needs ${_lower}, which is neither in ${DEPLOY} nor a part of Windows")
endif()

file(REAL_PATH ${DEPLOY} _deploy)
set(_names "")
foreach(_file IN LISTS _found)
  get_filename_component(_folder ${_file} DIRECTORY)
  get_filename_component(_name ${_file} NAME)
  if(NOT _folder STREQUAL _deploy)
    refuse("the program loads ${_file}, which is not beside it in ${DEPLOY}")
  endif()
  string(APPEND _names "${_name}\n")
endforeach()
file(WRITE ${LIST} "${_names}")
